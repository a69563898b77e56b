// The real program with another program's hand on its result files at a chosen moment, for the
// write-fault tests: `tarvex_file_faults FAULT` runs exactly what `tarvex` runs, but through the
// result files' write seam, which does what FAULT names to a file just after the search has
// written its first result line there and closed it. No timing is involved, so the fault always
// falls between the first and the last line.
//
//   none             nothing (the program as it is)
//   csv-replaced     Spreads.csv replaced by another file (a spreadsheet saving over it)
//   csv-deleted      Spreads.csv deleted
//   csv-truncated    Spreads.csv emptied in place
//   csv-appended     a line added to Spreads.csv by another program
//   csv-overwritten  the first byte of Spreads.csv overwritten in place with an X, its size kept
//   text-rewritten   Spreads.txt rewritten in place, its criteria and placeholder lines kept
//   text-replaced    Spreads.txt replaced by a copy of itself, the same bytes in another file
//   text-overwritten the first byte of Spreads.txt's first result line overwritten in place with
//                    an X, its size kept
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

#include "console/program.h"
#include "results/result_files.h"
#include "results/system_file.h"

namespace {

enum class Target { none, csv, text };

struct Fault {
    const char* name;
    Target target;
    void (*apply)(const char* file);
};

std::string contentOf(const char* name)
{
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeWhole(const char* name, std::string_view content, std::ios::openmode mode = std::ios::trunc)
{
    std::ofstream out(name, std::ios::binary | std::ios::out | mode);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

void replaceWith(const char* name, std::string_view content)
{
    const std::string other = std::string(name) + ".other";
    writeWhole(other.c_str(), content);
    std::error_code ignored;
    std::filesystem::rename(other, name, ignored);
}

// One byte of the file overwritten in place with an X: the same file, of the same size.
void overwriteByte(const char* name, std::streamoff offset)
{
    std::fstream file(name, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(offset);
    file.put('X');
}

// The first two lines of a file with CR LF line ends.
std::string headerOf(const std::string& content)
{
    const std::size_t first = content.find("\r\n");
    const std::size_t second = first == std::string::npos ? first : content.find("\r\n", first + 2);
    return second == std::string::npos ? content : content.substr(0, second + 2);
}

const Fault faults[] = {
    {"none", Target::none, nullptr},
    {"csv-replaced", Target::csv, [](const char* file) { replaceWith(file, "another program's file\r\n"); }},
    {"csv-deleted", Target::csv, [](const char* file) { std::remove(file); }},
    {"csv-truncated", Target::csv, [](const char* file) { writeWhole(file, ""); }},
    {"csv-appended", Target::csv, [](const char* file) { writeWhole(file, "another program's line\r\n", std::ios::app); }},
    {"csv-overwritten", Target::csv, [](const char* file) { overwriteByte(file, 0); }},
    {"text-rewritten", Target::text, [](const char* file) { writeWhole(file, headerOf(contentOf(file))); }},
    {"text-replaced", Target::text, [](const char* file) { replaceWith(file, contentOf(file)); }},
    {"text-overwritten", Target::text,
     [](const char* file) { overwriteByte(file, static_cast<std::streamoff>(headerOf(contentOf(file)).size())); }},
};

const Fault* chosen = nullptr;
bool applied = false;
unsigned textLines = 0;
unsigned csvLines = 0;

// Every result line of a search goes to Spreads.txt, then to Spreads.csv, each file opened and
// closed around its line. So when the first CSV line is written, Spreads.txt holds its first
// result line and is closed; when the second text line is written, Spreads.csv holds its first
// and is closed: the moments to act on each, with no descriptor open on it (which Windows
// would need for a rename or a delete).
std::ptrdiff_t faultingWrite(int descriptor, const char* data, std::size_t size)
{
    const std::string_view line(data, size);
    const bool header = line.starts_with("Search for: ") || line.starts_with("Search in progress");
    if (!header && !applied && chosen->target != Target::none) {
        const bool text = line.starts_with("PID: ");
        textLines += text ? 1 : 0;
        csvLines += text ? 0 : 1;
        if (chosen->target == Target::text && !text && csvLines == 1) {
            chosen->apply(textResultsName);
            applied = true;
        } else if (chosen->target == Target::csv && text && textLines == 2) {
            chosen->apply(csvResultsName);
            applied = true;
        }
    }
    return systemWrite(descriptor, data, size);
}

} // namespace

int main(int argc, char** argv)
{
    for (const Fault& fault : faults) {
        if (argc == 2 && std::strcmp(argv[1], fault.name) == 0) {
            chosen = &fault;
        }
    }
    if (chosen == nullptr) {
        std::fprintf(stderr, "usage: tarvex_file_faults none|csv-replaced|csv-deleted|csv-truncated|csv-appended|"
                             "csv-overwritten|text-rewritten|text-replaced|text-overwritten\n");
        return 2;
    }
    resultFilesWriteSeam = faultingWrite;
    // The fault's name is this program's argument, not the console program's.
    return runConsoleProgram(1, argv);
}
