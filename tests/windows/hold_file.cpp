// A test-only Windows program that holds a file open the way a spreadsheet holds the file it
// shows: for reading, without sharing write access (_SH_DENYWR), so that another program's open
// for writing meets a sharing violation. scripts/windows-check.sh runs it under Wine beside
// tarvex.exe.
//
//   hold_file FILE MILLISECONDS READY [START_FILE START_TEXT]
//
// Opens FILE, creates the empty file READY to say that the hold is in place, and closes FILE
// MILLISECONDS later. With START_FILE, the time counts from the moment START_FILE holds
// START_TEXT, so a program that writes START_FILE just before it opens FILE is sure to find FILE
// held. Exit status 0 once the hold is over, 1 when START_TEXT has not come within 60 s, 2 on a
// usage error or a failed open.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>

namespace {

bool holdsText(const char* name, const std::string& text)
{
    // Read with full sharing, as any reader beside tarvex would.
    int descriptor = -1;
    if (_sopen_s(&descriptor, name, _O_RDONLY | _O_BINARY, _SH_DENYNO, 0) != 0) {
        return false;
    }
    std::string content;
    char buffer[4096];
    for (int got; (got = _read(descriptor, buffer, sizeof buffer)) > 0;) {
        content.append(buffer, static_cast<std::size_t>(got));
    }
    _close(descriptor);
    return content.find(text) != std::string::npos;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 6) {
        std::fprintf(stderr, "usage: hold_file FILE MILLISECONDS READY [START_FILE START_TEXT]\n");
        return 2;
    }
    const unsigned long milliseconds = std::strtoul(argv[2], nullptr, 10);
    int held = -1;
    if (_sopen_s(&held, argv[1], _O_RDONLY | _O_BINARY, _SH_DENYWR, 0) != 0) {
        std::perror(argv[1]);
        return 2;
    }
    int ready = -1;
    if (_sopen_s(&ready, argv[3], _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, _SH_DENYNO, _S_IREAD | _S_IWRITE) != 0) {
        std::perror(argv[3]);
        return 2;
    }
    _close(ready);
    if (argc == 6) {
        int waited = 0;
        while (!holdsText(argv[4], argv[5])) {
            if (waited >= 60000) {
                std::fprintf(stderr, "hold_file: %s never held the text\n", argv[4]);
                return 1;
            }
            Sleep(5);
            waited += 5;
        }
    }
    Sleep(milliseconds);
    _close(held);
    return 0;
}
