// Reading the kernel and engine overrides.
#include "engines/engine_overrides.h"

#include <array>
#include <string_view>
#include <utility>

namespace {

constexpr std::array<std::pair<std::string_view, EngineKind>, 4> engineNames = {{
    {"plain", EngineKind::plainWalk},
    {"fast", EngineKind::fastWalk},
    {"ivpairs", EngineKind::ivPairs},
    {"pidpairs", EngineKind::pidPairs},
}};

// A value as it may be shown in a message: printable ASCII only, and not too long.
std::string shown(std::string_view value)
{
    std::string text;
    for (const char c : value.substr(0, 40)) {
        text += c >= 0x20 && c < 0x7F ? c : '?';
    }
    return value.size() > 40 ? text + "..." : text;
}

std::string kernelList()
{
    std::string names;
    for (const WindowKernel& kernel : windowKernels()) {
        names += names.empty() ? "" : ", ";
        names += kernel.name;
    }
    return names;
}

} // namespace

const char* engineOverrideName(EngineKind kind)
{
    for (const auto& [name, named] : engineNames) {
        if (named == kind) {
            return name.data();
        }
    }
    return "unknown";
}

EngineOverrides readEngineOverrides(const char* kernelValue, const char* engineValue)
{
    EngineOverrides overrides;
    if (kernelValue != nullptr && *kernelValue != '\0') {
        const WindowKernel* kernel = findWindowKernel(kernelValue);
        if (kernel == nullptr) {
            overrides.refusals.push_back("TARVEX_KERNEL=" + shown(kernelValue) + " is not a kernel (" + kernelList() +
                                         "); using " + overrides.host.kernel->name);
        } else if (!kernel->supported()) {
            overrides.refusals.push_back("TARVEX_KERNEL=" + shown(kernelValue) + ": this build or processor lacks " +
                                         kernel->instructionSet + "; using " + overrides.host.kernel->name);
        } else {
            overrides.host.kernel = kernel;
        }
    }
    if (engineValue != nullptr && *engineValue != '\0') {
        for (const auto& [name, kind] : engineNames) {
            if (name == engineValue) {
                overrides.engine = kind;
            }
        }
        if (!overrides.engine) {
            overrides.refusals.push_back("TARVEX_ENGINE=" + shown(engineValue) +
                                         " is not an engine (plain, fast, ivpairs, pidpairs); the search chooses its own");
        }
    }
    return overrides;
}
