// Helpers for comparing engines' event streams: the window kernels this processor runs, a fast
// walk's whole event list, a comparison that names the first difference, and events as text.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engines/fast_walk.h"
#include "engines/walk_events.h"
#include "kernels/window_kernel.h"
#include "support/engine_drain.h"

// The portable kernel first, then every vector kernel this processor supports.
std::vector<const WindowKernel*> supportedKernels();

// Equal lists pass; otherwise the failure names the first event that differs (one mismatch
// tends to shift everything after it) or the two lengths.
::testing::AssertionResult sameEvents(const std::vector<WalkEvent>& expected, const std::vector<WalkEvent>& actual);

// One line per event: "." for a dot, every field of a match otherwise; for EXPECT_EQ on lists.
std::string describe(const WalkEvent& event);
std::vector<std::string> describeAll(const std::vector<WalkEvent>& events);
