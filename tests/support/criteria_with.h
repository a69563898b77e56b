// Criteria written as the defaults with a few fields changed: the form in which every table of
// criteria in the tests and benchmarks gives its rows.
#pragma once

#include "core/tarvex.h"

// The default SearchCriteria after `change` (a function of SearchCriteria&) has set its fields.
SearchCriteria criteriaWith(auto change)
{
    SearchCriteria criteria;
    change(criteria);
    return criteria;
}
