// The answers of one dialogue pass, one line each, for criteria that the dialogue can express:
// what the tests and the benchmarks feed the real program. No GoogleTest here.
#pragma once

#include <string>

#include "core/tarvex.h"

std::string answersFor(const SearchCriteria& criteria);
