// Days that are unlike the example, each held to what must be true of any day.
#include <utility>

#include "support/budgets.h"
#include "support/program.h"

namespace merox::test {
namespace {

// One row of the table at the end. The commands stand between the city's text ahead of its MASS
// and the settings that run() adds, so a row states just what it changes.
struct AwkwardDay {
    std::string name;
    std::string commands;        ///< what differs from the city
    std::string reactions = {};  ///< added to its mechanism
};

// GoogleTest finds this by the argument's type. PrintToStringParamName() makes the test names from
// it, so a name must be unique and hold letters, digits and underscores alone.
void PrintTo(const AwkwardDay& day, std::ostream* out) {
    *out << day.name;
}

// The hourly figures of TE in masses(), without the 1E-4 ahead of them. The two must change
// together.
constexpr double kEmittedMass = 30 + 10 + 20;  ///< of TE, kg/km2

/// The city has three inert species more: TR is only diluted, TC is the same above and below, TE is emitted.
class AwkwardDays : public Program, public testing::WithParamInterface<AwkwardDay> {
protected:
    // The row of TE goes in front of the city's own rows, under the same heading, and has the
    // twelve hourly values that MASS[12] announces.
    static std::string masses() {
        return "MASS[12]=TE[24.45],1E-4,30,10,0,20,0,0,0,0,0,0,0,0;" +
               after(readFile("city.scn"), "MASS[12]=");
    }

    // `before` is placed after the masses and just ahead of the calculation, so an AC given in it
    // comes later than the 1E-4 set here. `print` goes ahead of AVG, whose O3, TR and TC are
    // columns 4, 5 and 6 of a printed row.
    static Outcome run(const std::string& before, const std::string& print = "") {
        const std::string city = readFile("city.scn");
        return succeed(cat(
            replaced(readFile("radm2.mec"), "\n|", cat("\nTR + TC + TE = #0;", GetParam().reactions, "\n|")),
            "@radm2.zen\n", city.substr(0, city.find("MASS[")), GetParam().commands,
            "\nMOD=AC=1E-4;< BOUN=INIT=CH4,1.8,TR,10,TC,1; ALOF=TC,1;<\n", masses(), before, "\n", kCityCalc,
            "PRINT[CON]=", print, "AVG[3]=O3,TR,TC;<"));
    }
};

TEST_P(AwkwardDays, InertSpeciesFollowTheHeights) {
    const Outcome outcome = run("");
    std::string listing = outcome.listing;
    // TR starts at 10 ppm, which is 10000 in the ppb of the rows.
    double expected = 10000;
    double lastHeight = numberAfter(listing, "Initial MIXING HEIGHT is:");
    for (const Numbers& row : printedRows(outcome)) {
        // Each row takes the next height of the listing, so the cut must be made once per row.
        listing = after(listing, "CURRENT MIXING HEIGHT is");
        const double height = numbersIn(listing).at(0);
        // A rise dilutes by the ratio of the heights, from 300 to 450 m by 0.667. A fall from 1100
        // to 1000 m gives 1.1, which is cut to 1, since a sinking layer leaves the concentration
        // as it is.
        expected *= std::min(std::exchange(lastHeight, height) / height, 1.0);
        EXPECT_NEAR(row.at(5) / expected, 1, 0.005) << row[0];
        EXPECT_EQ(row.at(6), 1000) << row[0];
    }
    // Without real dilution the checks above would hold for a TR that stands still.
    EXPECT_LT(expected, 7000);
}

TEST_P(AwkwardDays, BudgetsCloseInPpmAndInMass) {
    for (const char* records : {"IRR;", "IRR,TIME;", "IRR,MASS;", "IRR,TIME,MASS;"}) {
        run(records, "TIN=25,TST=50,");
        const std::vector<Record> written = readRecords();
        ASSERT_GE(count(written), 2) << records;
        for (const Record& record : written) expectBudgetsClose(record, 0.03, records);
    }
}

TEST_P(AwkwardDays, TheMassEmittedIsTheMassGiven) {
    // One ppm of a mole of air over each cm2 is 1E4 mol/km2.
    run("IRR,MASS;");
    // One unit is 1E4 mol/km2 times 0.02445 kg/mol, or 244.5 kg/km2, so the 60 kg emitted should
    // read about 0.245.
    EXPECT_NEAR(readRecords().back().species.at("TE")[kEmitted] * 1E4 * 24.45E-3 / kEmittedMass, 1, 0.005);
}

TEST_P(AwkwardDays, TheInstantPeakIsTheHighestOzonePrinted) {
    const Outcome outcome = run("INST; MOD=AC=.003;<", "TIN=2,TST=2,");
    double highest = 0;
    for (const Numbers& row : printedRows(outcome)) highest = std::max(highest, row.at(4));
    EXPECT_NEAR(numberAfter(outcome.console, "ave O3   ="), highest, 0.06);
}

TEST_P(AwkwardDays, TheDefaultAccuracyComesWithinTwoPercentOfATightOne) {
    // The peak of ozone, or its last average where the peak is not reached.
    const auto peakAt = [](const char* accuracy) {
        const std::string peak =
            linesOf(after(run(cat("MOD=AC=", accuracy, ";<")).console, " Maximum ")).at(0);
        return numberAfter(peak, peak.find('=') != std::string::npos ? "=" : "was");
    };
    const double tight = peakAt("1E-5");
    if (tight < 10) GTEST_SKIP() << "the day makes no ozone: " << tight << " ppb";  // its digits are too few
    EXPECT_NEAR(peakAt("0.003") / tight, 1, 0.02);
}

TEST_P(AwkwardDays, AnotherStudyBeforeChangesNothing) {
    // The day's commands and masses are given again after the isopleth, so a difference can come
    // just from what that study left behind.
    EXPECT_EQ(lastRun(run(cat("ISOP=CO=1.2;NODE=2;<\n", GetParam().commands, "\n", masses()))),
              lastRun(run("")));
}

INSTANTIATE_TEST_SUITE_P(
    Table, AwkwardDays,
    testing::Values(
        AwkwardDay{"WinterDawn", "PLAC=MONTH=12;< TIME=0500,1800; MET=DILU=MHI,100,MHF,1500,TIN,0500;<"},
        AwkwardDay{"StartAfterTheRiseHasBegun", "TIME=0900,2000;"},
        AwkwardDay{"StartOffTheHour", "TIME=0437,1911; MET=DILU=MHI,80,TIN,0822,TFI,1311;<"},
        AwkwardDay{"FallingLayer", "MET=MIXI[13]=300,450,700,900,1100,1100,1000,1100,1100,900,500,300,200;<"},
        AwkwardDay{"TwentyFourHours", "TIME=0800,0800;"},
        AwkwardDay{"EastOfGreenwich", "PLAC=LAT=28.61;LON=-77.21;TZ=5.5;MONTH=3;< TIME=0600,1900;"},
        AwkwardDay{"HighCity", "MET=PRES[TORR]=600;<"},
        AwkwardDay{"MidnightSun", "PLAC=LAT=80;< TIME=0800,0800;"},
        AwkwardDay{"PolarNight", "PLAC=LAT=80;MONTH=12;< MET=MIXI[6]=300,400,600,800,1000,1100;<"},
        AwkwardDay{
            "SubtractedProduct", "TIME=0600,2200;",
            "OLT + OH = OLT + OH - PAR #3E-11; ALD + OH = ALD + OH + .4*PAR #2E-11; PAR + OH = HO2 #8E-13;"}),
    testing::PrintToStringParamName());

}  // namespace
}  // namespace merox::test
