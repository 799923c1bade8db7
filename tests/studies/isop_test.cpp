/*
 * Runs a small model through the ISOP command and compares the listing, the console, run.ISO and
 * the surface files with values worked out by hand. HC decays at a constant rate, so the expected
 * ozone and HC follow from one exponential. Commands go in as text, the run must succeed or be
 * refused, and the checks then read what it left in the working folder. Layout tests cut the
 * tables into cells and compare columns instead of numbers.
 */
#include <cmath>
#include <cstring>

#include "support/program.h"

namespace merox::test {
namespace {

class Isop : public Program {
protected:
    /// A small model in still air in which HC turns into ozone, 1 - exp(-0.002 t) of it half and half with P.
    static Outcome isop(const std::string& commands) {
        // The reaction passed here adds to the HC = P of tinyModel, also at 1E-3, which makes the
        // total loss of HC 0.002 per minute.
        return succeed(
            cat(tinyModel("HC = O3 #1E-3;"), "TITL=Grid; MOD=AC=1E-5;< MET=DILU=MHF,510;<\n", commands));
    }
};

TEST_F(Isop, WritesItsTableInEachStyle) {
    // The mean of (1 - exp(-0.002 t)) / 2 from minute 720 to 780 is 0.38837.
    const Outcome plain = isop("ISOP=VOC=1; NOX=.1; NODE=2; PLOT=O3,HC;<");
    EXPECT_THAT(plain.listing, HasSubstr("       VOC      NOx       Ratio       O3         HC  "));
    // Ozone only rises, so its highest hourly mean is that of the last hour. HC only falls and
    // peaks in the first: (1 - exp(-0.12)) / 0.12 = 0.9423.
    EXPECT_THAT(plain.listing,
                HasSubstr("     1.00000   .00000     .00000    3.884E-01   9.423E-01 NOT MAX\n"));
    EXPECT_THAT(
        readFile("run.ISO"),
        testing::StartsWith(
            "   \"Grid\"\n \"     VOC\"\"     NOx\"\"O3      \"\"HC      \"\"  8hr O3\"\"   IntOH\"\n"));
    // The file holds the same peaks as the listing times 1000: 3.884E-01 becomes 3.884E+02.
    EXPECT_THAT(readFile("run.ISO"), HasSubstr("\n  1.000E+00 0.000E+00 3.884E+02 9.423E+02 3.7"));

    EXPECT_THAT(isop("ISOP=VOC=1; NODE=2; PLOT=HC; MAXT;<").listing,
                HasSubstr("   1.000     .000     .00   3.884E-01  2100.  9.423E-01   830.\n"));
    // INST gives the value at one moment instead of an hourly mean: (1 - exp(-0.002 * 780)) / 2 =
    // 0.3949 at the end of the run.
    EXPECT_THAT(isop("ISOP=VOC=1; NODE=2; INST;<").listing, HasSubstr("     .00000    3.949E-01  \n"));
    EXPECT_THAT(isop("CALC=VOC=1;< ISOP=NODE=2;<").listing, Not(HasSubstr("The Following Simulations")));
}

/// Expects the heading of the table in `text` and each of its four rows to take `lines` lines, with each
/// label over its value. The " NOT MAX" after a peak is part of it.
void expectLabelsOverValues(const std::string& text, int lines) {
    const std::vector<std::string> table = linesOf(after(text, "Simulations were Done.\n\n"));
    // One heading and four rows, the 2 by 2 runs of NODE=2. The check must stop here, as the
    // iterators below would otherwise pass the end of the table.
    ASSERT_GE(count(table), 5 * lines);
    const std::vector<Cell> labels = cellsOf({table.begin(), table.begin() + lines});
    for (int run = 1; run <= 4; ++run) {
        std::vector<std::string> row(table.begin() + run * lines, table.begin() + (run + 1) * lines);
        if (const auto mark = row.front().find(" NOT MAX"); mark != std::string::npos) {
            // Eight blanks keep all later columns in place. Left in, the mark would count as two
            // more cells, and values would no longer pair with labels.
            row.front().replace(mark, 8, X(8));
        }
        SCOPED_TRACE(cat("run ", std::to_string(run)));
        expectEachOver(labels, cellsOf(row), Alignment::Columns);
    }
}

TEST_F(Isop, EachNameStandsOverItsPeak) {
    // Five peaks to a line, with or without their times, and their names with them.
    const std::vector<std::string> names{"HC", "P", "A", "B", "C", "D", "E", "F", "G", "NO"};
    // With five peaks to a line, 5 just fills one line, 6 starts a second and 11 a third.
    for (const int tracked : {5, 6, 11}) {
        for (const char* style : {"", "MAXT;"}) {
            SCOPED_TRACE(cat(std::to_string(tracked), " tracked ", style));
            // Ozone is tracked without being listed, so PLOT names one species fewer than
            // `tracked`; 11 uses up all ten names.
            const std::string plot =
                listOf(tracked - 1, ",", [&](const std::string& i) { return names.at(std::stoul(i)); });
            const Outcome outcome =
                succeed(cat(tinyModel("HC = O3 #1E-3; HC = A + B + C + D + E + F + G #1E-4;"),
                            "MOD=AC=1E-5;< MET=DILU=MHF,510;<\n", "ISOP=VOC=1; NOX=.1; NODE=2; PLOT=", plot,
                            ";", style, "<"));
            expectLabelsOverValues(outcome.listing, (tracked + 4) / 5);
            expectLabelsOverValues(outcome.console, (tracked + 4) / 5);

            // VOC, NOx, the peaks, the 8-hour mean and the integrated OH, ten columns each, after a blank.
            const std::vector<std::string> file = linesOf(readFile("run.ISO"));
            ASSERT_EQ(count(file), 2 + 4);
            const std::vector<Cell> labels = cellsOf({file[1]});
            EXPECT_EQ(count(labels), 2 + tracked + 2);
            // The quotes belong to the cell, so adjoining labels fill ten columns each: the third,
            // at index 2, covers columns 21 to 30.
            for (int column = 0; column < count(labels); ++column) {
                EXPECT_EQ(labels[column].first, 1 + 10 * column);
                EXPECT_EQ(labels[column].last, 10 * column + 10);
            }
            for (int run = 2; run < count(file); ++run) {
                expectEachOver(labels, cellsOf({file[run]}), Alignment::Columns);
            }
        }
    }
}

TEST_F(Isop, TheEightHourColumnIsTheMeanFromMinute180On) {
    // From 0800 to 1900 is 660 minutes, so exactly eight hours remain after minute 180.
    isop("TIME=0800,1900; ISOP=VOC=1; NODE=2;<");
    const double mean = (1 - (std::exp(-0.002 * 180) - std::exp(-0.002 * 660)) / (0.002 * 480)) / 2;
    // NOx varies fastest, so the third of the four rows is the first with VOC at 1. The mean there
    // is 0.2758, or 275.8 in the file's units.
    EXPECT_NEAR(tableIn(readFile("run.ISO")).at(2).at(3), 1000 * mean, 0.1);
}

TEST_F(Isop, TheTwoSurfaceFilesHoldTheSameGrid) {
    // The second ISOP repeats the amounts of the first by leaving them out, so both files describe
    // one grid of 3 by 3.
    isop("ISOP=VOC=1; NOX=.1; NODE=3; SURF=BINARY;< ISOP=NODE=3; SURF=ASCII;<");
    EXPECT_EQ(occurrences(readFile("run.ISO"), "IntOH"), 2);
    const Table text = tableIn(readFile("run.dat"));
    const std::string bytes = readFile("run.grd");
    // The size must be settled before the copy below, which reads 15 floats from byte 12 on and so
    // ends at byte 72, the last of 36 + 36.
    ASSERT_EQ(bytes.size(), 36U + 4 * 9);
    // The length is given because the text contains zero bytes, at which a plain literal would
    // end.
    EXPECT_EQ(bytes.substr(0, 20), std::string("DSBB\3\0\0\0\3\0\0\0\0\0\0\0\0\0\x80\x3F", 20));

    std::array<float, 15> reals{};
    std::memcpy(reals.data(), &bytes[12], sizeof reals);
    EXPECT_EQ(reals[3], 0.1F);
    EXPECT_NEAR(reals[5], 0.38837, 1E-4);
    // The first six floats belong to the header; the nine ozone values follow in the row order of
    // the text file.
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(reals[6 + i], text.at(i).at(2), 1E-6);
    // Row 5 is 1 * 3 + 2: the middle VOC with the highest NOx.
    EXPECT_THAT(text[5], testing::ElementsAre(0.5, 0.1, testing::_));
}

TEST_F(Isop, OnlyTheAmountsLastIntoTheNextIsop) {
    // The next one is back at 11 nodes, ozone alone and no surface file.
    isop("ISOP=VOC=1; NOX=.1; NODE=2; PLOT=HC; SURF=ASCII;< ISOP=CO=0;<");
    const std::string table = readFile("run.ISO");
    // Both ISOPs write to run.ISO, so the search from the back finds the second table.
    const Table rows = tableIn(table.substr(table.rfind("IntOH")));
    ASSERT_EQ(count(rows), 11 * 11);
    // Five columns, so HC is no longer among the peaks, while VOC and NOx keep their 1 and 0.1.
    EXPECT_THAT(rows.back(), testing::ElementsAre(1, 0.1, testing::_, testing::_, testing::_));
    // Still the four rows of the first ISOP; a surface from the second would have 121.
    EXPECT_EQ(count(tableIn(readFile("run.dat"))), 2 * 2);
}

TEST_F(Isop, FaultsAreNamed) {
    const auto plot = [](int n) {
        return cat("ISOP=NODE=2;PLOT=", listOf(n, ",", [](auto) { return "P"; }), ";<");
    };
    // 18 names are the most that pass, and 19 are refused below. Repeats of P count one by one.
    isop(plot(18));
    expectRefusals(tinyModel("CO = #0;"),
                   {
                       {plot(19), "- Must increase maxisospecie"},
                       {"ISOP=VOC=-1;<", "initial amount of VOC must not be negative"},
                       {"ISOP=NOX=-1;<", "initial amount of NOX must not be negative"},
                       {"ISOP=VOC=0;<", "ISOP VOC must be greater than 0"},
                       {"ISOP=NOX=0;<", "ISOP NOX must be greater than 0"},
                       {"ISOP=CO=-1;<", "initial amount of CO must not be negative"},
                       {"ISOP=NODE=1;<", "NODE must be from 2 to 21"},
                       {"ISOP=NODE=22;<", "NODE must be from 2 to 21"},
                       {"ISOP=COX=1;<", "Unrecognized command in ISOP option: COX"},
                       {"ISOP=PLOT=P HC;<", "Missing , or ; in ISOP command"},
                       {"EMIS[1]=CO,1;< ISOP=NODE=2;<", "Error in ISOP optn - Initial CO not set. RLINE."},
                   });
}

}  // namespace
}  // namespace merox::test
