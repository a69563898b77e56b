// Running tarvex-time with its standard streams captured.
#include "support/clock_run.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/test_support.h"
#include "time/time_command.h"

// Waiting first and reading afterwards works because the child writes to files, which cannot fill
// and block it as a pipe could.
ClockRun runClock(const std::vector<std::string>& arguments, bool outputToDevFull)
{
    // The argument vector is built before fork so that the child needs no allocation; the pointers
    // stay valid because `strings` is not changed afterwards, and argv[0] is also the path that
    // execv runs.
    std::vector<std::string> strings = arguments;
    strings.insert(strings.begin(), TARVEX_TIME_BINARY);
    std::vector<char*> argv;
    for (std::string& s : strings) {
        argv.push_back(s.data());
    }
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("fork");
        std::abort();
    }
    if (pid == 0) {
        // Only async-signal-safe calls from here on.
        const int in = open("/dev/null", O_RDONLY);
        const int out = outputToDevFull ? open("/dev/full", O_WRONLY) : open("clock.out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open("clock.err", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // A failed open or dup2 exits with 127, the same status as a failed execv, so a child that
        // never ran the binary still ends with a status.
        if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) {
            _exit(127);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    // Retries while the wait is interrupted by a signal; any other failure aborts the test
    // process.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            std::perror("waitpid");
            std::abort();
        }
    }
    ClockRun run;
    // A child killed by a signal leaves exitStatus at -1.
    if (WIFEXITED(status)) {
        run.exitStatus = WEXITSTATUS(status);
    }
    run.out = readFile("clock.out");
    run.err = readFile("clock.err");
    // Removes the capture files so that they do not remain among the working directory's files for
    // the test's later checks.
    std::filesystem::remove("clock.out");
    std::filesystem::remove("clock.err");
    return run;
}


TimeListing listingOf(const std::vector<std::string>& arguments)
{
    const Checked<TimeCommand> command = readTimeCommand(std::vector<std::string_view>(arguments.begin(), arguments.end()));
    // A reader refusal becomes a listing with badInputStatus, an empty middle field and the
    // reader's reason as its note.
    if (!command.value) {
        return TimeListing{badInputStatus, {}, command.reason};
    }
    return listTimeCommand(*command.value, 2027);
}
