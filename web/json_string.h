// Text as a JSON string, the form in which the page reads every name and text the module gives
// it (and the page's tests the workload rows): the one writer of it.
#pragma once

#include <string>
#include <string_view>

// Appends `text` to `out` between double quotes, with the quote and the backslash escaped and
// every control byte below 0x20 written as \u00XX; all other bytes (UTF-8 among them) go as
// they are.
void appendJsonString(std::string& out, std::string_view text);
