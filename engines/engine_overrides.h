// TARVEX_KERNEL and TARVEX_ENGINE, for diagnosis and tests: they pick the window kernel and the
// engine among those that hand out identical events, so they never change what a search writes.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engines/engine.h"

struct EngineOverrides {
    EngineHost host = processHost();   // with the kernel TARVEX_KERNEL names, if supported
    std::optional<EngineKind> engine;  // TARVEX_ENGINE; without it the chooser decides
    std::vector<std::string> refusals; // one line for each value that could not be taken
};

// The names TARVEX_ENGINE takes, one for each engine: the one table that the refusal message
// and the browser module read (its describe lists them, and the page's tests force each engine
// by its name).
struct EngineName {
    std::string_view name;
    EngineKind kind;
};
std::span<const EngineName> engineNames();

// The overrides of these two values (nullptr or empty: not set). TARVEX_KERNEL takes a kernel's
// name from the kernel table (kernels/window_kernel.h), TARVEX_ENGINE one from engineNames(). A
// value that is unknown, or names a kernel this processor does not run, is refused with one line
// saying why, and the best choice stands.
EngineOverrides readEngineOverrides(const char* kernelValue, const char* engineValue);

// The name TARVEX_ENGINE takes for the engine, from engineNames().
const char* engineOverrideName(EngineKind kind);
// The engine of that name, or nothing.
std::optional<EngineKind> engineNamed(std::string_view name);
