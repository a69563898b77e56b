// The help text, its ranges and defaults read from where they are defined.
#include "time/time_help.h"

#include "checks/game_checks.h"
#include "clock/frames_to_target.h"
#include "clock/id_search.h"
#include "clock/check_text.h"
#include "clock/started_secret_ids.h"
#include "clock/nearby_seeds.h"
#include "clock/seed_clock.h"
#include "clock/timer_plan.h"
#include "core/frame_spread.h"
#include "core/tarvex.h"
#include "time/time_listing.h"

// Builds the whole usage text as one string. Every range, default and game code is spliced in from
// a named constant or function instead of being written as digits, so changing one of those values
// changes the help with it. The worked examples near the end are the exception: their seeds,
// dates, delays and answers are plain text and do not follow any constant.
std::string timeHelpText()
{
    // Turns any integer constant into its decimal text, for example n(65535) gives "65535". Taking
    // long long lets int and unsigned constants of any width pass through the one lambda without
    // their own overloads.
    const auto n = [](long long value) { return std::to_string(value); };
    // The game codes are copied into std::string so that the + chains below can join them to
    // string literals; two literals or two character pointers could not be added with +.
    const std::string j(gameCode(GameKind::methodJ));
    const std::string k(gameCode(GameKind::methodK));
    // The text is built in pieces. Adjacent string literals are joined at compile time, and each
    // spliced number is appended with += between them, so every literal block has to stop exactly
    // where its number belongs. Here the block stops inside the seed formula, just before the year
    // that is subtracted from it.
    std::string text = "Usage: tarvex-time [--csv] SEED [YEAR]\n"
                       "       tarvex-time [--csv] SEED --date YYYY-MM-DD\n"
                       "       tarvex-time [--csv] --at YYYY-MM-DD HH:MM:SS DELAY [--near D,S]\n"
                       "                   [--saw LETTERS] [--plan] [--calibrate F,MS] [--min-first MS]\n"
                       "       tarvex-time [--csv] SEED --spreads N [--synch NATURE] [--tid T --sid S]\n"
                       "                   [--nature NAME] [--min-ivs IVS] [--hp TYPE[,MIN]]\n"
                       "       tarvex-time [--csv] SEED --to FRAME [--heard LETTERS] [--synch NATURE]\n"
                       "Any of them with [--game " +
                       j + "|" + k +
                       "] [--checks N] [--roamers R] (--to without\n"
                       "--checks); --spreads N or --to FRAME with their options after --at too.\n"
                       "A new game's IDs:\n"
                       "       tarvex-time [--csv] --ids YEAR MIN-MAX [--tid T] [--sid S]\n"
                       "                   [--shiny PID]...\n"
                       "       tarvex-time [--csv] --at YYYY-MM-DD HH:MM:SS DELAY --ids [--near D,S]\n"
                       "                   [--saw-id TID] [--plan] [--calibrate F,MS] [--min-first MS]\n"
                       "       tarvex-time --sids TID PID [PID...]\n"
                       "       tarvex-time [--csv] --sids TID [PID...] --started YEAR[-YEAR]\n"
                       "                   [--delays MIN-MAX]\n"
                       "\n"
                       "From a seed found by tarvex to the console clock that gives it, and back:\n"
                       "the dates and times of a seed, the seed of a moment, the seeds a try may hit\n"
                       "instead, which of them fits what the game showed, and the timer's plan;\n"
                       "and the seeds of a new game whose trainer and secret IDs make a PID shiny.\n"
                       "The game builds its seed from the clock as the game starts:\n"
                       "  ((month * day + minute + second) mod 256) << 24 | hour << 16\n"
                       "  | (delay + year - ";
    // The same firstClockYear is both the offset in the formula and the low end of YEAR on the
    // next line, so the two places cannot drift apart.
    text += n(firstClockYear);
    text += ") mod 65536\n"
            "SEED is 8 hexadecimal digits, with or without 0x, in either case. YEAR is\n";
    // YEAR is written as "first to last", so both ends of the range come from the clock's year
    // bounds.
    text += n(firstClockYear) + " to " + n(lastClockYear);
    text += " and defaults to the current year.\n"
            "\n"
            "  SEED [YEAR]         the hour and the delay of the year, the years whose\n"
            "                      delay is ";
    // Only the threshold comes from minTimeableDelay; the words "or more" around it are fixed
    // text.
    text += n(minTimeableDelay);
    text += " or more, and every date of the year\n"
            "                      with the minute:second pairs that give the seed\n"
            "  --date YYYY-MM-DD   every time of that date that gives the SEED, in full\n"
            "  --at DATE TIME DELAY  the seed of the moment (HH:MM:SS) with the timed delay\n"
            "  --near D,S          with --at: every seed within D delays (0 to ";
    // The bounds of D and S in --near D,S are the reach limits maxReachDelays and maxReachSeconds.
    text += n(maxReachDelays);
    text += ") and\n"
            "                      S seconds (0 to ";
    text += n(maxReachSeconds);
    text += ") of the moment, with its checks\n"
            "  --saw LETTERS       with --at: the nearby seeds (";
    // The reach that --saw uses without --near is printed in the same "D,S" form that --near
    // takes, so a reader can pass it back unchanged.
    text += n(defaultSawReach.delays) + "," + n(defaultSawReach.seconds);
    text += " without --near) whose\n"
            "                      checks begin with what the game showed: ";
    // "H and T, or E, K\n and P": the line breaks before the last letter's "and".
    std::string letters = lettersInWords(GameKind::methodJ) + ", or " + lettersInWords(GameKind::methodK);
    // rfind finds the last " and ", so only the join before the final letter moves to the next
    // line. For "H and T, or E, K and P" that is the " and " before P, which leaves "H and T, or
    // E, K" on the first line.
    const std::size_t lastAnd = letters.rfind(" and ");
    // substr(lastAnd + 1) drops the space before "and". The continuation therefore starts right
    // after the 22-space indent, which is the column where every option's description begins.
    text += letters.substr(0, lastAnd) + "\n                      " + letters.substr(lastAnd + 1);
    text += " (either case, spaces and commas ignored); for one\n"
            "                      fit, the correction and the next calibration\n"
            "  --plan              with --at: the clock to set and the timer's two phases\n"
            "  --calibrate F,MS    your offsets so far, each hit minus planned: the\n"
            "                      delay in frames and the second in milliseconds (0,0)\n"
            "  --min-first MS      the least phase 1, in milliseconds (";
    // This is the same default that PlannedTry gives minimumFirstMs in the command header, so the
    // help shows the value a try really starts with.
    text += n(defaultMinimumFirstMs);
    text += ")\n"
            "  --game " + j + "|" + k + "          the checks of one game: " + j + " the " +
            std::string(checksName(GameKind::methodJ)) + " (Method J\n"
            "                      games), " + k + " the " + std::string(checksName(GameKind::methodK)) +
            " (Method K games); both when\n"
            "                      not given, and the saw's when it is\n"
            "  --checks N          how many checks, ";
    // Printed as "min to max (default)", in the order that the other options with a range and a
    // default also use.
    text += n(minCheckCount) + " to " + n(maxCheckCount) + " (" + n(defaultCheckCount);
    text += ")\n"
            "  --roamers R         the roaming creatures loose, 0 to ";
    // The "(0)" default is literal text. It matches the roamers = 0 default in the header's
    // FramesOptions.
    text += n(maxRoamers);
    text += " (0): each takes\n"
            "                      a generator output before the first phone call\n"
            "  --spreads N         the seed's own spreads at its frames 1 to N (1 to ";
    // maxSeedSpreadFrames is the upper end of N; the lower end, 1, is written in the text.
    text += n(maxSeedSpreadFrames);
    text += "):\n"
            "                      by Method 1, or by the Method J or K draw of --game\n"
            "                      (or of the saw's letters) started at each frame; with\n"
            "                      --at the moment's seed, with --saw the seed of its one fit\n"
            "  --synch NATURE      with --game or --saw: a lead whose synch gives its NATURE\n"
            "                      (with --to: of the spreads around a J games' frame)\n"
            "  --tid T --sid S     the trainer's IDs, 0 to 65535: a shiny column; with --ids\n"
            "                      YEAR MIN-MAX, either or both as wishes\n"
            "  --nature NAME       only the spreads of that nature\n"
            "  --min-ivs IVS       only IVs of at least HP,ATK,DEF,SPA,SPD,SPE, each 0 to ";
    // One bound, highestIv, covers all six comma-separated IVs; the low end, 0, is fixed text.
    text += n(highestIv);
    text += "\n"
            "  --hp TYPE[,MIN]     only that Hidden Power type, power MIN (";
    // The Hidden Power range comes from lowestHiddenPower and highestHiddenPower, followed by "or
    // more" because MIN is a floor, not an exact power.
    text += n(lowestHiddenPower) + " to " + n(highestHiddenPower);
    text += ") or more\n"
            "  --to FRAME          the way to the frame whose draw gives a spread (its J or K\n"
            "                      frame; R + 1 to ";
    // The low end is written as "R + 1" and not as a number because it depends on --roamers. For
    // example, with 2 roamers the first frame allowed is 3. The header's FramesOptions gives the
    // range as firstTargetFrame(game, roamers)..maxTargetFrame.
    text += n(maxTargetFrame);
    text += " with R roamers) of the SEED, the\n"
            "                      moment's seed or the saw's one fit: in the K games the\n"
            "                      calls to the professor and their answers, in the J\n"
            "                      games the frames to advance and the spreads ";
    // missFrames sets how many frames are listed on each side of a J games' target.
    text += n(missFrames);
    text += " frames\n"
            "                      either side\n"
            "  --heard LETTERS     with --to, K games: the answers heard since Continue, and\n"
            "                      where they put you (start frames up to ";
    // lastHeardStartFrame is the highest start frame that --heard is matched against.
    text += n(lastHeardStartFrame);
    text += ")\n"
            "  --ids YEAR MIN-MAX  the seeds of a new game in YEAR with a delay from MIN to\n"
            "                      MAX (guides ask ";
    // minNewGameDelay is presented only as the guides' advice ("ask ... or more"); the text does
    // not state it as a limit on MIN.
    text += n(minNewGameDelay);
    text += " or more) whose trainer ID (TID) and\n"
            "                      secret ID (SID) meet every wish given (one at least):\n"
            "                      --tid, --sid, --shiny\n"
            "  --shiny PID         a PID to be shiny (8 hexadecimal digits); may repeat\n"
            "  --ids               with --at: a new game's try, its IDs instead of checks\n"
            "  --saw-id TID        with --at and --ids: the nearby seeds whose trainer ID is\n"
            "                      the one the trainer card shows; for one fit, the\n"
            "                      correction and the next calibration, as --saw gives them\n"
            "  --sids TID PID...   the secret IDs that make every PID shiny for the trainer\n"
            "                      ID: 8 for one shiny you own; more give the same 8 or none\n"
            "  --started YEAR[-YEAR]  with --sids: the years the game was started in; the\n"
            "                      secret IDs of the new games that give the trainer ID\n"
            "  --delays MIN-MAX    with --started: their delays (";
    // The two default delays are joined with "-" so that they read in the MIN-MAX form that
    // --delays itself takes.
    text += n(defaultStartedFirstDelay) + "-" + n(defaultStartedLastDelay);
    text += ")\n"
            "  --csv               the machine form of each, under a header line\n"
            "  -h, --help          show this help and exit\n"
            "  --version           show the version and exit\n"
            "\n"
            "A player's way, with seed 8705028b from a search by tarvex, in 2027:\n"
            "  tarvex-time 8705028b 2027                  its dates: 2027-01-21 has 05:57:57\n"
            "  tarvex-time --at 2027-01-21 05:57:57 624 --plan       set the clock, time it\n"
            "  (the try: the professor's first calls are answered P, K, E, P)\n"
            "  tarvex-time --at 2027-01-21 05:57:57 624 --saw PKEP   2 delays early\n"
            "  tarvex-time --at 2027-01-21 05:57:57 624 --saw PKEP --spreads 20  its frames\n"
            "  tarvex-time --at 2027-01-21 05:57:57 624 --plan --calibrate -2,0   next try\n"
            "  (the next try hits it; the spread chosen is at its K frame 9)\n"
            "  tarvex-time 8705028b --to 9                 8 calls: P P E K K E E E\n"
            "  tarvex-time 8705028b --to 9 --heard EKKEE   where those answers put you\n"
            "\n"
            "A shiny of your own: a new game whose IDs make that spread's PID 3f6a3d8a shiny.\n"
            "  tarvex-time --ids 2027 5000-6000 --shiny 3f6a3d8a     seeds such as 8c0913a3\n"
            "  tarvex-time 8c0913a3 2027                  its dates: 2027-01-22 has 09:59:59\n"
            "  tarvex-time --at 2027-01-22 09:59:59 5000 --ids --plan    time the new game\n"
            "  (the try: the trainer card shows ID 16649)\n"
            "  tarvex-time --at 2027-01-22 09:59:59 5000 --ids --saw-id 16649  1 delay late\n"
            "  tarvex-time --at 2027-01-22 09:59:59 5000 --ids --plan --calibrate 1,0\n"
            "Then, on the new save, time the spread's own seed (8705028b) as above, and\n"
            "search it with tarvex as shiny for the new trainer and secret IDs. The secret\n"
            "ID of an old save, from its trainer ID, a shiny's PID and the year started:\n"
            "  tarvex-time --sids 25134 3f6a3d8a --started 2027        1 left: 24779\n"
            "\n"
            "Exit status: " + n(listedStatus) + " listed, " + n(nothingListedStatus) +
            " nothing to list (no delay in that year, no time on\n"
            "that date, no fit, no seed or secret ID that meets the wishes, no spread that\n"
            "passes the filters, no start frame that gives the answers heard), " + n(badInputStatus) +
            " bad\narguments, " + n(writeFailedStatus) +
            " the output could not be written (said in one line) or its pipe's\n"
            "reader has gone (said by nothing).\n";
    // The exit statuses in the last paragraph are spliced in from the named status constants as
    // well, so they read the same as those constants. The finished text is returned by value for
    // the caller to print.
    return text;
}
