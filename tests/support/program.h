// Command files to build tests from, and ways to look at what a run wrote.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/fields.h"
#include "common/limits.h"
#include "mech/mechanism.h"
#include "support/sandbox.h"

namespace merox::test {

using testing::HasSubstr;
using testing::Not;
using Numbers = std::vector<double>;
using Table = std::vector<Numbers>;

/// The mechanism, the light tables and the scenario of the examples.
constexpr const char* kCity = "@radm2.mec\n@radm2.zen\n@city.scn\n";

/// The city's day at its usual initial amounts; further items and "<" must follow.
constexpr const char* kCityCalc = "CALC=VOC=1.0; NOX=0.1; CO=1.2; ";

/// A mechanism in ppm with the VOC class HC, whose first reaction is the photolysis of NO2.
std::string mechanismWith(const std::string& reactions);

/// All that a study needs: that mechanism with the titration of ozone, the slow decay of HC to P and any
/// further `reactions`, a light table of 0.5 per minute, and HC as all of the VOC.
std::string tinyModel(const std::string& reactions = "");

Mechanism readMechanism(const std::string& text);

/// `item(0)` to `item(items - 1)`, each on a line of its own, with the separator between them.
std::string listOf(int items, const std::string& separator,
                   const std::function<std::string(std::string)>& item);

std::string replaced(std::string text, const std::string& old, const std::string& with);
std::vector<std::string> linesOf(const std::string& text);
int occurrences(const std::string& text, const std::string& part);

/// The text from the end of the first `marker` on.
std::string after(const std::string& text, const std::string& marker);

/// The numbers at the front of the text.
Numbers numbersIn(const std::string& text);
double numberAfter(const std::string& text, const std::string& marker);

/// Expects the line to hold, from its column `first` on, one field of `width` columns for each expected
/// value: a number with `decimals` digits after its point (in the mantissa of an exponent form),
/// right-aligned with at least one blank before it, and as close to the value as that many digits allow.
void expectFields(const std::string& line, int first, int width, int decimals, const Numbers& expected);

/// The first run of lines that begin with a number.
Table tableIn(const std::string& text);

/// A label or a value of a table: its line among the lines read and its first and last column.
struct Cell {
    int line;
    int first;
    int last;
};

/// The cells of the lines, in reading order: each a text in double quotes, or else a run of non-blanks.
std::vector<Cell> cellsOf(const std::vector<std::string>& lines);

/// How closely a header must match its rows.
enum class Alignment {
    Lines,    ///< each label on the line of its value, as a spreadsheet reads them
    Columns,  ///< each label also within the columns of its value and the blanks before it
};

/// Expects the k-th label to stand with the k-th value, for every k, and as many labels as values.
void expectEachOver(const std::vector<Cell>& labels, const std::vector<Cell>& values, Alignment alignment);

/// The printed rows of the first run: clock, VOC, NO, NO2 and the tracked species, ppb.
Table printedRows(const Outcome& outcome);

/// The listing from the head of the last printed run on.
std::string lastRun(const Outcome& outcome);

/// Commands that must end with status 1 and this text on the console.
struct Refusal {
    std::string commands;
    std::string message;
};

/// Each test runs in a folder of its own that holds the examples.
class Program : public testing::Test {
protected:
    Program();

    /// Runs the commands and END, which must succeed.
    static Outcome succeed(const std::string& commands);

    /// Runs `prefix`, each refusal's commands and END.
    static void expectRefusals(const std::string& prefix, const std::vector<Refusal>& refusals);

    /// The city with one text of its scenario replaced.
    static std::string cityWith(const std::string& old, const std::string& with);

private:
    Sandbox sandbox_;
};

}  // namespace merox::test
