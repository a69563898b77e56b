// Putting where the results went into words.
#include "results/files_report.h"

// Uses formatFoundCount's words, which lack the summary's "!": 3 matches give "Found 3 result(s):
// Spreads.txt and Spreads.csv in this folder".
std::string foundResultsLine(std::uint32_t matchCount)
{
    return formatFoundCount(matchCount) + ": " + textResultsName + " and " + csvResultsName + " in this folder";
}

std::string refusedFilesReport(const ResultFiles& files)
{
    std::string report;
    // Each failed file adds one sentence ending in a blank, Spreads.txt before Spreads.csv, so the
    // closing clause follows directly.
    const auto refused = [&](const char* name, const FailureLatchingDescriptor& file) {
        if (file.failed) {
            report += std::string(name) + " cannot be written here (" + describeFailure(file.failure) + "). ";
        }
    };
    refused(textResultsName, files.text);
    refused(csvResultsName, files.csv);
    if (report.empty()) {
        return report;
    }
    if (files.text.failed && files.csv.failed) {
        report += "The search goes on without them";
    } else {
        // Only one file failed here, so the sentence names the other one, which the search still
        // writes.
        report += std::string("The search goes on and writes ") + (files.text.failed ? csvResultsName : textResultsName) +
                  " alone";
    }
    return report + "; Ctrl-C stops it.";
}
