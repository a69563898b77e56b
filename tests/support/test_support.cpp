// Test helpers: working folders, program runs, files and engine event collection.
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <memory>
#include <random>
#include <sstream>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "console/main_loop.h"
#include "core/filters.h"
#include "core/generator.h"
#include "core/names.h"
#include "engines/seed_schedule.h"

// The old directory is recorded before the change so the destructor can return to it; the name
// joins the process id with a random number so that test processes running at once pick different
// folders.
ScopedWorkDir::ScopedWorkDir() : previous(std::filesystem::current_path())
{
    std::random_device random;
    path = std::filesystem::temp_directory_path() /
           ("tarvex-test-" + std::to_string(getpid()) + "-" + std::to_string(random()));
    std::filesystem::create_directories(path);
    std::filesystem::current_path(path);
}

ScopedWorkDir::~ScopedWorkDir()
{
    // The error_code overloads keep the destructor from throwing; the old directory is restored
    // first because the folder being removed is still the working directory.
    std::error_code ignored;
    std::filesystem::current_path(previous, ignored);
    std::filesystem::remove_all(path, ignored);
}

std::string readFile(const std::filesystem::path& path)
{
    // Binary mode keeps CR LF exactly as written, which splitLines relies on.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

Lines splitLines(const std::string& content)
{
    Lines lines;
    std::size_t at = 0;
    // Only CR LF ends a line, and a lone LF stays inside one: "a\r\nb\nc" gives whole {"a"} and
    // rest "b\nc".
    for (std::size_t end; (end = content.find("\r\n", at)) != std::string::npos; at = end + 2) {
        lines.whole.push_back(content.substr(at, end - at));
    }
    lines.rest = content.substr(at);
    return lines;
}

void writeFile(const std::filesystem::path& path, const std::string& content)
{
    // trunc replaces anything an earlier run left in the file.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

std::string fileFaultsProgram(const std::string& fault)
{
    // The macro is a string literal, so adjacent-literal joining wraps the path in single quotes
    // for the shell before the fault is appended.
    return "'" TARVEX_FILE_FAULTS_BINARY "' " + fault;
}

ProgramRun runProgram(const std::string& input, const std::string& shellPrefix, const std::string& program)
{
    // The three fixed file names live in the working directory, so two runs must not share one
    // directory at the same time; tests run this inside a ScopedWorkDir.
    writeFile("answers.in", input);
    // Standard error around the whole command, so that a prefix may still send it elsewhere.
    const std::string binary = program.empty() ? tarvexCommand() : program;
    // With no prefix and no program this is "{  'path' < answers.in > console.out; } 2>
    // console.err", path being TARVEX_BINARY.
    const std::string command = "{ " + shellPrefix + " " + binary + " < answers.in > console.out; } 2> console.err";
    ProgramRun run;
    const int status = std::system(command.c_str());
    // system gives -1 when no shell could start; a program ended by a signal is not WIFEXITED, so
    // exitStatus keeps its -1.
    if (status != -1 && WIFEXITED(status)) {
        run.exitStatus = WEXITSTATUS(status);
    }
    run.output = readFile("console.out");
    run.errors = readFile("console.err");
    // Removed so that a later run in the same folder starts without stale files.
    std::filesystem::remove("answers.in");
    std::filesystem::remove("console.out");
    std::filesystem::remove("console.err");
    return run;
}

std::string bannerLine() { return std::string(bannerText) + "\n"; }

std::string promptsFor(const SearchCriteria& c)
{
    // The prompts come in the program's dialogue order; the ID prompts appear only when shiny is
    // asked for.
    std::string text = askNature + askShiny;
    if (c.shiny) text += askTrainerId + askSecretId;
    text += askMinimum;
    if (isHiddenPowerMinimum(c.minHiddenPower)) text += askType;  // as answersFor answers
    return text + askExact + askIvsAndDelays;
}

namespace {

// A program's command line for the shell: its path quoted, then the arguments.
std::string commandLine(const char* binary, const std::string& arguments)
{
    std::string line = "'";
    line += binary;
    line += '\'';
    if (!arguments.empty()) {
        line += ' ';
        line += arguments;
    }
    return line;
}

} // namespace

std::string tarvexCommand(const std::string& arguments) { return commandLine(TARVEX_BINARY, arguments); }

std::string tarvexTimeCommand(const std::string& arguments) { return commandLine(TARVEX_TIME_BINARY, arguments); }

std::string foundLine(std::size_t matches)
{
    return "Found " + std::to_string(matches) + " result(s): Spreads.txt and Spreads.csv in this folder\n";
}

// A last line without its CR LF lands in rest and is not counted.
std::size_t csvLineCount(const std::string& csv) { return splitLines(csv).whole.size(); }

SearchCriteria openCriteria() { return SearchCriteria{}; }

namespace {

// Tests set up many walks for the same delays; each schedule is built once.
const SeedSchedule& scheduleFor(std::uint16_t minDelay, std::uint16_t maxDelay)
{
    // Static so the cache outlives every call; the mutex lets walks be set up from several
    // threads, and since map entries never move, references returned earlier stay valid after
    // later insertions.
    static std::mutex mutex;
    static std::map<std::pair<std::uint16_t, std::uint16_t>, SeedSchedule> schedules;
    const std::lock_guard lock(mutex);
    auto found = schedules.find({minDelay, maxDelay});
    if (found == schedules.end()) {
        // Each delay pair's schedule is built once, on its first request.
        found = schedules.emplace(std::pair{minDelay, maxDelay}, makeSeedSchedule(minDelay, maxDelay)).first;
    }
    return found->second;
}

} // namespace

PlainWalk plainWalkBefore(const SearchCriteria& criteria, std::uint32_t t)
{
    return startPlainWalkAt(criteria, scheduleFor(criteria.minDelay, criteria.maxDelay), t);
}

std::vector<WalkEvent> plainEventsFrom(const SearchCriteria& criteria, std::uint32_t windowPosition,
                                       std::uint64_t iterations)
{
    return plainWalkEvents(plainWalkBefore(criteria, windowPosition), iterations);
}

std::vector<SpreadMatch> matchesOf(const std::vector<WalkEvent>& events)
{
    std::vector<SpreadMatch> matches;
    for (const WalkEvent& event : events) {
        if (event.kind == WalkEventKind::match) {
            matches.push_back(event.match);
        }
    }
    return matches;
}

StartedProgram startProgram(const ProgramSetup& setup)
{
    // Ignored for the whole test process and never restored; an ignored SIGPIPE also stays ignored
    // in the child across exec, so its writes to a pipe with no reader fail with EPIPE instead of
    // killing it.
    std::signal(SIGPIPE, SIG_IGN);
    int inputEnds[2] = {-1, -1};
    int outputEnds[2] = {-1, -1};
    // A failed pipe aborts the whole test process rather than returning a half-set-up program.
    if ((setup.input == ProgramInput::pipe && ::pipe(inputEnds) != 0) ||
        ((setup.output == ProgramOutput::pipe || setup.output == ProgramOutput::brokenPipe) && ::pipe(outputEnds) != 0)) {
        std::perror("pipe");
        std::abort();
    }
    // The test's ends must not leak into this or any later program, or a pipe would never end.
    for (const int fd : {inputEnds[1], outputEnds[0]}) {
        if (fd >= 0) {
            // Close-on-exec keeps the test's ends out of the exec'd program and out of programs
            // started later; a stray copy of the input write end would mean the program never sees
            // end of file.
            fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
    }
    if (setup.output == ProgramOutput::brokenPipe) {
        // Closed before the fork, so no process ever holds a read end.
        close(outputEnds[0]);
        outputEnds[0] = -1;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("fork");
        std::abort();
    }
    if (pid == 0) {
        // Only async-signal-safe calls from here on.
        const auto onto = [](int from, int to) {
            // A failed open passes -1 here, and the child exits with 127, which finishProgram
            // reports as exitStatus 127.
            if (from < 0 || dup2(from, to) < 0) {
                _exit(127);
            }
            close(from);
        };
        const auto closeIfOpen = [](int fd) {
            if (fd >= 0) {
                close(fd);
            }
        };
        // The child's copies of the test's ends are closed before exec, since close-on-exec alone
        // would leave them open until then.
        closeIfOpen(inputEnds[1]);
        closeIfOpen(outputEnds[0]);
        switch (setup.input) {
        case ProgramInput::file: onto(open(setup.inputPath.c_str(), O_RDONLY), 0); break;
        case ProgramInput::directory: onto(open(".", O_RDONLY | O_DIRECTORY), 0); break;
        case ProgramInput::closed: close(0); break;
        case ProgramInput::pipe: onto(inputEnds[0], 0); break;
        }
        switch (setup.output) {
        case ProgramOutput::file: onto(open("console.out", O_WRONLY | O_CREAT | O_TRUNC, 0644), 1); break;
        case ProgramOutput::closed: close(1); break;
        case ProgramOutput::devFull: onto(open("/dev/full", O_WRONLY), 1); break;
        case ProgramOutput::devNull: onto(open("/dev/null", O_WRONLY), 1); break;
        case ProgramOutput::pipe:
        case ProgramOutput::brokenPipe: onto(outputEnds[1], 1); break;
        }
        // Without captureErrors, descriptor 2 stays the test process's own standard error.
        if (setup.captureErrors) {
            onto(open("console.err", O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
        }
        // exec returns only on failure, hence the 127 exit after it; _exit skips the parent's
        // atexit handlers and stdio buffers copied into the child.
        execl(TARVEX_BINARY, TARVEX_BINARY, static_cast<char*>(nullptr));
        _exit(127);
    }
    StartedProgram started;
    started.pid = pid;
    // The parent drops the child's ends; a kept output write end would stop read from ever seeing
    // end of file.
    if (inputEnds[0] >= 0) {
        close(inputEnds[0]);
        started.inputWriteEnd = inputEnds[1];
    }
    if (outputEnds[1] >= 0) {
        close(outputEnds[1]);
        started.outputReadEnd = outputEnds[0];
    }
    return started;
}

const std::string& readOutputUntil(StartedProgram& started, const std::string& text)
{
    char buffer[4096];
    // An empty text reads to end of file; otherwise reading stops once text appears, and output
    // may already hold bytes past it.
    while (started.outputReadEnd >= 0 && (text.empty() || started.output.find(text) == std::string::npos)) {
        const ssize_t got = read(started.outputReadEnd, buffer, sizeof buffer);
        // EINTR retries the read; end of file or any other error stops reading but leaves the
        // descriptor open for closeOutput.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        started.output.append(buffer, static_cast<std::size_t>(got));
    }
    return started.output;
}

void closeOutput(StartedProgram& started)
{
    if (started.outputReadEnd >= 0) {
        close(started.outputReadEnd);
        started.outputReadEnd = -1;
    }
}

void feedInput(StartedProgram& started, const std::string& text)
{
    std::size_t written = 0;
    // write may take only part of the text, so the loop resumes at written; a failure such as
    // EPIPE after the program has ended stops feeding silently.
    while (started.inputWriteEnd >= 0 && written < text.size()) {
        const ssize_t put = write(started.inputWriteEnd, text.data() + written, text.size() - written);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            break;
        }
        written += static_cast<std::size_t>(put);
    }
}

void closeInput(StartedProgram& started)
{
    if (started.inputWriteEnd >= 0) {
        close(started.inputWriteEnd);
        started.inputWriteEnd = -1;
    }
}

ProgramOutcome finishProgram(StartedProgram& started)
{
    // Closing input first lets a program waiting on standard input see end of file, and draining
    // the output before waiting keeps the program from blocking on a full pipe while the test
    // blocks in wait4.
    closeInput(started);
    readOutputUntil(started, "");
    closeOutput(started);
    ProgramOutcome outcome;
    int status = 0;
    rusage usage{};
    // wait4 rather than waitpid to get the child's resource usage; Linux reports ru_maxrss in
    // kibibytes.
    while (wait4(started.pid, &status, 0, &usage) < 0) {
        if (errno != EINTR) {
            std::perror("wait4");
            std::abort();
        }
    }
    started.pid = -1;
    if (WIFEXITED(status)) {
        outcome.exitStatus = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        outcome.termSignal = WTERMSIG(status);
    }
    outcome.peakRssKib = usage.ru_maxrss;
    outcome.output = started.output;
    // When console.out exists, as with ProgramOutput::file, its content replaces what the pipe
    // gave, and the file is removed for the next run.
    if (std::filesystem::exists("console.out")) {
        outcome.output = readFile("console.out");
        std::filesystem::remove("console.out");
    }
    if (std::filesystem::exists("console.err")) {
        outcome.errors = readFile("console.err");
        std::filesystem::remove("console.err");
    }
    return outcome;
}

ProgramOutcome runProgramWith(const ProgramSetup& setup)
{
    StartedProgram started = startProgram(setup);
    return finishProgram(started);
}

void expectDialogueRuns(const std::vector<DialogueCase>& cases)
{
    const std::string banner = bannerLine();
    for (const DialogueCase& c : cases) {
        // Each EXPECT below carries the case's name in its failure message.
        SCOPED_TRACE(c.what);
        const ProgramRun run = runProgram(c.answers);
        EXPECT_EQ(run.exitStatus, 0);
        EXPECT_EQ(run.output, banner + c.output);
        // A case without errors leaves standard error unchecked.
        if (c.errors) {
            EXPECT_EQ(run.errors, *c.errors);
        }
    }
}
