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
#include "web/json_writer.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#define TARVEX_EXPORT extern "C" EMSCRIPTEN_KEEPALIVE
#else
#define TARVEX_EXPORT extern "C"
#endif

// The reply being written, or last written.
std::string& replyBuffer();

// The reply as one JSON object, holding what `fields(reply)` writes into it: the buffer emptied,
// the object opened, the fields written and the object closed before the text is handed out.
template <typename Fields>
const char* objectReply(Fields&& fields)
{
    std::string& reply = replyBuffer();
    reply.clear();
    {
        const JsonObject object(reply);
        fields(reply);
    }
    return reply.c_str();
}

// {"ok":true, then the fields, as objectReply writes them.
template <typename Fields>
const char* okReply(Fields&& fields)
{
    return objectReply([&](std::string& reply) {
        appendJsonFlag(reply, "ok", true);
        fields(reply);
    });
}
// {"ok":true} alone.
const char* okReply();

// {"ok":false,"error":<message>} as the reply; with a field, "field":<the form's field at fault>
// after it.
const char* failureReply(std::string_view message);
const char* failureReply(std::string_view message, std::string_view field);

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

// A seed's spread as an item of the page's tables: {"frame","pidFrame","pid","nature","ability",
// "hp","atk","def","spa","spd","spe","hpType","hpPower","shiny"}, shiny true or false for the
// IDs, null without them.
void appendSpreadJson(std::string& out, const FrameSpread& row, const std::optional<TrainerIds>& ids);
