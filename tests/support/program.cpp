/*
 * Composes command files for small models and takes apart the text that runs produce, so that
 * tests can compare numbers and columns. The builders nest: tinyModel wraps mechanismWith, and the
 * fixture adds END and runs the result. On the reading side, text is cut into lines, then into
 * numbers or cells, which the expect functions compare. Most helpers report a missing text as a
 * test failure and go on with a harmless value.
 */
#include "support/program.h"

#include <cctype>
#include <cmath>
#include <sstream>

#include "mech/mechanism_reader.h"

namespace merox::test {

std::string mechanismWith(const std::string& reactions) {
    return cat("MECH [PPM]; CNUM=HC=1; REACTIONS;\nNO2 = NO + O3 #1.0/L1;\n", reactions, "\n|\n");
}

std::string tinyModel(const std::string& reactions) {
    // Ten equal entries keep the light constant, so the photolysis of NO2 does not vary with the
    // sun and results can be worked out by hand.
    return cat(mechanismWith(cat("O3 + NO = NO2 #25;\nHC = P #1.0E-3;\n", reactions)),
               "ZENI=L1=.5,.5,.5,.5,.5,.5,.5,.5,.5,.5;<\nBOUN=REAC=HC,1,1,1;<\n");
}

Mechanism readMechanism(const std::string& text) {
    std::istringstream commands(text + "\nEND.");
    std::ostringstream ignored;
    TextFile log(ignored);
    FreeForm in(commands);
    // Takes the leading command word off the stream before MECREAD reads the rest.
    in.GETWORD();
    return MECREAD(in, {log, log});
}

std::string listOf(int items, const std::string& separator,
                   const std::function<std::string(std::string)>& item) {
    // The separator goes before the line break: three items with "," give "\n0,\n1,\n2" if `item`
    // returns its argument.
    return repeated(items, [&](int i) { return cat(i > 0 ? separator : "", "\n", item(std::to_string(i))); });
}

std::string replaced(std::string text, const std::string& old, const std::string& with) {
    const std::size_t place = text.find(old);
    // A text that is absent fails the test, so a changed example cannot quietly turn the
    // replacement into a run of the unchanged scenario.
    EXPECT_NE(place, std::string::npos) << old;
    return place == std::string::npos ? text
                                      : cat(text.substr(0, place), with, text.substr(place + old.size()));
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    // A final line break adds no empty line, but empty lines within the text are kept.
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

int occurrences(const std::string& text, const std::string& part) {
    int found = 0;
    // The search resumes one character on, so overlapping matches count: "aa" occurs twice in
    // "aaa".
    for (auto place = text.find(part); place != std::string::npos; place = text.find(part, place + 1)) {
        ++found;
    }
    return found;
}

std::string after(const std::string& text, const std::string& marker) {
    const std::size_t place = text.find(marker);
    EXPECT_NE(place, std::string::npos) << marker << " is not in:\n" << text;
    return place == std::string::npos ? "" : text.substr(place + marker.size());
}

Numbers numbersIn(const std::string& text) {
    Numbers numbers;
    std::istringstream stream(text);
    // Reading ends at the first text that is not a number: "1.0 2.0 NOT MAX" gives two numbers,
    // and a line that starts with a label gives none.
    for (double number = 0; stream >> number;) numbers.push_back(number);
    return numbers;
}

double numberAfter(const std::string& text, const std::string& marker) {
    // With no number behind the marker, `at` throws, which ends the test as a failure.
    return numbersIn(after(text, marker)).at(0);
}

namespace {

/// Whether `text` is blanks, then a number with a point and `decimals` digits behind it, perhaps with an
/// exponent of a sign and two digits.
bool isNumberField(std::string_view text, int decimals) {
    // Moves `at` past the digits and returns how many there were.
    const auto digits = [&](std::size_t& at) {
        const std::size_t from = at;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0) ++at;
        return at - from;
    };
    std::size_t at = text.find_first_not_of(' ');
    // A number in the very first column is refused, since it could touch the field before it; so
    // is a field of blanks only.
    if (at == 0 || at == std::string_view::npos) return false;
    if (text[at] == '-') ++at;
    // The count is not checked because a number may start with its point, as in ".38837".
    digits(at);
    if (at == text.size() || text[at++] != '.') return false;
    if (digits(at) != static_cast<std::size_t>(decimals)) return false;
    if (at == text.size()) return true;
    // Exactly four characters must remain, such as "E-01".
    if (text.size() - at != 4 || text[at] != 'E' || (text[at + 1] != '-' && text[at + 1] != '+'))
        return false;
    at += 2;
    return digits(at) == 2;
}

}  // namespace

void expectFields(const std::string& line, int first, int width, int decimals, const Numbers& expected) {
    for (int i = 0; i < count(expected); ++i) {
        const int start = first + i * width;
        const std::string text = start < count(line) ? line.substr(start, width) : "";
        SCOPED_TRACE(cat("field ", std::to_string(i), " \"", text, "\" of \"", line, "\""));
        // Stops at the first malformed field, as std::stod would throw on a blank one. A line that
        // is too short gives an empty text and fails here too.
        ASSERT_TRUE(isNumberField(text, decimals));
        const double value = std::stod(text);
        const bool exponent = text.find('E') != std::string::npos;
        // An exponent form is judged by relative error. A fixed form may be off by a little over
        // half its last digit plus a small share of the value: 12 with three decimals may differ
        // by 0.0006 + 0.0012.
        const double tolerance = exponent ? 1E-3 * std::abs(expected[i]) + 1E-6
                                          : 0.6 * std::pow(10, -decimals) + 1E-4 * std::abs(expected[i]);
        EXPECT_NEAR(value, expected[i], tolerance);
    }
}

Table tableIn(const std::string& text) {
    Table table;
    for (const std::string& line : linesOf(text)) {
        const Numbers row = numbersIn(line);
        if (!row.empty()) table.push_back(row);
        // Headings before the first row are skipped; after it, any line without a leading number
        // ends the table.
        if (row.empty() && !table.empty()) break;
    }
    return table;
}

std::vector<Cell> cellsOf(const std::vector<std::string>& lines) {
    std::vector<Cell> cells;
    for (int line = 0; line < count(lines); ++line) {
        const std::string& text = lines[line];
        for (std::size_t first = text.find_first_not_of(' '); first != std::string::npos;
             first = text.find_first_not_of(' ', first)) {
            // A quoted label may contain blanks and may touch the next one, so "8hr O3" in quotes
            // is one cell. A quote that is never closed is read as ordinary text up to the next
            // blank.
            const std::size_t closing = text[first] == '"' ? text.find('"', first + 1) : std::string::npos;
            const std::size_t end =
                closing != std::string::npos ? closing + 1 : std::min(text.find(' ', first), text.size());
            cells.push_back({line, static_cast<int>(first), static_cast<int>(end) - 1});
            first = end;
        }
    }
    return cells;
}

void expectEachOver(const std::vector<Cell>& labels, const std::vector<Cell>& values, Alignment alignment) {
    EXPECT_EQ(count(labels), count(values));
    // Runs only as far as the shorter list, so a difference in number is reported above without
    // reading past an end.
    for (int k = 0; k < std::min(count(labels), count(values)); ++k) {
        const Cell& label = labels[k];
        const Cell& value = values[k];
        EXPECT_EQ(label.line, value.line) << "label " << k;
        if (alignment == Alignment::Lines) continue;
        // The field begins right after the previous value on the same line, or at column 0. If
        // that value ends at column 11 and this one at 21, the label must lie within 12 to 21.
        const int fieldStart = k > 0 && values[k - 1].line == value.line ? values[k - 1].last + 1 : 0;
        EXPECT_TRUE(label.first >= fieldStart && label.last <= value.last)
            << "label " << k << " at columns " << label.first << "-" << label.last << " and its value at "
            << fieldStart << "-" << value.last << " of line " << value.line;
    }
}

Table printedRows(const Outcome& outcome) {
    Table rows = tableIn(after(outcome.console, "(LDT)"));
    if (rows.empty()) {
        // A test that looks at the first or last row then fails on its numbers instead of stopping.
        ADD_FAILURE() << "no rows were printed";
        constexpr int kMostColumns = 14;  // the time, VOC, NO, NO2 and ten tracked species
        // NaN is within no tolerance of any number, so each comparison with this row fails.
        rows.push_back(Numbers(kMostColumns, std::nan("")));
    }
    return rows;
}

std::string lastRun(const Outcome& outcome) {
    // The heading must be in the listing; without it, `substr` throws.
    return outcome.listing.substr(outcome.listing.rfind(" The Initial TEMPERATURE"));
}

Program::Program() {
    // The sandbox member is built before this body runs, so the copies land in the temporary
    // folder and not where the tests were started.
    copyFiles(MEROX_SOURCE_DIR "/examples", {".inp", ".mec", ".zen", ".scn"});
}

Outcome Program::succeed(const std::string& commands) {
    Outcome outcome = runCommands(commands + "\nEND.\n");
    // Not fatal, so the caller still gets the outcome to look at.
    EXPECT_EQ(outcome.status, 0) << commands << outcome.console;
    return outcome;
}

void Program::expectRefusals(const std::string& prefix, const std::vector<Refusal>& refusals) {
    for (const auto& [commands, message] : refusals) {
        // Each refusal is a run of its own, so one fault cannot hide the next.
        const Outcome outcome = runCommands(cat(prefix, "\n", commands, "\nEND.\n"));
        EXPECT_EQ(outcome.status, 1) << commands;
        EXPECT_THAT(outcome.console, HasSubstr(message)) << commands;
    }
}

std::string Program::cityWith(const std::string& old, const std::string& with) {
    // Only the scenario is put in as text; the other two are still read from the copied examples,
    // so this works only inside the fixture's folder.
    return cat("@radm2.mec\n@radm2.zen\n", replaced(readFile("city.scn"), old, with));
}

}  // namespace merox::test
