// Reading the player's answers: one line of standard input per answer, parsed as a number, a
// name or a yes/no. No answer is ever rejected; an unusable one gives a fixed value, and the
// reader that gives it says why, for the player's line about it.
#pragma once

#include <cstdint>
#include <streambuf>
#include <string>

// Where answers come from. `endOfInput` is set by a read that found the input exhausted before
// reading a single character; the dialogue ends the program then. A read that fails (standard
// input a folder, a device error) ends the input in the same way, and the input is not read again.
struct AnswerSource {
    std::streambuf* input = nullptr;
    bool endOfInput = false;
};

// One answer line, read in a single pass with bounded memory however long the line is: its first
// bytes (enough for any name, and for the player to recognise the answer in a line about it), its
// length, and the number it holds.
struct Answer {
    static constexpr std::size_t keptBytes = 40;
    std::string head;         // the first keptBytes bytes of the answer
    std::uint64_t length = 0; // the answer's length in bytes
    std::uint16_t number = 0; // readNumber's value for this answer
    std::string numberSetAside;  // readNumber's reason, as Reading::setAside
};

// What a reader made of one answer: the value, the answer, and why the reader did not take the
// answer as typed, in the player's words, to follow the quoted answer ("is above 65535"). The
// reason is empty when the answer was one of the reader's forms, and for an empty answer, which
// chooses the default.
template <typename Value>
struct Reading {
    Value value{};
    Answer answer;
    std::string setAside;
};

// Consumes one line: the bytes up to a line feed, or up to a carriage return directly followed
// by a line feed; that line end is consumed and is not part of the answer. A last line without a
// line end is an answer; once the input is exhausted every answer is empty.
Answer readAnswer(AnswerSource& source);

// Unsigned 16-bit decimal: leading blanks, tabs, vertical tabs, form feeds and carriage returns
// skipped, one optional sign, digits up to the first non-digit. No digit or a value above 65535
// gives 0; a minus sign gives the 16-bit two's complement. "-1" -> 65535, "0x10" -> 0.
std::uint16_t parseNumber(const std::string& text);

// a..z become A..Z; every other byte is kept.
void upperCaseInPlace(std::string& text);

// The number of the answer (parseNumber). Set aside: no digit, a value beyond 16 bits, a minus
// sign before a value other than 0, characters after the digits.
Reading<std::uint16_t> readNumber(AnswerSource& source);
// Index into natureNames of the upper-cased answer, or -1 (any nature) when no name equals it
// exactly, which sets it aside.
Reading<std::int32_t> readNatureName(AnswerSource& source);
// Index into hiddenPowerTypeNames of the upper-cased answer, or -1 (any type), set aside.
Reading<std::int32_t> readHiddenPowerTypeName(AnswerSource& source);
// True exactly for "Y", "y" and "1". "N", "n" and "0" are no as typed; every other answer but
// the empty one is set aside as no.
Reading<bool> readYesNo(AnswerSource& source);

// The player's line about an answer that a reader or the dialogue set aside, without a line end:
// the answer quoted as every message quotes a user's text (core/quoted.h), then `why`:
//   'Jolley' is no nature: any nature
std::string answerNote(const Answer& answer, const std::string& why);
