// The process set-up that keeps the console harmless.
#include "console/console_setup.h"

#include <cstdio>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

#include "results/system_file.h"

void prepareConsole()
{
    ignoreWriteSignals();
#if defined(_WIN32)
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    // Standard error's lines end with a plain line feed too, as on every other system.
    _setmode(_fileno(stderr), _O_BINARY);
#else
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) == -1 && errno == EBADF) {
            // open returns the lowest free descriptor, which is this one.
            const int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
            (void)opened;
        }
    }
#endif
}
