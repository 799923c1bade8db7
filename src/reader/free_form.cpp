#include "reader/free_form.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

#include "common/fatal.h"
#include "common/fields.h"
#include "common/limits.h"
#include "reader/line_source.h"

namespace merox {
namespace {

constexpr int kMantissaLength = 25;  ///< characters of a mantissa that are kept
constexpr int kMantissaField = 20;   ///< characters at which a mantissa without a point had implied decimals
constexpr int kIntegerLength = 12;   ///< characters of an integer that count
constexpr int kStringLength = 80;    ///< characters of a quoted text

bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isSign(char c) {
    return c == '+' || c == '-';
}

bool isAmong(char c, std::string_view set) {
    return set.find(c) != std::string_view::npos;
}

/// Takes a number with an optional sign off the front of `text`.
template <class Number>
std::optional<Number> takeSigned(std::string_view& text) {
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc()) return std::nullopt;
    text.remove_prefix(end - text.data());
    return value;
}

double timesPowerOfTen(double value, double exponent) {
    return value == 0 ? 0 : value * std::pow(10.0, exponent);
}

/// The value of a mantissa: a signed decimal, optionally followed by a signed power of ten.
std::optional<double> mantissaValue(std::string_view text) {
    auto value = takeSigned<double>(text);
    if (!value) return std::nullopt;

    double exponent = 0;
    if (!text.empty()) {
        const auto power = takeSigned<long long>(text);
        if (!power || !text.empty()) return std::nullopt;
        exponent += static_cast<double>(*power);
    }
    return timesPowerOfTen(*value, exponent);
}

}  // namespace

void FreeForm::NEXTCH() {
    for (;;) {
        if (++POS > count(LINE)) {
            NEXTLN();
            continue;
        }
        current_ = LINE[POS - 1];
        if (current_ == '{') {
            awaited_ += '}';
        } else if (current_ == '(') {
            awaited_ += ')';
        } else if (!awaited_.empty()) {
            if (current_ == awaited_.back()) awaited_.pop_back();
        } else if (current_ != ' ' && current_ != '\t') {
            if (POS > kLineWidth) refuseWideLine();
            return;
        }
    }
}

bool FreeForm::accept(char c) {
    if (CH() != c) return false;
    NEXTCH();
    return true;
}

bool FreeForm::atWord() const {
    return isLetter(CH());
}

bool FreeForm::atNumber() const {
    return isDigit(CH()) || isSign(CH()) || CH() == '.';
}

void FreeForm::skipSeparator() {
    if (atWord() || atNumber()) {
        INERR(cat("Read: \"", CH(), "\" after ", item_,
                  ". A separator cannot be a letter, digit, sign or point"));
    }
    if (CH() == '[') {
        if (!item_.empty() && !isLetter(item_.front())) {
            INERR(cat("Read: \"[\" after ", item_, ". A number takes nothing in brackets"));
        }
        INERR(cat(item_, " takes no count or unit in brackets: write it without them"));
    }
    NEXTCH();
}

/// Makes the next line that holds commands the current one.
void FreeForm::NEXTLN() {
    // An error between two lines is marked at the end of the last one read; before the first, at its start.
    POS = lineNumber_ == 0 ? 0 : kLineWidth + 1;
    for (;;) {
        const auto line = readLine(includes_.empty() ? commands_ : includes_.back().stream);
        if (!line && includes_.empty()) {
            passEndOfCommands();
            break;
        }
        if (!line) {
            closeInclude();
            continue;
        }
        ++(includes_.empty() ? commandLines_ : includes_.back().lines);
        if (line->length == 0) continue;

        std::rotate(HIST.begin(), HIST.begin() + 1, HIST.end());
        HIST.back() = LINE = line->text;
        lineLength_ = line->length;
        const bool isComment = LINE.starts_with('!');
        // What lies past the kept columns is unseen, and might be a command.
        if (lineLength_ > kKeptColumns && !isComment) refuseWideLine();
        // Within a comment an include line is a part of it, like any other.
        if (const auto name = includedFile(LINE); name && awaited_.empty()) {
            if (lineLength_ > kLineWidth) refuseWideLine();
            openInclude(*name);
        } else if (!isComment) {
            break;
        }
    }
    POS = 0;
    ++lineNumber_;
}

/// The commands of a line end by its column `kLineWidth`; only a comment may run past it.
void FreeForm::refuseWideLine() {
    POS = kLineWidth + 1;
    const std::string file = includes_.empty() ? "" : cat(" of ", includes_.back().name);
    INERR(cat("Line ", std::to_string(lineInFile()), file, " is ", std::to_string(lineLength_),
              " columns long; commands must end by column ", std::to_string(kLineWidth)));
}

long FreeForm::lineInFile() const {
    return includes_.empty() ? commandLines_ : includes_.back().lines;
}

void FreeForm::openInclude(const std::string& name) {
    if (count(includes_) == kIncludeDepth) INERR(cat("Called a file from a second called file: ", LINE));
    auto stream = openInput(name);
    if (!stream) {
        INERR(cat("ERR opening ", includes_.empty() ? "first " : "second",
                  " nested file on line: ", padded(kLineWidth, LINE)));
    }
    includes_.push_back({name, std::move(*stream)});
}

/// A comment that the file leaves open would hide the commands of the file that included it.
void FreeForm::closeInclude() {
    if (!awaited_.empty()) {
        INERR(cat("A comment crosses the end of the include file ", includes_.back().name));
    }
    includes_.pop_back();
}

/// The word END may be the last of the file, without its terminator, so one is supplied, once. END in a
/// comment, a text or a name is no such word.
void FreeForm::passEndOfCommands() {
    if (exhausted_ || !word_.starts_with("END")) INERR("EOF read - missing \"END.\" cmd");
    exhausted_ = true;
    LINE.assign(1, '.');
}

bool FreeForm::take(std::string& item) {
    item += CH();
    const int column = POS;
    const long line = lineNumber_;
    NEXTCH();
    return lineNumber_ == line && POS == column + 1;
}

std::string FreeForm::GETWORD() {
    if (POS == 0) NEXTCH();
    if (!atWord()) INERR(cat("Read: \"", CH(), R"(". First letter of a word must be "A" - "Z")"));
    wordOrigin_ = {INCNAM(), lineInFile()};
    word_.clear();
    while (take(word_) && (isLetter(CH()) || isDigit(CH()) || isAmong(CH(), ":_"))) {
    }
    item_ = counted(word_);
    wordAsWritten_ = std::exchange(word_, {});
    return item_;
}

double FreeForm::preciseNumber() {
    if (!atNumber()) INERR(cat("Error Reading first chr in a number: ", CH()));

    std::string mantissa;
    bool adjacent = take(mantissa);
    while (adjacent && atNumber()) {
        if (CH() == '.' && isAmong('.', mantissa)) INERR("Two decimal points read in a number");
        adjacent = take(mantissa);
    }

    // A number with a point is read in full, whatever its length. One without a point that fills the field
    // was read with five implied decimals, so it is not what it says.
    const bool fits = isAmong('.', mantissa) || count(mantissa) < kMantissaField;
    if (!fits) INERR(cat("Too many digits in a number, Read: ", mantissa));

    auto value = mantissaValue(mantissa);
    std::string written = mantissa;
    if (!isAmong('.', mantissa)) mantissa += '.';
    if (value && adjacent && isAmong(CH(), "EeDd")) {
        written += CH();
        NEXTCH();
        const int exponent = GETINT();
        written += item_;
        value = timesPowerOfTen(*value, exponent);
        mantissa += cat("E", std::to_string(exponent));
    }
    item_ = written;
    if (!value || !std::isfinite(static_cast<float>(*value))) {
        --POS;
        INERR(cat("Error Reading a Number, tried to read: ", padded(kMantissaLength, mantissa)));
    }
    return *value;
}

int FreeForm::GETINT() {
    if (!isDigit(CH()) && !isSign(CH())) {
        ++POS;
        INERR(cat("Error Reading an Integer, tried to read: ", CH()));
    }
    std::string text;
    while (take(text)) {
        if (CH() == '.') INERR("Decimal point read in an Integer");
        if (!isDigit(CH())) break;
    }
    item_ = text;
    std::string_view digits = std::string_view(text).substr(0, kIntegerLength);
    const auto value = takeSigned<int>(digits);
    if (!value) INERR(cat("Error Reading an Integer, read: ", inQuotes(A(kIntegerLength, text))));
    return *value;
}

std::string FreeForm::GetString() {
    const std::string firstLine = LINE;
    const long line = lineNumber_;
    const int opening = POS;
    do {
        NEXTCH();
        if (lineNumber_ != line || POS > opening + 1 + kStringLength) {
            INERR("String be < 80 chr, Check for missing end \"");
        }
    } while (CH() != '"');
    const int length = POS - opening - 1;
    if (length == 0) INERR("Err in GetString: Tried to read zero length string");
    NEXTCH();
    return firstLine.substr(opening, length);
}

std::string FreeForm::textUpTo(std::string_view terminators, int longest, std::string_view complaint) {
    if (isAmong(CH(), terminators)) return "";
    std::string text = LINE.substr(POS - 1);
    const long line = lineNumber_;
    const int start = POS;
    for (NEXTCH(); !isAmong(CH(), terminators); NEXTCH()) {
        if (lineNumber_ != line && !exhausted_) INERR(complaint);
    }
    if (lineNumber_ == line) text.resize(POS - start);
    if (count(text) > longest) INERR(complaint);
    return text;
}

std::string FreeForm::INCNAM() const {
    return includes_.empty() ? "" : includes_.back().name;
}

void FreeForm::INERR(std::string_view message) const {
    const std::string frame = cat("\n", std::string(67, '*'), "\n\n");
    const std::string& newest = HIST[2];
    const int column = std::max(std::min(POS, count(newest)), 1);

    std::string report = cat("\n An Error occured while reading an input file.\n",
                             " The Error occurred in the follow text:\n", frame);
    report += cat(" ", HIST[0], "\n ", HIST[1], "\n ", padded(column, newest), "<--\n");
    if (column < count(newest)) report += cat(X(column), newest.substr(column), "\n");
    report += cat(frame, "\n MESSAGE: ", message);
    throw FatalEnd({report, "Error in Input File - Press Enter to Exit", "Bad exit in FreeForm"});
}

}  // namespace merox
