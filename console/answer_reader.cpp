// The answer readers: a streaming line reader and the parsers of numbers, names and yes/no.
#include "console/answer_reader.h"

#include <array>
#include <string_view>

#include "core/names.h"

namespace {

// readNumber's parse as a machine fed one byte at a time, so an answer of any length is parsed
// without being kept.
struct NumberParse {
    // The stages run in order: leading skips spaces and takes at most one sign, afterSign needs a
    // digit next, digits collects them, and done ignores every later byte. A second sign or a
    // space after the sign ends the parse.
    enum class Stage : std::uint8_t { leading, afterSign, digits, done };
    Stage stage = Stage::leading;
    bool negative = false;
    bool sawDigit = false;
    // Once the value passes 65535 this stays set and the value stops growing, so the 32-bit value
    // can never overflow however many digits follow.
    bool tooLarge = false;
    std::uint32_t value = 0;
};

// The line feed is absent from this list. readAnswer ends the line at '\n' before feeding, so it
// never reaches feed from there.
constexpr bool isSkippedSpace(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}
constexpr bool isDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// For example, " -12x": the space is skipped, '-' sets negative, '1' and '2' give 12, and 'x'
// moves to done.
void feed(NumberParse& parse, unsigned char c)
{
    using Stage = NumberParse::Stage;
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
    // Any byte that is neither a digit nor an accepted leading space or sign ends the parse, so
    // "12 34" reads as 12.
    if (!isDigit(c)) {
        parse.stage = Stage::done;
        return;
    }
    parse.stage = Stage::digits;
    parse.sawDigit = true;
    if (!parse.tooLarge) {
        parse.value = parse.value * 10u + (c - '0');
        // For "65536", the value after four digits is 6553; the fifth gives 65536, which is above
        // 65535, so numberOf returns 0.
        parse.tooLarge = parse.value > 65535u;
    }
}

std::uint16_t numberOf(const NumberParse& parse)
{
    // No digit at all (an empty line, "abc", a lone "-") and a value above 65535 both give 0.
    if (!parse.sawDigit || parse.tooLarge) {
        return 0;
    }
    // Negative answers wrap modulo 65536: "-1" gives 65535, and "-0" gives 65536 masked to 0.
    const std::uint32_t value = parse.negative ? 65536u - parse.value : parse.value;
    return static_cast<std::uint16_t>(value & 0xFFFFu);
}

template <std::size_t N>
std::int32_t indexOfName(const std::array<std::string_view, N>& names, Answer answer)
{
    // A longer answer was cut to keptBytes, so it never matches a name. The head is upper-cased
    // before comparing, and the first equal entry's index is returned.
    if (answer.length > Answer::keptBytes) {
        return -1;
    }
    upperCaseInPlace(answer.head);
    for (std::size_t i = 0; i < N; ++i) {
        if (answer.head == names[i]) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

} // namespace

Answer readAnswer(AnswerSource& source)
{
    using Traits = std::streambuf::traits_type;
    Answer answer;
    // Once the end is reached, every later read returns an empty answer with number 0 without
    // touching the buffer.
    if (source.endOfInput || source.input == nullptr) {
        source.endOfInput = true;
        return answer;
    }
    NumberParse parse;
    // Every byte counts in length and goes to the parse, but only the first keptBytes are stored,
    // so a very long line costs constant memory.
    const auto keep = [&](unsigned char c) {
        if (answer.head.size() < Answer::keptBytes) {
            answer.head += static_cast<char>(c);
        }
        ++answer.length;
        feed(parse, c);
    };
    // A last line without a line feed is still an answer; only an end met before any byte sets
    // endOfInput.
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
            // A CR LF pair is taken as one line end. A lone CR is kept, and the number parse skips
            // it as a space.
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
    answer.number = numberOf(parse);
    return answer;
}

std::uint16_t parseNumber(const std::string& text)
{
    NumberParse parse;
    for (const char c : text) {
        feed(parse, static_cast<unsigned char>(c));
    }
    return numberOf(parse);
}

void upperCaseInPlace(std::string& text)
{
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
}

std::uint16_t readNumber(AnswerSource& source) { return readAnswer(source).number; }

std::int32_t readNatureName(AnswerSource& source) { return indexOfName(natureNames, readAnswer(source)); }

std::int32_t readHiddenPowerTypeName(AnswerSource& source)
{
    return indexOfName(hiddenPowerTypeNames, readAnswer(source));
}

bool readYesNo(AnswerSource& source)
{
    Answer answer = readAnswer(source);
    // Only one-byte answers count, so "Y", "y" and "1" are yes. "yes", an empty line or the end of
    // the input give false.
    if (answer.length != 1) {
        return false;
    }
    upperCaseInPlace(answer.head);
    return answer.head == "Y" || answer.head == "1";
}
