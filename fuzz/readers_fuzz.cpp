// Fuzz target for the answer readers: every answer of any input must be what an independent
// model of the line and answer rules predicts, and the end of the input must be seen exactly
// once the last line has been read.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "console/answer_reader.h"
#include "core/names.h"

namespace {

void require(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "violated: %s\n", what);
        std::abort();
    }
}

// The number rules are those of the standard formatted extraction of an unsigned short in the
// classic locale, with a failed extraction read as 0.
std::uint16_t extractedNumber(const std::string& text)
{
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    unsigned short value = 0;
    in >> value;
    return in.fail() ? std::uint16_t{0} : static_cast<std::uint16_t>(value);
}

std::string asciiUpper(std::string text)
{
    for (char& c : text) {
        if ('a' <= c && c <= 'z') {
            c = static_cast<char>(c - 32);
        }
    }
    return text;
}

template <typename Table>
std::int32_t modelIndex(const Table& names, const std::string& answer)
{
    const std::string upper = asciiUpper(answer);
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == upper) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

// Lines end at a line feed; a carriage return right before it belongs to the line end. A last
// line without a line feed is a line too.
std::vector<std::string> modelLines(const std::string& input)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < input.size()) {
        const std::size_t end = input.find('\n', at);
        if (end == std::string::npos) {
            lines.push_back(input.substr(at));
            break;
        }
        std::string line = input.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
        at = end + 1;
    }
    return lines;
}

enum Reader : unsigned { number, nature, type, yesNo };

// Reads one answer with `reader` and checks it against the model's answer for `line`.
void readAndCheck(AnswerSource& source, Reader reader, const std::string& line)
{
    switch (reader) {
    case number: require(readNumber(source) == extractedNumber(line), "readNumber"); break;
    case nature: require(readNatureName(source) == modelIndex(natureNames, line), "readNatureName"); break;
    case type:
        require(readHiddenPowerTypeName(source) == modelIndex(hiddenPowerTypeNames, line), "readHiddenPowerTypeName");
        break;
    case yesNo: {
        const std::string upper = asciiUpper(line);
        require(readYesNo(source) == (upper == "Y" || upper == "1"), "readYesNo");
        break;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    // The first byte chooses the reader of each line, so any reader meets any line.
    const unsigned selector = data[0];
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::vector<std::string> lines = modelLines(input);

    std::stringbuf buffer(input, std::ios::in);
    AnswerSource source{&buffer};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto reader = static_cast<Reader>((selector >> (2 * (i % 4))) & 3u);
        readAndCheck(source, reader, lines[i]);
        require(!source.endOfInput, "end of input while lines remain");

        require(parseNumber(lines[i]) == extractedNumber(lines[i]), "parseNumber");
        std::string upper = lines[i];
        upperCaseInPlace(upper);
        require(upper == asciiUpper(lines[i]), "upperCaseInPlace");
    }
    // Exhausted: every reader gives the value of an empty answer, again and again.
    for (unsigned reader = 0; reader < 8; ++reader) {
        readAndCheck(source, static_cast<Reader>(reader % 4), "");
        require(source.endOfInput, "end of input not seen");
    }
    return 0;
}
