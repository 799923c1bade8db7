#include <cmath>
#include <regex>

#include "support/program.h"

namespace merox::test {
namespace {

/// Expects the line to hold, from its column `first` on, one field of `width` columns for each expected value:
/// a number with `decimals` digits after its point (in the mantissa of an exponent form), right-aligned with
/// at least one blank before it, and as close to the value as that many digits allow.
void expectFields(const std::string& line, int first, int width, int decimals, const Numbers& expected) {
    const std::regex number(cat(" +-?[0-9]*\\.[0-9]{", std::to_string(decimals), "}(E[-+][0-9]{2})?"));
    for (int i = 0; i < count(expected); ++i) {
        const int start = first + i * width;
        const std::string text = start < count(line) ? line.substr(start, width) : "";
        SCOPED_TRACE(cat("field ", std::to_string(i), " \"", text, "\" of \"", line, "\""));
        ASSERT_TRUE(std::regex_match(text, number));
        const double value = std::stod(text);
        const bool exponent = text.find('E') != std::string::npos;
        const double tolerance = exponent ? 1E-3 * std::abs(expected[i]) + 1E-6
                                          : 0.6 * std::pow(10, -decimals) + 1E-4 * std::abs(expected[i]);
        EXPECT_NEAR(value, expected[i], tolerance);
    }
}

/// The line after the first one that is `label`, and the lines after it.
std::vector<std::string> linesAfter(const std::string& text, const std::string& label) {
    return linesOf(after(text, cat("\n", label, "\n")));
}

class RunListing : public Program {
protected:
    /// Two hours at 510 m and 300 K in the light of 0.5 per minute. HC decays at 1E-3 per minute, so that HC is
    /// exp(-t/1000) and P the rest; B grows at 2E-9 x M x A = 4E-3 ppm per minute; U at 4E-8 x A, so that it
    /// passes 6E-6 ppm only at the last print; T keeps its 4E-6 ppm. All 0.1 ppm of NOx starts as NO2 and comes
    /// to the photostationary state at once, with O3 = NO = x and x x = (0.5 / 25) (0.1 - x).
    static Outcome run(const std::string& print, const std::string& options = "") {
        return succeed(cat(tinyModel("H2O + A = B #0;\nT = #0;\nA + M = A + B #2E-9;\nA = A + U #4E-8;\n"
                                     "T = #0; T = #0; T = #0; T = #0;"),
                           "BOUN=INIT=A,2,T,.000004; IFRAC=1;< MOD=AC=1E-5;", options,
                           "< TIME=0800,1000; MET=DILU=MHF,510; TEMP[1]=300; WATER[1]=20000;<\n",
                           "CALC=VOC=1;NOX=.1;PRINT", print, "TIN=60,TST=60;<"));
    }

    static double hc(double minutes) { return std::exp(-minutes / 1000); }
    static double ozone() { return (-0.02 + std::sqrt(0.02 * 0.02 + 4 * 0.002)) / 2; }

    /// Expects the lines to hold the values, `perLine` values of `width` columns to a line after `indent`.
    static void expectBlock(const std::vector<std::string>& lines, int indent, int width, int decimals,
                            int perLine, const Numbers& values) {
        for (int i = 0; i < count(values); i += perLine) {
            ASSERT_LT(i / perLine, count(lines));
            const Numbers onLine(values.begin() + i, values.begin() + std::min(i + perLine, count(values)));
            expectFields(lines[i / perLine], indent, width, decimals, onLine);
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
    const Numbers constants{0.5, 25, 1E-3, 0, 0, 2E-9, 4E-8, 0, 0, 0, 0};
    const Numbers rates{0.5 * (0.1 - x), 25 * x * x, 1E-3 * hc(60), 0, 0, 4E-3, 8E-8, 0, 0, 0, 0};
    //                          NO2      NO  O3  HC        P             H2O  A  B    T     U        M
    const Numbers amounts{0.1 - x, x, x, hc(60), 1 - hc(60), 2E4, 2, 0.24, 4E-6, 4.8E-6, 1E6};
    const Numbers net{0, 0, 0, -1E-3 * hc(60), 1E-3 * hc(60), 0, 0, 4E-3, 0, 8E-8, 0};
    for (const Width& width : {Width{80, 6, 79, 7}, Width{132, 10, 131, 33}}) {
        SCOPED_TRACE(width.columns);
        const std::string listing =
            run("[FULL]=", cat("WID=", std::to_string(width.columns), ";")).listing;
        const std::string head = after(listing, "The ERROR TOLERANCE is:");
        std::vector<std::string> lines = linesAfter(head, "The RATE CONSTANTS (in ppm-min units at initial T and P) are:");
        expectBlock(lines, 0, 13, 3, width.perLine, constants);
        lines = linesAfter(head, "For the following REACTIONS:");
        EXPECT_EQ(lines[0].substr(0, 23), "         1            2");
        EXPECT_EQ(lines[1].substr(0, 10), width.columns == 80 ? "         7" : "        11");
        lines = linesAfter(head, "The PHOTOLYSIS REACTIONS are: ");
        EXPECT_EQ(lines[0], "         1");
        EXPECT_EQ(lines[1], "The PHOTOLYTIC RATE CONSTANTS are: ");
        expectBlock({lines[2]}, 1, 13, 3, 1, {0.5});

        const std::string print = after(listing, "  900.   HOURS (LDT)");
        lines = linesOf(after(listing, cat("\n \n", std::string(width.rule, '*'), "\n")));
        EXPECT_EQ(lines[0], cat(std::string(width.side + 1, '*'), X(22), "  800.", X(2), " HOURS (LDT)",
                                X(22), std::string(width.side, '*')));
        EXPECT_EQ(lines[1], std::string(width.rule, '*'));
        lines = linesOf(print);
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
        EXPECT_EQ(lines[1], width.perLine == 6 ? "     A           B           T           U           M           "
                                               : "     M           ");
        expectBlock(linesAfter(print, "The CONCENTRATIONS (ppmV) at this Time are:"), 0, 12, 3, width.perLine,
                    amounts);
        expectBlock(linesAfter(print, "NET SPECIES RATES:"), 0, 12, 3, width.perLine, net);
        expectBlock(linesAfter(print, "The REACTION RATES are:"), 1, 13, 2, width.perLine, rates);
        lines = linesAfter(print, "The PHOTOLYTIC RATE CONSTANTS are: ");
        expectBlock({lines[0]}, 1, 13, 3, 1, {0.5});

        lines = linesOf(after(print, "\n The CURRENT MIXING HEIGHT is "));
        expectFields(cat(X(30), lines[0]), 30, 10, 1, {510});
        EXPECT_EQ(count(lines[0]), 10);
        EXPECT_EQ(lines[1].substr(0, 30), " The CURRENT ZENITH ANGLE is  ");
        const double zenith = numbersIn(lines[1].substr(30)).at(0);
        EXPECT_TRUE(zenith > 0 && zenith < numberAfter(listing, "The CURRENT ZENITH ANGLE is")) << zenith;
        EXPECT_EQ(lines[2], " The CURRENT TEMPERATURE is        300.0   Degrees Kelvin");
    }
}

TEST_F(RunListing, EachSwitchBringsItsBlocks) {
    struct Case {
        std::string print;
        std::vector<int> shown;  ///< how often each block of `kBlocks` is shown in the listing
    };
    const std::vector<std::string> blocks{
        "Instant Concentrations (ppb)", "HOURS (LDT)",       "The CURRENT MIXING HEIGHT", "The SPECIES are:",
        "The CONCENTRATIONS",           "NET SPECIES RATES:", "The RATE CONSTANTS",        "The REACTION RATES",
        "The PHOTOLYSIS REACTIONS",     "For the following REACTIONS:"};
    // Three prints: the rate constants stand once at the head, the photolysis reactions there and at each print.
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
        const std::string listing = after(run(print).listing, "The ERROR TOLERANCE is:");
        for (int block = 0; block < count(blocks); ++block) {
            EXPECT_EQ(occurrences(listing, blocks[block]), shown[block]) << print << blocks[block];
        }
    }
    const std::string named = run("=NAMES[2]=HC,B,").listing;
    EXPECT_THAT(named, HasSubstr("The SPECIES are:\n     HC          B           \n"));
    expectBlock(linesAfter(after(named, "  900.   HOURS"), "The CONCENTRATIONS (ppmV) at this Time are:"), 0,
                12, 3, 6, {hc(60), 0.24});
}

TEST_F(RunListing, TheDumpsHoldEachPrintInTheirColumns) {
    // H2O, named third, changes places with the first; T is in ppt; U reaches the ppm level at the last print.
    for (const int width : {80, 132}) {
        SCOPED_TRACE(width);
        const std::string listing =
            run("=CDUMP[5]=HC,T,H2O,P,U,RDUMP[2]=6,1,", cat("WID=", std::to_string(width), ";")).listing;
        const std::string first = after(listing, "Time Step Dump of Instant Concentrations\n\n");
        std::vector<std::string> lines = linesOf(first);
        const std::vector<std::string> names = width == 80 ? std::vector<std::string>{"H2O", "T", "HC"}
                                                           : std::vector<std::string>{"H2O", "T", "HC", "P", "U"};
        const std::vector<std::string> units{"(ppm)", "(ppt)", "(ppm)", "(ppm)", "(ppm)"};
        std::string heading = "   TIME        VOC         NOx       Ratio";
        std::string unitLine = "   (LDT)     (ppm)        (ppm)    VOC : NOx";
        for (int i = 0; i < count(names); ++i) {
            heading += cat(X(8), padded(4, names[i]));
            unitLine += cat(X(5), units[i], X(2));
        }
        EXPECT_EQ(lines[0], heading);
        EXPECT_EQ(lines[1], unitLine);
        EXPECT_EQ(lines[2], " ");
        const Numbers minutes{0, 60, 120};
        for (int row = 0; row < 3; ++row) {
            const std::string& line = lines[3 + row];
            const double t = minutes[row];
            expectFields(line, 1, 6, 0, {800 + t / 60 * 100});
            expectFields(line, 7, 12, 4, {hc(t), 0.1, hc(t) / 0.1});
            expectFields(line, 43, 12, 0, {2E4});
            const Numbers all{4, hc(t), 1 - hc(t), 8E-8 * t};
            expectFields(line, 55, 12, 6, {all.begin(), all.begin() + count(names) - 1});
            EXPECT_EQ(count(line), 43 + 12 * count(names)) << line;
        }
        const std::size_t continued = listing.find("Instant Concentration Dump Continued . . . . . \n\n");
        EXPECT_EQ(continued != std::string::npos, width == 80);
        if (width == 80) {
            lines = linesOf(listing.substr(continued));
            EXPECT_EQ(lines[2], cat("   TIME", X(7), "P   ", X(8), "U   ", X(1)));
            EXPECT_EQ(lines[3], cat("   (LDT) ", X(5), "(ppm)", X(7), "(ppm)", X(2)));
            EXPECT_EQ(lines[4], " ");
            for (int row = 0; row < 3; ++row) {
                const double t = minutes[row];
                expectFields(lines[5 + row], 1, 6, 0, {800 + t / 60 * 100});
                expectFields(lines[5 + row], 7, 12, 6, {1 - hc(t), 8E-8 * t});
                EXPECT_EQ(count(lines[5 + row]), 31);
            }
        }
        // The constants carry M: 2E-9 x 1E6 ppm.
        lines = linesOf(after(listing, "Time Step Dump of Rate Constants (ppm-min units)\n\n"));
        EXPECT_EQ(lines[0], "  TIME / RXN. NO. ==>     6           1         ");
        EXPECT_EQ(lines[1], "  (LDT)");
        EXPECT_EQ(lines[2], "");
        for (int row = 0; row < 3; ++row) {
            expectFields(lines[3 + row], 1, 6, 0, {800 + minutes[row] / 60 * 100});
            expectFields(lines[3 + row], 19, 12, 4, {2E-3, 0.5});
            EXPECT_EQ(count(lines[3 + row]), 43);
        }
    }
}

}  // namespace
}  // namespace merox::test
