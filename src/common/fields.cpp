/*
 * Turns numbers into fixed-width text in two steps: for real values the digits are made from the
 * magnitude alone, then numberField adds the sign and either pads on the left or fills the field
 * with asterisks. Real values pass through rounded, which ends the run on a NaN or an infinity.
 * FreeLine reuses these fields without their leading blanks and tracks the column to know when to
 * break a line.
 */
#include "common/fields.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "common/fatal.h"
#include "common/limits.h"

namespace merox {
namespace {

constexpr int kSignificantDigits = 7;
constexpr int kFreeLineWidth = 80;

/// A magnitude d.ddd x 10^exponent.
struct Scientific {
    std::string digits;
    int exponent = 0;
};

/// The digits of |value| with their point, correctly rounded to `precision` places after it.
std::string rounded(double value, std::chars_format format, int precision) {
    if (!std::isfinite(value)) BADEXIT("A result is not a finite number; check the size of the inputs");
    std::array<char, 64> buffer{};
    char* const start = buffer.data();
    return {start, std::to_chars(start, start + buffer.size(), std::abs(value), format, precision).ptr};
}

/// |value| with `digits` digits, of which those after the seventh are zeros.
Scientific scientific(double value, int digits) {
    const int significant = std::min(digits, kSignificantDigits);
    std::string text = rounded(value, std::chars_format::scientific, significant - 1);
    const std::size_t mark = text.find('e');
    const int exponent = std::stoi(text.substr(mark + 1));
    text.resize(mark);
    // Drops the point: 150 at three digits goes from "1.50e+02" to "150" with exponent 2. With one
    // digit there is no point, and erasing at the end of the text removes nothing.
    text.erase(1, 1);
    text.resize(digits, '0');
    return {text, exponent};
}

/// |value| in units of its last decimal, without leading zeros.
std::string fixedDigits(float value, int decimals) {
    std::string digits = rounded(value, std::chars_format::fixed, decimals);
    std::erase(digits, '.');
    // A value that rounds to zero leaves an empty string, which F relies on to drop the minus
    // sign.
    digits.erase(0, digits.find_first_not_of('0'));
    if (count(digits) <= kSignificantDigits) return digits;

    Scientific number = scientific(value, kSignificantDigits);
    // Digits past the seventh become zeros: 123456792 with one decimal gives "1234568" and
    // exponent 8, filled up to 8 + 1 + 1 = 10 digits.
    number.digits.resize(number.exponent + 1 + decimals, '0');
    return number.digits;
}

std::string exponentField(int exponent) {
    const int size = std::abs(exponent);
    return cat(exponent < 0 ? "E-" : "E+", size < 10 ? "0" : "", std::to_string(size));
}

std::string numberField(int width, bool negative, std::string_view magnitude) {
    const int length = count(magnitude) + (negative ? 1 : 0);
    if (length > width) return std::string(width, '*');
    return cat(X(width - length), negative ? "-" : "", magnitude);
}

}  // namespace

std::string I(int width, int value) {
    // The text already holds any minus sign, so numberField is told of none.
    return numberField(width, false, std::to_string(value));
}

std::string F(int width, int decimals, float value) {
    std::string digits = fixedDigits(value, decimals);
    const bool negative = value < 0 && !digits.empty();
    const int fewestDigits = std::max(decimals, 1);
    // Restores the zeros that the point needs: .05 with four decimals comes as "500", becomes
    // "0500" and then ".0500". With no decimals, zero still shows as "0.".
    digits.insert(0, std::max(fewestDigits - count(digits), 0), '0');
    digits.insert(digits.size() - decimals, 1, '.');
    return numberField(width, negative, digits);
}

std::string E(int width, int decimals, float value) {
    const Scientific number = scientific(value, decimals);
    // The point stands before the first digit, so the exponent is one higher than in d.ddd form;
    // zero keeps E+00.
    const int exponent = value == 0 ? 0 : number.exponent + 1;
    return numberField(width, value < 0, cat(".", number.digits, exponentField(exponent)));
}

std::string PE(int width, int decimals, double value) {
    Scientific number = scientific(value, decimals + 1);
    number.digits.insert(1, 1, '.');
    return numberField(width, value < 0, number.digits + exponentField(number.exponent));
}

float shownValue(std::string_view field, float value) {
    // from_chars does not skip blanks. The min covers an all-blank field, where the search finds
    // nothing.
    field.remove_prefix(std::min(field.find_first_not_of(' '), field.size()));
    float shown = 0;
    const char* const end = field.data() + field.size();
    const auto [stop, error] = std::from_chars(field.data(), end, shown);
    return error == std::errc{} && stop == end ? shown : value;
}

std::string A(int width, std::string_view text) {
    return cat(X(width - count(text)), text.substr(0, width));
}

std::string padded(int width, std::string_view text) {
    return cat(text.substr(0, width), X(width - count(text)));
}

std::string X(int width) {
    return std::string(std::max(width, 0), ' ');
}

std::string inQuotes(std::string_view text) {
    return cat('"', text, '"');
}

void FreeLine::add(std::string_view text) {
    if (afterNumber_ && !text.starts_with(' ')) put(' ');
    for (const char c : text) put(c);
    afterNumber_ = false;
}

void FreeLine::add(int value) {
    addNumber(std::to_string(value));
}

void FreeLine::add(float value) {
    constexpr int kWidth = 16;
    const int exponent = scientific(value, kSignificantDigits).exponent;
    // Exponents -1 to 6 can show all seven digits in fixed point: 150 has exponent 2 and four
    // decimals, "150.0000".
    const bool plain = exponent >= -1 && exponent < kSignificantDigits;
    const std::string field = plain ? F(kWidth, kSignificantDigits - 1 - exponent, value)
                                    : PE(kWidth, kSignificantDigits - 1, value);
    addNumber(std::string_view(field).substr(field.find_first_not_of(' ')));
}

void FreeLine::addNumber(std::string_view digits) {
    // A number is moved whole to the next line if it and its blank do not fit; text is split
    // wherever the line fills up.
    if (column_ + 1 + count(digits) > kFreeLineWidth) breakLine();
    put(' ');
    for (const char c : digits) put(c);
    afterNumber_ = true;
}

void FreeLine::put(char c) {
    if (column_ == kFreeLineWidth) breakLine();
    text_ += c;
    ++column_;
}

void FreeLine::breakLine() {
    text_ += "\n ";
    // The blank that opens the new line already takes column 1.
    column_ = 1;
}

}  // namespace merox
