// The secret IDs narrowed by the trainer ID: against every new game of the years and delays tried
// one by one, the worked example of seed 8c0913a3, their words and CSV, and the values refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "checks/trainer_ids.h"
#include "clock/id_arguments.h"
#include "clock/secret_id_text.h"
#include "clock/seed_clock.h"
#include "clock/started_secret_ids.h"
#include "core/seed_layout.h"

namespace {

// The PID is set once and reused three ways: as the shiny that narrows trainer ID 25134 to secret
// ID 24779, flipped by 0x100 to match no game, and as a shiny for trainer ID 25673.
constexpr std::uint32_t chosenPid = 0x3f6a3d8a;  // the spread of seed 8705028b

// Builds the raw text inputs that checkSecretIdQuestion parses; a nullopt delays field makes it
// fall back to delays 300 to 20000.
SecretIdTexts textsOf(std::string_view tid, std::vector<std::string_view> pids, std::string_view years,
                      std::optional<std::string_view> delays)
{
    return SecretIdTexts{tid, std::move(pids), years, delays};
}

// Every (secret ID, seed, year) of the games, by trying each year, delay, top byte and hour.
std::map<std::uint16_t, std::map<std::uint32_t, std::vector<int>>> byHand(const SecretIdQuestion& question)
{
    // Each secret ID maps to its seeds, and each seed to the years that give it.
    std::map<std::uint16_t, std::map<std::uint32_t, std::vector<int>>> found;
    const StartedGames& games = question.started;
    // The search covers every year of the span and every delay between firstDelay and lastDelay,
    // inclusive. For each pair it tries all 256 top bytes and the hours 0 to 23 only, so each pair
    // costs 6144 tries.
    for (int year = games.years.first; year <= games.years.last; ++year) {
        for (int delay = games.firstDelay; delay <= games.lastDelay; ++delay) {
            for (std::uint32_t top = 0; top < 256; ++top) {
                for (std::uint32_t hour = 0; hour < 24; ++hour) {
                    // The low 16 bits are the delay plus the years past 2000. For 2027 with delay
                    // 5000, that is 5027 = 0x13a3. With top 0x8c and hour 9, this gives seed
                    // 8c0913a3. One seed can come from several years: delay 5007 in 2020 and delay
                    // 4997 in 2030 both give 0x13a3.
                    const std::uint32_t seed = top << 24 | hour << 16 | static_cast<std::uint32_t>(delay + year - 2000);
                    const TrainerIds ids = newGameIds(seed);
                    if (ids.trainerId == question.trainerId && meetsWishes(IdWishes{{}, {}, question.shinyPids}, ids)) {
                        // The year loop is outermost, so each seed's years arrive ascending. A
                        // year appears at most once per seed, because the seed fixes its delay.
                        found[ids.secretId][seed].push_back(year);
                    }
                }
            }
        }
    }
    return found;
}

} // namespace

// startedSecretIds is checked against the brute force above, secret ID by secret ID and seed by
// seed.
TEST(StartedSecretIds, TheyAreEveryNewGameOfTheYearsAndDelaysWithTheTrainerId)
{
    // Trainer ID 16649 (seed 8c0913a4's) and 25134 (8c0913a3's); with and without a shiny.
    const SecretIdQuestion questions[] = {
        {16649, {}, StartedGames{YearSpan{2025, 2028}, 5000, 5012}},
        {25134, {}, StartedGames{YearSpan{2027, 2027}, 4995, 5005}},
        {25134, {chosenPid}, StartedGames{YearSpan{2026, 2029}, 4995, 5010}},
    };
    for (const SecretIdQuestion& question : questions) {
        const auto expected = byHand(question);
        // An empty brute-force result would make every comparison below trivially pass.
        ASSERT_FALSE(expected.empty()) << question.trainerId;
        const std::vector<StartedSecretId> found = startedSecretIds(question);
        ASSERT_EQ(found.size(), expected.size()) << question.trainerId;
        std::size_t csvLines = 0;
        for (const StartedSecretId& secretId : found) {
            ASSERT_TRUE(expected.count(secretId.secretId)) << secretId.secretId;
            const auto& seeds = expected.at(secretId.secretId);
            ASSERT_EQ(secretId.seeds.size(), seeds.size());
            for (const StartedSeed& seed : secretId.seeds) {
                ASSERT_TRUE(seeds.count(seed.seed));
                const std::vector<int>& years = seeds.at(seed.seed);
                EXPECT_EQ(seed.years, (YearSpan{years.front(), years.back()})) << std::hex << seed.seed;
                // The years are distinct and ascending, so a count equal to the span's width means
                // they run without a gap. That is what lets a single YearSpan stand for them.
                EXPECT_EQ(static_cast<int>(years.size()), seed.years.last - seed.years.first + 1);
                csvLines += years.size();
            }
        }
        const std::string csv = startedSecretIdsCsv(found);
        // The CSV has a header line, then one line for each seed and year. The worked example's
        // single seed and year gives two line feeds.
        EXPECT_EQ(static_cast<std::size_t>(std::count(csv.begin(), csv.end(), '\n')), csvLines + 1);
    }
    // The shiny keeps the secret IDs of its block alone, of those the trainer ID leaves.
    const SecretIdQuestion withShiny{25134, {chosenPid}, StartedGames{YearSpan{2000, 2099}, 3000, 6000}};
    // The shiny's block of 8 secret IDs, computed from the trainer ID alone.
    const std::vector<std::uint16_t> block = shinySecretIds(25134, withShiny.shinyPids);
    SecretIdQuestion alone = withShiny;
    alone.shinyPids.clear();
    std::vector<StartedSecretId> kept;
    for (const StartedSecretId& secretId : startedSecretIds(alone)) {
        if (std::find(block.begin(), block.end(), secretId.secretId) != block.end()) {
            kept.push_back(secretId);
        }
    }
    ASSERT_FALSE(kept.empty());
    // Filtering the shiny-free answer by the block must give the same entries in the same order as
    // asking with the shiny.
    EXPECT_EQ(startedSecretIds(withShiny), kept);
}

// Run in parts, as the page's workers run it, its seeds alone give the same answer.
TEST(StartedSecretIds, TheSeedsOfASearchInPartsGiveTheSameAnswer)
{
    const SecretIdQuestion question{25134, {}, StartedGames{YearSpan{2000, 2099}, 4000, 4500}};
    // Years and delays fold into one range of low words starting at year 2000. Here that is delays
    // 4000 to 4500 + 99 = 4599.
    const IdSearchRange range = startedSearchRange(question.started);
    const std::vector<IdSeed> whole = searchIds(range, startedWishes(question));
    ASSERT_GT(whole.size(), 2u);
    std::vector<std::uint32_t> seeds;
    // The two halves are fed upper half first, so startedSeedsAmong cannot rely on the order its
    // seeds arrive in.
    const int middle = (range.firstDelay + range.lastDelay) / 2;
    for (const IdSearchRange part : {IdSearchRange{range.year, middle + 1, range.lastDelay},
                                     IdSearchRange{range.year, range.firstDelay, middle}}) {
        for (const IdSeed& seed : searchIds(part, startedWishes(question))) {
            seeds.push_back(seed.seed);
        }
    }
    // The duplicate, a seed for another trainer ID, and a seed outside the asked delays must all
    // be dropped. Only the whole search's seeds may remain.
    seeds.push_back(whole.front().seed);  // twice
    seeds.push_back(0x8c0913a4);          // trainer ID 16649
    // Trainer ID 25134 on delays the question leaves out.
    const std::vector<IdSeed> outside = searchIds(IdSearchRange{2000, 100, 300}, startedWishes(question));
    ASSERT_FALSE(outside.empty());
    seeds.push_back(outside.front().seed);
    EXPECT_EQ(startedSeedsAmong(question, seeds), whole);
    // groupBySecretId over the filtered seeds must rebuild exactly what the one-call search gives.
    EXPECT_EQ(groupBySecretId(question.started, startedSeedsAmong(question, seeds)), startedSecretIds(question));
}

// The manual's new game: seed 8c0913a3, 2027, delay 5000, trainer ID 25134 and secret ID 24779.
TEST(StartedSecretIds, TheWorkedExampleIsSaidInWordsAndAsCsv)
{
    // With year 2027 and delays 4000 to 6000, only delay 5000 reaches low word 0x13a3.
    const SecretIdQuestion question{25134, {chosenPid}, StartedGames{YearSpan{2027, 2027}, 4000, 6000}};
    const std::vector<StartedSecretId> found = startedSecretIds(question);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found.front(), (StartedSecretId{24779, {StartedSeed{0x8c0913a3, YearSpan{2027, 2027}}}}));
    EXPECT_EQ(startedSecretIdsText(question, found),
              "1 secret ID is left of the new games of 2027 with delays 4000 to 6000 that give\n"
              "trainer ID 25134 and make 3f6a3d8a shiny:\n"
              "Secret ID 24779, from 1 seed:\n"
              "  8c0913a3, hour 9: delay 5000 in 2027\n");
    // The hour column is 9, the seed's second byte.
    EXPECT_EQ(startedSecretIdsCsv(found), "sid,seed,year,hour,delay\n24779,8c0913a3,2027,9,5000\n");
    EXPECT_EQ(startedSeedWords(StartedSeed{0x8c0913a3, YearSpan{2020, 2030}}),
              "8c0913a3, hour 9: delay 5007 in 2020 to delay 4997 in 2030");

    // The flipped PID leaves no game, so the text switches to its "No new game" form.
    const SecretIdQuestion none{25134, {chosenPid ^ 0x100u}, StartedGames{YearSpan{2027, 2028}, 5000, 5100}};
    EXPECT_EQ(startedSecretIdsText(none, startedSecretIds(none)),
              "No new game of 2027 to 2028 with delays 5000 to 5100 gives trainer ID 25134 and\n"
              "makes 3f6a3c8a shiny.\n");
}

TEST(StartedSecretIds, TheShiniesAloneGiveEightOrNone)
{
    // The first argument is the trainer ID and the second is how many shiny PIDs were given. The
    // third is the block that shinySecretIds returned.
    EXPECT_EQ(shinySecretIdsWords(25673, 1, shinySecretIds(25673, std::vector<std::uint32_t>{chosenPid})),
              "Your secret ID is one of 8, 26280 to 26287: a shiny gives a block of 8, and more shinies give the same 8 "
              "or none, never fewer. The years and delays of the new game that gave trainer ID 25673 narrow it.");
    // Two PIDs with an empty block is the contradiction case, worded as such.
    EXPECT_EQ(shinySecretIdsWords(25673, 2, {}),
              "No secret ID makes every PID shiny for trainer ID 25673: each shiny gives a block of 8, and theirs "
              "contradict each other. Check the trainer ID and the PIDs.");
}

TEST(StartedSecretIds, TheQuestionIsReadOnceAndARefusalNamesItsPart)
{
    struct Case {
        SecretIdTexts texts;
        std::string reason;
        SecretIdField field;
    };
    // The delay ceilings keep delay plus years past 2000 within 16 bits. In 2099 the top delay is
    // 65535 - 99 = 65436, so 65437 is refused. In 2027 the top delay is 65508.
    const std::vector<Case> cases = {
        {textsOf("25134", {"3f6a3d8a"}, "2099-2000", std::nullopt), "'2099-2000' is not a range of years: FIRST is after LAST",
         SecretIdField::years},
        {textsOf("25134", {}, "2027-2100", std::nullopt), "'2027-2100' is outside the clock's years, 2000 to 2099", SecretIdField::years},
        {textsOf("25134", {}, "2000-2099", "0-65437"),
         "'0-65437' is not a range of delays in 2099: give MIN-MAX, from 0 to 65436, MIN at most MAX",
         SecretIdField::delays},
        {textsOf("25134", {}, "2027", "6000-5000"),
         "'6000-5000' is not a range of delays in 2027: give MIN-MAX, from 0 to 65508, MIN at most MAX",
         SecretIdField::delays},
        {textsOf("65536", {}, "2027", std::nullopt), "'65536' is not a trainer ID: give 0 to 65535", SecretIdField::trainerId},
        {textsOf("25134", {"3f6a3d8a", "xyz"}, "2027", std::nullopt), "'xyz' is not a PID: give 8 hexadecimal digits, with or without 0x",
         SecretIdField::shinyPid},
    };
    for (const Case& c : cases) {
        // A refusal leaves the question empty. It carries the message and the field at fault, so
        // the caller can point at the wrong input.
        const SecretIdCheck check = checkSecretIdQuestion(c.texts);
        EXPECT_FALSE(check.question.value);
        EXPECT_EQ(check.question.reason, c.reason);
        EXPECT_EQ(check.field, c.field) << c.reason;
    }
    const SecretIdCheck defaults = checkSecretIdQuestion(textsOf("25134", {"3f6a3d8a"}, "2025-2027", std::nullopt));
    ASSERT_TRUE(defaults.question.value);
    const SecretIdQuestion& question = *defaults.question.value;
    EXPECT_EQ(question.trainerId, 25134);
    EXPECT_EQ(question.shinyPids, std::vector<std::uint32_t>{chosenPid});
    EXPECT_EQ(question.started.years, (YearSpan{2025, 2027}));
    // With the delays omitted, the question gets delays 300 to 20000.
    EXPECT_EQ(question.started.firstDelay, 300);
    EXPECT_EQ(question.started.lastDelay, 20000);
    const SecretIdCheck widest = checkSecretIdQuestion(textsOf("0", {}, "2000-2099", "0-65436"));
    ASSERT_TRUE(widest.question.value);
    // The widest accepted question spans low words 0 (delay 0 in 2000) to 65535 (delay 65436 in
    // 2099), the full 16 bits.
    EXPECT_EQ(startedSearchRange(widest.question.value->started), (IdSearchRange{2000, 0, 65535}));
}
