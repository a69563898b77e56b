// Reading the overrides from the environment, once per process.
#include "search/engine_choice.h"

#include <cstdlib>
#include <iostream>

// Reading and reporting happen inside the static's initialiser below, so they run at most once per
// process.
const EngineOverrides& processEngineOverrides()
{
    // The lambda runs at the first call only, under the language's thread-safe initialisation of
    // function statics.
    static const EngineOverrides overrides = [] {
        EngineOverrides read = readEngineOverrides(std::getenv("TARVEX_KERNEL"), std::getenv("TARVEX_ENGINE"));
        for (const std::string& refusal : read.refusals) {
            std::cerr << "tarvex: " << refusal << '\n';
        }
        std::cerr.flush();
        // Resets cerr's error flags, so a failed report leaves later writes to standard error
        // unaffected.
        std::cerr.clear();
        return read;
    }();
    return overrides;
}
