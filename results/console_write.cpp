// Console writes that ignore failures.
#include "results/console_write.h"

void writeConsole(std::ostream& out, std::string_view text)
{
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.flush();
    // A failed write leaves the stream bad; the next write must still be tried.
    out.clear();
}
