// The answer readers: a streaming line reader and the parsers of numbers, names and yes/no.
#include "dialogue/answer_reader.h"

#include <array>
#include <string_view>

#include "core/names.h"
#include "core/quoted.h"

namespace {

// The largest number an answer may hold: the answers are 16-bit.
constexpr std::uint32_t largestNumber = 65535;

// readNumber's parse as a machine fed one byte at a time, so an answer of any length is parsed
// without being kept.
struct NumberParse {
    enum class Stage : std::uint8_t { leading, afterSign, digits, done };
    Stage stage = Stage::leading;
    bool negative = false;
    bool sawDigit = false;
    bool tooLarge = false;
    bool empty = true;         // nothing fed yet
    bool afterDigits = false;  // a byte followed the digits
    std::uint32_t value = 0;
};

constexpr bool isSkippedSpace(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}
constexpr bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

void feed(NumberParse& parse, unsigned char c)
{
    using Stage = NumberParse::Stage;
    parse.empty = false;
    if (parse.stage == Stage::done) {
        return;
    }
    if (parse.stage == Stage::leading) {
        if (isSkippedSpace(c)) {
            return;
        }
        if (c == '+' || c == '-') {
            parse.negative = c == '-';
            parse.stage = Stage::afterSign;
            return;
        }
    }
    if (!isDigit(c)) {
        parse.afterDigits = parse.sawDigit;
        parse.stage = Stage::done;
        return;
    }
    parse.stage = Stage::digits;
    parse.sawDigit = true;
    if (!parse.tooLarge) {
        parse.value = parse.value * 10u + (c - '0');
        parse.tooLarge = parse.value > largestNumber;
    }
}

// The parse's number and, where it did not take the answer as typed, why.
struct ParsedNumber {
    std::uint16_t value = 0;
    std::string setAside;
};

ParsedNumber numberOf(const NumberParse& parse)
{
    if (!parse.sawDigit) {
        return {0, parse.empty ? "" : "is no number"};
    }
    if (parse.tooLarge) {
        return {0, std::string(parse.negative ? "is below -" : "is above ") + std::to_string(largestNumber)};
    }
    if (parse.negative && parse.value != 0) {
        // Two's complement in 16 bits: -1 is 65535.
        return {static_cast<std::uint16_t>(largestNumber + 1 - parse.value), "is below 0"};
    }
    return {static_cast<std::uint16_t>(parse.value), parse.afterDigits ? "has characters after its number" : ""};
}

// The answer's index in `names`, or -1 set aside with `notAName`.
template <std::size_t N>
Reading<std::int32_t> indexOfName(const std::array<std::string_view, N>& names, Answer answer, const char* notAName)
{
    Reading<std::int32_t> reading{-1, std::move(answer), ""};
    if (reading.answer.length == 0) {
        return reading;
    }
    if (reading.answer.length <= Answer::keptBytes) {
        std::string upper = reading.answer.head;
        upperCaseInPlace(upper);
        for (std::size_t i = 0; i < N; ++i) {
            if (upper == names[i]) {
                reading.value = static_cast<std::int32_t>(i);
                return reading;
            }
        }
    }
    reading.setAside = notAName;
    return reading;
}

} // namespace

Answer readAnswer(AnswerSource& source)
{
    using Traits = std::streambuf::traits_type;
    Answer answer;
    if (source.endOfInput || source.input == nullptr) {
        source.endOfInput = true;
        return answer;
    }
    NumberParse parse;
    const auto keep = [&](unsigned char c) {
        if (answer.head.size() < Answer::keptBytes) {
            answer.head += static_cast<char>(c);
        }
        ++answer.length;
        feed(parse, c);
    };
    bool readAny = false;
    try {
        for (;;) {
            const Traits::int_type next = source.input->sbumpc();
            if (Traits::eq_int_type(next, Traits::eof())) {
                if (!readAny) {
                    source.endOfInput = true;
                }
                break;
            }
            readAny = true;
            const auto c = static_cast<unsigned char>(Traits::to_char_type(next));
            if (c == '\n') {
                break;
            }
            if (c == '\r' && Traits::eq_int_type(source.input->sgetc(), Traits::to_int_type('\n'))) {
                source.input->sbumpc();
                break;
            }
            keep(c);
        }
    } catch (...) {
        // A file buffer throws when the read itself fails (standard input a folder, a device
        // error). That ends the input as its end does, and the buffer is not read again.
        source.input = nullptr;
        if (!readAny) {
            source.endOfInput = true;
        }
    }
    ParsedNumber number = numberOf(parse);
    answer.number = number.value;
    answer.numberSetAside = std::move(number.setAside);
    return answer;
}

std::uint16_t parseNumber(const std::string& text)
{
    NumberParse parse;
    for (const char c : text) {
        feed(parse, static_cast<unsigned char>(c));
    }
    return numberOf(parse).value;
}

void upperCaseInPlace(std::string& text)
{
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
}

Reading<std::uint16_t> readNumber(AnswerSource& source)
{
    Answer answer = readAnswer(source);
    const std::uint16_t value = answer.number;
    std::string setAside = answer.numberSetAside;
    return {value, std::move(answer), std::move(setAside)};
}

Reading<std::int32_t> readNatureName(AnswerSource& source)
{
    return indexOfName(natureNames, readAnswer(source), "is no nature: any nature");
}

Reading<std::int32_t> readHiddenPowerTypeName(AnswerSource& source)
{
    return indexOfName(hiddenPowerTypeNames, readAnswer(source), "is no Hidden Power type: any type");
}

Reading<bool> readYesNo(AnswerSource& source)
{
    Reading<bool> reading{false, readAnswer(source), ""};
    std::string upper = reading.answer.head;
    upperCaseInPlace(upper);
    const bool oneByte = reading.answer.length == 1;
    reading.value = oneByte && (upper == "Y" || upper == "1");
    const bool typedNo = oneByte && (upper == "N" || upper == "0");
    if (!reading.value && !typedNo && reading.answer.length != 0) {
        reading.setAside = "is read as no: only Y, y or 1 mean yes";
    }
    return reading;
}

std::string answerNote(const Answer& answer, const std::string& why)
{
    return quoted(answer.head, answer.length > answer.head.size()) + " " + why;
}
