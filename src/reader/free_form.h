// The reader under every parser of the command language.
#pragma once

#include <array>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace merox {

constexpr int kWordLength = 12;  ///< characters of a word that are kept

/// The characters of a word that count: its first `kWordLength`.
constexpr std::string_view counted(std::string_view word) {
    return word.substr(0, kWordLength);
}

/// Turns a command file into significant characters, words and numbers.
///
/// Blanks, TABs, line ends, comment lines ("!"), include lines ("@") and comments in braces or parentheses
/// are hidden from the parsers. `CH` is one character of look-ahead: an item is read starting at `CH`, and
/// afterwards `CH` is the first significant character behind it.
class FreeForm {
public:
    /// Reads from `commands`, which must outlive the reader. `NEXTCH` fetches the first character.
    explicit FreeForm(std::istream& commands) : commands_(commands) {}

    /// The current significant character.
    [[nodiscard]] char CH() const { return current_; }

    /// Advances to the next significant character.
    void NEXTCH();

    /// Whether `CH` can begin a word.
    [[nodiscard]] bool atWord() const;

    /// Whether `CH` can begin a number.
    [[nodiscard]] bool atNumber() const;

    /// Advances if `CH` is `c`, and tells whether it was.
    bool accept(char c);

    /// Steps over the separator behind an item without a look at it, unless it is a letter, a digit, a sign
    /// or a point: that would be the start of a word or a number, and is an input error that names the item.
    /// So is a "[": the items that take a count or a unit in brackets look for it themselves, and step over
    /// it with `NEXTCH`; behind any other item the count would be read for its first value.
    void skipSeparator();

    /// Reads a word: a letter, then letters, digits, ":" and "_". Only the first `kWordLength` characters are
    /// returned.
    std::string GETWORD();

    /// The last word read in full, as written.
    [[nodiscard]] const std::string& wordAsWritten() const { return wordAsWritten_; }

    /// Reads a real number: 5, -.5, 1.0E-3, 1.0D-3, or 1.0-3 without the letter.
    float GETNUM() { return static_cast<float>(preciseNumber()); }

    /// The same in double precision, in which a number too small for single precision keeps its value.
    double preciseNumber();

    /// Reads an integer.
    int GETINT();

    /// Reads a text between double quotes.
    std::string GetString();

    /// Reads up to one of the `terminators` and returns the text as written; a terminator at `CH` ends an
    /// empty text. A text that is longer than `longest`, or that goes on in a later line, is an input error
    /// with the message `complaint`.
    std::string textUpTo(std::string_view terminators, int longest, std::string_view complaint);

    /// The include file being read; empty while the command file itself is.
    [[nodiscard]] std::string INCNAM() const;

    /// Where a word began.
    struct Origin {
        std::string INCNAM;  ///< the include file; empty for the command file itself
        long line = 0;       ///< the line in that file, from 1
    };

    /// Where the last word began.
    [[nodiscard]] const Origin& wordOrigin() const { return wordOrigin_; }

    /// Ends the run with the message and the last lines read, marked at the current column.
    [[noreturn]] void INERR(std::string_view message) const;

private:
    struct Include {
        std::string name;
        std::ifstream stream;
        long lines = 0;  ///< the lines read from it
    };

    void NEXTLN();
    [[noreturn]] void refuseWideLine();
    [[nodiscard]] long lineInFile() const;
    void openInclude(const std::string& name);
    void closeInclude();
    void passEndOfCommands();

    /// Appends `CH` to `item` and advances; tells whether the new character directly follows it.
    bool take(std::string& item);

    std::istream& commands_;
    std::vector<Include> includes_;  ///< the open include files, outermost first
    long commandLines_ = 0;          ///< the lines read from the command file
    bool exhausted_ = false;         ///< the command file has ended

    std::string LINE;                 ///< the current line
    int POS = 0;                      ///< the column of `CH` in `LINE`, from 1
    int lineLength_ = 0;              ///< the column of the last character of `LINE` that is not blank
    char current_ = ' ';              ///< `CH`
    std::string awaited_;             ///< the closing marks of the open comments, innermost last
    long lineNumber_ = 0;             ///< counts the lines that have been current
    std::array<std::string, 3> HIST;  ///< the last lines that were not blank, oldest first
    std::string item_;                ///< the last word or number read, as written
    std::string wordAsWritten_;       ///< the last word read, not cut
    std::string word_;                ///< the word being read, as far as it goes; empty between words
    Origin wordOrigin_;
};

}  // namespace merox
