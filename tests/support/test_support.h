// Helpers shared by the tests: temporary working folders, running the real program on a given
// standard input, reading files, and collecting an engine's events.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/engine.h"
#include "core/tarvex.h"
#include "core/walk_events.h"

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
    int exitStatus = -1; // -1 when it did not exit normally
};

// Runs the tarvex binary in the working directory with `input` as its standard input.
// `shellPrefix` goes before the command (for example "ulimit -f 1;").
ProgramRun runProgram(const std::string& input, const std::string& shellPrefix = "");

std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& content);

// The answers of one dialogue pass, one line each, for criteria that the dialogue can express.
std::string answersFor(const SearchCriteria& criteria);

// Open criteria: every examined window matches.
SearchCriteria openCriteria();

// The events of a whole search with the given engine, in order. Aborts the test process if more
// than `limit` events come (a guard against loose criteria).
std::vector<WalkEvent> collectEvents(const SearchCriteria& criteria, EngineKind kind, std::size_t limit = 1u << 22);

struct EventCounts {
    std::uint64_t dots = 0;
    std::uint64_t matches = 0;
};
EventCounts countEvents(const SearchCriteria& criteria, EngineKind kind);

// The plain walk as it stands at the start of the iteration that examines window t, set up from
// the seed schedule instead of walking there. Window t must be examined by the walk.
PlainWalk plainWalkBefore(const SearchCriteria& criteria, std::uint32_t windowPosition);

// The plain walk's events for `iterations` iterations from window t on.
std::vector<WalkEvent> plainEventsFrom(const SearchCriteria& criteria, std::uint32_t windowPosition,
                                       std::uint64_t iterations);

std::vector<SpreadMatch> matchesOf(const std::vector<WalkEvent>& events);

// Running the program with its standard streams set up in ways a shell redirection cannot
// express, and watching it as it runs.
enum class ProgramInput { file, directory, closed };
enum class ProgramOutput {
    file,        // captured, as runProgram does
    closed,      // descriptor 1 closed before the program starts
    devFull,     // /dev/full: every write fails
    devNull,
    pipe,        // a pipe read by the test, which closes it early (see finishProgram)
    brokenPipe,  // a pipe whose read end is closed before the program starts
};

struct ProgramSetup {
    ProgramInput input = ProgramInput::file;
    std::string inputPath = "answers.in";  // for ProgramInput::file
    ProgramOutput output = ProgramOutput::file;
};

struct StartedProgram {
    int pid = -1;
    int pipeReadEnd = -1;  // ProgramOutput::pipe only
};

struct ProgramOutcome {
    std::string output;    // what the test could read of standard output
    int exitStatus = -1;   // -1 when it did not exit normally
    int termSignal = 0;    // the signal that ended it, 0 when it exited
    long peakRssKib = 0;   // the program's peak resident memory
};

// Starts the binary in the working directory; standard error is inherited.
StartedProgram startProgram(const ProgramSetup& setup);

// Waits for the program to end. With ProgramOutput::pipe, first reads until the output holds
// `closePipeAfter` (or the program closes its end), then closes the pipe while the program may
// still write.
ProgramOutcome finishProgram(StartedProgram& started, const std::string& closePipeAfter = "");

// startProgram, then finishProgram.
ProgramOutcome runProgramWith(const ProgramSetup& setup, const std::string& closePipeAfter = "");
