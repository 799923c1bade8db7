/*
 * Runs whole simulations from command texts and compares what they print with results that can be
 * worked out by hand. Most tests join a small mechanism, the commands under test and a CALC, run
 * them through succeed(), and read the concentrations from printedRows() by column. A constant 500
 * m layer takes dilution out where another process is checked, and inert tracers take out the
 * chemistry. Other tests compare two runs with each other, to show that nothing of an earlier
 * study stays behind. The last ones call the running average and the ozone peak tracker directly.
 */
#include <cmath>
#include <sstream>

#include "common/clock.h"
#include "sim/observers.h"
#include "support/program.h"

namespace merox::test {
namespace {

// Columns of a printed row. The species of an AVG list follow from kFirstTracked in the order in
// which they are named. Rows show ppb where the commands give ppm, hence the factors of 1000
// below.
constexpr int kClock = 0;
constexpr int kVoc = 1;
constexpr int kNo = 2;
constexpr int kNo2 = 3;
constexpr int kFirstTracked = 4;

constexpr const char* kStillAir = "MET=DILU=MHI,500,MHF,500;<";
// Tests look for this text in the city input to put other heights in its place, so it has to match
// that input to the letter.
constexpr const char* kCityCurve = "DILU=MHI,300, MHF,1100, TIN,0800, TFI,1500;";
constexpr const char* kCityHeights = "MIXI[9]=300,350,480,650,820,950,1040,1090,1100;";

class Day : public Program {
protected:
    /// The printed rows of a small model with the inert species X and Y, which are tracked, and no NOx.
    static Table tracers(const std::string& commands, const std::string& print = "") {
        // `print` goes straight in front of AVG and needs its own comma at the end, as in
        // "TIN=30,TST=30,". X is then in column kFirstTracked and Y in the one after it.
        return printedRows(succeed(cat(tinyModel("X + Y = #0;"), "MOD=AC=1E-5;<\n", commands,
                                       "\nCALC=VOC=1;NOX=0;PRINT=", print, "AVG[2]=X,Y;<")));
    }
};

TEST_F(Day, DilutionConservesMassAndEntrainsAirFromAloft) {
    for (const char* heights : {"DILU=MHI,250,MHF,1000,TIN,900,TFI,1400;", "MIXI[4]=250,500,500,1000;"}) {
        const Table rows = tracers(cat("MET=", heights, "< BOUN=INIT=X,8; ALOF=Y,4;<"));
        // The layer grows from 250 to 1000 m, so a quarter of the final air is the first air: X
        // falls from 8000 to 2000 ppb, and Y, present only aloft, rises to 3000.
        EXPECT_NEAR(rows.back()[kFirstTracked], 8000 * 250.0 / 1000, 2) << heights;
        EXPECT_NEAR(rows.back()[kFirstTracked + 1], 4000 * 750.0 / 1000, 2) << heights;
    }
}

TEST_F(Day, AnInertSpeciesFollowsTheHeightsInAnyOrderOfCommands) {
    // Y is the same above and below, so nothing may change it.
    const std::string rise = "MET=DILU=MHI,100,MHF,1500,TIN,0500,TFI,1500;<";
    // The third case has a run in December before the one that counts, and the fourth changes only
    // the times of the rise, so the heights given earlier have to survive.
    for (const std::string& commands : {
             "PLAC=MONTH=12;< TIME=0500,1800;" + rise,
             rise + "TIME=0500,1800; PLAC=MONTH=12;<",
             rise + "PLAC=MONTH=12;< CALC=VOC=1;< PLAC=MONTH=6;< TIME=0300,1800;",
             rise + "MET=DILU=TIN,0900,TFI,0930;< TIME=0000,2000;",
         }) {
        const Numbers last = tracers(commands + "BOUN=INIT=X,15,Y,4; ALOF=Y,4;<").back();
        // 15 ppm x 100 / 1500 = 1 ppm.
        EXPECT_NEAR(last[kFirstTracked], 1000, 1) << commands;
        EXPECT_EQ(last[kFirstTracked + 1], 4000) << commands;
    }
}

TEST_F(Day, ARichLayerAloftIsMixedIntoCleanAirLateInTheRun) {
    const Table rows =
        tracers("TIME=0000,2000; MET=DILU=MHI,100,MHF,1500,TIN,0800,TFI,1500;< BOUN=ALOF=X,400;<");
    // The first 100 m hold no X, so the final air has 14 parts in 15 of the 400 ppm, about 373.
    EXPECT_NEAR(rows.back()[kFirstTracked] / 1000, 400 * (1 - 100.0 / 1500), 0.1);
}

TEST_F(Day, ASubtractedProductStaysAtZeroOnceItHasRunOut) {
    for (const double start : {0.0, 0.06}) {
        const Outcome outcome = succeed(
            cat(tinyModel("A = B - 0.11*X #0.01;"), kStillAir, "MOD=AC=1E-4;< BOUN=INIT=A,1,X,",
                std::to_string(start), ";< CALC=VOC=0;NOX=0;PRINT[NET]=TIN=5,TST=5,AVG[2]=X,B,NAM[1]=X;<"));
        const Table rows = printedRows(outcome);
        for (int i = 0; i < count(rows); ++i) {
            // A decays at 0.01 a minute and rows come every 5 minutes, hence 0.05 for each row.
            // From 0.06, X runs out once 0.06 / 0.11 = 55% of A has reacted, after about 79
            // minutes; from there the max holds it at 0.
            const double reacted = 1 - std::exp(-0.05 * i);
            EXPECT_NEAR(rows[i][kFirstTracked], 1000 * std::max(start - 0.11 * reacted, 0.0), 0.1) << i;
            EXPECT_NEAR(rows[i][kFirstTracked + 1], 1000 * reacted, 1) << i;
        }
        // At 1200, 240 minutes in, X has run out in both cases, and its net rate has to be 0 and
        // not the loss that the reaction asks for.
        EXPECT_EQ(numberAfter(after(outcome.listing, "1200.   HOURS"), "NET SPECIES RATES:"), 0);
    }
}

TEST_F(Day, ThePrintAtTheStartHasTheStartingTemperatureAndLight) {
    for (const auto& [time, light] : {std::pair{"0200,0300", 0.0}, {"1200,1300", 0.5}}) {
        const std::string listing =
            succeed(cat(tinyModel("X = #1E6@4000; Y = #.1*K1;"), kStillAir, "TIME=", time,
                        "; MET=TEMP[1]=250;< BOUN=INIT=X,2,Y,3;< "
                        "CALC=VOC=0;NOX=0;PRINT[FULL]=NAM[2]=X,Y,RDUM[2]=4,5;<"))
                .listing;
        // The rate constant at 250 K is 1E6 x exp(-4000 / 250). Y takes a tenth of the first
        // photolysis rate, so it stands still at 0200.
        const double kX = 1E6 * std::exp(-16);
        const double kY = 0.1 * light;
        const auto are = [](const Numbers& values) {
            return testing::Pointwise(testing::DoubleNear(1E-3), values);
        };
        // 25 and 1E-3 belong to the small model's own reactions, so X and Y are reactions 4 and 5,
        // the numbers that RDUM asks for.
        EXPECT_THAT(numbersIn(after(listing, "T and P) are:")), are({light, 25, 1E-3, kX, kY}));
        // There is no NOx, ozone or VOC, which leaves the first three rates at 0.
        EXPECT_THAT(numbersIn(after(listing, "RATES are:")), are({0, 0, 0, 2 * kX, 3 * kY}));
        EXPECT_THAT(numbersIn(after(listing, "NET SPECIES RATES:")), are({-2 * kX, -3 * kY}));
        // The conversion stops at the comma, so "0200,0300" gives 200, the clock time of the first
        // row.
        EXPECT_THAT(tableIn(after(listing, "RXN. NO.")).at(0), are({std::stod(time), kX, kY}));
    }
}

TEST_F(Day, OutsideTheWindowTheHeightStaysAtTheLastOneGiven) {
    for (const char* commands : {"MET=MIXI[2]=300,900;<", "MET=DILU=MHF,900,TFI,1000;<",
                                 "TIME=1600,1800; MET=DILU=MHF,900,TFI,1000;<"}) {
        const std::string listing =
            succeed(cat(tinyModel(), commands, "CALC=VOC=1;NOX=0;PRINT[CON];<")).listing;
        // The last height printed is the one after the window has closed. In the third case the
        // run starts at 1600, when the rise is already over.
        EXPECT_EQ(numberAfter(listing.substr(listing.rfind("CURRENT MIXING")), "HEIGHT is"), 900) << commands;
    }
}

TEST_F(Day, TheColumnStartsWithTheSurfaceAirAndTakesInTheAirAloft) {
    // Nothing reacts, and the layer ends with one part of its first air to four from aloft.
    const Numbers surface{
        1000 * (0.9 * 2 + 0.6 * 0.5) / 2, 1000 * (0.1 * 2 + 0.4 * 0.5) / 4, 20, 30, 1700, 50};
    const Numbers aloft{1000 * 0.3 * 0.8 / 2, 1000 * 0.7 * 0.8 / 4, 7, 90, 250, 50};  // OX is not diluted
    // The short and the long keywords have to mean the same.
    for (const char* keys : {"O3SU,.03, O3AL,0,.09, VOCS,.5, VOCA,.8, NOXS,.02, NOXA,.007, COSU,.7, COAL,.25",
                             "O3SURFACE,.03, O3ALOFT,0,.09, HCSURFACE,.5, HCALOFT,.8,\n"
                             "NOXSURFACE,.02, NOXALOFT,.007, COSURFACE,.7, COALOFT,.25"}) {
        const std::string listing =
            succeed(cat("MECH;CNUM=A=2,B=4;REAC; NO2 = NO + O3 #1/L1; A + B + CO = OX #0;| "
                        "ZENI=L1=0,0,0,0,0,0,0,0,0,0;<\n",
                        "MOD=AC=1E-5;WID=132;< MET=MIXI[2]=200,1000;< BOUN=REAC=A,.9,.3,.6,B,.1,.7,.4; "
                        "INIT=OX,.05;\nTRAN=",
                        keys, ";<\nCALC=VOC=2;NOX=0;CO=1;PRINT=AVG[6]=A,B,NO2,O3,CO,OX;<"))
                .listing;
        const Table rows = tableIn(after(listing, "(LDT)"));
        for (int i = 0; i < count(surface); ++i) {
            EXPECT_NEAR(rows.front().at(kFirstTracked + i), surface[i], 0.1) << keys << i;
            // The layer grows from 200 to 1000 m. For A that is 0.2 x 1050 + 0.8 x 120 = 306 ppb.
            EXPECT_NEAR(rows.back().at(kFirstTracked + i), 0.2 * surface[i] + 0.8 * aloft[i], 0.2)
                << keys << i;
        }
    }
}

TEST_F(Day, AFallingLayerConcentratesNothing) {
    for (const char* heights : {"DILU=MHI,1000,MHF,250;", "MIXI[3]=1000,500,250;"}) {
        const Numbers last = tracers(cat("MET=", heights, "< BOUN=INIT=X,8; ALOF=Y,4;<")).back();
        // Air that leaves a shrinking layer takes its share of X along, so the concentration stays
        // exactly the same, and nothing comes in from aloft.
        EXPECT_EQ(last[kFirstTracked], 8000) << heights;
        EXPECT_EQ(last[kFirstTracked + 1], 0) << heights;
    }
}

TEST_F(Day, PressureReachesTheRunAndTheListing) {
    const Outcome outcome =
        succeed(cat(tinyModel("X = Y %1 #1E-3;"), kStillAir, "MET=PRES=.5;< BOUN=INIT=X,1;< MOD=AC=1E-5;<\n",
                    "MLIS; CALC=VOC=0;NOX=0;PRINT=AVG[1]=X;<"));
    // At half an atmosphere the constant given as 1E-3 becomes 1.3E-3. The run lasts 780 minutes,
    // 0800 to 2100, and the listing of the mechanism has to show the same constant as the run
    // uses.
    EXPECT_NEAR(printedRows(outcome).back()[kFirstTracked], 1000 * std::exp(-1.3E-3 * 780), 0.2);
    EXPECT_THAT(outcome.listing, testing::ContainsRegex("  4 X +------> +Y +1.300E-03"));
    const Outcome ekma =
        succeed(cat(tinyModel("X = Y %1 #1E-3;"), kStillAir,
                    "MET=PRES=.5;< EMIS[1]=VOC,0;< MLIS; EKMA=BASE=O3=.2,VOC=.5,NOX=.1; EXT=VOCL=0;<"));
    EXPECT_THAT(ekma.listing, testing::ContainsRegex("  4 X +------> +Y +1.300E-03"));
}

TEST_F(Day, PressureAloneChangesTheRateConstantsAtTheReferenceTemperature) {
    // In molecules and seconds, X + M has k [M] = 1E-22 x 60 n per minute, with n = P / (kB T) molecules of
    // air in a cm3. The reference photolysis rates are listed at 298.15 K and 1 atm before the first day.
    const auto perMinute = [](double atm) {
        // The 1E6 turns molecules per m3 into molecules per cm3. At 1 atm n is about 2.46E19, so
        // the constant is about 0.148 a minute, and half that at 0.5 atm.
        return 1E-22 * 60 * atm * 101325 / (1.380649E-23 * 298.15) / 1E6;
    };
    const std::string calc = "\nCALC=VOC=0;NOX=0;PRINT=RDUM[1]=4;<\n";
    const std::string listing =
        succeed(cat(replaced(tinyModel("X + M = Y #1E-22;"), "[PPM]", "[CM]"), kStillAir,
                    "MET=TEMP[1]=298.15; PRES=.5;<", calc, "MET=PRES=1;<", calc, "MET=PRES=.5;<", calc))
            .listing;
    std::string rest = listing;
    // Going back to 0.5 after 1.0 shows that the second pressure leaves nothing behind.
    for (const double atm : {0.5, 1.0, 0.5}) {
        // Cutting the text here makes the next pass find the table of the next run.
        rest = after(rest, "Dump of Rate Constants (ppm-min units)");
        const Table rows = tableIn(rest);
        ASSERT_EQ(count(rows), 14);  // every hour from 0800 to 2100
        for (const Numbers& row : rows) EXPECT_NEAR(row.at(1) / perMinute(atm), 1, 1E-4) << atm << " atm";
    }
}

TEST_F(Day, AnEmittedMassIsFoundInTheColumn) {
    // 30 kg/km2 of a gas of weight 24.45 in 500 m of air at 298.15 K and 1 atm are 60 ppb, in whichever order
    // the commands come; at half the pressure the same mass is twice the ppm.
    const std::string mass = "MASS[3]=X[24.45],.001,10,0,20;<";
    // The third case names 250 m before the mass and 500 m after it. It expects 20 ppb doubled
    // once, for the pressure, so the mass is converted with the height in force at the run.
    for (const auto& [commands, ppb] : {
             std::pair{cat(kStillAir, "MET=TEMP[1]=298.15;<", mass), 20.0},
             {cat(mass, kStillAir, "MET=TEMP[1]=298.15;<"), 20.0},
             {cat("MET=DILU=MHI,250;<", mass, kStillAir, "MET=TEMP[1]=298.15; PRES=.5;<"), 40.0},
         }) {
        const Table rows = tracers(commands);
        // X starts at 1 ppb. The 10 kg of the first hour add 20, the second hour adds nothing, and
        // the 20 kg of the third add 40, which makes 61 at the end.
        EXPECT_NEAR(rows[1][kFirstTracked], 1 + ppb, 0.1) << commands;
        EXPECT_NEAR(rows[2][kFirstTracked], 1 + ppb, 0.1) << commands;
        EXPECT_NEAR(rows.back()[kFirstTracked], 1 + 3 * ppb, 0.1) << commands;
    }
}

TEST_F(Day, EmittedFractionsFollowTheInitialAmounts) {
    const Table rows =
        printedRows(succeed(cat(tinyModel(), kStillAir, "EMIS[2]=NOX,.5,.25;< CALC=VOC=0;NOX=.2;<")));
    EXPECT_EQ(rows[0][kNo], 200);  // without IFRAC it is all NO
    // Half and a quarter of the initial 200 ppb add 150. The sum is checked because the chemistry
    // moves NOx between NO and NO2.
    EXPECT_NEAR(rows.back()[kNo] + rows.back()[kNo2], 350, 1.5);
}

TEST_F(Day, DepositionIsAFirstOrderLossForAsLongAsItLasts) {
    const Table rows = tracers(cat(kStillAir, "BOUN=INIT=X,1; DEPO[2]=X,2,3;<"));
    // 1 cm/s is 36 m an hour. One hour at 2 and one at 3 cm/s take 5 x 36 = 180 m of a 500 m
    // layer, so exp(-0.36) is left, about 698 ppb, and nothing is lost after that.
    EXPECT_NEAR(rows.back()[kFirstTracked], 1000 * std::exp(-5 * 36.0 / 500), 0.3);
}

TEST_F(Day, EachDepositionEntryLastsForItsOwnHours) {
    // Under CDEP, X loses exp(-v t / h) over the 13 hours of the run; under DEPO, Y only in its 2 hours. A
    // species named again has the velocities of its last entry.
    for (const char* entries :
         {"CDEP=X,1; DEPO[2]=Y,2,3;", "DEPO[2]=Y,2,3; CDEP=X,1;", "CDEP=X,1,Y,0; DEPO[2]=Y,2,3;",
          "CDEP=X,3, X,1; DEPO[2]=Y,2,3;", "DEPO[2]=X,5,5, Y,2,3; CDEP=X,1;"}) {
        const Numbers last = tracers(cat(kStillAir, "BOUN=INIT=X,1,Y,1;", entries, "<")).back();
        // Over 13 hours 1 cm/s gives 36 x 13 / 500 = 0.936, which leaves about 392 ppb.
        EXPECT_NEAR(last[kFirstTracked], 1000 * std::exp(-1 * 36.0 * 13 / 500), 0.3) << entries;
        EXPECT_NEAR(last[kFirstTracked + 1], 1000 * std::exp(-5 * 36.0 / 500), 0.3) << entries;
    }
}

TEST_F(Day, AConstantVelocityOrEmissionIsConstantToTheLastMinuteOfADay) {
    // In a 500 m layer, 2 cm/s is 1.2 m/min, so X keeps exp(-1.2 t / 500) of its 100 ppm. Y gains 10 kg/km2
    // an hour of a gas of weight 24.45 at 298.15 K and 1 atm, 20 ppb an hour. Printed each half hour, both
    // show the last hours, where the end of a curve that the run does not reach would bend it.
    const auto hours = [](int n, const char* value) {
        return listOf(n, ",", [&](const std::string&) { return value; });
    };
    const std::string hours25 = hours(25, "2");
    // The series of 25 and 26 hours end after the 24 hours of the run, so they have to act just as
    // the constant CDEP does.
    for (const std::string& entries :
         {cat("CDEP=X,2.0;"), cat("DEPO[25]=X,", hours25, ";"), cat("DEPO[26]=X,", hours25, ",2;")}) {
        const Table rows =
            tracers(cat("TIME=0000,2400;", kStillAir, "MET=TEMP[1]=298.15;<", "BOUN=INIT=X,100;", entries,
                        "< MASS[25]=Y[24.45],.001,", hours(25, "10"), ";<"),
                    "TIN=30,TST=30,");
        // 48 half hours and the start make 49 rows.
        ASSERT_EQ(count(rows), 49) << entries.substr(0, 8);
        for (int print = 0; print < count(rows); ++print) {
            const double t = 30.0 * print;
            // X starts at 100 ppm, 1E5 ppb. A ratio is compared because X falls to about 3% of
            // that, where a fixed tolerance would hide a late bend.
            EXPECT_NEAR(rows[print][kFirstTracked] / (1E5 * std::exp(-1.2 * t / 500)), 1, 5E-5)
                << entries.substr(0, 8) << " at " << rows[print][kClock];
            EXPECT_NEAR(rows[print][kFirstTracked + 1], 1 + 20 * t / 60, 0.05)
                << entries.substr(0, 8) << " at " << t;
        }
    }
}

TEST_F(Day, EveryVocClassDepositsAtTheVelocityGiven) {
    // Two inert classes in a 500 m box for 10 hours: at 1 cm/s both keep exp(-36 x 10 / 500) of what they
    // had, the one that has no share of the VOC as much as the one that has it all. A class's own velocity
    // takes the place of that of VOC.
    const std::string mechanism =
        "MECH [PPM]; CNUM=ONE=1, TWO=2; REACTIONS;\nNO2 = NO + O3 #1.0/L1;\n"
        "ONE + TWO = #0;\n|\nZENI=L1=.5,.5,.5,.5,.5,.5,.5,.5,.5,.5;<\n";
    for (const char* deposition : {"CDEP=VOC,1.0;", "DEPO[10]=VOC,1,1,1,1,1,1,1,1,1,1;",
                                   "CDEP=VOC,1.0, ONE,1.0;", "CDEP=ONE,1.0; CDEP=VOC,1.0;"}) {
        const Numbers last =
            printedRows(succeed(cat(mechanism, "TIME=0800,1800;\n", kStillAir, "MOD=AC=1E-5;<\n",
                                    "BOUN=REAC=ONE,0,0,0, TWO,1,1,1; INIT=ONE,.1; ", deposition, "<\n",
                                    "CALC=VOC=1;NOX=0;PRINT=AVG[2]=ONE,TWO;<")))
                .back();
        // Makes sure that the row compared is the one at the end of the run.
        EXPECT_EQ(last[kClock], 1800);
        // ONE has no share of the VOC, so its 100 ppb come from INIT alone. TWO gets 1 ppm of
        // carbon over 2 carbon atoms, 500 ppb.
        EXPECT_NEAR(last[kFirstTracked], 100 * std::exp(-0.72), 0.1) << deposition;
        EXPECT_NEAR(last[kFirstTracked + 1], 500 * std::exp(-0.72), 0.1) << deposition;
    }
}

TEST_F(Day, AFastDepositedSpeciesKeepsItsOwnLossAndTheStepsLong) {
    // Under a 10 m layer W makes 1 ppb of X a minute, which deposits at 2.5 cm/s, 0.15 a minute, and
    // settles at 6.67 ppb; Y deposits at 0.01 cm/s. Once X has settled, nothing changes fast: only a matrix
    // that misses X's own loss can keep a step below the longest, 20 minutes.
    const Outcome outcome =
        succeed(cat(tinyModel("W = W + X #1E-3; Y = #0;"),
                    "MOD=AC=1E-5;< MET=MIXI[1]=10;< BOUN=INIT=W,1,Y,1; CDEP=X,2.5,Y,.01;<\n",
                    "CALC=VOC=0;NOX=0;PRINT[CON]=AVG[2]=X,Y;<"));
    const Table rows = printedRows(outcome);
    ASSERT_EQ(count(rows), 14);
    for (int hour = 0; hour < count(rows); ++hour) {
        const double t = 60.0 * hour;
        // X approaches 1 / 0.15 = 6.67 ppb from 0, as the solution of a constant source with a
        // first-order loss.
        EXPECT_NEAR(rows[hour][kFirstTracked], 1 / 0.15 * (1 - std::exp(-0.15 * t)), 0.05) << hour;
        EXPECT_NEAR(rows[hour][kFirstTracked + 1], 1000 * std::exp(-0.01 / 1000 * 60 * t), 0.1) << hour;
    }
    // By 1200 the loss has acted for 0.15 x 240 = 36 time constants, so X has long settled. The
    // ten prints from here to 2100 should each show the longest step.
    std::string listing = after(outcome.listing, "1200.   HOURS");
    for (int print = 0; print < 10; ++print) {
        listing = after(listing, "Last Time Step (min) =");
        EXPECT_EQ(numbersIn(listing).at(0), 20) << print;
    }
}

TEST_F(Day, NitrogenOxidesReachThePhotostationaryStateAndFallBackAtNight) {
    const Table rows =
        printedRows(succeed(cat(tinyModel(), kStillAir, "BOUN=IFRAC=1;< CALC=VOC=0;NOX=.12;<")));
    // With IFRAC=1 the NOx starts as NO2, so NO and O3 form in equal amounts. The fifth row is at
    // noon.
    EXPECT_NEAR(rows[4][kNo], 40, 0.2);  // 25 x 0.04^2 = 0.5 x 0.08
    EXPECT_NEAR(rows[4][kFirstTracked], 40, 0.2);
    EXPECT_NEAR(rows.back()[kNo2], 120, 1);
}

TEST_F(Day, TheMinuteOfSunsetIsLit) {
    // The default site's sun sets at 2003. The flat table's 0.5 shines in that minute, not in the next.
    const std::string listing =
        succeed(cat(tinyModel(), "TIME=1900,2004; CALC=VOC=1;NOX=.1;PRINT[HV]=TIN=62,TST=1;<")).listing;
    const auto lightAt = [&](const char* clock) {
        return numberAfter(after(listing, cat(clock, ".   HOURS (LDT)")), "PHOTOLYTIC RATE CONSTANTS are:");
    };
    EXPECT_NEAR(lightAt("2002"), 0.5, 0.05);
    EXPECT_NEAR(lightAt("2003"), 0.5, 0.05);
    EXPECT_EQ(lightAt("2004"), 0);
}

TEST_F(Day, EveryPrintTimeIsPrintedWithTheStateOfItsTime) {
    struct Schedule {
        double first;
        double interval;
    };
    // HC decays at 0.001 per minute, so its concentration tells the time of the state shown.
    for (const char* heights : {"DILU=MHI,500,MHF,500,TIN,0903,TFI,1007;", "MIXI[5]=500,500,500,500,500;"}) {
        for (const auto [first, interval] : std::vector<Schedule>{
                 {1, 1}, {5, 5}, {7, 7}, {90, 90}, {0.25, 0.5}, {0.5, 100}, {50, 30}, {900, 900}}) {
            // The run lasts 185 minutes, and TIN and TFI fall on odd minutes so that the stops of
            // the heights do not coincide with the print times.
            const Table rows =
                printedRows(succeed(cat(tinyModel(), "MOD=AC=1E-6;< TIME=0800,1105; MET=", heights,
                                        "< CALC=VOC=100;NOX=0;PRINT=TIN=", std::to_string(first),
                                        ",TST=", std::to_string(interval), ";<")));
            // The start and the end have a row in any case. With 5 and 5 there are 36 times
            // between them, 5 to 180, which makes 38; a first time of 900 leaves the two.
            ASSERT_EQ(count(rows), 2 + std::max(std::ceil((185 - first) / interval), 0.0))
                << heights << first;
            for (int i = 1; i < count(rows); ++i) {
                const double label = std::min(first + (i - 1) * interval, 185.0);
                // 100 ppm is 1E5 ppb, and at 0.001 a minute the logarithm of what is left, times
                // -1000, is the age of the state in minutes.
                const double shown = -1000 * std::log(rows[i][kVoc] / 1E5);
                EXPECT_EQ(rows[i][kClock], clockOf(480 + static_cast<int>(label)));
                EXPECT_GT(shown, label - 0.05) << heights << first;
                // A print may show a state a little later than its label, but not one from beyond
                // the next print time or the end of the run.
                EXPECT_LT(shown, std::min({label + 21, label + interval, 185.0}) + 0.05) << heights << first;
            }
        }
    }
}

TEST_F(Day, APrintWithinTheFirstMinuteDoesNotChangeThePeak) {
    const auto peakWith = [](const char* first) {
        const std::string city = cityWith(kCityCurve, kCityHeights);
        return numberAfter(succeed(cat(city, kCityCalc, "PRINT=TST=600,TIN=", first, ";<")).console,
                           "ave O3   =");
    };
    for (const char* first : {"1E-12", "0.5", "0.99999"}) {
        // The run whose first print comes after an hour serves as reference. A first print within
        // the first minute, even next to 0, may move the peak by 0.3% at most.
        EXPECT_NEAR(peakWith(first) / peakWith("60"), 1, 0.003) << first;
    }
}

TEST_F(Day, AStopPointSoonAfterAPrintTimeTakesThePrintWithIt) {
    const auto shownAt0900 = [](const std::string& start) {
        // The growth window opens at `start`, which makes that a stop of the run. The age of the
        // VOC in the row for 0900 tells which minute is really shown.
        return -1000 * std::log(tracers(cat("MET=DILU=MHI,500,MHF,500,TIN,", start, ";<"))[1][kVoc] / 1000);
    };
    // 0910 is close enough, so the row shows about minute 70 in place of 60. A stop 30 minutes
    // away leaves the print at its own time.
    EXPECT_NEAR(shownAt0900("0910"), 70.5, 0.7);
    EXPECT_NEAR(shownAt0900("0920"), 80, 0.2);  // 20 minutes after is still within reach
    EXPECT_NEAR(shownAt0900("0930"), 60, 0.2);
}

TEST_F(Day, RunsAcrossSunriseSunsetAndMidnightAllFinish) {
    // These cross midnight, or last a whole day, as 0800 to 0800 does. The loop adds starts each
    // half hour from 0300 to 0800, around sunrise.
    std::vector<std::string> times{"2000,0600", "1800,0900", "0800,0800", "0000,2400"};
    for (int minute = 180; minute <= 480; minute += 30) {
        times.push_back(cat(std::to_string(clockOf(minute)), ",2100"));
    }
    for (const char* month : {"MONTH=3", "MONTH=6", "MONTH=9", "MONTH=12"}) {
        for (const char* heights : {kCityCurve, kCityHeights}) {
            for (const std::string& time : times) {
                const std::string city =
                    replaced(replaced(cityWith("MONTH=6", month), kCityCurve, heights), "0800,2000", time);
                const Table rows = printedRows(succeed(cat(city, kCityCalc, "<")));
                // The clock in the last row has to be the end asked for, so a run that stops early
                // is noticed.
                EXPECT_EQ(rows.back()[kClock], std::stoi(time.substr(time.find(',') + 1))) << month << time;
            }
        }
    }
}

TEST_F(Day, ARunDoesNotDependOnThoseBeforeIt) {
    const auto runAfter = [](const std::string& before) {
        // TIME is given again after `before`, so that an earlier command may change it. What is
        // compared is the text of the last run, with its full print.
        return lastRun(succeed(cat(kCity, before, "\nTIME=0800,2000;\n", kCityCalc, "PRINT[FULL];<")));
    };
    const std::string alone = runAfter("");
    EXPECT_EQ(runAfter(cat(kCityCalc, "<")), alone);
    // The month goes to 12 and back to 6, so the inputs end as they began while what is derived
    // from them was rebuilt twice.
    EXPECT_EQ(runAfter("IRR; TIME=0800,1100; PLAC=M=12;< ISOP=CO=1.2;NODE=2;< PLAC=M=6;<"), alone);
}

TEST_F(Day, EachChangeAfterAStudyGivesWhatAFreshRunGives) {
    const std::string calc = cat("\n", kCityCalc, "PRINT[HV];<\n");
    const auto runAfter = [&](const std::string& before) {
        return lastRun(succeed(cat(kCity, before, calc)));
    };
    const std::string unchanged = runAfter("");
    for (const std::string& change : std::vector<std::string>{
             "TIME=0500,1900;",
             "PLAC=LAT=52; MONTH=12;<",
             "MET=DILU=MHF,700,TFI,1200;<",
             cat("MET=", kCityHeights, "<"),
             replaced(readFile("radm2.zen"), "5.182E-01", "3.0E-01"),
         }) {
        const std::string fresh = runAfter(change);
        // The change has to show in the results; otherwise the comparison below would prove
        // nothing.
        EXPECT_TRUE(fresh != unchanged) << change;
        // Here a study runs before the change, so results derived for it would show if the change
        // did not renew them.
        EXPECT_TRUE(runAfter(calc + change) == fresh) << change;
    }
}

TEST_F(Day, ANewRunLengthAppliesAtOnceAndASkippedRunHasNoPeaks) {
    const std::string grid = "ISOP=NODE=2;MAXT;PLOT=P;<";
    const Outcome outcome =
        succeed(cat(tinyModel(), kStillAir, grid, "TIME=0800,1000;", grid, "CALC=VOC=1;<"));
    // The two calls of after() move on to the table of the second grid, whose last entry is 1000,
    // the new end of the run.
    EXPECT_EQ(tableIn(after(after(outcome.console, "Ratio"), "Ratio")).back().back(), 1000);
    EXPECT_THAT(outcome.console,
                HasSubstr(" Maximum P    NOT reached.  The last  1 hour average was 0.0000E+00 ppb.\n"));
}

TEST_F(Day, TheOhIntegralEndsWithTheRun) {
    const Outcome outcome = succeed(
        cat(tinyModel("OH = #0;"), kStillAir, "BOUN=INIT=OH,.001;< TIME=0800,1001; CALC=VOC=0;NOX=0;<"));
    // OH is inert at 0.001 ppm, and 0800 to 1001 are 121 minutes: 0.001 x 121 = 0.121.
    EXPECT_THAT(outcome.listing, HasSubstr(" Integrated OH Conc (ppm) =    1.210E-01\n"));
}

TEST_F(Day, MissingSpeciesEndTheRunOnlyIfTheyAreNeeded) {
    // Puts A in the place of NO and O3, so that the mechanism has neither of them.
    const std::string bare = replaced(replaced(tinyModel(), "NO + O3 #", "A #"), "O3 + NO =", "A =");
    const std::string calc = "CALC=VOC=1;NOX=.1;PRINT=AVG[1]=P;<";
    // With IFRAC=1 the initial NOx is NO2 alone, so NO is not needed and its column shows 0.
    EXPECT_EQ(printedRows(succeed(cat(bare, "BOUN=IFRAC=1;<", calc))).back()[kNo], 0);
    // The first two cases need NO for the initial or the emitted NOx. The last has no AVG list and
    // NOX=0, so it is the default listing of species that asks for O3.
    expectRefusals(bare, {
                             {calc, "unknown species: NO "},
                             {"BOUN=IFRAC=1;< EMIS[1]=NOX,1;<" + calc, "unknown species: NO "},
                             {"BOUN=IFRAC=1; TRAN=O3SU,.1;<" + calc, "unknown species: O3"},
                             {"BOUN=IFRAC=1;< INST;" + calc, "unknown species: O3"},
                             {"CALC=VOC=1;NOX=0;<", "unknown species: O3"},
                         });
}

TEST_F(Day, DefaultWaterIsAnnouncedOnceInEachStudy) {
    const Outcome outcome =
        succeed(cat(tinyModel("H2O = #1;"), "ISOP=NODE=2;< CALC=VOC=0;NOX=0;PRINT=NAM[1]=H2O;<"));
    // Once for the grid, however many runs it makes, and once for the CALC after it.
    EXPECT_EQ(occurrences(outcome.console, "H2O level set to 20000 ppm"), 2);
    // 14 hourly prints, 0800 to 2100, show the default level.
    EXPECT_EQ(occurrences(outcome.listing, "at this Time are:\n   2.000E+04\n"), 14);
}

TEST(RunningAverage, FindsTheBestWindowOfAParabola) {
    std::vector<float> values;
    for (int t = 0; t <= 300; ++t) values.push_back(1 - std::pow((t - 200) / 200.0F, 2.0F));
    const Peak peak = highestAverage(values, 120);
    // The best window is centred on the top, 60 minutes to each side. The mean of the square over
    // it is 0.3 x 0.3 / 3 = 0.03, so the average is 0.97.
    EXPECT_NEAR(peak.PEAK, 1 - 0.3 * 0.3 / 3, 1E-6);
    EXPECT_EQ(peak.TPEAK, 200);

    values.resize(241);
    // Now the values end at 240, and the best window is the last one, centred on 180. The negative
    // sign marks a maximum that the run has not passed.
    EXPECT_EQ(highestAverage(values, 120).TPEAK, -180);
    // A window longer than the data has no average, and the peak stays 0.
    EXPECT_EQ(highestAverage(values, 300).PEAK, 0);
}

/// A step of ten minutes that ends at `t`, with ozone as a parabola and the time as a second species.
History stepTo(float t, float ozone, float slope = 0, float curvature = 0) {
    // Row k of YH holds the k-th derivative times H^k / k!, as a step-by-step solver stores it.
    // The second species is the time, so its scaled slope is 1 x 10.
    return {.N = 2, .NQ = 2, .T = t, .H = 10, .YH = {{{ozone, t}, {slope, 10}, {curvature, 0}}}};
}

TEST(OzonePeak, KeepsTheHighestOfAllMaximaAndReportsTheFirstTwo) {
    std::ostringstream text;
    TextFile listing(text);
    OzonePeakTracker tracker({0, 1}, 0, listing);
    float t = 0;
    // The series has two tops, 0.05 at 20 and 0.04 at 60, each of which is recognised once a lower
    // value follows.
    for (const float ozone : {0.02F, 0.05F, 0.03F, 0.01F, 0.02F, 0.04F, 0.01F}) {
        t += 10;
        tracker.O3PEAK(stepTo(t, ozone), t);
        tracker.O3PEAK(stepTo(t + 1, 0), t + 1);  // too soon after the last look to count as a fall
    }
    // The later and lower top does not replace the first.
    EXPECT_EQ(tracker.peaks()[0].PEAK, 0.05F);
    EXPECT_EQ(text.str(),
              " Found 2 O3 maxima:\n  O3 =  5.000000E-02 at  20.00000\n  O3 =  4.000000E-02 at  60.00000\n");

    // With s from -1 to 0 across the step, ozone is 0.01 - 0.4 s - 0.4 s^2. Its top is at s =
    // -0.5, so 0.01 + 0.2 - 0.1 = 0.11 at minute 75, though both ends of the step lie far lower.
    tracker.O3PEAK(stepTo(80, 0.01F, -0.4F, -0.4F), 80);  // its top lies in the middle of the step
    EXPECT_FLOAT_EQ(tracker.peaks()[0].PEAK, 0.11F);
    EXPECT_EQ(tracker.peaks()[0].TPEAK, 75);
    // The second species reports its value at the time of the ozone peak. As it is the time
    // itself, that is 75 and not the 80 it reaches at the end of the step.
    EXPECT_EQ(tracker.peaks()[1].PEAK, 75);
}

}  // namespace
}  // namespace merox::test
