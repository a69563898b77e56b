// The result files' bytes, appended to two strings.
#include "results/result_buffers.h"

#include "results/result_lines.h"

void beginResultBuffers(ResultBuffers& buffers, const SearchCriteria& criteria)
{
    const TextFileHeader header = textFileHeader(criteria);
    buffers.text = header.criteriaLine;
    // The text holds just the criteria line at this point, so the header's placeholder offset is
    // the offset of the bytes appended next.
    buffers.placeholderPosition = header.placeholderPosition();
    buffers.text += header.placeholderLine;
    buffers.csv.clear();
}

void appendResults(ResultBuffers& buffers, std::uint32_t pid, const IvSet& ivs, std::uint32_t seed,
                   const MethodFrames& frames)
{
    buffers.text += textResultLine(pid, ivs, seed, frames).withLineEnd();
    buffers.csv += csvResultLine(pid, ivs, seed, frames).withLineEnd();
}

void finishResultBuffers(ResultBuffers& buffers, std::uint32_t matchCount)
{
    // Replaces exactly summaryWidth bytes, which summaryLine pads to with blanks, so the
    // placeholder's line end and every result line after it stay where they are.
    buffers.text.replace(buffers.placeholderPosition, summaryWidth, summaryLine(matchCount).line());
}
