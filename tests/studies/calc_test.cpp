/*
 * Runs complete command scripts built around CALC and checks what they leave behind: console text,
 * the listing and the run.* data files. Many tests go through the helper calc(), which wraps the
 * items under test in a small model whose chemistry can be solved by hand, so the expected numbers
 * are exact solutions and not recorded output. The others assemble their own script from
 * tinyModel() or kCity and hand it to succeed(), or give faulty endings to expectRefusals(). Data
 * files are read back by name with no mention of a run, so a test that compares two runs has to
 * read the first one's file before it starts the second.
 */
#include <cmath>
#include <tuple>
#include <utility>

#include "support/program.h"

namespace merox::test {
namespace {

// Fixture whose one addition is calc(). Expected values all over the tests below depend on the
// mechanism, times and amounts set there, so a change to them has to be carried through to the
// literal texts and the formulas.
class Calc : public Program {
protected:
    /// Two hours of a small model in still air, with OH held at 1 ppb by nothing using it up.
    static Outcome calc(const std::string& items, const std::string& before = "") {
        // tinyModel() has reactions 1 to 3 of its own, so those added here are numbers 4, 5 and 6.
        // OH starts at .001 ppm, which is 1 ppb, and X at 4E-6 ppm, which is 4 ppt; both come back
        // as products of every added reaction that takes them, so they stay put. `before` stands
        // after TIME and MET and can replace them. `items` stands inside the CALC option, so it
        // may close that with < and open more options, the last of which is closed here.
        return succeed(cat(tinyModel("X + OH = X + OH #2; OH + HC = OH + HC #3; H2O + M = #1E-6;"),
                           "TITL=Small; TIME=0800,1000; MET=DILU=MHF,510;< BOUN=INIT=OH,.001,X,4E-6;<\n",
                           before, "\nCALC=VOC=1;NOX=0;", items, "<"));
    }
};

// HC decays at 1E-3 per minute and turns into P. After an hour 1000 exp(-0.06) = 941.8 ppb are
// left and 58.2 ppb of P are made. P is still rising at the end, so it has no maximum, and its
// last hour averages 1000 (1 - 0.97059 x 0.94176) = 85.93 ppb. X never changes, so its first hour
// is reported, centred at 830.
TEST_F(Calc, PrintsAHeadLinesAndPeaks) {
    // TAV=1.2 is accepted but used as one whole hour: the lines expected below say "1 hour ave".
    const std::string listing = calc("PRINT=TAV=1.2,AVG[3]=HC,X,P;", "MOD=AC=1E-5;<").listing;
    for (const char* expected : {
             "            VOC =   1.0000 ppm\n",
             "The CHEMICAL MECHANISM file is:  main input file",
             " The Initial TEMPERATURE is:       303.0    Degrees Kelvin\n",
             " The ERROR TOLERANCE is:             1.0E-05\n",
             "  TIME       VOC       NO       NO2      HC        X         P   \n (LDT)      Total     "
             "Total\n"
             "   800.    1000.0        .0        .0    1000.0        .0        .0\n"
             "   900.     941.8        .0        .0     941.8        .0      58.2\n",
             " Maximum  1 hour ave HC   =   970.59 ppb centered at  830. LDT\n",  // (1 - exp(-0.06)) / 0.06
             " Maximum  1 hour ave X    =   4.0000E-03 ppb centered at  830. LDT\n",
             " Maximum P    NOT reached.  The last  1 hour average was    85.93 ppb.\n",
         }) {
        EXPECT_THAT(listing, HasSubstr(expected));
    }
}

TEST_F(Calc, RunsOnlyWhenThisCommandGivesBothVocAndNox) {
    // The amounts last, but a CALC that gives neither, or only one, echoes the day and runs nothing.
    const Outcome outcome = calc("PRINT=AVG[1]=HC;< CALC=PRINT=TST=30;< CALC=VOC=1;< CALC=NOX=0;");
    // One table heading in the whole console output means that one of the four CALC options ran.
    EXPECT_EQ(occurrences(outcome.console, " (LDT)      Total"), 1);
    EXPECT_EQ(occurrences(outcome.console, " Maximum  1 hour ave HC   ="), 1);
    // Each of the three options that ran nothing still writes its peak line for HC, with an
    // average of zero.
    EXPECT_EQ(occurrences(outcome.console,
                          " Maximum HC   NOT reached.  The last  1 hour average was 0.0000E+00 ppb.\n"),
              3);
}

TEST_F(Calc, PrintsOnTheClockOfAStartOffTheHour) {
    const auto clocks = [](const Outcome& outcome) {
        Numbers found;
        for (const Numbers& row : printedRows(outcome)) found.push_back(row[0]);
        return found;
    };
    const std::string start = "TIME=0750,1250;";
    // Without a PRINT schedule the rows come hourly from the start, 0750, and not on the full
    // hour.
    EXPECT_THAT(clocks(calc("", start)), testing::ElementsAre(750, 850, 950, 1050, 1150, 1250));
    // TIN is the time to the first print and TST the step after it. From 0750, 25 minutes lead to
    // 0815 and steps of 50 to 0905 and on to 1225. The next would be 1315, past the end, so the
    // row at 1250 is there because the end of a run is printed as well.
    const Outcome offset = calc("PRINT=TIN=25,TST=50,AVG[1]=X;", start);
    EXPECT_THAT(clocks(offset), testing::ElementsAre(750, 815, 905, 955, 1045, 1135, 1225, 1250));
    // X stays the same, so the first hour is as high as any: 0750 to 0850.
    EXPECT_THAT(offset.console, HasSubstr("ppb centered at  820. LDT"));
}

// With TIN=0 the first scheduled print falls on the start, which has a row anyway, and the two
// must not give 800 twice. Steps of 25 minutes reach 940; the next, 1005, is past the end, so 1000
// closes the table. TIN is written both with = and with a comma, and both have to be read alike.
TEST_F(Calc, APrintScheduleFromTheStartPrintsTheStartOnce) {
    for (const char* print : {"PRINT=TIN=0,TST=25;", "PRINT=TIN,0,TST=25;"}) {
        Numbers found;
        for (const Numbers& row : printedRows(calc(print))) found.push_back(row[0]);
        EXPECT_THAT(found, testing::ElementsAre(800, 825, 850, 915, 940, 1000)) << print;
    }
}

// The rates follow from the constants and the starting amounts: reaction 3 is 1E-3 x 1 ppm of HC,
// reaction 4 is 2 x 4E-6 x 1E-3 = 8E-9, reaction 5 is 3 x 1E-3 x 1 = 3E-3, and reaction 6 is 1E-6
// x 20000 x 1E6 = 2E4. The first two are 0 because there is no NOx. The net rate of HC is that of
// reaction 3 alone, since reaction 5 gives back the HC that it takes.
TEST_F(Calc, PrintsTheDetailedBlocks) {
    const std::string listing = calc("PRINT[FULL]=NAM[2]=HC,M;").listing;
    for (const char* expected : {
             "For the following REACTIONS:\n         1            2            3            4            5   "
             "         6\n",
             "   5.000E-01    2.500E+01    1.000E-03    2.000E+00    3.000E+00    1.000E-06\n",
             "********                        800.   HOURS (LDT)                      *******\n",
             "The SPECIES are:\n     HC          M           \n\n"
             "The CONCENTRATIONS (ppmV) at this Time are:\n   1.000E+00   1.000E+06\n\n"
             "NET SPECIES RATES:\n  -1.000E-03   0.000E+00\n\n"
             "The REACTION RATES are:\n      0.00E+00     0.00E+00     1.00E-03     8.00E-09     3.00E-03    "
             " 2.00E+04\n",
             " The CURRENT MIXING HEIGHT is      510.0\n The CURRENT ZENITH ANGLE is        64.1\n",
         }) {
        EXPECT_THAT(listing, HasSubstr(expected));
    }
    // FULL prints no species block at 100 columns, though it does at the default width above and
    // at 132 columns in AWideListingHasTenValuesToALine.
    EXPECT_THAT(calc("PRINT[FULL];", "MOD=WID=100;<").listing, Not(HasSubstr("The SPECIES are")));
    // The city's sun sets at 2003.
    const std::string evening = calc("PRINT[CON];", "TIME=2000,2100;").listing;
    // after() drops everything up to the heading of the block, so the angle is looked for from
    // 2000 on. Three minutes before sunset it is still just under 90 degrees and printed as a
    // number; an hour later words take its place.
    EXPECT_THAT(after(evening, " 2000.   HOURS"), HasSubstr(" The CURRENT ZENITH ANGLE is        89."));
    EXPECT_THAT(after(evening, " 2100.   HOURS"), HasSubstr(" The CURRENT ZENITH ANGLE is beyond 90.0\n"));
    // Switches are taken in order: NOC undoes the CON before it, and the BRIEF of a second PRINT
    // brings no block back.
    EXPECT_THAT(calc("PRINT[CON,NOC];PRINT[BRIEF];").listing, Not(HasSubstr("HOURS (LDT)")));
}

TEST_F(Calc, TheSwitchesLastThroughAnIreaThatPrintsOneLineForEachPrintTime) {
    const Outcome outcome =
        succeed(cat(tinyModel(), "TIME=0800,1000;\nCALC=VOC=1;NOX=.1;PRINT[CON]=TST=30;<\n",
                    "IREA=VOC=1;NOX=.1;SPEC=HC;<\nCALC=VOC=1;NOX=.1;<"));
    const std::string& listing = outcome.listing;
    // The listing is cut in three: the first CALC up to the heading of the IREA, the last CALC
    // from the end, and what is left between them for the IREA. Counting in the whole listing
    // could not tell which option printed a block.
    const std::string first = listing.substr(0, listing.find("Fractional Change in Carbon"));
    const std::string calc = lastRun(outcome);
    const std::string irea = listing.substr(first.size(), listing.size() - first.size() - calc.size());
    // From 0800 to 1000 at 0900 and every 30 minutes after: four prints, each with its concentrations.
    EXPECT_EQ(occurrences(first, "HOURS (LDT)"), 4);
    EXPECT_THAT(irea, Not(HasSubstr("HOURS (LDT)")));
    // TST=30 was given to the CALC alone, so a row at 930 shows that the schedule, too, carries
    // over into the IREA.
    EXPECT_THAT(irea, HasSubstr("\n   930. "));
    // This CALC has no PRINT of its own. Its four blocks show that CON outlived the IREA, which
    // itself prints none.
    EXPECT_EQ(occurrences(calc, "HOURS (LDT)"), 4);
}

// Eight reactions are added to the three of tinyModel(), so constants and rates break after ten,
// leaving one on the second line. The 14 species, M included, break into ten and four: S4 ends the
// first line of names, and S5, S6, S7 and M make up the second. From 3 ppm of HC, reaction 3 runs
// at 1E-3 x 3 = 3E-3 and each added one at 2 x 3 = 6.
TEST_F(Calc, AWideListingHasTenValuesToALine) {
    const std::string listing =
        succeed(cat(tinyModel(listOf(8, "", [](const std::string& i) { return cat("HC = S", i, " #2;"); })),
                    "MOD=WID=132;< CALC=VOC=3;NOX=0;PRINT[FULL];<"))
            .listing;
    const auto times = [](int n, const char* field) { return repeated(n, [&](int) { return field; }); };
    for (const std::string& expected : {
             cat(" \n", times(131, "*"), "\n", times(34, "*"), X(22), "  800.   HOURS (LDT)", X(22),
                 times(33, "*"), "\n"),
             cat(times(131, "="), "\n   REFERENCE PHOTOLYSIS RATES"),
             cat("  1  NO2  ", times(10, " 5.00E-01"), "\n"),
             cat("            9           10\n        11\n"),
             cat("   1.000E-03", times(7, "    2.000E+00"), "\n    2.000E+00\n"),
             cat("S4          \n     S5          S6          S7          M           \n"),
             cat("   3.000E+00", times(6, "   0.000E+00"), "\n", times(3, "   0.000E+00"), "   1.000E+06\n"),
             cat("     3.00E-03", times(7, "     6.00E+00"), "\n      6.00E+00\n"),
         }) {
        EXPECT_THAT(listing, HasSubstr(expected));
    }
}

TEST_F(Calc, EachTrackedNameStandsOverItsValue) {
    // A row shows the time, VOC, NO, NO2 and up to five tracked species at 80 columns, ten at any other
    // width, nine of them on its first line and the tenth on the next. The units stand under the first line
    // of names.
    const std::string model =
        tinyModel(listOf(11, "", [](const std::string& i) { return cat("HC = S", i, " #2;"); }));
    for (const int width : {80, 100, 132}) {
        for (const int tracked : {5, 9, 10, 11}) {
            SCOPED_TRACE(cat("width ", std::to_string(width), ", ", std::to_string(tracked), " tracked"));
            const std::string names = listOf(tracked, ",", [](const std::string& i) { return "S" + i; });
            const std::string listing =
                succeed(cat(model, "MOD=WID=", std::to_string(width), ";< CALC=VOC=3;NOX=0;PRINT=AVG[",
                            std::to_string(tracked), "]=", names, ";<"))
                    .listing;
            // Names beyond the limit are dropped without an error: 11 tracked species show five at
            // 80 columns and ten at 100 or 132.
            const int shown = std::min(tracked, width == 80 ? 5 : 10);
            // Nine fit on one line; a tenth makes each row, and the heading, two lines long.
            const int lines = shown > 9 ? 2 : 1;
            const std::vector<std::string> table = linesOf(after(listing, "Instant Concentrations (ppb)\n"));
            ASSERT_GT(count(table), 1 + 3 * lines);
            EXPECT_EQ(table[1], " (LDT)      Total     Total");
            std::vector<std::string> heading{table[0]};
            // The units in table[1] stand between the two lines of names, so they are left out
            // when the heading is put together. With one line of names this range is empty.
            heading.insert(heading.end(), table.begin() + 2, table.begin() + 1 + lines);
            const std::vector<Cell> labels = cellsOf(heading);
            // The four labels before the tracked names are the time, VOC, NO and NO2.
            ASSERT_EQ(count(labels), 4 + shown);
            for (int i = 0; i < shown; ++i) {
                const Cell& name = labels[4 + i];
                // first and last are both inside the cell, hence the + 1 for its length.
                EXPECT_EQ(heading[name.line].substr(name.first, name.last - name.first + 1),
                          cat("S", std::to_string(i)));
            }
            for (int row = 0; row < 3; ++row) {
                // Rows begin after the first line of names, the units and any second line of
                // names, which is 1 + lines in all. Each row then takes as many lines as the
                // heading has lines of names.
                const auto first = table.begin() + 1 + lines + row * lines;
                SCOPED_TRACE(cat("row ", std::to_string(row)));
                expectEachOver(labels, cellsOf({first, first + lines}), Alignment::Columns);
            }
        }
    }
}

TEST_F(Calc, EachListTakesThePlaceOfTheOneBefore) {
    // NAM alone is every species, and so is a list of all but M; an RDUM list is the reactions it names.
    const std::string every =
        "The SPECIES are:\n     NO2         NO          O3          HC          P     "
        "      X           \n     OH          H2O         M           \n";
    // Closes one CALC and opens the next up to its PRINT list, so a single script gives three runs
    // whose lists differ.
    const std::string next = "<\nCALC=VOC=1;NOX=0;PRINT=";
    const std::string listing = calc(cat("PRINT[CON]=NAM[1]=HC,RDUM[1]=3;", next, "NAM,RDUM[1]=2;", next,
                                         "NAM[8]=H2O,OH,X,P,HC,O3,NO,NO2;"))
                                    .listing;
    constexpr std::string_view kRun = "SINGLE TRAJECTORY CALCULATION";
    std::vector<std::string> runs;
    // Cuts the listing at each run's heading. For the last run `following` is npos; the length is
    // then far too large, substr stops at the end of the text, and the loop ends.
    for (std::size_t at = listing.find(kRun); at != std::string::npos;) {
        const std::size_t following = listing.find(kRun, at + 1);
        runs.push_back(listing.substr(at, following - at));
        at = following;
    }
    ASSERT_EQ(count(runs), 3);
    EXPECT_THAT(runs[0], HasSubstr("The SPECIES are:\n     HC          \n"));
    EXPECT_THAT(runs[0], HasSubstr("  TIME / RXN. NO. ==>     3         \n"));
    EXPECT_THAT(runs[1], HasSubstr(every));
    EXPECT_THAT(runs[1], HasSubstr("  TIME / RXN. NO. ==>     2         \n"));
    // The list names the eight species other than M in reverse, yet the block equals that of a
    // bare NAM: the order is the mechanism's, not the list's, and M is added.
    EXPECT_THAT(runs[2], HasSubstr(every));
}

TEST_F(Calc, DumpsWaterFirstAndTracesInPpt) {
    // H2O is asked for third but gets the first species column, and HC moves to where H2O stood.
    // The first table has room for three species beside the VOC, NOx and ratio columns, so OH goes
    // into a second. X, at 4E-6 ppm, is headed ppt and shown as 4. The reactions keep the order of
    // their list, 3 before 2.
    const std::string listing = calc("PRINT=CDUM[4]=HC,X,H2O,OH,RDUM[2]=3,2;").listing;
    EXPECT_THAT(
        listing,
        HasSubstr("   TIME        VOC         NOx       Ratio        H2O         X           HC  \n"
                  "   (LDT)     (ppm)        (ppm)    VOC : NOx     (ppm)       (ppt)       (ppm)  \n \n"
                  "   800.      1.0000       .0000       .0000      20000.    4.000000    1.000000\n"));
    EXPECT_THAT(listing, HasSubstr("   TIME       OH   \n   (LDT)      (ppm)  \n \n   800.     .001000\n"));
    EXPECT_THAT(listing, HasSubstr("  (LDT)\n\n   800.              1.0000E-03  2.5000E+01\n"));
    // Below 1E-6 ppm of NOx the ratio is shown as 0.
    EXPECT_THAT(calc("NOX=5E-7;PRINT=CDUM[1]=HC;").listing,
                HasSubstr("\n   800.      1.0000       .0000       .0000    1.000000\n"));
    // Two hours at every 4 minutes make 30 prints, and the start makes 31. The dump holds the
    // first 26, and each of the other five gives one message.
    EXPECT_EQ(occurrences(calc("PRINT=TIN=4,TST=4,CDUM[1]=X;").listing, "Array overflow in final dump"),
              31 - 26);
    EXPECT_THAT(calc("PRINT=CDUM[1]=X,NODUMP;").listing, Not(HasSubstr("Dump")));
}

TEST_F(Calc, ARateConstantIsListedWithoutItsMAndDumpedWithIt) {
    // Reaction 6, H2O + M, has 1E-6 per ppm of M and per minute: with the 1E6 ppm of M, 1 per minute.
    const std::string listing = calc("PRINT[RRAT]=RDUM[1]=6;").listing;
    EXPECT_THAT(listing, HasSubstr("    1.000E-06\n"));
    EXPECT_THAT(listing, HasSubstr("  (LDT)\n\n   800.              1.0000E+00\n"));
}

TEST_F(Calc, WritesTheDataFiles) {
    calc("FILE[2]=HC,OH; OHLOSS; RCON;");
    EXPECT_THAT(readFile("run.PRN"),
                testing::StartsWith(
                    "   \"Small\"\nNumber Species=  2\n \"Time\"       \"HC      \" \"OH      \" \n"));
    // Each reaction has one column, with its reactants stacked below its number. M is left out:
    // the column of reaction 6 has H2O and then a blank.
    EXPECT_THAT(readFile("run.rk"),
                HasSubstr(" Number Reactn=  6\n Time    Rxn   1 Rxn   2 Rxn   3 Rxn   4 Rxn   5 Rxn   6 \n"
                          " Time     NO2     O3      HC      X       OH      H2O    \n"
                          " Time             NO              OH      HC             \n"));
    // Only the reactions that use OH are listed, with 5 before 4.
    EXPECT_THAT(readFile("run.LFQ"),
                HasSubstr(" \"Time\"   \"Rxn    5\"\"Rxn    4\"\n \"Time\"   \"OH      \"\"X       \"\n"));
    const Table rows = tableIn(readFile("run.LFQ"));
    ASSERT_GT(count(rows), 5);
    // The loss frequency of OH in a reaction is its rate divided by OH: 3 x HC for reaction 5,
    // which falls as exp(-t / 1000), and 2 x 4E-6 = 8E-6 for reaction 4. The tolerance of 0.07
    // leaves room for values written with two digits.
    for (const Numbers& row : rows) {
        EXPECT_THAT(row, testing::ElementsAre(testing::Ge(5),
                                              testing::DoubleNear(3 * std::exp(-row[0] / 1000), 0.07), 8E-6));
    }
    // Both files get their rows at the same times, so rows with the same index belong together.
    EXPECT_EQ(count(tableIn(readFile("run.PRN"))), count(rows));
}

TEST_F(Calc, EveryDataFileLabelStandsWithItsValue) {
    // 243 reactions and 75 species: a header line and a row are one line each, however long.
    constexpr int kChain = 70;
    // tinyModel() brings 3 reactions and 5 species apart from M. With the 70 of the chain that
    // makes the 75 species that run.PRN announces.
    constexpr int kReactions = 3 + 240;
    succeed(cat(tinyModel(listOf(kReactions - 3, "",
                                 [](const std::string& i) {
                                     // The remainder closes the chain into a ring: S69 turns into
                                     // S0, and from n = 70 on the same pairs come again. That
                                     // gives many reactions without adding species.
                                     const int n = std::stoi(i);
                                     return cat("S", std::to_string(n % kChain), " = S",
                                                std::to_string((n + 1) % kChain), " #1E-3;");
                                 })),
                "TIME=0800,0900; BOUN=INIT=S0,1;<\nCALC=VOC=1;NOX=.1;FILE=ALL;RATE;RCON;<"));
    for (const char* file : {"run.RAT", "run.rk"}) {
        SCOPED_TRACE(file);
        // The title, the count, the labels and four lines of names, 8 columns for each reaction.
        const std::vector<std::string> lines = linesOf(readFile(file));
        ASSERT_GT(count(lines), 8);
        for (int line = 3; line < 7; ++line) EXPECT_EQ(lines[line].size(), 9 + 8 * kReactions);
        // "Rxn" and its number make one label.
        std::vector<Cell> labels;
        // cellsOf() splits at blanks, so "Rxn" and "12" arrive as two cells. A number is joined to
        // the label before it only while that is exactly the three letters Rxn; once joined the
        // label is longer, so the next "Rxn" starts a new one. "Time" has four letters and stays
        // alone.
        for (const Cell& cell : cellsOf({lines[2]})) {
            const bool afterRxn = !labels.empty() && labels.back().last - labels.back().first == 2 &&
                                  lines[2].compare(labels.back().first, 3, "Rxn") == 0;
            if (afterRxn) {
                labels.back().last = cell.last;
            } else {
                labels.push_back(cell);
            }
        }
        for (auto row = lines.begin() + 7; row != lines.end(); ++row) {
            expectEachOver(labels, cellsOf({*row}), Alignment::Columns);
        }
    }
    const std::vector<std::string> lines = linesOf(readFile("run.PRN"));
    ASSERT_GT(count(lines), 4);
    EXPECT_EQ(lines[1], "Number Species= 75");
    const std::vector<Cell> labels = cellsOf({lines[2]});
    // The species file has no lines of reactant names, so its rows begin right after the title,
    // the count and the labels.
    for (auto row = lines.begin() + 3; row != lines.end(); ++row) {
        expectEachOver(labels, cellsOf({*row}), Alignment::Lines);
    }
}

TEST_F(Calc, TheSpeciesFileHasARowEveryFiveMinutesWhenTheStepsLandThere) {
    // Hourly heights make the steps land on every print time: one every 5 minutes from 0800 to 1000 gives a
    // row at minute 5, 10, ..., 120, each in two digits.
    calc("PRINT=TIN=5,TST=5;FILE[1]=HC;", "MET=MIXI[3]=510,600,700;<");
    const Table rows = tableIn(readFile("run.PRN"));
    ASSERT_EQ(count(rows), 24);
    for (int i = 0; i < count(rows); ++i) {
        const double minute = 5.0 * (i + 1);
        // Two digits can put 115 down as 110 or 120, which is 5 minutes off and within 0.05 x 115
        // = 5.75.
        EXPECT_NEAR(rows[i][0], minute, 0.05 * minute) << "row " << i;
    }
}

TEST_F(Calc, TheLossFrequenciesOfOhAddUpToItsSourceOverOh) {
    // A dark box with a steady source S of OH, lost to itself, to CO with O2 and to X with Y, all steady:
    //     S = 2 k1 OH^2 + (k2 CO O2 + k3 X Y) OH
    constexpr double S = 0.1, k1 = 1E6, k2 = 0.02, CO = 0.2, O2 = 209460, k3 = 1E4, X = 0.1, Y = 0.1;
    const double linear = k2 * CO * O2 + k3 * X * Y;
    // The positive root of 2 k1 OH^2 + linear OH - S = 0. Here linear is 837.84 + 100 = 937.84 per
    // minute, which gives OH of about 8.95E-5 ppm, or 0.09 ppb. The loss to itself is then about
    // 179 per minute, large enough beside the other two for a wrong factor to show.
    const double OH = (std::sqrt(linear * linear + 8 * k1 * S) - linear) / (4 * k1);
    succeed(cat(tinyModel("= OH #0.1; OH + OH = H2O2 #1E6; OH + CO + O2 = HO2 + CO #0.02;\n"
                          "X + Y + OH = X + Y + Z #1E4;"),
                "TIME=0800,0900; MET=DILU=MHF,510;< BOUN=INIT=X,.1,Y,.1;<\n"
                "CALC=VOC=1;NOX=0;CO=.2;FILE[1]=OH;OHLOS;<"));
    // Reaction 4 only makes OH, so the list starts with reaction 5.
    EXPECT_THAT(readFile("run.LFQ"),
                HasSubstr(" Number Reactn=  3\n \"Time\"   \"Rxn    5\"\"Rxn    6\"\"Rxn    7\"\n"));
    const Table rows = tableIn(readFile("run.LFQ"));
    const Table amounts = tableIn(readFile("run.PRN"));
    ASSERT_EQ(count(rows), count(amounts));
    ASSERT_GT(count(rows), 1);
    const auto near = [](double value) { return testing::DoubleNear(value, 0.05 * value); };  // two digits
    for (int i = 0; i < count(rows); ++i) {
        // The self reaction counts twice, 2 k1 OH, because each event uses up two OH.
        EXPECT_THAT(rows[i], testing::ElementsAre(amounts[i][0], near(2 * k1 * OH), near(k2 * CO * O2),
                                                  near(k3 * X * Y)));
        // run.PRN is in ppb, so the amount is divided by 1000 before the summed frequencies times
        // OH are compared with the source in ppm per minute.
        EXPECT_THAT((rows[i][1] + rows[i][2] + rows[i][3]) * amounts[i][1] / 1000, near(S));
    }
}

TEST_F(Calc, TheInitialNoxIsSplitHoweverLittleThereIs) {
    // 0.0008 ppm is 0.8 ppb. IFRAC=.25 makes a quarter of it NO2, 0.2, and leaves 0.6 as NO, the
    // third and fourth values of the row.
    const Numbers start =
        printedRows(succeed(cat(tinyModel(), "BOUN=IFRAC=.25;< CALC=VOC=1;NOX=.0008;<")))[0];
    EXPECT_THAT(Numbers(start.begin() + 2, start.begin() + 4), testing::ElementsAre(0.6, 0.2));
}

TEST_F(Calc, EachDataFileHasTheUnitsOfTheManual) {
    // HC is exp(-t / 1000) ppm and OH 1 ppb throughout; the rows have two digits, the time too.
    calc("FILE[2]=HC,OH; RATE; RCON;");
    const auto expectRows = [](const char* file, const std::function<Numbers(double)>& expected) {
        const Table rows = tableIn(readFile(file));
        ASSERT_GT(count(rows), 3) << file;
        for (const Numbers& row : rows) {
            const Numbers values = expected(row[0]);
            ASSERT_EQ(count(row), 1 + count(values)) << file;
            for (int i = 0; i < count(values); ++i) {
                // The tolerance is relative, so an expected 0 has to be exactly 0. Two digits can
                // be off by 5 %, as 1.05 is when written as 1.0 or 1.1; the rest of the 6 % covers
                // the rounded time.
                EXPECT_NEAR(row[i + 1], values[i], 0.06 * values[i]) << file << " at " << row[0] << ", " << i;
            }
        }
    };
    const auto hc = [](double t) { return std::exp(-t / 1000); };
    expectRows("run.PRN", [&](double t) { return Numbers{1000 * hc(t), 1}; });  // ppb
    // ppm per minute: O3 + NO, HC, X + OH, OH + HC, and H2O + M with 20000 ppm of water
    expectRows("run.RAT", [&](double t) { return Numbers{0, 0, 1E-3 * hc(t), 8E-9, 3E-3 * hc(t), 2E4}; });
    // Constants do not depend on the reactants, so the first two are nonzero here although their
    // rates above are 0. Reaction 6 includes its M: 1E-6 x 1E6 = 1.
    expectRows("run.rk", [](double) { return Numbers{0.5, 25, 1E-3, 2, 3, 1}; });  // with M, 1E6 ppm
}

TEST_F(Calc, AFileAskedForAgainGoesOnAndTheSpeciesFileRests) {
    calc("FILE=ALL; PHOT;< CALC=VOC=1;NOX=0;< CALC=VOC=1;NOX=0; FILE=ALL; PHOT;");
    // The first and third CALC ask for both files; the second asks for neither. run.PRN then has
    // two headers of three lines and the rows of two runs, while run.rk has the same two headers
    // but the rows of all three, because the constants go on being written. ALL means the eight
    // species other than M.
    const int rows = count(tableIn(readFile("run.PRN")));
    EXPECT_EQ(count(linesOf(readFile("run.PRN"))), 2 * 3 + 2 * rows);
    EXPECT_EQ(count(linesOf(readFile("run.rk"))), 2 * 3 + 3 * rows);
    EXPECT_EQ(occurrences(readFile("run.PRN"), "Number Species=  8"), 2);
}

TEST_F(Calc, AFileOfReactionsIsHeadedAgainForAMechanismReadLater) {
    // 4 reactions, 1 photolysis and 1 of OH; then 6, 2 and 2.
    const std::string first = tinyModel("OH + HC = OH #1;");
    const std::string second = tinyModel("OH + HC = OH #1; OH + P = OH #2; NO2 = NO + O3 #1.0/L1;");
    for (const auto& [item, file, counts] : {
             std::tuple{"RATE", "run.RAT", std::pair{4, 6}},
             std::tuple{"OHLOS", "run.LFQ", std::pair{1, 2}},
             std::tuple{"RCON", "run.rk", std::pair{4, 6}},
             std::tuple{"PHOT", "run.rk", std::pair{1, 2}},
         }) {
        SCOPED_TRACE(item);
        // The item is given to the first CALC only. The file goes on through the second, by which
        // time another mechanism has been read, so its header and the width of its rows must
        // change on their own.
        succeed(
            cat(first, "TIME=0800,0900; CALC=VOC=1;NOX=.1;", item, ";<\n", second, "CALC=VOC=1;NOX=.1;<"));
        Numbers headed;  // the count of each header
        Numbers rows;    // the rows after each
        // Each row is checked against the latest header: the time and one value for each reaction
        // announced. For RATE that is 5 numbers in a row under the first mechanism and 7 under the
        // second, so rows still shaped for the first would fail.
        for (const std::string& line : linesOf(readFile(file))) {
            if (line.find("Number Reactn=") != std::string::npos) {
                headed.push_back(numberAfter(line, "="));
                rows.push_back(0);
            } else if (!numbersIn(line).empty()) {
                ASSERT_FALSE(headed.empty());
                EXPECT_EQ(count(numbersIn(line)), 1 + headed.back()) << line;
                ++rows.back();
            }
        }
        EXPECT_THAT(headed, testing::ElementsAre(counts.first, counts.second));
        EXPECT_THAT(rows, testing::Each(testing::Gt(5)));
    }
}

TEST_F(Calc, PhotolysisRatesAreZeroAtNightWhateverElseIsOn) {
    const std::string run = cat(tinyModel(), "BOUN=IFRAC=1;< CALC=VOC=1;NOX=.1;RATE;<");
    // IFRAC=1 makes all the NOx NO2, so reaction 1, its photolysis, has a rate above 0 in the
    // first row and 0 in the last.
    succeed(run);
    const std::string alone = readFile("run.RAT");
    succeed("IRR;\n" + run);
    EXPECT_EQ(readFile("run.RAT"), alone);
    EXPECT_GT(tableIn(alone).front().at(1), 0);
    EXPECT_EQ(tableIn(alone).back().at(1), 0);
}

TEST_F(Calc, WarnsOfAmountsThatDifferFromTheEmissionOption) {
    // VOC is 0.5 % from the city's 1.0 and passes; NOx is twice its 0.1, and CO is a sixth below
    // its 1.2.
    const std::string console = succeed(cat(kCity, "CALC=VOC=1.005; NOx=.2; CO=1;<")).console;
    EXPECT_THAT(
        console,
        HasSubstr(" *** WARNING ***    CALC  NOx differs from the value used in an Emissions option.\n"));
    EXPECT_THAT(console, HasSubstr("CALC   CO differs"));
    EXPECT_THAT(console, Not(HasSubstr("VOC differs")));
}

TEST_F(Calc, AndIreaWarnOfTwoPercentOffTheMassesButNotOfOne) {
    // The city's MASS gives VOC 1.0, NOx 0.1 and CO 1.2 ppm.
    const std::array<std::pair<const char*, const char*>, 3> names{
        {{"VOC", " VOC"}, {"NOX", " NOx"}, {"CO", "  CO"}}};
    const std::array masses{1.0, 0.1, 1.2};
    for (int changed = 0; changed < 3; ++changed) {
        for (const double factor : {0.98, 1.02, 0.991, 1.009}) {
            std::string amounts;
            for (int i = 0; i < 3; ++i) {
                // One amount at a time is scaled and the other two stay on their masses, so a
                // warning can only be about the one changed.
                amounts +=
                    cat(names[i].first, "=", std::to_string(masses[i] * (i == changed ? factor : 1)), ";");
            }
            const std::string warning =
                cat("CALC ", names[changed].second, " differs from the value used in");
            // 0.98 and 1.02 are 2 % off and must warn once; 0.991 and 1.009 are 0.9 % off and must
            // not.
            const int warnings = std::abs(factor - 1) > 0.01 ? 1 : 0;
            for (const char* study : {"CALC=", "IREA=SPEC=TOL;"}) {
                EXPECT_EQ(occurrences(succeed(cat(kCity, study, amounts, "<")).console, warning), warnings)
                    << study << amounts;
            }
        }
    }
}

TEST_F(Calc, ComparesEachAmountWithTheMassesAsGiven) {
    // 1.009 is within 1 % of the city's VOC of 1.0, and 1.018 is not, however near it is to 1.009.
    const std::string console =
        succeed(cat(kCity, "CALC=VOC=1.009; NOX=0.1; CO=1.2;< CALC=VOC=1.018; NOX=0.1; CO=1.2;<")).console;
    EXPECT_EQ(occurrences(console, "CALC  VOC differs from the value used in"), 1);
    // The peak line for O3 ends the first run, so a warning found after it is not the first
    // CALC's. 1.018 is only 0.9 % above 1.009: measured against the CALC before, it would bring no
    // warning.
    EXPECT_THAT(after(console, "ave O3"), HasSubstr("CALC  VOC differs"));  // of the second CALC
}

TEST_F(Calc, ACountThatDisagreesWithItsListIsNamed) {
    // The end that the messages for AVG= and AVG(1)= share. CDUM has a shorter one and is written
    // out in full.
    const std::string missing =
        ". The count of the AVG list is missing: write AVG[n]=, with n in brackets, not parentheses";
    // Every case is the common beginning plus its own ending of the PRINT list, with the message
    // that must refuse it. The count in the message is the one in brackets, and the number after
    // it is how many names were found before the next item or the end of the list.
    expectRefusals(
        tinyModel() + "CALC=VOC=1; NOX=.1; PRINT=",
        {
            // More entries than the count: they go on where the next item of PRINT should stand.
            {"AVG[1]=HC,P;<", "MESSAGE: The count of the AVG list is 1, but it names 2"},
            {"AVERAGE[1]=HC,P,NO, TST=30;<", "MESSAGE: The count of the AVG list is 1, but it names 3"},
            {"AVG[1]=HC,P,NODUMP;<", "MESSAGE: The count of the AVG list is 1, but it names 2"},
            {"NAM[1]=HC,P, CDUM[1]=NO;<", "MESSAGE: The count of the NAMES list is 1, but it names 2"},
            {"CDUM[1]=HC,P;<", "MESSAGE: The count of the CDUMP list is 1, but it names 2"},
            {"RDUM[1]=1,2,3, TIN=0;<", "MESSAGE: The count of the RDUMP list is 1, but it names 3"},
            // Fewer: the words that scripts may look for come first.
            {"AVG[3]=HC,P;<",
             "MESSAGE: Reached ; before last AVG name. The count of the AVG list is 3, but it names 2"},
            {"NAM[3]=HC;<",
             "MESSAGE: Reached ; before last NAME name in PRINT cmd. The count of the NAMES list is 3, but "
             "it names 1"},
            {"CDUM[2]=HC;<",
             "MESSAGE: Reached ; before last CDUMP name. The count of the CDUMP list is 2, but it names 1"},
            {"RDUM[3]=1,2;<",
             "MESSAGE: Reached ; before last RDUMP number. The count of the RDUMP list is 3, but it names 2"},
            // A misspelt item after a list that is full is still one, and so is a word that is no species.
            {"AVG[1]=HC, TIME=30;<", "MESSAGE: Bad command in CALC/PRINT: TIME"},
            {"AVG[2]=HC,P, CON;<", "MESSAGE: Bad command in CALC/PRINT: CON"},
            // No count at all; in parentheses, it is a comment.
            {"AVG=HC;<", cat("MESSAGE: expected [ after CALC/PRIN/AVG cmd, read: =", missing)},
            {"AVG(1)=HC;<", cat("MESSAGE: expected [ after CALC/PRIN/AVG cmd, read: =", missing)},
            {"CDUM=HC;<",
             "MESSAGE: Expected [ after CALC/PRINT/CDUMP cmd, read: =. The count of the CDUMP list is "
             "missing"},
        });
    // A list that its count fills may be followed by any item, another list too.
    succeed(tinyModel() + "CALC=VOC=1; NOX=.1; PRINT=AVG[1]=HC, NAM[2]=HC,P, RDUM[1]=2, NODUMP, TST=600;<");
}

TEST_F(Calc, FaultsAreNamed) {
    // Some cases hang on tinyModel() having just three reactions and no CO: RDUM[1]=4 is out of
    // range here, though a longer mechanism takes 6. Limits are tried one past the edge, as with
    // 24 names where 23 are allowed. The last two show that run.rk cannot serve two items at once
    // and that RCON and OHLOS exclude each other, even when one of them comes from an earlier
    // CALC.
    expectRefusals(
        tinyModel() + "CALC=",
        {
            {"nox=1;<", "Unrecognized command in CALC option: nox"},
            {"NOX=-.1;<", "initial amount of NOX must not be negative"},
            {"CO=-1;<", "initial amount of CO must not be negative"},
            // The small mechanism has no CO, where CO that is given would go.
            {"VOC=1;NOX=.1;CO=1.2;<", "Tried to read unknown species: CO"},
            {"VOC=1;< BOUN=TRAN=COSU,.3;< CALC=VOC=1;NOX=.1;<", "Tried to read unknown species: CO"},
            {"VOC=1;< BOUN=TRAN=COAL,.3;< CALC=VOC=1;NOX=.1;<", "Tried to read unknown species: CO"},
            {"VOC=1<", "Missing ; to end CALC sub cmd"},
            {"PRINT;<", "Unrecognized character after PRINT: ;"},
            {"PRINT[CON]TIN=1;<", "No = after ] in CALC/PRINT options"},
            {"PRINT=TAV=.5;<", "TAV in hours must be from 1 to 8"},
            {"PRINT=TAV=9;<", "TAV in hours must be from 1 to 8"},
            {"PRINT=TIN=-1;<", "TIN must not be negative"},
            {"PRINT=TST=0;<", "TST must be greater than 0"},
            {"PRINT=TST=1E-6;<", "TST is too small to advance the clock"},
            {"PRINT=AVG[0]=;<", "AVG list must be from 1 to 19"},
            {"PRINT=AVG[1]=M;<", "The third body M cannot be"},
            {"PRINT=CDUM[1]=M;<", "The third body M cannot be"},
            {"FILE=M;<", "The third body M cannot be"},
            {"PRINT=RDUM[1]=4;<", "RDUMP reaction number must be from 1 to 3"},
            {"PRINT=RDUM[1]=2.5;<", "RDUMP reaction number must be whole, Read:   2.500"},
            {"PRINT=NAM[3]=O3,NO;<", "Reached ; before last NAME name in PRINT cmd"},
            {"PRINT=NAM[24]=",
             " ERROR--> Too many  NAME namesrequested.  Current limit is  23\n"
             " Either limit request or recompile and increase     maxprintspecies\n"},
            {"PRINT=CDUM[8]=P,P,P,P,P,P,P,P,RDUM[5]=1,1,1,1,1;<", "Too many DUMP names requested."},
            {cat("FILE=", listOf(24, ",", [](auto) { return "P"; }), ";<"), "Too many FILE names requested."},
            {"FILE[2]=HC,P,NO;<", "The count of the FILE list is 2, but it names 3"},
            {"FILE[2]=ALL;<", "The count of the FILE list is 2, but it names 1"},
            {"RATE;< CALC=OHLOS;<", "Cannot dump Rate Const and OH LFq"},
            {"PHOT; RCON;<", "Cannot dump Rate Const and Prk"},
        });
}

}  // namespace
}  // namespace merox::test
