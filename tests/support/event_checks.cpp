// Comparing engines' event streams.
#include "support/event_checks.h"

#include <sstream>

::testing::AssertionResult sameEvents(const std::vector<WalkEvent>& expected, const std::vector<WalkEvent>& actual)
{
    // firstDifference gives noDifference for equal lists, or the shorter length when one list is
    // the start of the other, and that index fails the bounds checks here. For example, with 5
    // expected events and 3 actual ones equal to the first three, i is 3, and the failure falls
    // through to "5 events expected, 3 got".
    const std::size_t i = firstDifference(expected, actual);
    if (i != noDifference && i < expected.size() && i < actual.size()) {
        const WalkEvent& e = expected[i];
        const WalkEvent& a = actual[i];
        return ::testing::AssertionFailure()
               << "event " << i << " differs: expected " << (e.kind == WalkEventKind::dot ? "dot" : "match")
                   << " pid " << e.match.pid << " seed " << e.match.seed << " frame " << e.match.frame << ", got "
                   << (a.kind == WalkEventKind::dot ? "dot" : "match") << " pid " << a.match.pid << " seed "
                   << a.match.seed << " frame " << a.match.frame;
    }
    // Reached only when no index differs, so equal lengths mean the lists are equal.
    if (expected.size() != actual.size()) {
        return ::testing::AssertionFailure() << expected.size() << " events expected, " << actual.size() << " got";
    }
    return ::testing::AssertionSuccess();
}

std::string describe(const WalkEvent& event)
{
    if (event.kind == WalkEventKind::dot) {
        return ".";
    }
    const SpreadMatch& m = event.match;
    std::ostringstream text;
    // Every number but the frame is written in hexadecimal, so an IV of 31 shows as 1f; the stream
    // switches to decimal for the frame alone and back for the low state.
    text << std::hex << "pid " << m.pid << " ivs " << m.ivs.hp << "/" << m.ivs.attack << "/" << m.ivs.defense << "/"
         << m.ivs.speed << "/" << m.ivs.specialAttack << "/" << m.ivs.specialDefense << " seed " << m.seed << " frame "
         << std::dec << m.frame << std::hex << " low " << m.pidLowState;
    return text.str();
}

std::vector<std::string> describeAll(const std::vector<WalkEvent>& events)
{
    std::vector<std::string> lines;
    for (const WalkEvent& event : events) {
        lines.push_back(describe(event));
    }
    return lines;
}
