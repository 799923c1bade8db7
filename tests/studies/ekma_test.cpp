/*
 * Checks an EKMA study from its smallest parts to whole runs: the curve fits, the base-year and
 * future searches on plain functions, then command decks run through the program. The search tests
 * collect output in a string stream and look for messages and tables in it. The deck tests either
 * use a model so simple that its ozone can be summed by hand, or run the city and have the
 * reported places confirmed by separate CALC runs. The parsing helpers rely on the printed column
 * order of VOC, NOx and peak ozone, so a change of layout affects them too.
 */
#include <algorithm>
#include <cmath>
#include <iomanip>
#include <map>
#include <sstream>
#include <tuple>

#include "common/fatal.h"
#include "studies/ekma_search.h"
#include "studies/parabola_peak.h"
#include "support/program.h"

namespace merox::test {
namespace {

// The members build on each other: file writes into text, and out takes file twice, so both kinds
// of output land in text in the order printed. Members are initialised in order of declaration, so
// text must stay first.
struct Search : testing::Test {
    std::ostringstream text;
    TextFile file{text};
    Report out{file, file};
};

// The curve is a plain function pointer, so a lambda passed here must capture nothing.
std::vector<Point> sampled(const std::vector<float>& xs, float (*curve)(float)) {
    std::vector<Point> points;
    points.reserve(xs.size());
    for (const float x : xs) points.push_back({x, curve(x)});
    return points;
}

// The samples skip x = 4. There the smooth curve gives 16, while the chord from (3, 9) to (5, 25)
// gives 17, so the value at 4 tells how far tension has pulled the spline towards the polygon.
TEST_F(Search, TheSplineGoesFromACubicToThePolygonAsTensionRises) {
    const std::vector<Point> points = sampled({1, 2, 3, 5, 6}, [](float x) { return x * x; });
    // The 2 and 12 equal the slopes 2x of the parabola at its ends, 1 and 6. With them the fit
    // comes ten times closer to 16 than is asked of the fit without them.
    EXPECT_NEAR(TENVAL(TENFIT(points, 0.2F, 2, 12, file), 4).y, 16, 0.02);
    EXPECT_THAT(text.str(), HasSubstr("SLPQ1,SLPQN="));
    EXPECT_NEAR(TENVAL(TENFIT(points, 0.5F), 4).y, 16, 0.2);
    EXPECT_NEAR(TENVAL(TENFIT(points, 40), 4).y, 17, 0.1);
    // From 40 to 50 the check goes from near 17 to exactly 17, so at 50 the result must be the
    // chord itself and not a spline close to it.
    EXPECT_EQ(TENVAL(TENFIT(points, 50), 4).y, 17);
    for (const Point& point : points) EXPECT_NEAR(TENVAL(TENFIT(points, 3), point.x).y, point.y, 1E-4);
    // The last sample is at 6, so 7 lies beyond the data and must be flagged.
    EXPECT_TRUE(TENVAL(TENFIT(points, 3), 7).overshoots);
    // Two points leave just a straight line whatever the tension: halfway from 1 to 5 is 3.
    EXPECT_FLOAT_EQ(TENVAL(TENFIT({{1, 1}, {3, 5}}, 6), 2).y, 3);
    // The slope drops from 100 over the first 0.01 to about 1 over the rest. For such points the
    // tension of 3 that was asked for must end up raised to the limit.
    EXPECT_EQ(TENFIT({{1, 1}, {1.01F, 2}, {2, 3}}, 3).SIGMA, kHighestTension);
}

TEST(Arc, IsACircleOrElseThePolygon) {
    EXPECT_FLOAT_EQ(ARC3PT(1, std::array<Point, 3>{{{0, 0}, {2, 4}, {5, 5}}}),
                    3);  // the circle of radius 5 round (5, 0)
    // Points on one line have no circle through them, so the line's own value is expected.
    EXPECT_FLOAT_EQ(ARC3PT(3, std::array<Point, 3>{{{0, 0}, {2, 2}, {4, 4}}}), 3);
    // The circle round (2, 1) with radius 2 meets these points too and would give about 2.73 at x
    // = 3. The expected 2 is the polygon's, halfway from 3 down to 1.
    EXPECT_FLOAT_EQ(ARC3PT(3, std::array<Point, 3>{{{0, 1}, {2, 3}, {4, 1}}}), 2);
}

// Samples of a true parabola must give back its vertex although no sample lies on it. Where the
// samples only rise or only fall there is no vertex inside, and the result falls back on a point.
TEST(ParabolaPeak, FindsTheTopOrFallsBackOnAPoint) {
    const CurvePeak top =
        PARPEAK(sampled({0, 1, 2, 3, 4}, [](float x) { return 5 - (x - 2.3F) * (x - 2.3F); }));
    EXPECT_NEAR(top.top.x, 2.3, 1E-5);
    EXPECT_NEAR(top.top.y, 5, 1E-5);
    // IPK counts from 1: the highest sample is at x = 2, the third of the five.
    EXPECT_EQ(top.IPK, 3);
    // The vertex lies just left of the sample at 2, so nearly the whole step from 1 to 2 separates
    // it from the sample on its other side.
    const auto nearTheRight = [](float x) { return 5 - (x - 1.99F) * (x - 1.99F); };
    EXPECT_NEAR(PARPEAK(sampled({0, 1, 2, 3}, nearTheRight)).top.x, 1.99, 1E-4);
    // On a rising line IPK stays at 3, the last point with a neighbour on both sides, although the
    // fourth sample is the highest.
    EXPECT_EQ(PARPEAK(sampled({1, 2, 3, 4}, [](float x) { return x; })).IPK, 3);
    EXPECT_EQ(PARPEAK(sampled({1, 2, 3, 4}, [](float x) { return -x; })).top.x, 1);
}

// Fills in just what the searches below need. Tests pass a smaller number of tries to make the
// first search run out early.
EkmaRequest designOf(float ozone, int tries = kMostTries) {
    EkmaRequest request;
    request.designOzone = ozone;
    request.TRYS = tries;
    request.TEN = 2;
    return request;
}

/// Peaks at 0.2 ppm for a VOC of 1.
float hump(float VOC) {
    // The value is 0 at VOC 0, 0.2 at 1, and sinks towards 0 again beyond. So an ozone between 0
    // and 0.2 occurs at two VOCs, one on each side of the peak.
    return 0.2F * VOC * std::exp(1 - VOC);
}

TEST_F(Search, AFailedFirstSearchOffersOnlyPlacesThatItsTriesBracket) {
    // The four tries all lie beyond the peak, so the measured point cannot call for the rising side.
    constexpr float kPeakVoc = 0.35F;
    EkmaRequest request = designOf(0.14F, 4);
    // Records the VOCs in the order tried, so that the first four entries are those of the first
    // search.
    std::vector<float> tried;
    const Try hit = findBaseYear(
        request,
        [&](float VOC) {
            tried.push_back(VOC);
            return hump(VOC / kPeakVoc);
        },
        "O3", out);
    EXPECT_NEAR(hit.O3, 0.14, 0.002 * 0.14);
    // More than four calls show that a second search followed the failed one.
    ASSERT_GT(tried.size(), 4U);
    // The rising side, below 0.35, was never bracketed, so the second search must not stray there
    // either.
    for (const float VOC : tried) EXPECT_GT(VOC, kPeakVoc);

    const Table locations = tableIn(after(text.str(), "NOX\n"));
    ASSERT_EQ(locations.size(), 2U);
    // The message speaks of two locations, but the tries bracket just one, so the same place is
    // printed twice.
    EXPECT_EQ(locations[0], locations[1]);
    // It lies between a try with more ozone and one with less.
    const auto triedOn = [&](bool lessVoc, bool lessOzone) {
        // Only the first four tries count here. The later ones close in on the location and would
        // prove nothing about how it was found.
        return std::any_of(tried.begin(), tried.begin() + 4, [&](float VOC) {
            return (VOC < locations[0][0]) == lessVoc && (hump(VOC / kPeakVoc) < 0.14F) == lessOzone;
        });
    };
    EXPECT_TRUE(triedOn(true, false) && triedOn(false, true));
    EXPECT_THAT(text.str(), testing::ContainsRegex("COULD NOT FIND.*OCCURS AT TWO LOCATIONS"));
}

// Each curve defeats the search at a different stage, so each must end with its own message and a
// FatalEnd. In the curve with a gap, ozone jumps from at most 0.09 to above 0.11, so a design of
// 0.1 is bracketed but can never be met.
TEST_F(Search, HopelessOnesExplainThemselvesAndNeverTryInfinity) {
    const auto explanation = [&](float design, float (*curve)(float)) {
        // The stream gathers output over all calls, so it is emptied first. Otherwise a message
        // from an earlier curve could satisfy a later check.
        text.str("");
        const auto finiteOnly = [&](float VOC) {
            EXPECT_TRUE(std::isfinite(VOC) && VOC >= 0);
            return curve(VOC);
        };
        EXPECT_THROW(findBaseYear(designOf(design), finiteOnly, "O3", out), FatalEnd);
        return text.str();
    };
    // The hump reaches 0.2 at most, so a design of 0.21 lies above its peak.
    EXPECT_THAT(explanation(0.21F, hump), HasSubstr(" PPM DOES NOT OCCUR WITH THE GIVEN INPUTS.\n"));
    EXPECT_THAT(explanation(0.2F, [](float) { return 0.0F; }),
                HasSubstr(" 10 Tries could not reach ozone maximum.\n"));
    EXPECT_THAT(explanation(0.2F, [](float) { return 0.1F; }),
                HasSubstr("COULD NOT FIND    .2000 OZONE IN  10 TRYS"));
    // A hump with a gap at the design ozone, and one that never comes down to it.
    EXPECT_THAT(
        explanation(0.1F, [](float VOC) { return hump(2 * VOC) + (hump(2 * VOC) > 0.1F ? 0.01F : -0.01F); }),
        HasSubstr(" CANNOT FIND OZONE OF   .10 AFTER SECOND SET OF  ITERATIONS.\n"));
    // The hump is never below 0, so ozone stays at 0.11 or more even at VOC 0, and a design of 0.1
    // is out of reach on both sides.
    EXPECT_THAT(explanation(0.1F, [](float VOC) { return 0.11F + hump(2 * VOC); }),
                HasSubstr(" OUTSIDE RANGE OF INTERPOLATION."));
}

TEST_F(Search, TheFutureYearMeetsTheStandardOrFails) {
    // The target is the standard of 0.12 ppm: 0.2 times the root of VOC is 0.12 where the root is
    // 0.6, hence VOC 0.36.
    EXPECT_NEAR(findFutureYear(
                    2, 10, [](float VOC) { return 0.2F * std::sqrt(VOC); }, out),
                0.36, 0.002);
    // Even at VOC 0 this curve leaves 0.13, above the standard, so no cut in VOC can meet it.
    EXPECT_THROW(findFutureYear(
                     2, 10, [](float VOC) { return 0.13F + VOC / 10; }, out),
                 FatalEnd);
    EXPECT_THAT(text.str(), HasSubstr(" COULD NOT FIND    .1200 OZONE IN   3 TRYS"));
}

class Ekma : public Program {
protected:
    /// A small model in which all the VOC turns into as much ozone at once, on top of the transported ozone.
    static Outcome ekma(const std::string& items, const std::string& reactions = "",
                        const std::string& day = "EMIS[1]=VOC,0;<") {
        // The edits to the model let the VOC yield ozone one for one and set the rate written as
        // 25 to zero. The 0.04 transported is then the fixed part of the sums in the tests below.
        // The text in day precedes the EKMA, so the study runs with those settings.
        return succeed(
            cat(replaced(replaced(tinyModel(reactions), "HC = P #1.0E-3", "HC = O3 + P #1"), "#25", "#0"),
                "MOD=AC=1E-5;< MET=DILU=MHF,510;< BOUN=TRAN=O3SU,.04;<\n", day, "\nEKMA=", items));
    }
};

TEST_F(Ekma, TheRequirementAllowsForCleanerAirUpwind) {
    // The VOC must supply 0.24 - 0.04 = 0.20 in the base year and may supply 0.12 - 0.04 = 0.08 in
    // future, a cut of 60 percent.
    EXPECT_THAT(ekma("BASE=O3=.24;<").console, HasSubstr(" VOC Control Requirement is  60.0 Percent\n"));
    // With 0.02 transported in future the VOC may supply 0.10 of the 0.12, so the cut is 50
    // percent. The -1 leaves the transported VOC as it is.
    const Outcome cleaner = ekma("BASE=O3=.24; FUTURE=O3S=.02, VOCS=-1;< CALC=VOC=0;NOX=0;<");
    EXPECT_THAT(cleaner.console, HasSubstr(" VOC Control Requirement is  50.0 Percent\n"));
    EXPECT_THAT(cleaner.listing, HasSubstr(" OZONE in the Surface Layer            .020 ppm\n"));
    // The CALC that follows, without VOC or NOx, shows 40 ppb: the future's 0.02 ppm must not
    // outlast the EKMA.
    EXPECT_EQ(printedRows(cleaner).at(0).back(), 40);
    // Here the VOC falls from 1.00 to 0.08, which is 92 percent and enough to bring out the note.
    EXPECT_THAT(ekma("BASE=O3=1.04;<").console, HasSubstr(" NOTE THE CALCULATED REDUCTION OF  92.0"));
}

TEST_F(Ekma, CoThatIsEmittedAsFractionsCountsAndEarnsItsCredit) {
    // 0.04 ppm of CO and as much again emitted give 0.08 of ozone, and half of that in future. So the VOC
    // must go from 0.24 - 0.04 - 0.08 to 0.12 - 0.04 - 0.04.
    const Outcome outcome = ekma("BASE=O3=.24,CO=.04; FUTURE=DELC=-50;<", "CO = O3 #1;", "EMIS[1]=CO,1;<");
    // The VOC goes from 0.12 to 0.04, so about 66.7 percent is expected.
    EXPECT_NEAR(numberAfter(outcome.console, "Requirement is"), 100 * (1 - 0.04 / 0.12), 0.3);
}

// CO gives three ozone, and NO2 and the VOC one; NO gives none. The layer ends with one part of its first air
// to four from aloft, which is the richer; so the peak is 0.2 surface + 0.8 aloft, where the ozone of the
// profile comes to 0.15 as the layer rises through it.
constexpr const char* kFutureDay =
    "TIME=0800,1200; MET=MIXI[2]=200,1000;< EMIS[1]=CO,0;< BOUN=IFRAC=1;\n"
    "TRAN=O3SU,.011, VOCS,.012, NOXS,.013, COSU,.014, O3AL,200,.1 1000,.2, VOCA,.15, NOXA,.16, COAL,.17;\n";
// The weights come from the layer's rise from 200 to 1000: 200/1000 = 0.2 is first air and 0.8 is
// from aloft. The sum is 0.2 * 0.248 + 0.8 * 0.97 = 0.8256 ppm. The amounts repeat those in
// kFutureDay and kFutureBaseYear, so all three must change together.
constexpr double kFutureBase = 0.2 * (0.02 + 0.03 + 3 * 0.04 + 0.011 + 0.012 + 0.013 + 3 * 0.014) +
                               0.8 * (0.15 + 0.15 + 0.16 + 3 * 0.17);
// Ends inside the FUTURE option, so that a test can append its keys directly.
constexpr const char* kFutureBaseYear = "BASE=O3=.2,VOC=.02,NOX=.03,CO=.04; FUTURE=";

TEST_F(Ekma, EachFutureKeyChangesTheFutureRun) {
    // Each pair holds the keys and the change they make in the peak. O3A=.06,-1 keeps the upper
    // level: the mean falls from 0.15 to (0.06 + 0.2) / 2 = 0.13, hence -0.02 aloft. A -1 at the
    // first level keeps the whole profile, so the 0 after it has no effect.
    const std::vector<std::pair<std::string, double>> changes{
        {"DELN=-50", 0.2 * -0.015},  {"DELC=-50", 0.2 * 3 * -0.02}, {"O3S=.05", 0.2 * 0.039},
        {"VOCS=.05", 0.2 * 0.038},   {"NOXS=.05", 0.2 * 0.037},     {"COS=.05", 0.2 * 3 * 0.036},
        {"VOCA=.05", 0.8 * -0.1},    {"NOXA=.05", 0.8 * -0.11},     {"COA=.05", 0.8 * 3 * -0.12},
        {"O3A=.06,.1", 0.8 * -0.07}, {"O3A=.06,-1", 0.8 * -0.02},   {"O3A=-1,0, COA=-1, NOXS=-1", 0},
    };
    for (const auto& [keys, change] : changes) {
        // VOCL=0 asks for one run at an unchanged VOC instead of a search, so the peak differs
        // from kFutureBase only by what the keys do.
        const Outcome outcome =
            ekma(cat(kFutureBaseYear, keys, "; EXT=VOCL=0;<"), "CO = 3*O3 #1;", cat(kFutureDay, "<"));
        EXPECT_NEAR(tableIn(after(outcome.console, "Time")).at(0).at(2), kFutureBase + change, 8E-5) << keys;
    }
}

TEST_F(Ekma, TheFutureAirIsEchoedAsTheFutureRunsHaveIt) {
    // Where a future amount is unchanged the run has the base year's, at every level of the ozone profile
    // that is. The lines are laid out by hand: a label of 32 columns and
    // an F10.3, or 30 and an F12.3, and each level as F8.0, 2X, F8.4.
    const auto line = [](const std::string& label, const std::string& value, const std::string& unit) {
        // Pads so that label and value fill 42 columns after the leading blank: a label of 26
        // characters and .011 get 12 blanks. The count is unsigned, so label and value together
        // must not exceed 42 characters.
        return cat(" ", label, std::string(42 - 1 - label.size() - value.size() + 1, ' '), value, unit, "\n");
    };
    const auto aloft = [&](const std::string& voc, const std::string& nox, const std::string& co) {
        // The blank after ppm in the NOX and CO lines is part of the expected text, which is
        // compared character by character.
        return cat(line("VOC   Transported ALOFT", voc, " ppmC"),
                   line("NOX   Transported ALOFT", nox, " ppm "),
                   line("CO    Transported ALOFT", co, " ppm "));
    };
    const auto profile = [](const std::string& low, const std::string& high) {
        // The 10 columns after each height are the 2X and the F8.4 together, so .1000 gets five
        // blanks.
        return cat("  Height   O3 Aloft\n    200.", std::string(10 - low.size(), ' '), low, "\n   1000.",
                   std::string(10 - high.size(), ' '), high, "\n");
    };
    const auto surface = [&](const std::string& o3, const std::string& voc, const std::string& nox,
                             const std::string& co) {
        return cat(
            line("OZONE in the Surface Layer", o3, " ppm"), line("VOC   in the Surface Layer", voc, " ppmC"),
            line("NOX   in the Surface Layer", nox, " ppm"), line("CO    in the Surface Layer", co, " ppm"));
    };
    const std::string base = cat(aloft(".150", ".160", ".170"), profile(".1000", ".2000"),
                                 surface(".011", ".012", ".013", ".014"));
    // Each case holds the FUTURE keys, further commands for the day and the expected echo. A 0 is
    // a real amount and prints as .000, whereas -1 or a key left out keeps the base year's: in the
    // last case VOCS is not given and stays at .012.
    const std::vector<std::tuple<std::string, std::string, std::string>> cases{
        {"DELN=-10, O3S=-1, VOCS=-1, NOXS=-1, COS=-1, VOCA=-1, NOXA=-1, COA=-1", "", base},
        {"O3A=.035,-1", "",
         cat(aloft(".150", ".160", ".170"), profile(".0350", ".2000"),
             surface(".011", ".012", ".013", ".014"))},
        {"O3A=-1,.3", "", base},
        {"O3S=.05, NOXS=0, COS=.02, VOCA=.05, NOXA=0, COA=.06, O3A=.03,.04", "",
         cat(aloft(".050", ".000", ".060"), profile(".0300", ".0400"),
             surface(".050", ".012", ".000", ".020"))},
    };
    for (const auto& [keys, day, expected] : cases) {
        const std::string listing =
            ekma(cat(kFutureBaseYear, keys, "; EXT=VOCL=0;<"), "CO = 3*O3 #1;", cat(kFutureDay, day, "<"))
                .listing;
        // Searching from the future heading on keeps the base year's own echo from passing for the
        // future one.
        EXPECT_THAT(after(listing, "Future Year"), HasSubstr(expected)) << keys;
    }
}

TEST_F(Ekma, AlofHoldsItsSpeciesInTheFutureRunAsInTheBaseYear) {
    // ALOF's amount stands in the future run too, and the keys that reach other species still change it.
    const std::vector<std::tuple<std::string, std::string, double>> cases{
        {"ALOF=O3,.3;", "O3A=-1,0", 0.8 * (0.3 - 0.15)},
        {"ALOF=NO,.05;", "NOXA=.05", 0.8 * -0.11},
        {"ALOF=NO2,.05;", "COA=.05", 0.8 * ((0.05 - 0.16) + 3 * -0.12)},
    };
    // The changes are counted from kFutureBase, whose day has no ALOF. Holding O3 at 0.3 adds 0.15
    // aloft. Holding NO adds nothing, as NO makes no ozone here, so NOXA still lowers the NO2
    // share by 0.11. Holding NO2 at 0.05 takes off 0.11, and COA takes off three times 0.12.
    for (const auto& [alof, keys, change] : cases) {
        const Outcome outcome =
            ekma(cat(kFutureBaseYear, keys, "; EXT=VOCL=0;<"), "CO = 3*O3 #1;", cat(kFutureDay, alof, "<"));
        EXPECT_NEAR(tableIn(after(outcome.console, "Time")).at(0).at(2), kFutureBase + change, 8E-5) << alof;
    }
}

TEST_F(Ekma, TheExtraRunAndTheTablesReplaceTheFutureSearch) {
    const std::string listing =
        ekma("BASE=O3=.24,VOC=.2,NOX=.05,CO=2; FUTURE=DELN=-20,DELC=50; EXT=VOCL=-25,VOCT,NOXT,COTA;<",
             "CO = #0;")
            .listing;
    EXPECT_THAT(listing, Not(HasSubstr("Control Requirement is")));
    // The future CO is the base year's 2 ppm and half of that again.
    EXPECT_THAT(after(listing, "Future Year"),
                HasSubstr("\n CO from Emissions (6 to 9 a.m.)      3.000 ppm\n"));
    // The extra run has VOC 0.2 less 25 percent, 0.15, and NOx 0.05 less 20 percent, 0.04; its
    // ozone is 0.15 + 0.04 = 0.19. In the tables ozone follows VOC alone: at VOC 0.1 it is 0.14,
    // or 41.7 percent below the base 0.24, while the rows that vary NOx or CO keep 0.24.
    for (const char* expected : {
             " Initial NOx Location                  .050 ppm\n",
             "      -25.00 Percent Change in VOC. \n",
             "\n          .15000         .04000         .19000",
             "  .100   .040   3.000   .1400     -50.0      -20.0      50.0      -41.7\n",
             "  .200   .035   3.000   .2400        .0      -30.0      50.0         .0\n",
             "  .200   .040    .000   .2400        .0      -20.0    -100.0         .0\n",
         }) {
        EXPECT_THAT(listing, HasSubstr(expected));
    }
}

TEST_F(Ekma, TriesThatOnlyFallGiveOneLocation) {
    const Outcome outcome =
        succeed(cat(kCity, "MOD=AC=1E-5;< EKMA=BASE=O3=.055,CO=1.2,RATIO=4; EXT=TRYS=4,VOCL=0;<"));
    const Table tries = tableIn(after(outcome.console, "AT THIS POINT"));
    // Rows after this heading belong to the second search, so an empty table would mean that the
    // fallback was never exercised.
    ASSERT_FALSE(tries.empty());
    EXPECT_NEAR(tries.back().at(2), 0.055, 0.002 * 0.055);
}

TEST_F(Ekma, FollowsOzoneWhateverAnEarlierStudyTracked) {
    const std::string ekma = "EKMA=BASE=O3=0.18, RATIO=10, CO=1.2; FUTURE=DELN=-10; <";
    const Outcome alone = succeed(cat(kCity, ekma));
    const Outcome afterPan = succeed(cat(kCity, "CALC=PRINT=AVG[1]=PAN; <\n", ekma));
    EXPECT_THAT(afterPan.console, HasSubstr(" VOC Control Requirement is  51.9 Percent"));
    // The two outputs must agree in every character from here on, so the PAN study may leave no
    // trace in the EKMA that follows it.
    EXPECT_EQ(after(afterPan.console, "were done."), after(alone.console, "were done."));
    EXPECT_THAT(afterPan.console, HasSubstr("NOX            O3            Time"));
}

/// What a whole EKMA printed on the console.
struct EkmaRun {
    Table first;      ///< the tries of the first base-year search: VOC, NOx, peak ozone
    Table locations;  ///< VOC and NOx where the fallback finds the design ozone
    Table second;     ///< the tries of the second search
    Table future;     ///< the tries of the future search
    std::string console;
};

// Sorts the printed rows by what they contain, since the tables carry no mark of their own. A row
// of two numbers counts only inside the list of locations, and rows of three or more are tries.
EkmaRun readEkma(const std::string& console, double ratio) {
    constexpr double kPrinted = 1.5E-5;  // what a ratio of two amounts printed to 5 decimals may be off by
    EkmaRun run{{}, {}, {}, {}, console};
    bool listsLocations = false;
    bool isSecond = false;
    for (const std::string& line : linesOf(console)) {
        listsLocations = (listsLocations || line.find("AT TWO LOCATIONS") != std::string::npos) &&
                         line.find("WILL BE USED") == std::string::npos;
        isSecond = isSecond || line.find("AT THIS POINT") != std::string::npos;
        const Numbers row = numbersIn(line);
        if (listsLocations && row.size() == 2) run.locations.push_back(row);
        if (row.size() < 3) continue;
        const bool onTheLine = std::abs(row[1] - row[0] / ratio) <= kPrinted;
        // Base-year tries keep NOx at VOC / ratio, and the first row off that line starts the
        // future search. From then on all rows are future ones, even one that happens to meet the
        // line: with ratio 8 and base NOx 0.1, a future try at VOC 0.72 and NOx 0.09 would.
        if (!run.future.empty() || !onTheLine) {
            run.future.push_back(row);
        } else {
            (isSecond ? run.second : run.first).push_back(row);
        }
    }
    return run;
}

/// Each try that follows two that bracket the target lies between two such earlier tries.
void expectEachTryInsideABracket(const Table& earlier, const Table& tries, double target) {
    // The second search is entitled to brackets found by the first, so the earlier tries count as
    // seen from the start.
    Table seen = earlier;
    for (const Numbers& next : tries) {
        // Looks for a pair of seen tries on either side of the next one in VOC, with just one of
        // them below the target. With a target of 0.12, ozone 0.15 at VOC 1 and 0.10 at VOC 2, a
        // try at 1.5 passes and one at 2.5 fails. The call with false swaps the sides and also
        // admits equal VOCs.
        const auto bracketedFrom = [&](bool lessVoc) {
            return std::any_of(seen.begin(), seen.end(), [&](const Numbers& low) {
                return (low[0] < next[0]) == lessVoc &&
                       std::any_of(seen.begin(), seen.end(), [&](const Numbers& high) {
                           return (high[0] > next[0]) == lessVoc && (low[2] < target) != (high[2] < target);
                       });
            });
        };
        // Until some try lies below the target and another above it, the search is still feeling
        // its way and may go anywhere.
        const bool wasBracketed = std::any_of(seen.begin(), seen.end(), [&](const Numbers& low) {
            return std::any_of(seen.begin(), seen.end(),
                               [&](const Numbers& high) { return low[2] < target && high[2] > target; });
        });
        if (wasBracketed) {
            EXPECT_TRUE(bracketedFrom(true) || bracketedFrom(false)) << "the try at " << next[0];
        }
        // Added only after its own check, so a try cannot serve as its own bracket.
        seen.push_back(next);
    }
}

/// Design values and ratios on the city, with every place that EKMA reports run again as a CALC.
class EkmaOnTheCity : public Program, public testing::WithParamInterface<double> {
protected:
    static constexpr double kClose = 0.02;  ///< relative
    static constexpr const char* kAccuracy = "MOD=AC=1E-4;<\n";

    /// The peak ozone of the city's day at these amounts and EKMA's CO, ppm. A scan for the highest peak
    /// needs no more than the usual accuracy.
    static Numbers peaksAt(const Table& amounts, bool asInEkma = true) {
        // All the CALCs go into one deck, so a single run of the program yields a peak for each
        // pair of amounts.
        std::string commands = cat(kCity, asInEkma ? kAccuracy : "");
        for (const Numbers& at : amounts) {
            std::ostringstream calc;
            calc << std::fixed << std::setprecision(6) << "CALC=VOC=" << at[0] << "; NOX=" << at[1]
                 << "; CO=1.2; <\n";
            commands += calc.str();
        }
        const std::string console = succeed(commands).console;
        Numbers peaks;
        constexpr const char* kPeak = "1 hour ave O3   =";
        for (auto place = console.find(kPeak); place != std::string::npos;
             place = console.find(kPeak, place + 1)) {
            // The peaks are printed in ppb, while the callers compare in ppm.
            peaks.push_back(numbersIn(console.substr(place + std::string(kPeak).size())).at(0) / kPpbPerPpm);
        }
        // Callers pair peaks and amounts by position, so one missing peak would shift the others.
        // An ASSERT is not possible here, since it needs a function that returns void.
        EXPECT_EQ(peaks.size(), amounts.size());
        return peaks;
    }

    /// Runs of VOC from 0.001 ppmC up by a factor each, to beyond 15 ppmC.
    static Table scan(float factor, const std::function<double(double)>& NOXof) {
        Table amounts;
        // The bound of 15 * factor lets the last run reach at least 15: a factor of 1.2 takes 54
        // runs, from 0.001 to about 15.7.
        for (double VOC = 0.001; VOC < 15 * factor; VOC *= factor) amounts.push_back({VOC, NOXof(VOC)});
        return amounts;
    }

    void expectOutOfReachAlongTheRatio(double design, double ratio) {
        // The scan is costly and does not depend on the design, so its highest peak is kept by
        // ratio. The fixture is new for each design value, so this helps where check runs twice at
        // the same ratio.
        if (!highestAlong_.contains(ratio)) {
            const Numbers peaks = peaksAt(scan(1.2F, [&](double VOC) { return VOC / ratio; }), false);
            highestAlong_[ratio] = *std::max_element(peaks.begin(), peaks.end());
        }
        // Allows a highest peak up to 2 percent above the design, for example below 0.306 for a
        // design of 0.3.
        EXPECT_LT(highestAlong_[ratio], (1 + kClose) * design);
    }

    static void expectStandardOutOfReachAt(double NOX) {
        Table amounts = scan(1.25F, [&](double) { return NOX; });
        // The scan multiplies up from 0.001 and can never contain 0, where the VOC has been cut
        // completely.
        amounts.push_back({0, NOX});
        const Numbers peaks = peaksAt(amounts, false);
        const auto [lowest, highest] = std::minmax_element(peaks.begin(), peaks.end());
        // Failing to meet the standard is right if the peaks all stay below 0.1224 or all stay
        // above 0.1176. A range that spans both limits would contain the standard.
        EXPECT_TRUE(*highest < (1 + kClose) * kOzoneStandard || *lowest > (1 - kClose) * kOzoneStandard)
            << "at NOx " << NOX << " the peak goes from " << *lowest << " to " << *highest;
    }

    static constexpr double kOzoneStandard = 0.12;

    // Runs one EKMA and follows whichever way it ended: no base year, a base year but no future,
    // or a requirement. Each ending has its own messages and its own proof by CALC runs.
    void check(double design, double ratio, const std::string& measured) {
        SCOPED_TRACE(cat("design ", std::to_string(design), ", ratio ", std::to_string(ratio), measured));
        std::ostringstream ekma;
        ekma << kCity << kAccuracy << "EKMA=BASE=O3=" << design << ", RATIO=" << ratio
             << ", CO=1.2; FUTURE=DELN=-10;" << measured << " <\nEND.\n";
        // Uses runCommands and not succeed, because a search that fails is an accepted ending
        // here.
        const EkmaRun run = readEkma(runCommands(ekma.str()).console, ratio);
        expectEachTryInsideABracket({}, run.first, design);
        expectEachTryInsideABracket(run.first, run.second, design);
        if (!run.locations.empty() && !run.second.empty()) expectSecondSearchOnItsSide(run, design, measured);

        // Each place that EKMA reports, and the peak that a CALC must give there.
        Table places = run.locations;
        // Holds the expected peak for the place at the same index, so places and peaks must always
        // grow together.
        Numbers peaks(places.size(), design);
        // Captures by reference, so each call also confirms the places that were added before it.
        const auto expectConfirmed = [&] {
            if (places.empty()) return;
            const Numbers calculated = peaksAt(places);
            for (std::size_t i = 0; i < places.size(); ++i) {
                EXPECT_NEAR(calculated.at(i), peaks[i], kClose * peaks[i]) << "at VOC " << places[i][0];
            }
        };
        if (run.future.empty()) {
            EXPECT_THAT(run.console, testing::ContainsRegex("DOES NOT OCCUR|could not reach|OUTSIDE RANGE"));
            expectOutOfReachAlongTheRatio(design, ratio);
            expectConfirmed();
            return;
        }
        // The last try of the search that ran last is the base year that was accepted.
        const Numbers& base = (run.second.empty() ? run.first : run.second).back();
        places.push_back(base);
        peaks.push_back(design);
        // DELN=-10 fixes the future NOx at nine tenths of the base, and the search may vary only
        // the VOC.
        for (const Numbers& future : run.future) EXPECT_NEAR(future[1], 0.9 * base[1], 1E-5);

        if (run.console.find("Requirement is") == std::string::npos) {
            EXPECT_THAT(run.console, HasSubstr("COULD NOT FIND    .1200 OZONE"));
            expectStandardOutOfReachAt(run.future.back()[1]);
            expectConfirmed();
            return;
        }
        const Numbers& future = run.future.back();
        places.push_back(future);
        peaks.push_back(kOzoneStandard);
        expectConfirmed();
        const double requirement = 100 * (base[0] - future[0]) / base[0];
        const std::string printed = after(run.console, "Requirement is ").substr(0, 5);
        // The field has five columns, and a number that does not fit is printed as stars. That
        // happens from -99.95 down, which rounds to -100.0 and needs six. The requirement is
        // negative when the future may have more VOC than the base year.
        if (printed == "*****") {
            EXPECT_LT(requirement, -99.95);
        } else {
            EXPECT_NEAR(numbersIn(printed).at(0), requirement, 0.15);
        }
    }

    /// The second search stays between the two tries of the first that bracket the location it announced.
    static void expectSecondSearchOnItsSide(const EkmaRun& run, double design, const std::string& measured) {
        // Must agree with the VOCM and NOXM that the test below passes; without them distances are
        // taken from the origin.
        const Numbers point = measured.empty() ? Numbers{0, 0} : Numbers{1.0, 0.2};
        const auto distance = [&](const Numbers& at) {
            return std::hypot(at[0] - point[0], at[1] - point[1]);
        };
        // The location nearer to that point is the one the second search should use; on a tie the
        // first is taken.
        const Numbers& chosen =
            distance(run.locations[1]) < distance(run.locations[0]) ? run.locations[1] : run.locations[0];
        Table tries = run.first;
        // Rows compare by their first number first, so this orders the tries by VOC.
        std::sort(tries.begin(), tries.end());
        const auto above =
            std::find_if(tries.begin(), tries.end(), [&](const Numbers& t) { return t[0] > chosen[0]; });
        // Guards the step back to the neighbour below, which would leave the table if the location
        // were outside the tries.
        ASSERT_TRUE(above != tries.begin() && above != tries.end());
        const Numbers& below = *(above - 1);
        EXPECT_NE(below[2] < design, (*above)[2] < design);
        for (const Numbers& next : run.second) {
            EXPECT_GT(next[0], below[0]);
            EXPECT_LT(next[0], (*above)[0]);
        }
    }

private:
    std::map<double, double> highestAlong_;  ///< the highest peak along each ratio, ppm
};

TEST_P(EkmaOnTheCity, ReportsOnlyWhatACalcConfirms) {
    // Designs under the standard are checked at each ratio both with and without a measured point,
    // the others only with one. That makes 84 + 42 = 126 checks over the twelve designs.
    for (const double ratio : {3, 4, 5, 6, 8, 10, 12}) {
        check(GetParam(), ratio, " EXTRA=VOCM=1.0, NOXM=0.2;");
        if (GetParam() < kOzoneStandard) check(GetParam(), ratio, "");
    }
}

// The values lie on both sides of the 0.12 standard and on it, so the future may need less VOC
// than the base year or allow more.
INSTANTIATE_TEST_SUITE_P(DesignValues, EkmaOnTheCity,
                         testing::Values(0.07, 0.08, 0.09, 0.095, 0.1, 0.11, 0.12, 0.14, 0.18, 0.22, 0.26,
                                         0.3));

TEST_F(Ekma, FaultsAreNamed) {
    // Each pair is a deck added to the city's and a text that its refusal must contain. Several
    // sit just past a limit: CO of 1.21 against the day's 1.2, DELN of -101, TRYS of 11, and O3S
    // of .5006 against 0.5. With a ratio of 1E-39, NOx as VOC / ratio exceeds the largest float
    // once VOC is above about 0.34.
    expectRefusals(kCity, {
                              {"EKMA=BASE=CO=1.2;<", "Error: Must Enter Design O3 Value."},
                              {"EKMA=BASE=O3=.18,CO=1.21;<", " Error: CO conc in EMIS and CALC differ"},
                              {"EKMA=BASE=CO=-1;<", "initial amount of CO must not be negative"},
                              {"EKMA=FUTURE=DELN=-101;<", "DELN must not be below -100"},
                              {"EKMA=BASE=O3=0;<", "design ozone O3 must be greater than 0"},
                              {"EKMA=BASE=RATIO=0;<", "ratio must be greater than 0"},
                              {"EKMA=BASE=NOX=0;<", "NOX location must be greater than 0"},
                              // a search along the ratio, or none at the location: the order must not decide
                              {"EKMA=BASE=O3=.18,VOC=.8,NOX=.1,RATIO=5,CO=1.2;<", "a RATIO or a VOC and NOX"},
                              {"EKMA=BASE=O3=.18,RATIO=8,NOX=.1,CO=1.2;<", "a RATIO or a VOC and NOX"},
                              // a future amount aloft that ALOF would put aside, unseen
                              {"BOUN=ALOF=O3,.05;< EKMA=BASE=O3=.18,CO=1.2; FUTURE=O3ALOFT=.02,.03;<",
                               "EKMA FUTURE O3ALOFT cannot change O3 aloft, which BOUN ALOF holds: give it "
                               "through BOUN TRAN"},
                              {"BOUN=ALOF=CO,.3;< EKMA=BASE=O3=.18,CO=1.2; FUTURE=COA=3;<",
                               "FUTURE COA cannot change CO aloft"},
                              {"BOUN=ALOF=NO2,.002;< EKMA=BASE=O3=.18,CO=1.2; FUTURE=NOXA=.02;<",
                               "FUTURE NOXA cannot change NO2 aloft"},
                              // OLI has no share of the VOC aloft; HC3 has
                              {"BOUN=ALOF=OLI,.001, HC3,.003;< EKMA=BASE=O3=.18,CO=1.2; FUTURE=VOCA=.1;<",
                               "FUTURE VOCA cannot change HC3 aloft"},
                              {"EKMA=EXT=TRYS=11;<", "TRYS must be from 1 to 10"},
                              {"EKMA=BASE=O3=.18,CO=1.2; EXT=VOCM=-1;<", "EKMA VOCM must not be negative"},
                              {"EKMA=BASE=O3=.18,CO=1.2; EXT=NOXM=-.1;<", "EKMA NOXM must not be negative"},
                              // ozone aloft in ppb, at either level of the city's profile
                              {"EKMA=BASE=O3=.18,CO=1.2; FUTURE=O3ALOFT=40,60;<", "O3ALOFT too large"},
                              {"EKMA=BASE=O3=.18,CO=1.2; FUTURE=O3ALOFT=.04,60;<", "O3ALOFT too large"},
                              // and at the surface, as in TRAN
                              {"EKMA=BASE=O3=.18,CO=1.2; FUTURE=DELN=-10, O3S=40;<",
                               "EKMA FUTURE surface ozone O3S of 4.000E+01 ppm is more than air holds, 0.5 "
                               "ppm; ozone is in ppm, not ppb"},
                              {"EKMA=BASE=O3=.18,CO=1.2; FUTURE=O3S=.5006;<",
                               "O3S of 5.006E-01 ppm is more than air holds"},
                              {"EKMA=BASE=O3=.18,CO=1.2,RATIO=1E-39;<", "An initial amount overflows"},
                              {"EKMA=BASE=SO2;<", "Unrecognized command read in EKMA option: SO2"},
                              {"EKMA=PAST=", "Unrecognized command in EKMA option: PAST"},
                              {"MOD=TEN=0;<", "TEN must be greater than 0"},
                          });
}

}  // namespace
}  // namespace merox::test
