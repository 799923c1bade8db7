// The patterns that the options of the command language share.
//
// The language does not check its separators: after every word or number exactly one character is stepped
// over, whatever it is, except a letter, a digit, a sign or a point, which would be the start of a word or a
// number.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "reader/free_form.h"

namespace merox {

/// A word as error messages show it: filled up with blanks.
std::string shown(std::string_view word);

/// Whether the two words agree in their first `compared` characters.
bool matches(std::string_view word, std::string_view keyword, int compared);

/// As the number of characters compared: the word must be the keyword and no more.
constexpr int kWholeWord = kWordLength;

struct Keyword {
    std::string_view word;
    int compared;  ///< how many leading characters must agree
    std::function<void()> action;
};

/// Whether `word` matches one of the keywords.
[[nodiscard]] bool isKeyword(std::string_view word, std::initializer_list<Keyword> keywords);

/// Runs the action of the first keyword that `word` matches, and tells whether there was one.
[[nodiscard]] bool dispatch(std::string_view word, std::initializer_list<Keyword> keywords);

/// As `dispatch`; a word that matches nothing is an input error, shown after `complaint`.
void dispatch(const FreeForm& in, std::string_view word, std::string_view complaint,
              std::initializer_list<Keyword> keywords);

/// Steps over the separator and reads a number.
float nextNumber(FreeForm& in);

/// Steps over the "[" at `CH` and reads the number behind it, such as a count.
float numberInBrackets(FreeForm& in);

/// Steps over the separator and reads a word.
std::string nextWord(FreeForm& in);

/// Reads the name of a species in full, as written. Only its first `kWordLength` characters name the species,
/// and the look-up holds the rest to the mechanism's spelling.
std::string readName(FreeForm& in);

/// Steps over the separator and reads the name of a species.
std::string nextName(FreeForm& in);

/// An input error with this message unless `CH` is `expected`.
void require(const FreeForm& in, char expected, std::string_view message);

/// Steps over the `closing` mark of a bracket, as over any separator; another character there is an input
/// error with this message.
void skipClosing(FreeForm& in, char closing, std::string_view message);

/// The integer part of `value`, which must fit an integer.
int integerPart(const FreeForm& in, float value);

/// `value`, such as a count, as an integer; an input error that names the item unless it is whole. A point
/// takes nothing away: 2. and 2.0 are 2.
int wholeNumber(const FreeForm& in, std::string_view item, float value);

/// `value` as the number of a light table; an input error unless it is a whole number.
int tableNumber(const FreeForm& in, float value);

/// `value`; an input error that names the item and its range unless it lies from `lowest` to `highest`.
template <class Number>
Number within(const FreeForm& in, std::string_view item, Number value, int lowest, int highest);

/// `value`, a clock time HHMM; an input error that names the item unless it lies from 0 to `latest`, its
/// minutes from 0 to 59, and it is whole: 8.30 is no half past eight.
float clockTime(const FreeForm& in, std::string_view item, float value, int latest);

/// `value`; an input error that names the item unless it is above 0.
float positive(const FreeForm& in, std::string_view item, float value);

/// `value`; an input error that names the item if it is below 0.
float notNegative(const FreeForm& in, std::string_view item, float value);

/// Steps over the "[" before the hour count of the list `list` and reads the count. Anything else there, or
/// no number behind it, is an input error: the count is missing, and a list such as `RH=50` or `RH(3)=` would
/// take its first value, or nothing, for it. A list that `takesUnit`, as TEMP[n,C]=, may have been written
/// with its unit in place of the count.
float hourCountOf(FreeForm& in, std::string_view list, bool takesUnit = false);

/// The message for a list whose count is `given` but which names `found` entries; `count` is the count as
/// messages name it, such as "The count of the AVG list".
std::string countMismatch(std::string_view count, int given, int found);

/// Steps over the "]=" between a list's count and its entries.
void skipToEntries(FreeForm& in);

/// What is wrong with a counted list.
struct ListComplaints {
    std::string_view endsEarly;     ///< a ";" before the last entry
    std::string_view badSeparator;  ///< neither "," nor ";" after an entry; the character is appended
    std::string_view count = {};  ///< the count as `countMismatch` names it; if given, `endsEarly` says more
};

/// Reads `entries` entries separated by commas, and stays on the "," or ";" behind the last.
void readCountedList(FreeForm& in, int entries, const ListComplaints& complaints,
                     const std::function<void()>& readEntry);

/// Reads entries, stepping over the separator before each, until one is followed by ";".
void readEntries(FreeForm& in, const std::function<void()>& readEntry);

/// As `readEntries`, but a ";" right after the first separator is an empty list.
void readOptionalEntries(FreeForm& in, const std::function<void()>& readEntry);

/// Reads the items of an option: steps over the separator, then reads an item and steps over its terminator
/// until "<" follows.
void readItems(FreeForm& in, const std::function<void()>& readItem);

}  // namespace merox
