// A seed's own spreads against the search itself: every match a narrow search reports appears in
// its seed's listing at its Method 1 frame with the result files' bytes, and every Method J and K
// frame the finders report leads, by the forward draw, to that PID.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/generator.h"
#include "core/method_frames.h"
#include "core/number_text.h"
#include "engines/plain_walk.h"
#include "results/result_lines.h"
#include "results/seed_spreads.h"
#include "support/engine_events.h"
#include "support/test_support.h"

namespace {

std::vector<std::string> fieldsOf(const std::string& line)
{
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, ',');) {
        fields.push_back(field);
    }
    if (!line.empty() && line.back() == ',') {
        fields.emplace_back();
    }
    return fields;
}

std::string csvOf(std::uint32_t seed, SpreadMethod method, const FrameSpread& spread,
                  const std::optional<TrainerIds>& ids = std::nullopt)
{
    std::string line;
    appendSeedSpreadCsv(line, seed, method, spread, ids);
    EXPECT_EQ(line.back(), '\n');
    line.pop_back();
    return line;
}

const FrameSpread* rowAt(const std::vector<FrameSpread>& rows, std::uint32_t drawFrame)
{
    for (const FrameSpread& row : rows) {
        if (row.drawFrame == drawFrame) {
            return &row;
        }
    }
    return nullptr;
}

// Criteria that pass about one window in eight, so that a short walk over every delay gives
// thousands of matches at small frames, and the listing's filter has something to refuse.
SearchCriteria sampleCriteria()
{
    SearchCriteria criteria;
    criteria.targetIvs = IvSet{8, 8, 8, 8, 8, 8};
    criteria.minHiddenPower = 40;
    criteria.minDelay = 0;
    criteria.maxDelay = 4095;
    return criteria;
}

} // namespace

TEST(SeedSpreads, EveryMatchOfTheSearchIsInItsSeedsListingWithTheResultFilesFields)
{
    const SearchCriteria criteria = sampleCriteria();
    std::map<std::uint32_t, std::vector<SpreadMatch>> bySeed;
    PlainWalk walk = startPlainWalk(criteria);
    std::size_t matches = 0;
    drainPlainWalk(walk, 60000, [&](const EventBatch& batch) {
        for (std::uint32_t i = 0; i < batch.count; ++i) {
            const SpreadMatch& m = batch.events[i].match;
            if (batch.events[i].kind == WalkEventKind::match && m.frame <= maxSeedSpreadFrames) {
                bySeed[m.seed].push_back(m);
                ++matches;
            }
        }
    });
    ASSERT_GT(matches, 1000u);
    ASSERT_GT(bySeed.size(), 100u);
    std::size_t drawnFrames = 0;
    for (const auto& [seed, seedMatches] : bySeed) {
        const std::uint32_t frames = seedMatches.back().frame;
        const std::vector<FrameSpread> methodOne = seedSpreads({seed, SpreadMethod::methodOne, withoutSynch, frames, criteria});
        std::map<std::pair<SpreadMethod, int>, std::vector<FrameSpread>> drawn;
        for (const SpreadMatch& m : seedMatches) {
            const FrameSpread* row = rowAt(methodOne, m.frame);
            ASSERT_NE(row, nullptr) << hex8Text(seed) << " frame " << m.frame;
            MethodFrames found;
            findMethodFrames(m.pid, m.frame, m.pidLowState, found);
            // seed, frame | pid | nature .. power | shiny, against the CSV result line's seed,
            // Method 1 frame, nature .. power and the text line's PID.
            const std::vector<std::string> listed = fieldsOf(csvOf(seed, SpreadMethod::methodOne, *row));
            const std::vector<std::string> result = fieldsOf(std::string(csvResultLine(m.pid, m.ivs, m.seed, found).line()));
            ASSERT_EQ(listed.size(), 14u);
            ASSERT_EQ(result.size(), 16u);
            EXPECT_EQ(listed[0], result[0]);
            EXPECT_EQ(listed[1], result[1]);
            EXPECT_NE(std::string(textResultLine(m.pid, m.ivs, m.seed, found).line()).find("PID: " + listed[2] + " "), std::string::npos);
            EXPECT_EQ(std::vector(listed.begin() + 3, listed.begin() + 13), std::vector(result.begin() + 6, result.end()));
            EXPECT_EQ(listed[13], "");

            // Each start frame the finders report, drawn forward, takes this PID at this frame.
            const int nature = static_cast<int>(natureIndex(m.pid));
            for (const auto& [method, synch, start] :
                 {std::tuple{SpreadMethod::methodJ, nature, found.jSynch}, std::tuple{SpreadMethod::methodJ, withoutSynch, found.jNoSynch},
                  std::tuple{SpreadMethod::methodK, nature, found.kSynch}, std::tuple{SpreadMethod::methodK, withoutSynch, found.kNoSynch}}) {
                if (start == 0) {
                    continue;
                }
                std::vector<FrameSpread>& rows = drawn[{method, synch}];
                if (rows.empty()) {
                    rows = seedSpreads({seed, method, synch, frames, criteria});
                }
                const FrameSpread* draw = rowAt(rows, start);
                ASSERT_NE(draw, nullptr) << hex8Text(seed) << " start " << start;
                EXPECT_EQ(draw->pidFrame, m.frame) << hex8Text(seed) << " start " << start;
                EXPECT_EQ(draw->pid(), m.pid);
                EXPECT_EQ(draw->ivs(), m.ivs);
                ++drawnFrames;
            }
        }
    }
    EXPECT_GT(drawnFrames, 1000u);
}

TEST(SeedSpreads, TheWorkedExampleRowByRow)
{
    // Seed 7d09026c: call 10 gives PID 71773fb2 (CAREFUL); the finders give J (synch) 6,
    // J (no synch) 7, K (synch) 9 and no K frame without synch.
    constexpr std::uint32_t seed = 0x7D09026Cu;
    const std::vector<FrameSpread> methodOne = seedSpreads({seed, SpreadMethod::methodOne, withoutSynch, 12, {}});
    ASSERT_EQ(methodOne.size(), 12u);
    EXPECT_EQ(methodOne[9].pid(), 0x71773FB2u);
    EXPECT_EQ(methodOne[9].window, windowFrom(0x3FB2E87Eu));
    const std::string row = csvOf(seed, SpreadMethod::methodOne, methodOne[9]);
    EXPECT_TRUE(row.starts_with("7d09026c,10,71773fb2,CAREFUL,0,")) << row;
    EXPECT_EQ(std::string(seedSpreadsCsvHeader(SpreadMethod::methodOne)),
              "seed,frame,pid,nature,ability,hp,atk,def,spa,spd,spe,hidden_power,power,shiny\n");
    EXPECT_EQ(std::string(seedSpreadsCsvHeader(SpreadMethod::methodK)),
              "seed,draw_frame,pid_frame,pid,nature,ability,hp,atk,def,spa,spd,spe,hidden_power,power,shiny\n");

    constexpr int careful = 23;
    struct Case {
        SpreadMethod method;
        int synch;
        std::uint32_t start;
    };
    for (const Case& c : {Case{SpreadMethod::methodJ, careful, 6}, Case{SpreadMethod::methodJ, withoutSynch, 7},
                          Case{SpreadMethod::methodK, careful, 9}}) {
        const std::vector<FrameSpread> rows = seedSpreads({seed, c.method, c.synch, 10, {}});
        ASSERT_EQ(rows.size(), 10u);
        EXPECT_EQ(rows[c.start - 1].pidFrame, 10u) << c.start;
        const std::string drawnCsv = csvOf(seed, c.method, rows[c.start - 1]);
        EXPECT_TRUE(drawnCsv.starts_with("7d09026c," + std::to_string(c.start) + ",10,71773fb2,CAREFUL,")) << drawnCsv;
        // Every draw takes its PID after its start, on a call of the start's parity or the next.
        for (const FrameSpread& drawnRow : rows) {
            EXPECT_GT(drawnRow.pidFrame, drawnRow.drawFrame);
        }
    }

    // Shiny: 1 when PID halves xor the IDs to below 8, 0 otherwise, empty without IDs.
    const std::uint16_t halves = 0x7177u ^ 0x3FB2u;
    EXPECT_EQ(fieldsOf(csvOf(seed, SpreadMethod::methodOne, methodOne[9], TrainerIds{halves, 7}))[13], "1");
    EXPECT_EQ(fieldsOf(csvOf(seed, SpreadMethod::methodOne, methodOne[9], TrainerIds{halves, 8}))[13], "0");
}

TEST(SeedSpreads, AFilterKeepsWhatTheSearchsTestsKeep)
{
    constexpr std::uint32_t seed = 0x8705028Bu;
    const std::vector<FrameSpread> all = seedSpreads({seed, SpreadMethod::methodOne, withoutSynch, maxSeedSpreadFrames, {}});
    ASSERT_EQ(all.size(), maxSeedSpreadFrames);
    SearchCriteria timid;
    timid.nature = 10;
    timid.targetIvs = IvSet{0, 0, 0, 20, 0, 0};
    const std::vector<FrameSpread> kept = seedSpreads({seed, SpreadMethod::methodOne, withoutSynch, maxSeedSpreadFrames, timid});
    std::vector<FrameSpread> expected;
    for (const FrameSpread& spread : all) {
        if (natureIndex(spread.pid()) == 10 && spread.ivs().speed >= 20) {
            expected.push_back(spread);
        }
    }
    EXPECT_GT(expected.size(), 50u);
    EXPECT_EQ(kept, expected);
}

// A first frame lists the frames from it as the whole list gives them, past the usual last too.
TEST(SeedSpreads, AFirstFrameListsTheSameRowsFromThere)
{
    constexpr std::uint32_t seed = 0x8705028Bu;
    for (const SpreadMethod method : {SpreadMethod::methodOne, SpreadMethod::methodJ, SpreadMethod::methodK}) {
        const std::vector<FrameSpread> all = seedSpreads({seed, method, withoutSynch, maxSeedSpreadFrames + 2, {}});
        for (const std::uint32_t first : {1u, 7u, maxSeedSpreadFrames - 2}) {
            SeedSpreadsRequest request{seed, method, withoutSynch, first + 4, {}};
            request.firstFrame = first;
            EXPECT_EQ(seedSpreads(request),
                      std::vector<FrameSpread>(all.begin() + (first - 1), all.begin() + (first + 4))) << first;
        }
    }
}
