// What the module's exports share: how a function is exported, and the one buffer every text goes
// back in, valid until the next call that returns text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "checks/trainer_ids.h"
#include "clock/nearby_seeds.h"
#include "clock/seed_clock.h"
#include "clock/timer_plan.h"
#include "core/frame_spread.h"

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

// {"ok":false,"error":<message>,"field":<field>}: the reason, and the page's field it belongs to.
const char* fieldFailureReply(std::string_view message, std::string_view field);

// {"ok":true as the reply, for the fields that follow (and the closing brace).
std::string& okReply();

// "key":{"delays":D,"seconds":S}, after the comma rule; or "key":null for no reach.
void appendReach(std::string& out, std::string_view key, NearbyReach reach);
void appendReachOrNull(std::string& out, std::string_view key, const std::optional<NearbyReach>& reach);

// The end of a try's reply: "hit" (its words, after the planned date) and "calibration" (the next
// plan's {"frames","milliseconds"}) with one fit, both null otherwise; "planned", the goal reached
// when that fit is the planned seed ("You hit the seed you planned: 8705028b."), null otherwise;
// then "wider", the reach to try when nothing fits (null when there is none).
void appendHitAndWider(std::string& out, const std::optional<NearbySeed>& hit,
                       const std::optional<Calibration>& nextCalibration, const std::optional<NearbyReach>& wider,
                       const ClockDate& plannedDate);

// A seed's spread as the page's tables read it, after the comma rule: {"frame","pidFrame","pid",
// "nature","ability","hp","atk","def","spa","spd","spe","hpType","hpPower","shiny"}, shiny true or
// false for the IDs, null without them.
void appendSpreadJson(std::string& out, const FrameSpread& row, const std::optional<TrainerIds>& ids);
