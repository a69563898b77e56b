// The one table of criteria that every kernel is held against the plain walk on: each kind of
// test the compiled window test has (IV compares, masked equalities, a nature, Hidden Power, the
// shiny test alone and with loose IVs, one delay and all of them, a test nothing passes). The
// kernel agreement check (every platform's build) and the fast walk's segment tests read it.
#pragma once

#include <vector>

#include "core/tarvex.h"

struct AgreementCriteria {
    const char* name;
    SearchCriteria criteria;
};

const std::vector<AgreementCriteria>& agreementCriteria();
