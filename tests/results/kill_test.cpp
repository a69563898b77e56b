// Runs killed at a random moment. The two result files still hold whole lines, the placeholder
// as line 2, and the same matches line for line (the text file at most one ahead). A kill can
// cut one line short: the system stops a write that crosses a page boundary of the file when its
// process is killed, so after the last whole line of a file there may be the beginning of its
// next line, and nothing else. The test prints the seed of its kill delays;
// TARVEX_KILL_SEED=<seed> in the environment replays those delays, though not the kill points:
// where a run stands when its delay ends depends on the machine's speed at that moment.
#include <gtest/gtest.h>

#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include <sys/resource.h>

#include "results/criteria_line.h"
#include "engines/engine.h"
#include "engines/plain_walk.h"
#include "core/method_frames.h"
#include "results/result_files.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// The first `count` matches of a search in walk order, as the reference walk finds them, with
// the lines the two files must hold for them.
struct ReferenceLines {
    std::vector<std::string> text;
    std::vector<std::string> csv;
};

ReferenceLines referenceLines(const SearchCriteria& criteria, std::size_t count)
{
    ReferenceLines lines;
    PlainWalk walk = startPlainWalk(criteria);
    const auto batch = std::make_unique<EventBatch>();
    while (lines.text.size() < count && !walk.finished) {
        batch->count = 0;
        runPlainWalk(walk, *batch, 1u << 16);
        for (std::uint32_t i = 0; i < batch->count && lines.text.size() < count; ++i) {
            if (batch->events[i].kind != WalkEventKind::match) {
                continue;
            }
            const SpreadMatch& m = batch->events[i].match;
            MethodFrames frames;
            findMethodFrames(m.pid, m.frame, m.pidLowState, frames);
            lines.text.push_back(std::string(textResultLine(m.pid, m.ivs, m.seed, frames).line()));
            lines.csv.push_back(std::string(csvResultLine(m.pid, m.ivs, m.seed, frames).line()));
        }
    }
    return lines;
}

// Reads a text result line piece by piece; `ok` turns false at the first piece out of form.
struct TextLineReader {
    const std::string& line;
    std::size_t at = 0;
    bool ok = true;

    void literal(std::string_view piece)
    {
        ok = ok && line.compare(at, piece.size(), piece) == 0;
        at += ok ? piece.size() : 0;
    }
    template <typename Accept>
    std::string run(Accept accept, std::size_t exactLength = 0)
    {
        const std::size_t start = at;
        while (ok && at < line.size() && accept(line[at])) {
            ++at;
        }
        const std::size_t length = at - start;
        ok = ok && length > 0 && (exactLength == 0 || length == exactLength);
        return line.substr(start, length);
    }
    std::string hex8() { return run([](char c) { return ('0' <= c && c <= '9') || ('a' <= c && c <= 'f'); }, 8); }
    std::string name() { return run([](char c) { return 'A' <= c && c <= 'Z'; }); }
    std::string decimal() { return run([](char c) { return '0' <= c && c <= '9'; }); }
    std::string frameOrNone()
    {
        if (ok && line.compare(at, 4, "None") == 0) {
            at += 4;
            return "0";
        }
        return decimal();
    }
};

// The CSV line that carries the same fields as a text result line; empty if the text line is
// not a whole result line.
std::string csvFieldsOf(const std::string& textLine)
{
    TextLineReader in{textLine};
    in.literal("PID: ");
    in.hex8();
    in.literal(" (");
    const std::string nature = in.name();
    in.literal(", ability ");
    const std::string ability = in.decimal();
    in.literal(") ");
    std::string ivs;
    for (int i = 0; i < 6; ++i) {
        if (i != 0) {
            in.literal("/");
        }
        ivs += ',';
        ivs += in.decimal();
    }
    in.literal(" (Seed: ");
    std::string csv = in.hex8();
    in.literal(" Method 1: ");
    csv += ',';
    csv += in.decimal();
    for (const std::string_view label : {", J (synch): ", ", J (no synch): ", ", K (synch): ", ", K (no synch): "}) {
        in.literal(label);
        csv += ',';
        csv += in.frameOrNone();
    }
    in.literal(") HP ");
    const std::string type = in.name();
    in.literal(" ");
    const std::string power = in.decimal();
    if (!in.ok || in.at != textLine.size()) {
        return "";
    }
    return csv + "," + nature + "," + ability + ivs + "," + type + "," + power;
}

// The seed of the kill delays: TARVEX_KILL_SEED when it is set (a decimal number, to replay the
// delays of a failed run), a fresh random one otherwise.
std::uint32_t killSeed()
{
    const char* given = std::getenv("TARVEX_KILL_SEED");
    if (given == nullptr || *given == '\0') {
        return std::random_device{}();
    }
    std::uint32_t seed = 0;
    const char* end = given + std::strlen(given);
    const auto [stop, error] = std::from_chars(given, end, seed);
    if (error != std::errc{} || stop != end) {
        ADD_FAILURE() << "TARVEX_KILL_SEED is not a decimal number below 2^32: '" << given << "'";
    }
    return seed;
}

} // namespace

TEST(Kill, ARunKilledAtARandomMomentLeavesWholeAgreeingLines)
{
    // Empty answers: every window after the first seed matches, so lines come fast.
    const SearchCriteria criteria = openCriteria();
    const std::string header = formatCriteriaLine(criteria);
    const std::uint32_t seed = killSeed();
    RecordProperty("seed", std::to_string(seed));
    std::printf("kill delays from seed %lu (TARVEX_KILL_SEED=%lu replays them)\n", static_cast<unsigned long>(seed),
                static_cast<unsigned long>(seed));
    SCOPED_TRACE("seed " + std::to_string(seed) + ": TARVEX_KILL_SEED=" + std::to_string(seed) + " replays the delays");
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMs(0, 400);

    for (int round = 0; round < 6; ++round) {
        const int delay = delayMs(random);
        SCOPED_TRACE("killed " + std::to_string(delay) + " ms after the run began its files");
        ScopedWorkDir dir;
        writeFile("answers.in", std::string(12, '\n'));
        ProgramSetup setup;
        setup.output = ProgramOutput::devNull;
        StartedProgram program = startProgram(setup);
        // The CSV file appears once the text file has its two header lines.
        for (int waited = 0; !fs::exists("Spreads.csv") && waited < 20000; ++waited) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        kill(program.pid, SIGKILL);
        const ProgramOutcome outcome = finishProgram(program);
        ASSERT_EQ(outcome.termSignal, SIGKILL);

        const Lines text = splitLines(readFile("Spreads.txt"));
        const Lines csv = splitLines(readFile("Spreads.csv"));
        ASSERT_GE(text.whole.size(), 2u);
        EXPECT_EQ(text.whole[0], header);
        EXPECT_EQ(text.whole[1].size(), summaryWidth);
        EXPECT_FALSE(text.whole[1].starts_with("Found"));
        const std::size_t textResults = text.whole.size() - 2;
        ASSERT_TRUE(textResults == csv.whole.size() || textResults == csv.whole.size() + 1)
            << textResults << " text lines, " << csv.whole.size() << " CSV lines";
        for (std::size_t i = 0; i < csv.whole.size(); ++i) {
            ASSERT_EQ(csvFieldsOf(text.whole[i + 2]), csv.whole[i]) << "line " << i;
        }
        // And they are the run's first matches, in walk order; a line cut short by the kill is
        // the beginning of the line that was being written.
        const ReferenceLines reference = referenceLines(criteria, textResults + 1);
        ASSERT_EQ(reference.text.size(), textResults + 1);
        for (std::size_t i = 0; i < textResults; ++i) {
            ASSERT_EQ(text.whole[i + 2], reference.text[i]) << "line " << i;
        }
        EXPECT_TRUE((reference.text[textResults] + "\r\n").starts_with(text.rest)) << "after the last whole text line: " << text.rest;
        EXPECT_TRUE((reference.csv[csv.whole.size()] + "\r\n").starts_with(csv.rest)) << "after the last whole CSV line: " << csv.rest;
        EXPECT_TRUE(text.rest.empty() || csv.rest.empty()) << "both files cut short";
    }
}
