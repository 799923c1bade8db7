// The fixed-column fields that every line of output is made of.
//
// Numbers stand right-justified, carry at most seven significant digits and have no zero before the point.
// One too wide for its field shows as asterisks. One that is not finite ends the run, so no file ever holds
// a NaN or an infinity.
#pragma once

#include <string>
#include <string_view>

namespace merox {

/// Integer: I(5, 42) is "   42".
std::string I(int width, int value);

/// Fixed point: F(8, 4, 0.5) is "   .5000".
std::string F(int width, int decimals, float value);

/// Exponent form with no digit before the point: E(10, 3, 150) is "  .150E+03".
std::string E(int width, int decimals, float value);

/// Exponent form with one digit before the point: PE(10, 3, 150) is " 1.500E+02".
std::string PE(int width, int decimals, double value);

/// The number that a field shows: "  .300" is .3. A bound held at the digits that a message prints refuses
/// no value that is shown as the bound itself. `value` where the field is asterisks.
float shownValue(std::string_view field, float value);

/// Text, right-justified or cut.
std::string A(int width, std::string_view text);

/// Text, left-justified or cut: how names and titles are shown.
std::string padded(int width, std::string_view text);

/// Blanks.
std::string X(int width);

/// A label of a file meant for spreadsheets.
std::string inQuotes(std::string_view text);

/// The fields, one after the other.
template <class... Fields>
std::string cat(const Fields&... fields) {
    std::string text;
    ((text += fields), ...);
    return text;
}

/// How a row of values runs over several lines.
struct Wrap {
    int first;            ///< values on the first line
    int further = first;  ///< values on each further line
    int indent = 0;       ///< blanks before the values of a further line
    int closedLines =
        0;  ///< if the values exactly fill one of this many leading lines, an empty line follows
};

/// The fields `field(0)` to `field(values - 1)`, with line breaks. The last line is left open.
template <class Field>
std::string wrapped(const Wrap& wrap, int values, const Field& field) {
    std::string text;
    int lineEnd = wrap.first;
    int lines = 1;
    for (int i = 0; i < values; ++i) {
        if (i == lineEnd) {
            text += cat("\n", X(wrap.indent));
            lineEnd += wrap.further;
            ++lines;
        }
        text += field(i);
    }
    if (values == lineEnd && lines <= wrap.closedLines) text += '\n';
    return text;
}

/// The fields `field(0)` to `field(values - 1)` on one line.
template <class Field>
std::string repeated(int values, const Field& field) {
    return wrapped({values}, values, field);
}

/// A free-format line in the making: it starts with a blank, sets numbers off by blanks and goes on in a new
/// line after column 80.
class FreeLine {
public:
    void add(std::string_view text);
    void add(int value);
    void add(float value);
    [[nodiscard]] const std::string& text() const { return text_; }

private:
    void addNumber(std::string_view digits);
    void put(char c);
    void breakLine();

    std::string text_ = " ";
    int column_ = 1;
    bool afterNumber_ = false;
};

template <class... Items>
std::string freeFormat(const Items&... items) {
    FreeLine line;
    (line.add(items), ...);
    return line.text();
}

}  // namespace merox
