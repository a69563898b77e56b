// The same reach written with angle brackets: the layer check must refuse it too. A system
// header with a folder of its own is not one of the project's layers.
#pragma once

#include <sys/types.h>
#include <search/search_run.h>
