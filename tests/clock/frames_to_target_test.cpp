// The frames after the seed: the calls to a target frame against the phone answers the checks
// compute, with and without roamers; the answers heard, as counted or elsewhere, against every
// start frame tried by hand; the worked examples of seed 8705028b; their words and CSV; and the
// values refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "checks/game_checks.h"
#include "clock/clock_arguments.h"
#include "clock/frames_text.h"
#include "clock/frames_to_target.h"

namespace {

// The seed whose worked examples these tests trace: its first answers, its ways to frames 9, 3 and
// 4, and its heard fits.
constexpr std::uint32_t workedSeed = 0x8705028b;

// The checks' own phone answers, computed independently of framesToTarget, serve as the reference
// the calls are compared against.
std::string answersOf(std::uint32_t seed, int roamers, int count)
{
    std::string letters;
    appendPhoneAnswers(letters, seed, roamers, count);
    return letters;
}

// Keeps each fit's first frame in the order heardFits gives them, so the comparisons below also
// check that order.
std::vector<int> startFrames(const HeardFits& fits)
{
    std::vector<int> frames;
    for (const HeardFit& fit : fits.fits) {
        frames.push_back(fit.firstFrame);
    }
    return frames;
}

} // namespace

// The n-th call takes frame R + n and answers as the checks' n-th phone answer with R roamers, so
// the calls to frame F are the first F - 1 - R answers; the J games advance F - 1 frames unseen.
TEST(FramesToTarget, TheCallsAreTheChecksPhoneAnswersAfterTheRoamers)
{
    // Both ends of the seed range are included, besides the two worked seeds.
    for (const std::uint32_t seed : {workedSeed, 0x10112218u, 0x00000000u, 0xffffffffu}) {
        for (int roamers = 0; roamers <= maxRoamers; ++roamers) {
            // Frame R + 1 needs no call and R + 2 exactly one, the two smallest cases for each
            // roamer count.
            for (const int frame : {roamers + 1, roamers + 2, 9 + roamers, 100, maxTargetFrame}) {
                const FramesToTarget way = framesToTarget({seed, GameKind::methodK, roamers, frame});
                // For example, with R = 2 and F = 9 there are 9 - 1 - 2 = 6 calls, the first six
                // answers with two roamers.
                const std::string expected = answersOf(seed, roamers, frame - 1 - roamers);
                ASSERT_EQ(way.calls.size(), expected.size()) << seed << " R " << roamers << " F " << frame;
                for (std::size_t i = 0; i < expected.size(); ++i) {
                    const TargetCall& call = way.calls[i];
                    // Call i + 1 takes frame R + i + 1: with one roamer the first call takes frame
                    // 2.
                    ASSERT_EQ(call, (TargetCall{static_cast<int>(i) + 1, roamers + static_cast<int>(i) + 1, expected[i]}))
                        << seed << " R " << roamers << " F " << frame;
                }
                // A K-game way carries no span of spreads to judge a miss.
                EXPECT_FALSE(way.missSpreads);
            }
        }
    }
    // Seed 8705028b: its first answers, and with 1 roamer.
    EXPECT_EQ(answersOf(workedSeed, 0, 12), "PPEKKEEEKEKE");
    EXPECT_EQ(answersOf(workedSeed, 1, 12), "PEKKEEEKEKEE");

    const FramesToTarget j = framesToTarget({workedSeed, GameKind::methodJ, 2, 9});
    // J with two roamers to frame 9: 9 - 1 = 8 calls, the same as with none.
    ASSERT_EQ(j.calls.size(), 8u);  // the roamers take no frame in the J games
    // The last call takes frame 8 and shows no answer, since the J games show no check.
    EXPECT_EQ(j.calls.back(), (TargetCall{8, 8, std::nullopt}));
    EXPECT_EQ(j.missSpreads, (FrameSpan{7, 11}));
    // The two spans shown, 7 to 11 for frame 9 and 1 to 3 for frame 1, both end two frames past
    // the target.
    EXPECT_EQ(framesToTarget({workedSeed, GameKind::methodJ, 0, 1}).missSpreads, (FrameSpan{1, 3}));
    // Frame 1 in the J games needs no advance, so the way has no call.
    EXPECT_TRUE(framesToTarget({workedSeed, GameKind::methodJ, 0, 1}).calls.empty());
}

TEST(FramesToTarget, TheWayIsSaidOnceInWordsAndAsCsv)
{
    struct Case {
        FrameTarget target;
        std::string words;
    };
    // Each case checks the singular and plural wording: one call or one frame against several, one
    // roamer against several, and none at all.
    const Case cases[] = {
        {{workedSeed, GameKind::methodK, 0, 9},
         "To frame 9 of seed 8705028b (K games, 0 roamers): call the professor 8 times. The answers: P P E K K E E E. "
         "Then start the encounter: its draw begins at frame 9."},
        {{workedSeed, GameKind::methodK, 1, 3},
         "To frame 3 of seed 8705028b (K games, 1 roamer): call the professor once. The answer: P. "
         "Then start the encounter: its draw begins at frame 3."},
        {{workedSeed, GameKind::methodK, 3, 4},
         "To frame 4 of seed 8705028b (K games, 3 roamers): make no call to the professor. "
         "Then start the encounter: its draw begins at frame 4."},
        {{workedSeed, GameKind::methodJ, 0, 9},
         "To frame 9 of seed 8705028b (J games): advance 8 frames; the game shows no check of them. "
         "Then start the encounter: its draw begins at frame 9."},
        {{workedSeed, GameKind::methodJ, 0, 2},
         "To frame 2 of seed 8705028b (J games): advance 1 frame; the game shows no check of it. "
         "Then start the encounter: its draw begins at frame 2."},
        {{workedSeed, GameKind::methodJ, 0, 1},
         "To frame 1 of seed 8705028b (J games): advance no frame. Then start the encounter: its draw begins at frame 1."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(framesToTargetWords(framesToTarget(c.target)), c.words);
    }
    // K with one roamer to frame 5: 5 - 1 - 1 = 3 calls on frames 2, 3 and 4, answering P, E, K,
    // the first three answers with one roamer.
    EXPECT_EQ(targetCallsCsv(framesToTarget({workedSeed, GameKind::methodK, 1, 5})),
              "call,frame,answer\n1,2,P\n2,3,E\n3,4,K\n");
    // J with one roamer to frame 3: two calls on frames 1 and 2, with the answer column empty.
    EXPECT_EQ(targetCallsCsv(framesToTarget({workedSeed, GameKind::methodJ, 1, 3})), "call,frame,answer\n1,1,\n2,2,\n");
    EXPECT_EQ(missSpreadsWords(FrameSpan{7, 11}), "The spreads at frames 7 to 11 by the J draw, to judge a miss afterwards:");
    EXPECT_EQ(otherFramesWords(GameKind::methodK),
              "Other things take frames too, a person walking on the screen or the loading of some places: stand where "
              "nothing moves, and confirm by the answers.");
}

// The worked examples, and every heard list against a search by hand of every start frame.
TEST(FramesToTarget, TheAnswersHeardGiveEveryStartFrameThatFits)
{
    const FrameTarget target{workedSeed, GameKind::methodK, 0, 9};
    // PPEKK are the first five answers with no roamer, so they fit where the count says.
    const HeardFits counted = heardFits(target, "PPEKK");
    EXPECT_TRUE(counted.asCounted);
    // Five answers from frame 1 end at frame 5; the next is frame 6, and 9 - 6 = 3 calls remain.
    ASSERT_EQ(counted.fits, (std::vector<HeardFit>{{1, 5, 6, 3}}));
    EXPECT_EQ(heardWords(target, counted, 5), "5 answers heard, as counted: you are at frame 6; 3 calls to go: E E E.");
    EXPECT_EQ(heardFitWords(target, counted.fits.front()), "as counted: you are at frame 6; 3 calls to go: E E E");

    // EKKEE first appears at the third answer, so it does not fit the counted start, frame 1.
    const HeardFits five = heardFits(target, "EKKEE");
    EXPECT_FALSE(five.asCounted);
    // In PPEKKEEE..., EKKEE starts at index 2, frame 3; later fits are found further along.
    EXPECT_EQ(startFrames(five), (std::vector<int>{3, 109, 437, 644}));
    // From frame 3 the five answers end at 7; the next frame is 8, and 9 - 8 = 1 call remains.
    EXPECT_EQ(five.fits.front(), (HeardFit{3, 7, 8, 1}));
    // A fit past the target has negative calls to go: 9 - 649 = -640.
    EXPECT_EQ(five.fits.back(), (HeardFit{644, 648, 649, -640}));
    // A sixth heard answer, frame 8's E, keeps frame 3 and removes two of the four fits.
    EXPECT_EQ(startFrames(heardFits(target, "EKKEEE")), (std::vector<int>{3, 437}));
    EXPECT_EQ(heardWords(target, five, 5),
              "The 5 answers heard are not the first as counted; they fit 4 start frames from 1 to 1000, nearest the "
              "count first:");
    EXPECT_EQ(heardFitWords(target, five.fits.front()),
              "from frame 3: 2 frames more than counted were taken; you are at frame 8; 1 call to go: E");
    // Frame 644 is 643 frames past the counted start, frame 1.
    EXPECT_EQ(heardFitWords(target, five.fits.back()),
              "from frame 644: 643 frames more than counted were taken; you are at frame 649, 640 frames past the "
              "target, frame 9");
    // The middle fits follow the same rule: 9 - 114 = -105 and 9 - 442 = -433.
    EXPECT_EQ(heardFitsCsv(five),
              "first_frame,last_frame,next_frame,calls_to_go\n3,7,8,1\n109,113,114,-105\n437,441,442,-433\n644,648,649,-640\n");
    // As many more answers as make the continuations of every two differ, and no fewer.
    ASSERT_TRUE(five.moreAnswers);
    // Each fit's next moreAnswers letters, read from its next frame onward.
    std::vector<std::string> continuations;
    for (const HeardFit& fit : five.fits) {
        std::string letters;
        appendAnswersFrom(letters, workedSeed, fit.nextFrame, *five.moreAnswers);
        continuations.push_back(letters);
    }
    bool twoAlikeWithOneFewer = false;
    for (std::size_t a = 0; a < continuations.size(); ++a) {
        for (std::size_t b = a + 1; b < continuations.size(); ++b) {
            EXPECT_NE(continuations[a], continuations[b]);
            // Compares all but the last letter, to show that one fewer answer would leave some
            // pair alike.
            twoAlikeWithOneFewer |= continuations[a].compare(0, continuations[a].size() - 1, continuations[b], 0,
                                                             continuations[b].size() - 1) == 0;
        }
    }
    EXPECT_TRUE(twoAlikeWithOneFewer) << "fewer would do";
    EXPECT_EQ(heardApartWords(five), std::to_string(*five.moreAnswers) + " more answers tell them apart.");

    // With roamers, and for heard lists of every length, by hand: frame f answers as answers[f - 1].
    std::string answers;
    // Letter f - 1 is frame f's answer with no roamer; the hand search below reads it for every
    // start frame.
    appendAnswersFrom(answers, workedSeed, 1, 1200);
    for (int roamers = 0; roamers <= maxRoamers; ++roamers) {
        const FrameTarget withRoamers{workedSeed, GameKind::methodK, roamers, 40};
        // Lists from one to six letters, with PPPPPP among them.
        for (const std::string heard : {"E", "KP", "PKE", "EKKEE", "EEEK", "PPPPPP"}) {
            const HeardFits fits = heardFits(withRoamers, heard);
            std::vector<int> expected;
            // With R roamers the first call takes frame R + 1, so the search by hand starts there.
            for (int start = roamers + 1; start <= lastHeardStartFrame; ++start) {
                if (answers.compare(static_cast<std::size_t>(start - 1), heard.size(), heard) == 0) {
                    expected.push_back(start);
                }
            }
            // The counted start is R + 1; when it fits, heardFits reports it alone, as with PPEKK
            // above.
            const bool first = !expected.empty() && expected.front() == roamers + 1;
            EXPECT_EQ(fits.asCounted, first) << heard << " R " << roamers;
            if (first) {
                expected.resize(1);
            }
            EXPECT_EQ(startFrames(fits), expected) << heard << " R " << roamers;
            for (const HeardFit& fit : fits.fits) {
                // Each fit must be the one heardFitFrom builds from its start frame and the heard
                // length.
                EXPECT_EQ(fit, heardFitFrom(withRoamers, fit.firstFrame, static_cast<int>(heard.size())));
                // The target here is frame 40, so the calls to go are 40 minus the next frame.
                EXPECT_EQ(fit.callsToGo, 40 - fit.nextFrame);
            }
        }
    }
    // With one roamer the start frames tried begin at 2, as the words say.
    EXPECT_EQ(heardWords({workedSeed, GameKind::methodK, 1, 9}, heardFits({workedSeed, GameKind::methodK, 1, 9}, "PPPPPP"), 6),
              "No start frame from 2 to 1000 gives the 6 answers heard: check the letters and the roamers.");
    // Eight answers from frame 1 reach frame 9, the target itself, so no call is left.
    EXPECT_EQ(heardWords(target, heardFits(target, "PPEKKEEE"), 8),
              "8 answers heard, as counted: you are at frame 9; no call to go: start the encounter.");
    // Ten answers from frame 1 lead to frame 11, two past the target.
    EXPECT_EQ(heardWords(target, heardFits(target, "PPEKKEEEKE"), 10),
              "10 answers heard, as counted: you are at frame 11, 2 frames past the target, frame 9.");
}

TEST(FramesToTarget, BadValuesAreRefusedWithTheirReason)
{
    struct Case {
        Checked<int> checked;
        std::string reason;
    };
    // In the K cases the lowest target frame is the roamer count plus one: 1, 2 and 4 for 0, 1 and
    // 3 roamers.
    const Case frames[] = {
        {checkTargetFrame("0", GameKind::methodK, 0), "'0' is not a target frame: give 1 to 10000 (K games, 0 roamers)"},
        {checkTargetFrame("1", GameKind::methodK, 1), "'1' is not a target frame: give 2 to 10000 (K games, 1 roamer)"},
        {checkTargetFrame("10001", GameKind::methodJ, 0), "'10001' is not a target frame: give 1 to 10000 (J games)"},
        {checkTargetFrame("9x", GameKind::methodK, 3), "'9x' is not a target frame: give 4 to 10000 (K games, 3 roamers)"},
        {checkTargetFrame("4", GameKind::methodK, 3), ""},
        {checkTargetFrame("10000", GameKind::methodJ, 3), ""},
    };
    for (const Case& c : frames) {
        EXPECT_EQ(c.checked.reason, c.reason);
        // A value is present exactly when the reason is empty.
        EXPECT_EQ(c.checked.value.has_value(), c.reason.empty());
    }
    EXPECT_EQ(checkHeard("HTT", GameKind::methodK).reason,
              "'HTT' holds coin tosses, but the game is k: give E, K and P (phone answers)");
    EXPECT_EQ(checkHeard("EKK", GameKind::methodJ).reason,
              "'EKK' holds answers heard, which go with the K games: the J games show no check of their frames");
    // Spaces and commas are dropped and lower case is raised: "e k,k" becomes EKK.
    EXPECT_EQ(checkHeard("e k,k", GameKind::methodK).value->letters, "EKK");

    // A pair with an empty reason is accepted; the empty text itself is refused.
    const std::pair<const char*, std::string> years[] = {
        {"2027", ""},
        {"2000-2099", ""},
        {"2030-2020", "'2030-2020' is not a range of years: FIRST is after LAST"},
        {"1999-2027", "'1999-2027' is outside the clock's years, 2000 to 2099"},
        {"2027-2100", "'2027-2100' is outside the clock's years, 2000 to 2099"},
        {"2027-", "'2027-' is not a year or a range of years: give YEAR or FIRST-LAST"},
        {"", "'' is not a year or a range of years: give YEAR or FIRST-LAST"},
    };
    for (const auto& [text, reason] : years) {
        EXPECT_EQ(checkYearSpan(text).reason, reason) << text;
    }
    // An accepted range yields its first and last year.
    EXPECT_EQ(checkYearSpan("2025-2027").value, (YearSpan{2025, 2027}));
}
