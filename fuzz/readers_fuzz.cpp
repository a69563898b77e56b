// Fuzz target for the answer readers: every answer of any input must be what an independent
// model of the line and answer rules predicts, set aside exactly when the model says it is not
// one of the reader's forms, and the end of the input must be seen exactly once the last line
// has been read.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "dialogue/answer_reader.h"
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

// A number answer taken as typed: blanks the rule skips, an optional plus sign or a minus sign
// before zeros only, then digits of a value up to 65535 and nothing after them.
bool numberAsTyped(const std::string& line)
{
    std::size_t at = line.find_first_not_of(" \t\v\f\r");
    if (at == std::string::npos) {
        return false;
    }
    const bool minus = line[at] == '-';
    if (line[at] == '+' || minus) {
        ++at;
    }
    const std::string digits = line.substr(at);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) {
        return true;
    }
    return !minus && digits.size() - first <= 5 && std::stoul(digits.substr(first)) <= 65535;
}

// Reads one answer with `reader` and checks it against the model's answer for `line`, and that
// the reader sets aside exactly the answers that are neither empty nor one of its forms.
void readAndCheck(AnswerSource& source, Reader reader, const std::string& line)
{
    const auto check = [&](const auto& reading, bool value, bool asTyped, const char* what) {
        require(value, what);
        require(reading.setAside.empty() == (line.empty() || asTyped), "a reason exactly for a set-aside answer");
    };
    const std::string upper = asciiUpper(line);
    switch (reader) {
    case number: {
        const Reading<std::uint16_t> read = readNumber(source);
        check(read, read.value == extractedNumber(line), numberAsTyped(line), "readNumber");
        break;
    }
    case nature: {
        const Reading<std::int32_t> read = readNatureName(source);
        check(read, read.value == modelIndex(natureNames, line), read.value >= 0, "readNatureName");
        break;
    }
    case type: {
        const Reading<std::int32_t> read = readHiddenPowerTypeName(source);
        check(read, read.value == modelIndex(hiddenPowerTypeNames, line), read.value >= 0, "readHiddenPowerTypeName");
        break;
    }
    case yesNo: {
        const Reading<bool> read = readYesNo(source);
        check(read, read.value == (upper == "Y" || upper == "1"),
              upper == "Y" || upper == "1" || upper == "N" || upper == "0", "readYesNo");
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
