// Putting what the result files lack into words.
#include "results/incomplete_report.h"

namespace {

std::string ofTheSearch(std::uint32_t matchCount)
{
    return " of the search's " + std::to_string(matchCount) + " result(s)";
}

std::string lacking(std::uint32_t matchCount, std::uint32_t linesWritten)
{
    return std::to_string(matchCount - linesWritten) + ofTheSearch(matchCount);
}

} // namespace

std::string incompleteFilesReport(const ResultFiles& files, std::uint32_t matchCount)
{
    std::string report;
    const auto sentence = [&](const std::string& text) {
        report += report.empty() ? "" : " ";
        report += text;
    };
    // A failed Spreads.txt never gets its summary; a changed file may have lost any of its lines,
    // and which ones cannot be told without the lines themselves.
    constexpr const char* changed = "another program removed or changed it during the search): it may lack any";
    const std::string text = std::string(textResultsName) + " is incomplete (";
    if (files.textChangedByAnotherProgram) {
        sentence(text + changed + ofTheSearch(matchCount) + ", and it lacks its summary line.");
    } else if (files.text.failed) {
        sentence(text + describeFailure(files.text.failure) + "): it lacks " + lacking(matchCount, files.textLines) +
                 " and its summary line.");
    }
    const std::string csv = std::string(csvResultsName) + " is incomplete (";
    if (files.csvChangedByAnotherProgram) {
        sentence(csv + changed + ofTheSearch(matchCount) + ".");
    } else if (files.csv.failed) {
        sentence(csv + describeFailure(files.csv.failure) + "): it lacks " + lacking(matchCount, files.csvLines) + ".");
    }
    return report;
}
