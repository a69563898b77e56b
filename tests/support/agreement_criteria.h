// The one table of criteria that every kernel is held against the plain walk on: each kind of
// test the compiled window test has (IV compares, masked equalities, a nature, Hidden Power, the
// shiny test alone and with loose IVs, one delay and all of them, a test nothing passes). The
// kernel agreement check (every platform's build) and the fast walk's segment tests read it.
// Its record is also the row of the whole-cycle table that every engine is held to.
#pragma once

#include <ostream>
#include <vector>

#include "core/tarvex.h"

// Criteria that engines must agree on, with a name that says what they test.
struct AgreementCriteria {
    const char* name;
    SearchCriteria criteria;
};

// Shows a row by its name in test listings (GoogleTest's printer for a parameter), not by its
// bytes.
inline void PrintTo(const AgreementCriteria& row, std::ostream* out) { *out << row.name; }

const std::vector<AgreementCriteria>& agreementCriteria();
