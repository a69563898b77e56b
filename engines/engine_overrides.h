// TARVEX_KERNEL and TARVEX_ENGINE, for diagnosis and tests: they pick the window kernel and the
// engine among those that hand out identical events, so they never change what a search writes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engines/engine.h"

struct EngineOverrides {
    EngineHost host = processHost();   // with the kernel TARVEX_KERNEL names, if supported
    std::optional<EngineKind> engine;  // TARVEX_ENGINE; without it the chooser decides
    std::vector<std::string> refusals; // one line for each value that could not be taken
};

// The overrides of these two values (nullptr or empty: not set). TARVEX_KERNEL takes a kernel's
// name from the kernel table ("portable", "avx2", "avx512", and "simd128" in the browser
// build); TARVEX_ENGINE takes "plain",
// "fast", "ivpairs" or "pidpairs". A value that is unknown, or names a kernel this processor
// does not run, is refused with one line saying why, and the best choice stands.
EngineOverrides readEngineOverrides(const char* kernelValue, const char* engineValue);

// The name TARVEX_ENGINE takes for the engine: "plain", "fast", "ivpairs" or "pidpairs".
const char* engineOverrideName(EngineKind kind);
