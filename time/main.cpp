// tarvex-time: the command line, the year from the system clock, the output and the exit status.
// Status 0, 1 and 2 as time_listing.h gives them (2: bad input, one line on standard error and
// nothing on standard output, found by the reader or the listing); 3: the output could not be
// written, said in one line, or a pipe's reader has gone (as `| head -1` goes), said by nothing.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

#include "results/system_file.h"
#include "time/time_command.h"
#include "time/time_listing.h"

namespace {

int writeOut(const std::string& text)
{
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    if (!written || std::fflush(stdout) != 0) {
        // A reader that closed the pipe wants no more, as with the other tools of a pipeline.
        if (!writeMetAClosedPipe(fileno(stdout))) {
            std::fputs("tarvex-time: cannot write the output\n", stderr);
        }
        return writeFailedStatus;
    }
    return listedStatus;
}

void note(const std::string& message) { std::fputs(("tarvex-time: " + message + "\n").c_str(), stderr); }

// The year of the local clock; nothing when the clock cannot be read.
std::optional<int> currentYear()
{
    const std::time_t now = std::time(nullptr);
    if (now == static_cast<std::time_t>(-1)) {
        return std::nullopt;
    }
    // One thread: the shared result of localtime is safe here.
    const std::tm* local = std::localtime(&now);
    if (local == nullptr) {
        return std::nullopt;
    }
    return local->tm_year + 1900;
}

} // namespace

int main(int argc, char** argv)
{
    // A file-size limit or a closed pipe must not kill the program mid-line: the write fails
    // instead, and writeOut says so or, for the pipe, ends quietly.
    ignoreWriteSignals();
#if defined(_WIN32)
    // Plain line feeds on every platform.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    const std::vector<std::string_view> arguments(argv + std::min(argc, 1), argv + argc);
    const Checked<TimeCommand> read = readTimeCommand(arguments);
    if (!read.value) {
        note(read.reason);
        return badInputStatus;
    }
    const TimeListing listing = listTimeCommand(*read.value, currentYear());
    if (listing.status != badInputStatus) {
        const int written = writeOut(listing.out);
        if (written != listedStatus) {
            return written;
        }
    }
    if (!listing.note.empty()) {
        note(listing.note);
    }
    return listing.status;
}
