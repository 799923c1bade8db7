/*
 * Reads the building blocks of commands, such as words, numbers, bracketed counts and lists, and
 * refuses bad ones through `INERR`, which does not return. Everything rests on the one character
 * of look-ahead in `FreeForm`: an item is read from `CH` on and leaves `CH` at the separator
 * behind it, which a later step passes. The list readers get the reading of one entry as a
 * callback, which must stop at its separator too. The checks on values take nothing from the
 * input, so they can be wrapped around a read.
 */
#include "reader/items.h"

#include <algorithm>
#include <cmath>

#include "common/clock.h"
#include "common/fields.h"

namespace merox {

std::string shown(std::string_view word) {
    return padded(kWordLength, word);
}

// A word shorter than `compared` matches only a keyword that is just as short: with 4 compared,
// MECHA matches MECHANISM, but MEC does not.
bool matches(std::string_view word, std::string_view keyword, int compared) {
    return word.substr(0, compared) == keyword.substr(0, compared);
}

namespace {

// The first match in list order wins, so a short comparison placed early hides later keywords with
// the same start. The result points into the caller's list and must not outlive it.
const Keyword* findKeyword(std::string_view word, std::initializer_list<Keyword> keywords) {
    const auto* found = std::find_if(keywords.begin(), keywords.end(), [&](const Keyword& keyword) {
        return matches(word, keyword.word, keyword.compared);
    });
    return found == keywords.end() ? nullptr : found;
}

}  // namespace

bool isKeyword(std::string_view word, std::initializer_list<Keyword> keywords) {
    return findKeyword(word, keywords) != nullptr;
}

bool dispatch(std::string_view word, std::initializer_list<Keyword> keywords) {
    const Keyword* found = findKeyword(word, keywords);
    if (found == nullptr) return false;
    found->action();
    return true;
}

void dispatch(const FreeForm& in, std::string_view word, std::string_view complaint,
              std::initializer_list<Keyword> keywords) {
    if (!dispatch(word, keywords)) in.INERR(cat(complaint, shown(word)));
}

float nextNumber(FreeForm& in) {
    in.skipSeparator();
    return in.GETNUM();
}

float numberInBrackets(FreeForm& in) {
    // `skipSeparator` would refuse the "[" as an input error, so `NEXTCH` passes it.
    in.NEXTCH();
    return in.GETNUM();
}

std::string nextWord(FreeForm& in) {
    in.skipSeparator();
    return in.GETWORD();
}

std::string readName(FreeForm& in) {
    // The returned word is cut to `kWordLength` characters, so it is dropped in favour of the full
    // spelling that the reader keeps.
    in.GETWORD();
    return in.wordAsWritten();
}

std::string nextName(FreeForm& in) {
    in.skipSeparator();
    return readName(in);
}

void require(const FreeForm& in, char expected, std::string_view message) {
    if (in.CH() != expected) in.INERR(message);
}

void skipClosing(FreeForm& in, char closing, std::string_view message) {
    if (in.CH() != closing) in.INERR(message);
    in.skipSeparator();
}

int integerPart(const FreeForm& in, float value) {
    constexpr float kIntegerRange = 0x1p31F;
    // The test must precede the cast, which is undefined for a value out of range. 2^31 is exact
    // in single precision while the largest int is not, hence `>=`. The cast cuts towards zero:
    // 2.7 gives 2.
    if (std::abs(value) >= kIntegerRange) in.INERR(cat("Number too large for an integer:", PE(11, 3, value)));
    return static_cast<int>(value);
}

int wholeNumber(const FreeForm& in, std::string_view item, float value) {
    if (value != std::trunc(value)) in.INERR(cat(item, " must be whole, Read:", F(8, 3, value)));
    return integerPart(in, value);
}

int tableNumber(const FreeForm& in, float value) {
    return wholeNumber(in, "The number of a light table", value);
}

template <class Number>
Number within(const FreeForm& in, std::string_view item, Number value, int lowest, int highest) {
    if (value < static_cast<Number>(lowest) || value > static_cast<Number>(highest)) {
        in.INERR(cat(item, " must be from ", std::to_string(lowest), " to ", std::to_string(highest)));
    }
    return value;
}

// The template is defined in this source, so other sources can link only to the types instantiated
// here.
template int within(const FreeForm&, std::string_view, int, int, int);
template float within(const FreeForm&, std::string_view, float, int, int);

float clockTime(const FreeForm& in, std::string_view item, float value, int latest) {
    within(in, item, value, 0, latest);
    // 1275 fails here with 75 minutes. 8.30 is cut to 8, passes as 8 minutes, and is caught by the
    // test for a whole number below.
    if (static_cast<int>(value) % kClockHour >= kMinutesPerHour) {
        in.INERR(cat(item, " must have 00 to 59 minutes"));
    }
    if (value != std::trunc(value)) {
        in.INERR(cat(item, " must be a whole HHMM such as 0830, Read:", F(8, 3, value)));
    }
    return value;
}

float positive(const FreeForm& in, std::string_view item, float value) {
    if (value <= 0) in.INERR(cat(item, " must be greater than 0"));
    return value;
}

float notNegative(const FreeForm& in, std::string_view item, float value) {
    if (value < 0) in.INERR(cat(item, " must not be negative"));
    return value;
}

float hourCountOf(FreeForm& in, std::string_view list, bool takesUnit) {
    const auto missing = [&](std::string_view where, std::string_view written, std::string_view advice) {
        in.INERR(cat("The hour count of ", list, " is missing", where, ": write ", list, written, advice,
                     ". Read: \"", in.CH(), "\""));
    };
    if (in.CH() != '[') missing("", "[n]=", ", with n in brackets, not parentheses");
    in.NEXTCH();
    // Tested before the general case so that the advice can repeat the unit: `TEMP[C]=` is
    // answered with "write TEMP[n,C]=".
    if (takesUnit && in.atWord()) {
        missing(" before the unit", cat("[n,", in.CH(), "]="), ", with n the hours");
    }
    if (!in.atNumber()) missing("", "[n]=", ", with n the hours");
    return in.GETNUM();
}

std::string countMismatch(std::string_view count, int given, int found) {
    return cat(count, " is ", std::to_string(given), ", but it names ", std::to_string(found));
}

void skipToEntries(FreeForm& in) {
    in.skipSeparator();
    in.skipSeparator();
}

void readCountedList(FreeForm& in, int entries, const ListComplaints& complaints,
                     const std::function<void()>& readEntry) {
    // `left` counts the entries still to come, so `entries - left` have been read: with a count of
    // 3 and a ";" behind the second entry, `left` is 1 and the message says 2. Behind the last
    // entry the separator is checked but not passed. A count of 0 reads nothing.
    for (int left = entries - 1; left >= 0; --left) {
        readEntry();
        if (in.CH() != ',' && in.CH() != ';') in.INERR(cat(complaints.badSeparator, in.CH()));
        if (left > 0 && !in.accept(',')) {
            if (complaints.count.empty()) in.INERR(complaints.endsEarly);
            in.INERR(
                cat(complaints.endsEarly, ". ", countMismatch(complaints.count, entries, entries - left)));
        }
    }
}

void readEntries(FreeForm& in, const std::function<void()>& readEntry) {
    do {
        in.skipSeparator();
        readEntry();
    } while (in.CH() != ';');
}

void readOptionalEntries(FreeForm& in, const std::function<void()>& readEntry) {
    in.skipSeparator();
    if (in.CH() == ';') return;
    // The separator is already passed, so the first entry is read directly; `readEntries` would
    // step over one more character before it.
    readEntry();
    if (in.CH() != ';') readEntries(in, readEntry);
}

void readItems(FreeForm& in, const std::function<void()>& readItem) {
    in.skipSeparator();
    // At least one item is read before "<" is looked for, and "<" itself stays at `CH`.
    do {
        readItem();
        in.skipSeparator();
    } while (in.CH() != '<');
}

}  // namespace merox
