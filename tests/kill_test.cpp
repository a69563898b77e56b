// A run killed at a random moment: the two result files still hold only whole lines, the
// placeholder as line 2, and the same matches line for line (the text file at most one ahead).
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "console/criteria_line.h"
#include "core/plain_walk.h"
#include "results/method_frames.h"
#include "results/result_files.h"
#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// The lines of a file cut at CR LF; `rest` is whatever follows the last line end.
struct Lines {
    std::vector<std::string> whole;
    std::string rest;
};

Lines splitLines(const std::string& content)
{
    Lines lines;
    std::size_t at = 0;
    for (std::size_t end; (end = content.find("\r\n", at)) != std::string::npos; at = end + 2) {
        lines.whole.push_back(content.substr(at, end - at));
    }
    lines.rest = content.substr(at);
    return lines;
}

// The first `count` matches of a search in walk order, as the reference walk finds them, with
// the lines the two files must hold for them.
struct ReferenceLines {
    std::vector<std::string> text;
    std::vector<std::string> csv;
};

ReferenceLines referenceLines(const SearchCriteria& criteria, std::size_t count)
{
    ReferenceLines lines;
    PlainWalk walk = startPlainWalk();
    const auto batch = std::make_unique<EventBatch>();
    while (lines.text.size() < count && !walk.finished) {
        batch->count = 0;
        runPlainWalk(walk, criteria, *batch, 1u << 16);
        for (std::uint32_t i = 0; i < batch->count && lines.text.size() < count; ++i) {
            if (batch->events[i].kind != WalkEventKind::match) {
                continue;
            }
            const SpreadMatch& m = batch->events[i].match;
            MethodFrames frames;
            findMethodFrames(m.pid, m.frame, m.pidLowState, frames);
            lines.text.push_back(formatTextResult(m.pid, m.ivs, m.seed, frames));
            lines.csv.push_back(formatCsvResult(m.pid, m.ivs, m.seed, frames));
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

} // namespace

TEST(Kill, ARunKilledAtARandomMomentLeavesWholeAgreeingLines)
{
    // Empty answers: every window after the first seed matches, so lines come fast.
    const SearchCriteria criteria = openCriteria();
    const std::string header = formatCriteriaLine(criteria);
    std::mt19937 random(std::random_device{}());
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
        EXPECT_EQ(text.rest, "");
        EXPECT_EQ(csv.rest, "");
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
        // And they are the run's first matches, in walk order.
        const ReferenceLines reference = referenceLines(criteria, textResults);
        ASSERT_EQ(reference.text.size(), textResults);
        for (std::size_t i = 0; i < textResults; ++i) {
            ASSERT_EQ(text.whole[i + 2], reference.text[i]) << "line " << i;
        }
    }
}
