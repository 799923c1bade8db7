/*
 * Runs one small chemical model through the simulator and compares the printed listing, column by
 * column, with values worked out by hand. A shared fixture builds the input, supplies the
 * closed-form solutions and checks blocks of fixed-width numbers; the three tests then cover the
 * detailed print, the choice of blocks by print switches, and the time step dumps. Each test cuts
 * the listing at a label and reads the following lines by index, so both the order of the blocks
 * and their blank lines are part of what is checked. Page widths of 80 and 132 columns differ in
 * how many values fit on a line.
 */
#include <cmath>
#include <map>

#include "support/program.h"

namespace merox::test {
namespace {

/// The lines of the text, and empty ones after them, so that a test of a missing line fails and goes on.
std::vector<std::string> linesIn(const std::string& text) {
    // The floor of 16 must stay above the highest fixed index the tests read, which is 7 (row 2 of
    // a dump whose rows start at 5). Longer texts keep all their lines.
    std::vector<std::string> lines = linesOf(text);
    lines.resize(std::max<std::size_t>(lines.size(), 16));
    return lines;
}

/// The lines after the first one that is `label`.
std::vector<std::string> linesAfter(const std::string& text, const std::string& label) {
    // The newlines on both sides make the label match a whole line only, trailing blanks included.
    // A label on the very first line of the text is not found, as no newline precedes it.
    return linesIn(after(text, cat("\n", label, "\n")));
}

class RunListing : public Program {
protected:
    /// Two hours at 510 m and 300 K in the light of 0.5 per minute. HC decays at 1E-3 per minute, so that HC
    /// is exp(-t/1000) and P the rest; B grows at 2E-9 x M x A = 4E-3 ppm per minute; U at 4E-8 x A, so that
    /// it passes 6E-6 ppm only at the last print; T keeps its 4E-6 ppm through six more photolyses. All 0.1
    /// ppm of NOx starts as NO2 and comes to the photostationary state at once, with O3 = NO = x and x x =
    /// (0.5 / 25) (0.1 - x).
    static Outcome run(const std::string& print, const std::string& options = "") {
        // `print` lands directly after PRINT, so it carries its bracketed switches and the equals
        // sign, and may even end that command and open a second one. `options` goes in before the
        // section is closed and has to bring its own semicolon. TIN=60 over two hours gives prints
        // at 800, 900 and 1000.
        return succeed(
            cat(tinyModel("H2O + A = B #0;\nT = #0;\nA + M = A + B #2E-9;\nA = A + U #4E-8;\n"
                          "T = T #1/L1; T = T #1/L1; T = T #1/L1; T = T #1/L1; T = T #1/L1; T = T #1/L1;"),
                "BOUN=INIT=A,2,T,.000004; IFRAC=1;< MOD=AC=1E-5;", options,
                "< TIME=0800,1000; MET=DILU=MHF,510; TEMP[1]=300; WATER[1]=20000;<\n",
                "CALC=VOC=1;NOX=.1;PRINT", print, "TIN=60,TST=60;<"));
    }

    static double hc(double minutes) { return std::exp(-minutes / 1000); }
    // The positive root of x x + 0.02 x - 0.002 = 0, about 0.0358 ppm, which leaves about 0.0642
    // ppm of NO2.
    static double ozone() { return (-0.02 + std::sqrt(0.02 * 0.02 + 4 * 0.002)) / 2; }

    /// Expects the lines to hold the values, `perLine` values of `width` columns to a line after `indent`.
    static void expectBlock(const std::vector<std::string>& lines, int indent, int width, int decimals,
                            int perLine, const Numbers& values) {
        // Thirteen values at six to a line are checked as lines of 6, 6 and 1. The last, short
        // line is the reason for the min.
        for (int i = 0; i < count(values); i += perLine) {
            // A failed ASSERT leaves only this function; the calling test goes on with its other
            // blocks.
            ASSERT_LT(i / perLine, count(lines));
            const Numbers onLine(values.begin() + i, values.begin() + std::min(i + perLine, count(values)));
            expectFields(lines[i / perLine], indent, width, decimals, onLine);
            // The exact length catches surplus values or trailing blanks, which a check of the
            // expected fields alone could pass over.
            EXPECT_EQ(count(lines[i / perLine]), indent + width * count(onLine)) << lines[i / perLine];
        }
    }
};

TEST_F(RunListing, TheDetailedPrintShowsTheClosedFormAtEveryWidth) {
    struct Width {
        int columns;
        int perLine;  ///< of the blocks of species and rate constants
        int rule;     ///< the stars that frame a print
        int side;     ///< the stars at the right of its time
    };
    const double x = ozone();
    // In the order of the reactions, as constants without the amount of M: the sixth is 2E-9 here,
    // whereas the dump of rate constants shows it multiplied by M.
    const Numbers constants{0.5, 25, 1E-3, 0, 0, 2E-9, 4E-8, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5};
    // Each rate is the constant times the amounts at 60 minutes: 2E-9 x 1E6 x 2 = 4E-3 for the
    // sixth, 4E-8 x 2 = 8E-8 for the seventh, 0.5 x 4E-6 = 2E-6 for each photolysis of T. The
    // first two are equal, about 0.032, because NO2 is in its photostationary state.
    const Numbers rates{
        0.5 * (0.1 - x), 25 * x * x, 1E-3 * hc(60), 0, 0, 4E-3, 8E-8, 2E-6, 2E-6, 2E-6, 2E-6, 2E-6, 2E-6};
    const Numbers photolysis(7, 0.5);
    //                          NO2      NO  O3  HC        P             H2O  A  B    T     U        M
    const Numbers amounts{0.1 - x, x, x, hc(60), 1 - hc(60), 2E4, 2, 0.24, 4E-6, 4.8E-6, 1E6};
    // A and T stand at zero although they react, since their reactions give back what they take.
    // Only HC, P, B and U change.
    const Numbers net{0, 0, 0, -1E-3 * hc(60), 1E-3 * hc(60), 0, 0, 4E-3, 0, 8E-8, 0};
    for (const Width& width : {Width{80, 6, 79, 7}, Width{132, 10, 131, 33}}) {
        SCOPED_TRACE(width.columns);
        const std::string listing = run("[FULL]=", cat("WID=", std::to_string(width.columns), ";")).listing;
        EXPECT_THAT(listing, HasSubstr(cat("\n The Initial TEMPERATURE is: ", X(5),
                                           " 300.0    Degrees Kelvin\n", " The PRESSURE is: ", X(16),
                                           "   1.0    Atmospheres\n", " The Initial MIXING HEIGHT is: ", X(3),
                                           " 510.0\n", " The ERROR TOLERANCE is: ", X(9), "   1.0E-05\n")));
        // Searches in `head` start past the settings and find the first block under a label, the
        // one ahead of the prints. Blocks that come again at a print are looked up in `print`
        // instead.
        const std::string head = after(listing, "The ERROR TOLERANCE is:");
        std::vector<std::string> lines =
            linesAfter(head, "The RATE CONSTANTS (in ppm-min units at initial T and P) are:");
        expectBlock(lines, 0, 13, 3, width.perLine, constants);
        lines = linesAfter(head, "For the following REACTIONS:");
        EXPECT_EQ(lines[0].substr(0, 23), "         1            2");
        // The second line of reaction numbers starts after six or ten entries, hence with 7 or 11.
        EXPECT_EQ(lines[1].substr(0, 10), width.columns == 80 ? "         7" : "        11");
        lines = linesAfter(head, "The PHOTOLYSIS REACTIONS are: ");
        const std::string numbers =
            "         1            8            9           10           11           12";
        // Seven photolysis reactions need a second line at six to a line, but not at ten. The
        // extra line moves everything below it down by one, which is what this offset makes up
        // for.
        const int onFirst = width.columns == 80 ? 1 : 0;
        EXPECT_EQ(lines[0], width.columns == 80 ? numbers : cat(numbers, "           13"));
        if (width.columns == 80) {
            EXPECT_EQ(lines[1], "        13");
        }
        EXPECT_EQ(lines[1 + onFirst], "The PHOTOLYTIC RATE CONSTANTS are: ");
        expectBlock({lines.begin() + 2 + onFirst, lines.end()}, 1, 13, 3, width.perLine, photolysis);

        const std::string print = after(listing, "  900.   HOURS (LDT)");
        // The first framed print is the one at 800. The search text takes in the upper rule, so
        // the lines begin with the time: for 80 columns 8 + 22 + 6 + 2 + 12 + 22 + 7 = 79
        // characters, as wide as the rule.
        lines = linesIn(after(listing, cat("\n \n", std::string(width.rule, '*'), "\n")));
        EXPECT_EQ(lines[0], cat(std::string(width.side + 1, '*'), X(22), "  800.", X(2), " HOURS (LDT)",
                                X(22), std::string(width.side, '*')));
        EXPECT_EQ(lines[1], std::string(width.rule, '*'));
        // The text was cut in the middle of the time line, so index 0 is the rest of that line and
        // index 1 the lower rule.
        lines = linesIn(print);
        EXPECT_EQ(lines[1], std::string(width.rule, '*'));
        const std::vector<std::pair<std::string, double>> totals{{"Total VOC (ppmC)     = ", hc(60)},
                                                                 {"Total NOx  (ppm)     = ", 0.1},
                                                                 {"Ozone (ppm)          = ", x}};
        for (int i = 0; i < count(totals); ++i) {
            EXPECT_EQ(lines[3 + i].substr(0, 23), totals[i].first);
            expectBlock({lines[3 + i]}, 23, 13, 3, 1, {totals[i].second});
        }
        EXPECT_EQ(lines[6].substr(0, 23), "Last Time Step (min) = ");
        EXPECT_GT(numbersIn(lines[6].substr(23)).at(0), 0);

        lines = linesAfter(print, "The SPECIES are:");
        EXPECT_EQ(lines[0].substr(0, 31), "     NO2         NO          O3");
        // Eleven species in all: the second line starts with the seventh, A, or with the eleventh,
        // M.
        EXPECT_EQ(lines[1], width.perLine == 6
                                ? "     A           B           T           U           M           "
                                : "     M           ");
        expectBlock(linesAfter(print, "The CONCENTRATIONS (ppmV) at this Time are:"), 0, 12, 3, width.perLine,
                    amounts);
        expectBlock(linesAfter(print, "NET SPECIES RATES:"), 0, 12, 3, width.perLine, net);
        expectBlock(linesAfter(print, "The REACTION RATES are:"), 1, 13, 2, width.perLine, rates);
        expectBlock(linesAfter(print, "The PHOTOLYTIC RATE CONSTANTS are: "), 1, 13, 3, width.perLine,
                    photolysis);

        lines = linesIn(after(print, "\n The CURRENT MIXING HEIGHT is "));
        // The cut took away the 30 characters of the label; blanks put them back so that the field
        // is read at its true column.
        expectFields(cat(X(30), lines[0]), 30, 10, 1, {510});
        EXPECT_EQ(count(lines[0]), 10);
        EXPECT_EQ(lines[1].substr(0, 30), " The CURRENT ZENITH ANGLE is  ");
        const double zenith = numbersIn(lines[1].substr(30)).at(0);
        // The exact angle is not worked out here. The sun climbs between 800 and 900, so the angle
        // must be smaller than at the first print, yet above zero.
        EXPECT_TRUE(zenith > 0 && zenith < numberAfter(listing, "The CURRENT ZENITH ANGLE is")) << zenith;
        EXPECT_EQ(lines[2], " The CURRENT TEMPERATURE is        300.0   Degrees Kelvin");
    }
}

TEST_F(RunListing, EachSwitchBringsItsBlocks) {
    struct Case {
        std::string print;
        std::vector<int> shown;  ///< how often each block of `kBlocks` is shown in the listing
    };
    const std::vector<std::string> blocks{"Instant Concentrations (ppb)", "HOURS (LDT)",
                                          "The CURRENT MIXING HEIGHT",    "The SPECIES are:",
                                          "The CONCENTRATIONS",           "NET SPECIES RATES:",
                                          "The RATE CONSTANTS",           "The REACTION RATES",
                                          "The PHOTOLYSIS REACTIONS",     "For the following REACTIONS:"};
    // Three prints: the rate constants stand once at the head, the photolysis reactions there and at each
    // print.
    const std::vector<Case> cases{
        {"=", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"[CON]=", {0, 3, 3, 3, 3, 0, 0, 0, 0, 0}},
        {"[NET]=", {0, 3, 3, 3, 0, 3, 0, 0, 0, 0}},
        {"[RRAT]=", {0, 3, 3, 0, 0, 0, 1, 3, 0, 1}},
        {"[HV]=", {0, 3, 3, 0, 0, 0, 0, 0, 1, 3}},
        {"[FULL]=", {0, 3, 3, 3, 3, 3, 1, 3, 1, 4}},
        {"[FULL,BRIEF]=", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"[CON,NOCON]=", {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"[CON]=TIN=60;PRINT[NOCON]=", {0, 3, 3, 0, 0, 0, 0, 0, 0, 0}},
        {"=NAMES[2]=HC,B,", {0, 3, 3, 3, 3, 0, 0, 0, 0, 0}},
    };
    for (const auto& [print, shown] : cases) {
        // Counting starts after the settings, so nothing printed ahead of them can add to a count.
        const std::string listing = after(run(print).listing, "The ERROR TOLERANCE is:");
        for (int block = 0; block < count(blocks); ++block) {
            // The counts pair with the labels by position, so a new label needs a new count in
            // every case.
            EXPECT_EQ(occurrences(listing, blocks[block]), shown[block]) << print << blocks[block];
        }
    }
    const std::string named = run("=NAMES[2]=HC,B,").listing;
    EXPECT_THAT(named, HasSubstr("The SPECIES are:\n     HC          B           \n"));
    expectBlock(linesAfter(after(named, "  900.   HOURS"), "The CONCENTRATIONS (ppmV) at this Time are:"), 0,
                12, 3, 6, {hc(60), 0.24});
}

TEST_F(RunListing, TheDumpsHoldEachPrintInTheirColumns) {
    // H2O, named third, changes places with the first; T is in ppt; U and NO reach the ppm level only after
    // the first print.
    const double x = ozone();
    // Gives the amounts in the unit of their column, so T is 4 (ppt) and not 4E-6. The heading
    // stands above the first row, where U and NO are still zero, yet must say ppm: U reaches
    // 9.6E-6 at 120 minutes.
    const auto amount = [&](const std::string& name, double t) {
        const std::map<std::string, double> amounts{{"H2O", 2E4},
                                                    {"T", 4},
                                                    {"HC", hc(t)},
                                                    {"P", 1 - hc(t)},
                                                    {"U", 8E-8 * t},
                                                    {"A", 2},
                                                    {"B", 4E-3 * t},
                                                    {"NO", t > 0 ? x : 0},
                                                    {"NO2", t > 0 ? 0.1 - x : 0.1}};
        return name == "O3" ? amounts.at("NO") : amounts.at(name);
    };
    const std::vector<std::string> order{"H2O", "T", "HC", "P", "U", "A", "B", "NO", "NO2", "O3"};
    const Numbers minutes{0, 60, 120};
    // Turns minutes into clock time and holds for whole hours only: 60 gives 900, but 90 would
    // give 950.
    const auto clock = [](double t) { return 800 + t / 60 * 100; };
    for (const int width : {80, 132}) {
        SCOPED_TRACE(width);
        const std::string listing = run("=CDUMP[10]=HC,T,H2O,P,U,A,B,NO,NO2,O3,RDUMP[2]=6,1,",
                                        cat("WID=", std::to_string(width), ";"))
                                        .listing;
        // Ten species split into 3 + 6 + 1 at 80 columns and 7 + 3 at 132. The first block holds
        // fewer because VOC, NOx and their ratio take up 36 columns.
        const int inFirst = width == 80 ? 3 : 7;
        const int inFurther = width == 80 ? 6 : 10;

        std::vector<std::string> lines =
            linesIn(after(listing, "Time Step Dump of Instant Concentrations\n\n"));
        std::string heading = "   TIME        VOC         NOx       Ratio";
        std::string units = "   (LDT)     (ppm)        (ppm)    VOC : NOx";
        for (int i = 0; i < inFirst; ++i) {
            heading += cat(X(8), padded(4, order[i]));
            units += cat(X(5), order[i] == "T" ? "(ppt)" : "(ppm)", X(2));
        }
        EXPECT_EQ(lines[0], heading);
        EXPECT_EQ(lines[1], units);
        EXPECT_EQ(lines[2], " ");
        for (int row = 0; row < 3; ++row) {
            const std::string& line = lines[3 + row];
            const double t = minutes[row];
            expectFields(line, 1, 6, 0, {clock(t)});
            expectFields(line, 7, 12, 4, {hc(t), 0.1, hc(t) / 0.1});
            // H2O is printed without decimals, unlike its neighbours, so it is checked alone and
            // the loop below starts at 1.
            expectFields(line, 43, 12, 0, {2E4});
            Numbers values;
            for (int i = 1; i < inFirst; ++i) values.push_back(amount(order[i], t));
            expectFields(line, 55, 12, 6, values);
            EXPECT_EQ(count(line), 43 + 12 * inFirst) << line;
        }

        const std::string marker = "Instant Concentration Dump Continued . . . . . \n\n";
        std::size_t block = listing.find(marker);
        for (int first = inFirst; first < count(order); first += inFurther) {
            SCOPED_TRACE(first);
            // Stops the test before a missing block is used as a position; adding 1 to npos would
            // also wrap to 0 and restart the search from the top.
            ASSERT_NE(block, std::string::npos);
            lines = linesIn(listing.substr(block + marker.size()));
            const int columns = std::min(inFurther, count(order) - first);
            heading = "   TIME";
            units = "   (LDT) ";
            for (int i = first; i < first + columns; ++i) {
                heading += cat(X(7), padded(4, order[i]), X(1));
                units += cat(X(5), "(ppm)", X(2));
            }
            EXPECT_EQ(lines[0], heading);
            EXPECT_EQ(lines[1], units);
            EXPECT_EQ(lines[2], " ");
            for (int row = 0; row < 3; ++row) {
                const double t = minutes[row];
                Numbers values;
                for (int i = first; i < first + columns; ++i) values.push_back(amount(order[i], t));
                expectFields(lines[3 + row], 1, 6, 0, {clock(t)});
                expectFields(lines[3 + row], 7, 12, 6, values);
                EXPECT_EQ(count(lines[3 + row]), 7 + 12 * columns);
            }
            block = listing.find(marker, block + 1);
        }
        // No further block may follow once all the species are shown.
        EXPECT_EQ(block, std::string::npos);

        // The constants carry M: 2E-9 x 1E6 ppm.
        lines = linesIn(after(listing, "Time Step Dump of Rate Constants (ppm-min units)\n\n"));
        EXPECT_EQ(lines[0], "  TIME / RXN. NO. ==>     6           1         ");
        EXPECT_EQ(lines[1], "  (LDT)");
        EXPECT_EQ(lines[2], "");
        for (int row = 0; row < 3; ++row) {
            expectFields(lines[3 + row], 1, 6, 0, {clock(minutes[row])});
            // The columns keep the order of the request, reaction 6 before reaction 1.
            expectFields(lines[3 + row], 19, 12, 4, {2E-3, 0.5});
            EXPECT_EQ(count(lines[3 + row]), 43);
        }

        // Ten reactions run over blocks of five or nine.
        const std::string constants =
            run("=RDUMP[10]=1,2,3,4,5,6,7,8,9,10,", cat("WID=", std::to_string(width), ";")).listing;
        const Numbers values{0.5, 25, 1E-3, 0, 0, 2E-3, 4E-8, 0.5, 0.5, 0.5};
        const int perBlock = width == 80 ? 5 : 9;
        std::size_t place = constants.find("Time Step Dump of Rate Constants (ppm-min units)\n\n");
        for (int first = 0; first < count(values); first += perBlock) {
            SCOPED_TRACE(first);
            ASSERT_NE(place, std::string::npos);
            // Unlike above, the lines start at the title itself, so the heading is at index 2 and
            // the rows at 5. The title of a continued block is also one line and a blank one, so
            // the same indices serve both.
            lines = linesIn(constants.substr(place));
            const int columns = std::min(perBlock, count(values) - first);
            std::string heading = "  TIME / RXN. NO. ==>   ";
            for (int r = first; r < first + columns; ++r) heading += cat(I(3, r + 1), X(9));
            EXPECT_EQ(lines[2], heading);
            for (int row = 0; row < 3; ++row) {
                expectFields(lines[5 + row], 1, 6, 0, {clock(minutes[row])});
                expectFields(lines[5 + row], 19, 12, 4,
                             {values.begin() + first, values.begin() + first + columns});
                EXPECT_EQ(count(lines[5 + row]), 19 + 12 * columns);
            }
            place = constants.find("Rate Constant Dump Continued . . . . . \n\n", place + 1);
        }
        EXPECT_EQ(place, std::string::npos);
    }
}

}  // namespace
}  // namespace merox::test
