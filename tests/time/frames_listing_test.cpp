// tarvex-time's way to a frame (--to): the calls to make against the phone answers its seed
// listing shows, the J games' frames with the spreads around the target against the seed's own
// spreads, where the answers heard (--heard) put the player, and the seed of a moment or of a
// saw's one fit in the place of a SEED.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "support/clock_run.h"

namespace {

const std::vector<std::string> at2027 = {"--at", "2027-01-21", "05:57:57", "624"};

std::vector<std::string> with(std::vector<std::string> arguments, const std::vector<std::string>& more)
{
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// The phone answers of the seed's first `count` calls with the roamers, as its CSV of 2027 lists
// them: the checks the listing has always shown.
std::string phoneAnswers(const std::string& seed, int roamers, int count)
{
    const std::string csv =
        listingOf({"--csv", seed, "2027", "--game", "k", "--roamers", std::to_string(roamers), "--checks",
                   std::to_string(count)})
            .out;
    std::string row = csv.substr(csv.find('\n') + 1);
    row.resize(row.find('\n'));
    // date,hour,minute,second,delay,calls,tosses
    std::size_t at = 0;
    for (int field = 0; field < 5; ++field) {
        at = row.find(',', at) + 1;
    }
    return row.substr(at, row.find(',', at) - at);
}

// The lines of a readable spreads table whose first column is one of the frames first..last.
std::string tableRows(const std::string& text, int first, int last)
{
    std::string rows;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end - at + 1);
        const std::size_t digits = line.find_first_not_of(' ');
        if (digits != std::string::npos && std::isdigit(static_cast<unsigned char>(line[digits])) != 0) {
            const int frame = std::stoi(line.substr(digits));
            if (frame >= first && frame <= last) {
                rows += line;
            }
        }
        at = end + 1;
    }
    return rows;
}

} // namespace

TEST(TimeFrames, TheCallsToAFrameAreThePhoneAnswersOfItsSeed)
{
    // The worked examples, then each roamer count on two seeds: call n takes frame R + n and
    // answers as the seed's n-th phone answer with R roamers.
    EXPECT_EQ(phoneAnswers("8705028b", 0, 12), "PPEKKEEEKEKE");
    EXPECT_EQ(phoneAnswers("8705028b", 1, 12), "PEKKEEEKEKEE");
    for (const std::string seed : {"8705028b", "10112218"}) {
        for (int roamers = 0; roamers <= 3; ++roamers) {
            const int calls = 12;
            const std::string answers = phoneAnswers(seed, roamers, calls);
            std::string expected = "call,frame,answer\n";
            for (int call = 1; call <= calls; ++call) {
                expected += std::to_string(call) + "," + std::to_string(roamers + call) + "," + answers[call - 1] + "\n";
            }
            const TimeListing way = listingOf({"--csv", seed, "--to", std::to_string(roamers + 1 + calls), "--roamers",
                                               std::to_string(roamers)});
            EXPECT_EQ(way.out, expected) << seed << " with " << roamers << " roamers";
            EXPECT_EQ(way.status, listedStatus);
        }
    }
    EXPECT_EQ(listingOf({"8705028b", "--to", "9"}).out,
              "To frame 9 of seed 8705028b (K games, 0 roamers): call the professor 8 times.\n"
              "The answers: P P E K K E E E. Then start the encounter: its draw begins at frame\n"
              "9.\n"
              "Other things take frames too, a person walking on the screen or the loading of\n"
              "some places: stand where nothing moves, and confirm by the answers.\n");
    // The first frame after the roamers': no call, the header alone.
    EXPECT_EQ(listingOf({"--csv", "8705028b", "--to", "3", "--roamers", "2"}).out, "call,frame,answer\n");
    EXPECT_NE(listingOf({"8705028b", "--to", "3", "--roamers", "2"}).out.find("make no call to the professor."),
              std::string::npos);
}

TEST(TimeFrames, TheJGamesAdvanceFramesAndShowTheSpreadsAroundTheTarget)
{
    const TimeListing csv = listingOf({"--csv", "8705028b", "--to", "4", "--game", "j"});
    EXPECT_EQ(csv.out, "call,frame,answer\n1,1,\n2,2,\n3,3,\n");
    struct Case {
        std::vector<std::string> more;  // beside SEED --to FRAME --game j
        int frame;
        std::string advance;  // the frames to advance, in words
        int first, last;      // the frames of the spreads shown
    };
    const Case cases[] = {
        {{}, 9, "advance 8 frames; the game shows no check of them.", 7, 11},
        {{"--synch", "timid"}, 9, "advance 8 frames; the game shows no check of them.", 7, 11},
        {{}, 2, "advance 1 frame; the game shows no check of it.", 1, 4},
        {{"--synch", "BASHFUL"}, 10000, "advance 9999 frames; the game shows no check of them.", 9998, 10002},
    };
    for (const Case& c : cases) {
        const std::string frame = std::to_string(c.frame);
        const std::string way = listingOf(with({"8705028b", "--to", frame, "--game", "j"}, c.more)).out;
        std::string words = way;
        std::replace(words.begin(), words.end(), '\n', ' ');
        EXPECT_EQ(words.find("To frame " + frame + " of seed 8705028b (J games): " + c.advance +
                             " Then start the encounter: its draw begins at frame " + frame + "."),
                  0u)
            << way;
        EXPECT_NE(way.find("The spreads at frames " + std::to_string(c.first) + " to " + std::to_string(c.last) +
                           " by the J draw, to judge a miss afterwards:\n"),
                  std::string::npos)
            << way;
        // The rows the seed's own spreads give at those frames by the same draw and lead, as far as
        // they list (to frame 10000); a row for every frame.
        const int listed = std::min(c.last, 10000);
        const std::string spreads =
            listingOf(with({"8705028b", "--spreads", std::to_string(listed), "--game", "j"}, c.more)).out;
        const std::string rows = tableRows(way, c.first, c.last);
        EXPECT_EQ(rows.substr(0, tableRows(spreads, c.first, listed).size()), tableRows(spreads, c.first, listed));
        EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'), c.last - c.first + 1) << way;
        EXPECT_LE(longestLine(way), 80u);
    }
}

TEST(TimeFrames, TheAnswersHeardPutThePlayerWhereTheyFit)
{
    struct Case {
        std::vector<std::string> more;  // beside --csv 8705028b --to 9
        std::string csv;                // the fits after the header
        int status;
    };
    const Case cases[] = {
        // The worked examples: the first of them 2 frames later than counted.
        {{"--heard", "EKKEE"}, "3,7,8,1\n109,113,114,-105\n437,441,442,-433\n644,648,649,-640\n", listedStatus},
        {{"--heard", "e k k e e e"}, "3,8,9,0\n437,442,443,-434\n", listedStatus},
        // As counted, with and without a roamer: the one position.
        {{"--heard", "PPEKK"}, "1,5,6,3\n", listedStatus},
        {{"--heard", "PEKK", "--roamers", "1"}, "2,5,6,3\n", listedStatus},
        {{"--heard", "PPEKKEEEKE"}, "1,10,11,-2\n", listedStatus},
        // No start frame up to 1000 gives them.
        {{"--heard", "PPPPPPPP"}, "", nothingListedStatus},
    };
    for (const Case& c : cases) {
        const TimeListing listed = listingOf(with({"--csv", "8705028b", "--to", "9"}, c.more));
        EXPECT_EQ(listed.out, "first_frame,last_frame,next_frame,calls_to_go\n" + c.csv) << c.more[1];
        EXPECT_EQ(listed.status, c.status) << c.more[1];
        EXPECT_EQ(listed.note, c.status == listedStatus ? "" : "no start frame from 1 to 1000 gives the answers heard");
        const TimeListing readable = listingOf(with({"8705028b", "--to", "9"}, c.more));
        EXPECT_EQ(readable.status, c.status) << c.more[1];
        EXPECT_LE(longestLine(readable.out), 80u) << readable.out;
    }
    EXPECT_EQ(listingOf({"8705028b", "--to", "9", "--heard", "PPEKK"}).out,
              "5 answers heard, as counted: you are at frame 6; 3 calls to go: E E E.\n");
    EXPECT_EQ(listingOf({"8705028b", "--to", "9", "--heard", "EKKEEE"}).out,
              "The 6 answers heard are not the first as counted; they fit 2 start frames from 1\n"
              "to 1000, nearest the count first:\n"
              "  - from frame 3: 2 frames more than counted were taken; you are at frame 9; no\n"
              "    call to go: start the encounter\n"
              "  - from frame 437: 436 frames more than counted were taken; you are at frame\n"
              "    443, 434 frames past the target, frame 9\n"
              "2 more answers tell them apart.\n");
    EXPECT_EQ(listingOf({"8705028b", "--to", "9", "--heard", "PPPPPPPP"}).out,
              "No start frame from 1 to 1000 gives the 8 answers heard: check the letters and\nthe roamers.\n");
}

TEST(TimeFrames, BesideAMomentTheWayIsOfItsSeedOrOfTheSawsOneFit)
{
    // The moment's seed, 8705028b; the one fit of the phone answers PKEP, 87050289; the one fit of
    // its own coin tosses, which name the J games.
    struct Case {
        std::vector<std::string> moment;  // beside --at 2027-01-21 05:57:57 624
        std::vector<std::string> seed;    // the same way of a SEED
    };
    const Case cases[] = {
        {{"--to", "9"}, {"8705028b", "--to", "9"}},
        {{"--to", "9", "--roamers", "2", "--checks", "5"}, {"8705028b", "--to", "9", "--roamers", "2"}},
        {{"--saw", "PKEP", "--to", "9"}, {"87050289", "--to", "9"}},
        {{"--saw", "PKEP", "--to", "9", "--heard", "KEP"}, {"87050289", "--to", "9", "--heard", "KEP"}},
        {{"--saw", "THHTHHHTTH", "--to", "9", "--synch", "timid"}, {"8705028b", "--to", "9", "--game", "j", "--synch", "timid"}},
    };
    for (const Case& c : cases) {
        const std::string way = listingOf(c.seed).out;
        EXPECT_EQ(listingOf(with(with({"--csv"}, at2027), c.moment)).out, listingOf(with({"--csv"}, c.seed)).out) << way;
        const TimeListing readable = listingOf(with(at2027, c.moment));
        EXPECT_EQ(readable.status, listedStatus);
        ASSERT_GE(readable.out.size(), way.size());
        EXPECT_EQ(readable.out.substr(readable.out.size() - way.size()), way) << readable.out;
    }
    // Several fits: no seed to take the way from, status 1 in either form.
    const std::vector<std::string> several = {"--at", "2027-05-20", "05:50:56", "696", "--saw", "PP", "--to", "9"};
    const TimeListing none = listingOf(several);
    EXPECT_EQ(none.status, nothingListedStatus);
    EXPECT_NE(none.out.find("\nThe way to frame 9 needs the seed hit: no one nearby seed fits, so none is\ngiven.\n"),
              std::string::npos)
        << none.out;
    const TimeListing noneCsv = listingOf(with(several, {"--csv", "--heard", "PP"}));
    EXPECT_EQ(noneCsv.status, nothingListedStatus);
    EXPECT_EQ(noneCsv.out, "first_frame,last_frame,next_frame,calls_to_go\n");
    EXPECT_EQ(noneCsv.note, "no one nearby seed fits the phone answers seen: the way to frame 9 needs the seed hit");
}
