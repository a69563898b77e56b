// Comparing engines' event streams.
#include "support/event_checks.h"

#include <algorithm>
#include <memory>
#include <sstream>

std::vector<WindowKernelKind> supportedKernels()
{
    std::vector<WindowKernelKind> kernels;
    for (const WindowKernelKind kind : {WindowKernelKind::scalar, WindowKernelKind::avx2, WindowKernelKind::avx512}) {
        if (windowKernelSupported(kind)) {
            kernels.push_back(kind);
        }
    }
    return kernels;
}

std::vector<WalkEvent> fastWalkEvents(const SearchCriteria& criteria, const FastWalkOptions& options)
{
    std::vector<WalkEvent> events;
    const auto batch = std::make_unique<EventBatch>();
    const FastWalkHandle run = startFastWalk(criteria, options);
    for (bool finished = false; !finished;) {
        batch->count = 0;
        finished = nextFastWalkEvents(*run, *batch);
        events.insert(events.end(), batch->events.begin(), batch->events.begin() + batch->count);
    }
    return events;
}

::testing::AssertionResult sameEvents(const std::vector<WalkEvent>& expected, const std::vector<WalkEvent>& actual)
{
    const std::size_t common = std::min(expected.size(), actual.size());
    for (std::size_t i = 0; i < common; ++i) {
        const WalkEvent& e = expected[i];
        const WalkEvent& a = actual[i];
        if (e.kind != a.kind || (e.kind == WalkEventKind::match && !(e.match == a.match))) {
            return ::testing::AssertionFailure()
                   << "event " << i << " differs: expected " << (e.kind == WalkEventKind::dot ? "dot" : "match")
                   << " pid " << e.match.pid << " seed " << e.match.seed << " frame " << e.match.frame << ", got "
                   << (a.kind == WalkEventKind::dot ? "dot" : "match") << " pid " << a.match.pid << " seed "
                   << a.match.seed << " frame " << a.match.frame;
        }
    }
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
