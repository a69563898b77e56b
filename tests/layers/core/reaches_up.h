// A core header that reaches up into results/: the layer check must refuse it.
#pragma once

#include "core/tarvex.h"
#include "results/result_files.h"
