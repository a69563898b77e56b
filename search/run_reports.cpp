// The search run's lines on standard error.
#include "search/run_reports.h"

#include <string>

#include "results/files_report.h"
#include "results/console_write.h"
#include "search/search_estimate.h"

namespace {

void writeLine(std::ostream& errors, const std::string& line)
{
    // An empty string writes nothing, not even a line end, so a report with nothing to say leaves
    // standard error untouched.
    if (!line.empty()) {
        writeConsole(errors, line + '\n');
    }
}

} // namespace

void reportBigSearch(std::ostream& errors, const CompiledCriteria& compiled)
{
    // The estimate is recomputed from the compiled criteria at each call, and only a big search
    // yields a line.
    const SearchEstimate estimate = estimateSearch(compiled);
    if (estimate.big) {
        writeLine(errors, bigSearchLine(estimate));
    }
}

void reportRefusedFiles(std::ostream& errors, const ResultFiles& files) { writeLine(errors, refusedFilesReport(files)); }

void reportFoundResults(std::ostream& errors, std::uint32_t matchCount) { writeLine(errors, foundResultsLine(matchCount)); }
