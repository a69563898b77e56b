// Helpers shared by the tests: temporary working folders, running the real program on a given
// standard input, reading files, and collecting an engine's events.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engines/engine.h"
#include "core/tarvex.h"
#include "engines/walk_events.h"
#include "support/answers.h"
#include "support/engine_events.h"
#include "support/event_checks.h"

// Makes a fresh folder and makes it the working directory; restores the old one and removes the
// folder on destruction.
struct ScopedWorkDir {
    ScopedWorkDir();
    ~ScopedWorkDir();
    ScopedWorkDir(const ScopedWorkDir&) = delete;
    ScopedWorkDir& operator=(const ScopedWorkDir&) = delete;
    std::filesystem::path previous;
    std::filesystem::path path;
};

struct ProgramRun {
    std::string output;  // everything the program wrote to standard output
    std::string errors;  // and to standard error, unless the shell prefix sends it elsewhere
    int exitStatus = -1; // -1 when it did not exit normally
};

// Runs the tarvex binary in the working directory with `input` as its standard input.
// `shellPrefix` goes before the command (for example "ulimit -f 1;"); `program`, when given, is
// the command line to run instead of tarvex (see fileFaultsProgram).
ProgramRun runProgram(const std::string& input, const std::string& shellPrefix = "", const std::string& program = "");

// Answers for the real program and what it shows for them: its standard output after the banner
// and, where the case gives it, its standard error.
struct DialogueCase {
    const char* what;
    std::string answers;
    std::string output;
    std::optional<std::string> errors;  // nothing: not looked at
};

// Runs the real program on each case's answers in the working directory: status 0, the banner and
// the output, and the errors where given; each failure names its case.
void expectDialogueRuns(const std::vector<DialogueCase>& cases);

// The command line of tarvex_file_faults (tests/result_file_faults.cpp): the real program with
// the named fault done to a result file after its first result line.
std::string fileFaultsProgram(const std::string& fault);

std::string readFile(const std::filesystem::path& path);

// The lines of a file cut at CR LF; `rest` is whatever follows the last line end.
struct Lines {
    std::vector<std::string> whole;
    std::string rest;
};
Lines splitLines(const std::string& content);
void writeFile(const std::filesystem::path& path, const std::string& content);


// The program's banner line, and the prompts of one dialogue pass for these criteria.
std::string bannerLine();
std::string promptsFor(const SearchCriteria& criteria);
// The prompts one by one, each with its line feed; the IVs' and the delays' in one.
inline const std::string askNature = "Input the desired nature.\n";
inline const std::string askShiny = "Search for shiny spreads? (Y/N)\n";
inline const std::string askTrainerId = "Input your trainer ID number.\n";
inline const std::string askSecretId = "Input your secret ID number.\n";
inline const std::string askMinimum =
    "Input the minimum Hidden Power base damage. (between 30 and 70;\n values outside this range will be ignored)\n";
inline const std::string askType = "Input the Hidden Power type.\n";
inline const std::string askExact = "Search for exact IVs? (Y/N)\n";
inline const std::string askIvsAndDelays = "Input HP IV.\nInput Attack IV.\nInput Defense IV.\nInput Special Attack IV.\n"
                                           "Input Special Defense IV.\nInput Speed IV.\n"
                                           "Input the minimum delay.\nInput the maximum delay.\n";
// The command line of the tarvex binary, with `arguments` after it.
std::string tarvexCommand(const std::string& arguments = "");
// The same for tarvex-time, to run through runProgram's shell.
std::string tarvexTimeCommand(const std::string& arguments = "");
// The line on standard error after a search's "Done!", with its line feed.
std::string foundLine(std::size_t matches);
// The number of result lines in a Spreads.csv.
std::size_t csvLineCount(const std::string& csv);

// Open criteria: every examined window matches.
SearchCriteria openCriteria();

// The plain walk as it stands at the start of the iteration that examines window t, set up from
// the seed schedule instead of walking there. Window t must be examined by the walk.
PlainWalk plainWalkBefore(const SearchCriteria& criteria, std::uint32_t windowPosition);

// The plain walk's events for `iterations` iterations from window t on.
std::vector<WalkEvent> plainEventsFrom(const SearchCriteria& criteria, std::uint32_t windowPosition,
                                       std::uint64_t iterations);

std::vector<SpreadMatch> matchesOf(const std::vector<WalkEvent>& events);


// Running the program with its standard streams set up in ways a shell redirection cannot
// express, and talking to it while it runs.
enum class ProgramInput {
    file,       // ProgramSetup::inputPath
    directory,  // the working directory: every read fails
    closed,     // descriptor 0 closed before the program starts
    pipe,       // written by the test with feedInput, ended with closeInput
};
enum class ProgramOutput {
    file,        // captured, as runProgram does
    closed,      // descriptor 1 closed before the program starts
    devFull,     // /dev/full: every write fails
    devNull,
    pipe,        // read by the test with readOutputUntil, which may close it early
    brokenPipe,  // a pipe whose read end is closed before the program starts
};

struct ProgramSetup {
    ProgramInput input = ProgramInput::file;
    std::string inputPath = "answers.in";
    ProgramOutput output = ProgramOutput::file;
    bool captureErrors = false;  // standard error to a file for ProgramOutcome::errors, else inherited
};

struct StartedProgram {
    int pid = -1;
    int inputWriteEnd = -1;  // ProgramInput::pipe, until closeInput
    int outputReadEnd = -1;  // ProgramOutput::pipe, until closeOutput
    std::string output;      // what has been read from the output pipe so far
};

struct ProgramOutcome {
    std::string output;   // what the test could read of standard output
    std::string errors;   // standard error, with ProgramSetup::captureErrors
    int exitStatus = -1;  // -1 when it did not exit normally
    int termSignal = 0;   // the signal that ended it, 0 when it exited
    long peakRssKib = 0;  // the program's peak resident memory
};

// Starts the binary in the working directory; standard error is inherited unless captured.
// Ignores SIGPIPE in the test process, so feeding a program that has ended cannot kill the test.
StartedProgram startProgram(const ProgramSetup& setup);

// ProgramOutput::pipe: reads until the output read so far holds `text` or the program closes
// its end; returns all output read so far.
const std::string& readOutputUntil(StartedProgram& started, const std::string& text);
// Closes the test's read end: the program's later writes meet a broken pipe.
void closeOutput(StartedProgram& started);

void feedInput(StartedProgram& started, const std::string& text);
void closeInput(StartedProgram& started);

// Ends the input, reads an output pipe still open to its end, and waits for the program.
ProgramOutcome finishProgram(StartedProgram& started);

// startProgram, then finishProgram.
ProgramOutcome runProgramWith(const ProgramSetup& setup);
