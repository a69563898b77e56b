// The searches players run, rows a to g: the one table that bench/workload_bench.cpp, the
// browser edition's timing (bench/web/engine_timing.cpp), the page's differential test and its
// browser timings read. The JavaScript side reads it from `workload_table`, which prints it as
// JSON. Their answers are answersFor(criteria).
#pragma once

#include <span>

#include "core/tarvex.h"

struct Workload {
    const char* row;
    const char* description;
    SearchCriteria criteria;
};

std::span<const Workload> workloads();
