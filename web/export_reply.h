// What the module's exports share: how a function is exported, and the one buffer every text goes
// back in, valid until the next call that returns text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "clock/nearby_seeds.h"
#include "clock/seed_clock.h"
#include "clock/timer_plan.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#define TARVEX_EXPORT extern "C" EMSCRIPTEN_KEEPALIVE
#else
#define TARVEX_EXPORT extern "C"
#endif

// The reply being written, or last written.
std::string& replyBuffer();

// {"ok":false,"error":<message>} as the reply.
const char* failureReply(std::string_view message);

// {"ok":true as the reply, for the fields that follow (and the closing brace).
std::string& okReply();

// "key":{"delays":D,"seconds":S}, after the comma rule; or "key":null for no reach.
void appendReach(std::string& out, std::string_view key, NearbyReach reach);
void appendReachOrNull(std::string& out, std::string_view key, const std::optional<NearbyReach>& reach);

// The end of a try's reply: "hit" (its words, after the planned date) and "calibration" (the next
// plan's {"frames","milliseconds"}) with one fit, both null otherwise; then "wider", the reach to
// try when nothing fits (null when there is none).
void appendHitAndWider(std::string& out, const std::optional<NearbySeed>& hit,
                       const std::optional<Calibration>& nextCalibration, const std::optional<NearbyReach>& wider,
                       const ClockDate& plannedDate);
