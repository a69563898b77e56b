// The engine overrides of this process: TARVEX_KERNEL and TARVEX_ENGINE, read once.
#pragma once

#include "engines/engine_overrides.h"

// Read from the environment at the first call; each value refused is reported then, on one line
// of standard error. Later calls return the same overrides and report nothing.
const EngineOverrides& processEngineOverrides();
