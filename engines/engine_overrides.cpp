// Reading the kernel and engine overrides.
#include "engines/engine_overrides.h"

#include "core/quoted.h"

#include <string_view>

namespace {

// Each name is a string literal, so the name.data() that engineOverrideName returns ends in a null
// character.
constexpr EngineName engineTable[] = {
    {"plain", EngineKind::plainWalk},
    {"fast", EngineKind::fastWalk},
    {"ivpairs", EngineKind::ivPairs},
    {"pidpairs", EngineKind::pidPairs},
};

// The names of a table, as "a, b, c".
template <typename Table, typename NameOf>
std::string nameList(const Table& table, NameOf nameOf)
{
    std::string names;
    for (const auto& entry : table) {
        // A separator goes before every entry but the first: the engine table gives "plain, fast,
        // ivpairs, pidpairs", and an empty table gives "".
        names += names.empty() ? "" : ", ";
        names += nameOf(entry);
    }
    return names;
}

} // namespace

std::span<const EngineName> engineNames() { return engineTable; }

const char* engineOverrideName(EngineKind kind)
{
    // A linear search in which the first entry of that kind wins; a kind missing from the table
    // gets "unknown".
    for (const EngineName& entry : engineTable) {
        if (entry.kind == kind) {
            return entry.name.data();
        }
    }
    return "unknown";
}

std::optional<EngineKind> engineNamed(std::string_view name)
{
    for (const EngineName& entry : engineTable) {
        // The comparison is exact and case-sensitive, so "Plain" names no engine.
        if (entry.name == name) {
            return entry.kind;
        }
    }
    return std::nullopt;
}

EngineOverrides readEngineOverrides(const char* kernelValue, const char* engineValue)
{
    EngineOverrides overrides;
    // Null and empty both mean not set, and null is checked before the string is read.
    if (kernelValue != nullptr && *kernelValue != '\0') {
        const WindowKernel* kernel = findWindowKernel(kernelValue);
        if (kernel == nullptr) {
            overrides.refusals.push_back("TARVEX_KERNEL=" + quoted(kernelValue) + " is not a kernel (" +
                                         nameList(windowKernels(), [](const WindowKernel& k) { return k.name; }) +
                                         "); using " + overrides.host.kernel->name);
        } else if (!kernel->supported()) {
            overrides.refusals.push_back("TARVEX_KERNEL=" + quoted(kernelValue) + ": this build or processor lacks " +
                                         kernel->instructionSet + "; using " + overrides.host.kernel->name);
        } else {
            overrides.host.kernel = kernel;
        }
    }
    if (engineValue != nullptr && *engineValue != '\0') {
        // An unknown name leaves engine empty, so the chooser still decides.
        overrides.engine = engineNamed(engineValue);
        if (!overrides.engine) {
            overrides.refusals.push_back("TARVEX_ENGINE=" + quoted(engineValue) + " is not an engine (" +
                                         nameList(engineTable, [](const EngineName& e) { return e.name; }) +
                                         "); the search chooses its own");
        }
    }
    return overrides;
}
