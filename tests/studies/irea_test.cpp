#include <cmath>
#include <iterator>
#include <set>
#include <sstream>

#include "studies/mir_search.h"
#include "support/program.h"

namespace merox::test {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;

Numbers fractionsOf(const MirResult& result) {
    Numbers fractions;
    for (const Trial& trial : result.trials) fractions.push_back(std::round(trial.FRTRY * 1000) / 1000.0);
    return fractions;
}

TEST(MirSearch, ClosesInOnAMaximumBelowOrAboveTheBase) {
    for (const float top : {0.15F, 0.3F, 0.8F, 4.4F}) {
        const MirResult result = findMaximum([&](float x) { return -std::abs(x - top); });
        EXPECT_NEAR(result.answer.value(), top, 0.03);
        EXPECT_LT(count(result.trials), kMostTrials);
    }
}

TEST(MirSearch, EndsAtTheLowestFractionIfNothingIsHigher) {
    for (const float slope : {-1.0F, 0.0F}) {
        const MirResult result = findMaximum([&](float x) { return slope * x; });
        EXPECT_THAT(fractionsOf(result), ElementsAre(0.1, 1, 0.28, 0.136));
        EXPECT_EQ(result.answer, 0.1F);
    }
}

TEST(MirSearch, NeverTakesMoreThanTwentyTrials) {
    // The last of these is bracketed by the twentieth trial, at 19.
    for (const float top : {15.2F, 17.2F, 18.2F}) {
        const MirResult result = findMaximum([&](float x) { return -std::abs(x - top); });
        EXPECT_EQ(count(result.trials), kMostTrials);
        EXPECT_NEAR(result.answer.value(), top, 0.25);
    }
    const MirResult plateau = findMaximum([](float x) { return x > 0.2F && x < 0.9F ? 1.0F : 0.0F; });
    EXPECT_THAT(plateau.answer.value(), testing::AllOf(testing::Gt(0.2), testing::Lt(0.9)));
}

TEST(MirSearch, FindsNoMaximumIfEveryTrialIsHigher) {
    for (const float top : {19.5F, 100.0F}) {
        const MirResult result = findMaximum([&](float x) { return -std::abs(x - top); });
        Numbers upward{0.1};
        for (int fraction = 1; fraction < kMostTrials; ++fraction) upward.push_back(fraction);
        EXPECT_EQ(fractionsOf(result), upward);
        EXPECT_FALSE(result.answer.has_value());
    }
}

class Irea : public Program {
protected:
    /// Two hours in still air. FAST (2 carbons) all reacts, to one ozone each. HCHO reacts to 1 - exp(-1.2)
    /// of itself, to two ozone each. NR does not count, ZERO is absent from the mix, and NO2 gives ozone one
    /// for one.
    static std::string irea(const std::string& items, const std::string& before = "",
                            const std::string& nitricOxide = "NO = #0;") {
        succeed(
            cat("MECH;CNUM=FAST=2,HCHO=1,NR=1,ZERO=1;REAC;\n"
                "NO2 = O3 #1/L1; FAST = O3 + OX #1; HCHO = 2*O3 #.01; NR = #.01; ZERO = 3*O3 #1; ",
                nitricOxide,
                "|\n"
                "ZENI=L1=1,1,1,1,1,1,1,1,1,1;< MOD=AC=1E-6;< TIME=0800,1000; MET=DILU=MHF,510;<\n"
                "BOUN=REAC=FAST,.5,1,1,HCHO,.3,0,0,NR,.2,0,0; IFRAC=.75;< TITL=Closed form;\n",
                before, "\nIREA=VOC=1;NOX=.1;", items, "<"));
        return readFile("run.rty");
    }

    static Numbers summaryOf(const std::string& table, const std::string& label) {
        return numbersIn(after(after(table, "\"KinReac\""), inQuotes(label)));
    }

    static auto near(double value) { return DoubleNear(value, 0.003); }
};

TEST_F(Irea, ReactivitiesMatchTheirClosedForms) {
    const double reacted = 1 - std::exp(-1.2);
    const double mix = 0.5 * 0.5 + 0.3 * 2 * reacted;
    for (const char* before : {"", "IRR,MASS;"}) {
        const std::string table = irea("O3NOIR;", before);
        EXPECT_THAT(summaryOf(table, "FAST"), ElementsAre(near(0.5), near(1), near(0.5)));
        EXPECT_THAT(summaryOf(table, "HCHO"),
                    ElementsAre(DoubleNear(2, 0.01), near(reacted), DoubleNear(2 * reacted, 0.01)));
        EXPECT_THAT(summaryOf(table, "ZERO"), ElementsAre(DoubleNear(3, 0.01), near(1), near(3)));
        EXPECT_THAT(summaryOf(table, "MIX "), ElementsAre(testing::_, near(0.5 + 0.3 * reacted), near(mix)));
        EXPECT_THAT(summaryOf(table, "Pred"), ElementsAre(near(mix)));
        EXPECT_THAT(numberAfter(table, "Ave NOx IR ="), near(0.75 - 0.25));
        EXPECT_THAT(
            table,
            HasSubstr("  \"NR  \"     200.000  .200      .000  .000   200.000  .200      .000  .000\n"));
        EXPECT_THAT(table, HasSubstr(" Increment for FORM is  .0020 of total VOC\n"));
    }
}

TEST_F(Irea, EverySummaryColumnFollowsFromTheRowsOfItsRuns) {
    // Emissions give the emitted columns values of their own; ZERO, absent from the mix, has one run only.
    // A tenth of the 0.1 ppm of NOx is emitted in each of the two hours, 5 % of it as NO2.
    const std::string table = irea("O3NOIR;", "EMIS[2]=VOC,.1,.2; NOX,.1,.1;<");
    const std::vector<std::pair<std::string, double>> nitrogen{{" Init NO   =", 0.025},
                                                               {" Emis NO   =", 0.019},
                                                               {" Init NO2  =", 0.075},
                                                               {" Emis NO2  =", 0.001},
                                                               {" Base  NOx =", 0.12}};
    for (const auto& [label, ppm] : nitrogen) EXPECT_NEAR(numberAfter(table, label), ppm, 1E-5) << label;
    const std::vector<std::string> components{"FAST", "HCHO", "NR  ", "ZERO"};
    // A row is its label and fields of nine or ten columns, or of five for a share, with a blank before each.
    const auto row = [&](const std::string& text, const std::string& label) {
        const std::string line =
            cat("  ", inQuotes(label), linesOf(after(text, cat("\n  ", inQuotes(label))))[0]);
        const Numbers values = numbersIn(line.substr(8));
        if (count(values) == 8 && count(line) == 74) {
            for (int i = 0; i < 4; ++i) {
                expectFields(line, 10 + 16 * i, 10, 3, {values[2 * i]});
                expectFields(line, 20 + 16 * i, 6, 3, {values[2 * i + 1]});
            }
        } else {
            EXPECT_EQ(count(line), label == "Pred" ? 35 : 8 + 9 * count(values)) << line;
            expectFields(line, label == "Pred" ? 8 + 18 : 8, 9, 3, values);
        }
        return values;
    };

    // Init, Emiss, Total and Reacted, each with its share of the mix's.
    const std::string base = after(table, "\"Reacted\"  \"CF\"");
    const Numbers mix = row(base, "MIX ");
    ASSERT_EQ(count(mix), 8);
    EXPECT_NEAR(mix[4], mix[0] + mix[2], 0.002);
    for (int column = 1; column < 8; column += 2) EXPECT_EQ(mix[column], 1);
    for (const std::string& name : components) {
        const Numbers carbon = row(base, name);
        ASSERT_EQ(count(carbon), 8) << name;
        EXPECT_NEAR(carbon[4], carbon[0] + carbon[2], 0.002) << name;
        for (int column = 0; column < 8; column += 2) {
            EXPECT_NEAR(carbon[column + 1], carbon[column] / mix[column], 0.0006) << name << column;
        }
    }

    // Each run: its carbon less the base's, its ozone less the base's, and their quotients.
    const double baseOzone = numberAfter(table, "\"Base O3 Max =\"");
    const std::string runs = after(table, "\"IncReac\"\n");
    const std::string summary = after(runs, "\"IncReac\"");
    double predicted = 0;
    for (const std::string name : {"FAST", "HCHO", "ZERO", " MIX"}) {
        SCOPED_TRACE(name);
        const std::vector<std::string> lines = linesOf(after(runs, cat("  ", inQuotes(name), "\n")));
        const Numbers carbon = row(base, name == std::string(" MIX") ? "MIX " : name);
        Numbers mean(3);
        int made = 0;
        for (const std::string& line : lines) {
            const Numbers r = numbersIn(line);
            if (line.find("Increment for FORM") != std::string::npos) continue;
            if (count(r) != 8) break;
            ++made;
            EXPECT_EQ(count(line), 80) << line;
            for (int i = 0; i < 8; ++i) expectFields(line, 10 * i, 9, 3, {r[i]});
            EXPECT_NEAR(r[0] - r[1], carbon[6], 0.002);
            EXPECT_NEAR(r[2] - r[3], baseOzone, 0.002);
            EXPECT_NEAR(r[4], r[3] / r[1], 0.002);
            EXPECT_NEAR(r[5] - r[6], carbon[4], 0.002);
            EXPECT_NEAR(r[7], r[3] / r[6], 0.002);
            mean[0] += r[4];
            mean[1] += r[1] / r[6];
            mean[2] += r[7];
        }
        EXPECT_EQ(made, name == std::string("ZERO") ? 1 : 2);
        const Numbers averaged = row(summary, name == std::string(" MIX") ? "MIX " : name);
        ASSERT_EQ(count(averaged), 3);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(averaged[i], mean[i] / made, 0.002) << i;
        if (name != std::string(" MIX")) predicted += carbon[1] * averaged[2];
    }
    EXPECT_NEAR(row(summary, "Pred").at(0), predicted, 0.002);
}

TEST_F(Irea, ShowsTheMassesOfEmissionFractionsAtItsOwnAmountsAndLeavesThemToNoLaterStudy) {
    // Fractions of .1 and .2 of 1 ppmC of VOC in 300 m at 1 atm and 298.15 K, 14.5 g per mole of carbon, are
    // 17.8 and 35.6 kg/km2, and .1 of .1 ppm of NOx at 46 g per mole 5.6 kg/km2. A CALC has no such amount.
    const Outcome outcome = succeed(cat(tinyModel(), "MET=MIXI[1]=300;< EMIS[2]=VOC,.1,.2; NOX,.1,.1;<",
                                        "IREA=VOC=1;NOX=.1;SPEC=HC;< CALC=VOC=1;NOX=.1;<"));
    const std::string calc = after(outcome.listing, "SINGLE TRAJECTORY CALCULATION");
    const std::string irea = outcome.listing.substr(0, outcome.listing.size() - calc.size());
    EXPECT_THAT(irea, HasSubstr("  VOC           17.8  35.6\n  NOX            5.6   5.6\n"));
    EXPECT_THAT(calc, HasSubstr("  VOC             .0    .0\n  NOX             .0    .0\n"));
}

TEST_F(Irea, TheMixCountsTheCarbonThatTheSharesLeaveOut) {
    // Without NR's share its fifth of the carbon is left out of the runs, as if unreactive, and the mix's
    // reactivities are those of the closed forms above.
    const double reacted = 1 - std::exp(-1.2);
    const double mix = 0.5 * 0.5 + 0.3 * 2 * reacted;
    const std::string table = irea("O3NOIR;", "BOUN=REAC=NR,0,0,0;<");
    EXPECT_THAT(summaryOf(table, "MIX "), ElementsAre(testing::_, near(0.5 + 0.3 * reacted), near(mix)));
    EXPECT_THAT(summaryOf(table, "Pred"), ElementsAre(near(mix)));
    EXPECT_THAT(table,
                HasSubstr("  \"NR  \"        .000  .000      .000  .000      .000  .000      .000  .000\n"));
    EXPECT_THAT(table, HasSubstr("  \"MIX \"    1000.000 1.000"));
}

TEST_F(Irea, TheCityMixIsTheSameWhetherItsUnreactiveCarbonIsNamedOrLeftOut) {
    // A tenth of the carbon is taken from HC3, and left out or given to a class that does not react.
    writeFile("nr.mec", replaced(replaced(readFile("radm2.mec"), "KET=3.9;", "KET=3.9, NR=1;"), "\n|",
                                 "\nNR = NR #0;\n|"));
    const std::string leftOut = replaced(readFile("city.scn"), "HC3,  0.20", "HC3,  0.10");
    const std::string named =
        replaced(leftOut, "KET,  0.02, 0.05, 0.05;", "KET, .02, .05, .05, NR, .1, 0, 0;");
    const std::string study = "MOD=AC=1E-4;< IREA=VOC=1;NOX=.1;CO=1.2;<";
    succeed(cat("@nr.mec\n@radm2.zen\n", named, study));
    const double mix = summaryOf(readFile("run.rty"), "MIX ").at(2);
    EXPECT_NEAR(summaryOf(readFile("run.rty"), "Pred").at(0), mix, 0.003);

    succeed(cat("@radm2.mec\n@radm2.zen\n", leftOut, study));
    const std::string table = readFile("run.rty");
    EXPECT_NEAR(summaryOf(table, "MIX ").at(2), mix, 0.001);
    EXPECT_NEAR(summaryOf(table, "Pred").at(0), mix, 0.003);
}

TEST_F(Irea, TheNoxReactivityCountsTheNoxThatIsEmitted) {
    // Of each ppm at the start, 0.75 becomes ozone and 0.25 stays NO; of the two emitted, 0.9 and 0.1.
    const std::string table = irea("SPEC=NOX; O3NOIR;", "EMIS[1]=NOX,2;< BOUN=EFRAC=.9;<");
    EXPECT_THAT(numberAfter(table, "Base  NOx ="), near(0.3));
    EXPECT_THAT(numberAfter(table, "Ave NOx IR ="), near((0.5 + 2 * 0.8) / 3));

    // NO + NO = 2*O3 at 0.1 per ppm and minute leaves n / (1 + 24 n) of n ppm of NO after the two hours. Of x
    // ppm of NOx a quarter is NO, so O3 - NO ends x - x / 2 / (1 + 6 x) above the rest; the NOx is changed
    // by half of its 0.1 ppm either way, and the reactivity is the mean of the two.
    const auto ozone = [](double x) { return x - x / 2 / (1 + 6 * x); };
    const double lower = (ozone(0.1) - ozone(0.05)) / 0.05;
    const double upper = (ozone(0.15) - ozone(0.1)) / 0.05;
    EXPECT_THAT(numberAfter(irea("SPEC=NOX; O3NOIR; INC=.5;", "", "NO + NO = 2*O3 #.1;"), "Ave NOx IR ="),
                near((lower + upper) / 2));
    // The largest increment, the whole, takes the NOx to none and to twice as much.
    const double none = (ozone(0.1) - ozone(0)) / 0.1;
    const double twice = (ozone(0.2) - ozone(0.1)) / 0.1;
    EXPECT_THAT(numberAfter(irea("SPEC=NOX; O3NOIR; INC=1;", "", "NO + NO = 2*O3 #.1;"), "Ave NOx IR ="),
                near((none + twice) / 2));
    // The least increment, a thousandth, comes to the slope there, 1 - 1 / 2 / (1 + 6 x)^2.
    EXPECT_THAT(numberAfter(irea("SPEC=NOX; O3NOIR; INC=.001;", "", "NO + NO = 2*O3 #.1;"), "Ave NOx IR ="),
                near(1 - 1 / 2.0 / 1.6 / 1.6));
}

TEST_F(Irea, SpecSelectsTheComponentsAndOxIsAnotherMetric) {
    const std::string table = irea("SPEC=HCHO,NR,MIX; OX_IR; INC=.1;");
    EXPECT_THAT(table, testing::StartsWith(" \"Closed form\"\n\"03/05/13 09:07:04\"\n\n\n"));
    EXPECT_THAT(summaryOf(table, "HCHO").at(2), near(0));
    EXPECT_THAT(summaryOf(table, "MIX ").at(2), near(0.25));
    for (const char* absent : {"\"FAST\"", "\"NR  \"", "Pred", "NOx IR"}) {
        EXPECT_THAT(after(table, "\"KinReac\""), Not(HasSubstr(absent)));
    }
}

TEST_F(Irea, NamesTheSpeciesWhosePeakItCompares) {
    // After a CALC that tracks NO2 first, the runs compare NO2; each label ends where ozone's does.
    const std::string table = irea("SPEC=FAST;", "CALC=PRINT=AVG[1]=NO2;<");
    EXPECT_THAT(table, HasSubstr("\n \"Base NO2 Max =\" "));
    EXPECT_THAT(table, HasSubstr("\n \"All HC values are ppbC.  All NO2 values ppb.\"\n"
                                 " \"HCReact\" \"DelReac\"  \"NO2Max\" \"DelNO2\" \"MecReac\"  \"HCsrc\"  "
                                 "\"DelSrc\"  \"IncReac\"\n"));
    EXPECT_THAT(table, Not(HasSubstr("O3 Max")));
}

TEST_F(Irea, ANoxReactivityThatCannotBeComputedIsNone) {
    // With no NOx its increment is 0 too, though any NOx would make ozone here, three quarters of it.
    const std::string table = irea("NOX=0; SPEC=NOX;");
    EXPECT_THAT(table, HasSubstr("Error: DelNOx = zero in REACT1\n"));
    EXPECT_EQ(occurrences(table, "  delNOx ="), 1);  // there is no NOx to take away, so no run with less
    EXPECT_THAT(table, HasSubstr("\n  delNOx =   0.000E+00\n  NOx IR =        none\n"));
    EXPECT_THAT(table, HasSubstr("\n  Ave NOx IR =        none\n"));
}

TEST_F(Irea, TheGridKeepsTheLastNoxReactivityAndNamesWhatWasNeverComputed) {
    // Neither study changes a class, so each of the four class columns is none in every row.
    irea("SPEC=MIX; O3NOIR; MIR=ISO;", "IREA=VOC=1;NOX=.1;SPEC=NOX;O3NOIR;<");
    const std::vector<std::string> grid = linesOf(readFile("run.iso"));
    ASSERT_EQ(count(grid), 2 + 121);
    for (auto line = grid.begin() + 2; line != grid.end(); ++line) {
        std::istringstream row(*line);
        const std::vector<std::string> values{std::istream_iterator<std::string>(row), {}};
        ASSERT_EQ(count(values), 3 + 4 + 2) << *line;
        for (int k = 3; k < 7; ++k) EXPECT_EQ(values[k], "none") << *line;
        EXPECT_THAT(std::stod(values.back()), near(0.75 - 0.25));
    }
}

TEST_F(Irea, ANewMechanismHasNoReactivityOfItsClassesUntilOneIsComputed) {
    // The fourth value of each row of the grid is the IncReac of HC, which only the first IREA computes.
    const auto ofHc = [] {
        std::set<std::string> values;
        const std::vector<std::string> grid = linesOf(readFile("run.iso"));
        for (auto line = grid.begin() + 2; line < grid.end(); ++line) {
            std::istringstream row(*line);
            const std::vector<std::string> fields{std::istream_iterator<std::string>(row), {}};
            values.insert(fields.at(3));
        }
        return values;
    };
    const std::string classes = "TIME=0800,0900; IREA=VOC=1;NOX=.1;SPEC=HC;<\n";
    const std::string grid = "IREA=VOC=1;NOX=.1;SPEC=MIX;MIR=ISO;<";
    succeed(cat(tinyModel(), classes, grid));
    EXPECT_THAT(ofHc(), testing::ElementsAre(Not("none")));
    succeed(cat(tinyModel(), classes, tinyModel(), grid));
    EXPECT_THAT(ofHc(), testing::ElementsAre("none"));
}

TEST_F(Irea, AClassNamedXcIsNeverChangedAndNoneOfItReacts) {
    // XC would decay to half in 70 minutes.
    succeed(cat(replaced(tinyModel("XC = #.01;"), "CNUM=HC=1", "CNUM=HC=1,XC=1"),
                "BOUN=REAC=HC,.5,1,1,XC,.5,0,0;< TIME=0800,0900; IREA=VOC=1;NOX=.1;<"));
    const std::string table = readFile("run.rty");
    EXPECT_THAT(
        table, HasSubstr("\n  \"XC  \"     500.000  .500      .000  .000   500.000  .500      .000  .000\n"));
    EXPECT_EQ(occurrences(table, "\"XC  \""), 1);
}

TEST_F(Irea, TheMirSearchVariesOneAxisAndEndsAtItsBestTrial) {
    for (const char* axis : {"VOC", "NOX"}) {
        succeed(cat(kCity, "MOD=AC=1E-4;< IREA=VOC=1;NOX=.1;CO=1.2;SPEC=MIX;MIR=", axis, ";<"));
        const std::string table = readFile("run.rty");
        const Table trials = tableIn(after(table, "\"Mix IR\""));
        const Numbers best = *std::max_element(
            trials.begin(), trials.end(), [](const Numbers& a, const Numbers& b) { return a[1] < b[1]; });
        const Numbers chosen = numbersIn(after(after(table, "M I R"), cat("Initial ", axis, " =")));
        EXPECT_NEAR(chosen.at(1), best[0], 2);
        EXPECT_NEAR(chosen.at(0), (axis[0] == 'V' ? 1 : 0.1) * chosen.at(1) / 100, 1E-3);
        EXPECT_GT(best[1], 2 * trials.at(1).at(1));
    }
}

TEST_F(Irea, AMirSearchThatFindsNoMaximumMarksNoPoint) {
    succeed(cat(kCity, "MOD=AC=1E-4;< IREA=VOC=.02;NOX=.1;CO=1.2;SPEC=MIX;MIR=VOC;<"));
    const std::string table = readFile("run.rty");
    const Table trials = tableIn(after(table, "\"Mix IR\""));
    ASSERT_EQ(count(trials), kMostTrials);
    for (int i = 2; i < kMostTrials; ++i) EXPECT_GT(trials[i][1], trials[i - 1][1]) << trials[i][0];
    EXPECT_EQ(trials.back()[0], 1900);
    EXPECT_THAT(table, testing::EndsWith(
                           "\n  No Maximum in MIR Search: Mix IR still rising at 1900.0% of Base VOC\n"));
    EXPECT_THAT(table, Not(HasSubstr("M I R")));
}

TEST_F(Irea, TheGridEndsAtItsHighestPointEvenIfNoneIsPositive) {
    // HC destroys ozone, and the less so the more of it there already is.
    succeed(cat(tinyModel("HC + O3 = #.05;"),
                "TIME=0800,0900; MOD=AC=1E-5;< BOUN=TRAN=O3SU,.1;<\n"
                "ISOP=NODE=2;< IREA=VOC=1;NOX=1E-6;SPEC=MIX;MIR=ISO;<"));
    const std::string grid = readFile("run.iso");
    EXPECT_THAT(grid, testing::StartsWith(
                          "   4.00000   1.00000    .00000\n        \"VOC\"       \"NOx\"      \"  O3\"      "
                          "\"HC  \"      \" Mix\"      \"NOx \"\n   5.0000E-02  5.0000E-08"));
    // The points lie at 5, 15, ..., 105 % of the base VOC of 1 and NOx of 1E-6, with NOx varying fastest.
    const Table rows = tableIn(after(grid, "\"NOx \""));
    ASSERT_EQ(count(rows), 121);
    for (int k = 0; k < count(rows); ++k) {
        EXPECT_NEAR(rows[k][0], 0.1 * (k / 11) + 0.05, 1E-5) << "row " << k;
        EXPECT_NEAR(rows[k][1], 1E-6 * (0.1 * (k % 11) + 0.05), 1E-11) << "row " << k;
    }
    EXPECT_EQ(occurrences(grid, "        none\n"), 121);
    EXPECT_EQ(numberAfter(readFile("run.rty"), "VOC at MIR ="), 1.05);
    EXPECT_EQ(count(linesOf(readFile("run.ISO"))), 6);
}

TEST_F(Irea, EachGridLabelIsOnTheLineOfItsValue) {
    // A row holds VOC, NOx, O3, a value for each class and for the mix, and one for NOx, 20 to a line in
    // twelve columns each.
    for (const int classes : {15, 16, 20}) {
        const auto each = [&](const std::string& separator, const std::string& after) {
            return listOf(classes, separator, [&](const std::string& i) { return cat("C", i, after); });
        };
        succeed(cat("MECH [PPM]; CNUM=", each(",", "=1"),
                    "; REACTIONS;\nNO2 = NO + O3 #1/L1; O3 + NO = NO2 #25;", each("", " = O3 #1E-3;"),
                    "\n|\nZENI=L1=.5,.5,.5,.5,.5,.5,.5,.5,.5,.5;<\nBOUN=REAC=C0,1,1,1;<\n"
                    "TIME=0800,0900; MOD=AC=1E-5;< IREA=VOC=1;NOX=.1;SPEC=MIX;MIR=ISO;<"));
        const std::vector<std::string> grid = linesOf(readFile("run.iso"));
        const int lines = (classes + 5 + 19) / 20;
        ASSERT_EQ(count(grid), 1 + lines * 122);
        EXPECT_EQ(numbersIn(grid[0]).at(0), classes + 3);
        const std::vector<Cell> labels = cellsOf({grid.begin() + 1, grid.begin() + 1 + lines});
        for (int point = 1; point <= 121; ++point) {
            SCOPED_TRACE(cat(std::to_string(classes), " classes, point ", std::to_string(point)));
            expectEachOver(
                labels, cellsOf({grid.begin() + 1 + point * lines, grid.begin() + 1 + (point + 1) * lines}),
                Alignment::Columns);
        }
    }
}

TEST_F(Irea, FaultsAreNamed) {
    const std::string kIncrement =
        "IREA increment INC must be from 0.001 to 1; it is a fraction: 2 % is INC=0.02";
    expectRefusals(tinyModel() + "IREA=",
                   {
                       {"VOC=1<", "Missing ; to end IREAC sub cmd"},
                       {"SPEC=P;<", "Bad species \"P           \" in IREAC"},
                       {"OX_IR;<", "Must add OX to mechansim for this option"},
                       {"MIR=NOX; SPEC=HC;<", "add MIX to SPEC"},
                       {"VOC=-1;<", "initial amount of VOC must not be negative"},
                       {"CO=-1;<", "initial amount of CO must not be negative"},
                       {"MIR=CO;<", "Read unknown MIR subcommand: CO"},
                       {"VOC=0;SPEC=MIX;<", "  Species = MIX "},
                       // No change leaves nothing to divide by, and less than a thousandth is lost in the
                       // error of the integration; 2 is a percentage.
                       {"VOC=1;INC=0;<", kIncrement},
                       {"VOC=1;INC=1E-30;<", kIncrement},
                       {"VOC=1;INC=.0009;<", kIncrement},
                       {"VOC=1;INC=2;<", kIncrement},
                       {"VOC=1;INC=-.02;<", kIncrement},
                       // searches and measures that exclude each other, in either order
                       {"SPEC=MIX; MIR=ISO; MIR=VOC;<", "one MIR search, not two"},
                       {"SPEC=MIX; MIR=VOC; MIR=NOX;<", "one MIR search, not two"},
                       {"SPEC=MIX; MIR=NOX; MIR=ISO;<", "one MIR search, not two"},
                   });
    expectRefusals(tinyModel("HC = OX #1;") + "IREA=VOC=1;NOX=.1;",
                   {
                       {"O3NOIR; OX_IR;<", "by O3NOIR or OX_IR, not both"},
                       {"OX_IR; O3NOIR;<", "by O3NOIR or OX_IR, not both"},
                   });
}

}  // namespace
}  // namespace merox::test
