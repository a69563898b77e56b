// What tarvex-time lists of the way to a frame (--to, time_command.h's FramesOptions), as text with
// its exit status, as time_listing.h does for the rest: the calls to make and their answers (the
// J games' frames to advance, with the spreads that tell a miss), or where the answers heard put
// the player. Readable forms within 80 columns; the words are clock/frames_text.h's.
#pragma once

#include <cstdint>
#include <string_view>

#include "time/time_command.h"
#include "time/time_listing.h"

// The target of the options on the seed.
FrameTarget frameTargetOf(std::uint32_t seed, const FramesOptions& options);

// The header of the CSV: the calls, or the fits of the answers heard.
std::string_view framesCsvHeader(const FramesOptions& options);

// The way on the seed, readable or as CSV: status 1 when no start frame gives the answers heard.
TimeListing listFrames(std::uint32_t seed, const FramesOptions& options, bool csv);

// The readable way after a moment's other lines, its status 1 as listFrames's.
void appendFrames(TimeListing& listed, std::uint32_t seed, const FramesOptions& options);
