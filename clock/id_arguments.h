// The values of an ID search as a player gives them, on tarvex-time's command line or in the
// page's fields: the value, or the reason it is refused (one line quoting what was typed, as
// clock_arguments.h's). checkIdSearch reads a whole request, for both.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "clock/checked.h"
#include "clock/id_search.h"

// MIN-MAX, two delays in decimal digits with MIN <= MAX, both 0..lastDelayOf(year), for a
// year of the clock: the range of that year.
Checked<IdSearchRange> checkDelayRange(std::string_view text, int year);
// 0..65535 in decimal digits, as the spreads' IDs are read (spread_arguments.h).
Checked<std::uint16_t> checkTrainerId(std::string_view text);
// The same for a secret ID.
Checked<std::uint16_t> checkSecretId(std::string_view text);
// 8 hexadecimal digits, with or without 0x, in either case.
Checked<std::uint32_t> checkPid(std::string_view text);
// The PIDs in a text that separates them by blanks, commas or line ends, as the page's field
// holds them: each as typed, none for a text of separators alone.
std::vector<std::string_view> pidTexts(std::string_view text);
// The PIDs of such a text: at least one.
Checked<std::vector<std::uint32_t>> checkPidList(std::string_view text);

// An ID search as asked for: the year, the range of delays as MIN-MAX, and the wishes, each ID
// left out when not given.
struct IdSearchTexts {
    std::string_view year;
    std::string_view delays;
    std::optional<std::string_view> trainerId;
    std::optional<std::string_view> secretId;
    std::vector<std::string_view> shinyPids;
};
struct IdSearchRequest {
    IdSearchRange range;
    IdWishes wishes;  // one wish at least
};
// The part of the request a refusal is about: the range's least delay when the text before its
// first '-' is no delay of the year, its most delay for any other fault of the range (the most
// missing, no delay, or below the least); a wish when none is given.
enum class IdSearchField { year, firstDelay, lastDelay, trainerId, secretId, shinyPid, wishes };
struct IdSearchCheck {
    Checked<IdSearchRequest> request;
    IdSearchField field = IdSearchField::year;  // with a refusal: the part at fault
};
// The year (checkYear), the range in it (checkDelayRange), the IDs (checkTrainerId,
// checkSecretId), each PID (checkPid), then at least one wish: the first refused one, with the
// same reason as each check's.
IdSearchCheck checkIdSearch(const IdSearchTexts& texts);
