// Helpers for comparing engines' event streams: a comparison that names the first difference,
// and events as text; with them, the window kernels this processor runs and an engine's whole
// event list.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engines/fast_walk.h"
#include "engines/walk_events.h"
#include "kernels/window_kernel.h"
#include "support/engine_events.h"
#include "support/supported_kernels.h"

// Equal lists pass; otherwise the failure names the first event that differs (one mismatch
// tends to shift everything after it) or the two lengths.
::testing::AssertionResult sameEvents(const std::vector<WalkEvent>& expected, const std::vector<WalkEvent>& actual);

// One line per event: "." for a dot, every field of a match otherwise; for EXPECT_EQ on lists.
std::string describe(const WalkEvent& event);
std::vector<std::string> describeAll(const std::vector<WalkEvent>& events);
