// The criteria of one search together with the window test compiled from them. A search compiles
// them once: the chooser weighs the test, and the engine it picks runs it (the fast walk's kernels
// and the constraint engine) or the criteria as written (the plain walk, the reference).
#pragma once

#include "core/tarvex.h"
#include "kernels/window_predicate.h"

struct CompiledCriteria {
    SearchCriteria criteria;
    WindowTest test;  // compileWindowTest(criteria)
};

inline CompiledCriteria compileCriteria(const SearchCriteria& criteria)
{
    return CompiledCriteria{criteria, compileWindowTest(criteria)};
}
