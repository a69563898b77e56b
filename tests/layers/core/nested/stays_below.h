// A core header in a sub-folder that includes only core/: the check must let it pass.
#pragma once

#include "core/tarvex.h"
