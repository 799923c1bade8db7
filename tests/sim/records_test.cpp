#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "sim/process_analysis.h"
#include "support/budgets.h"
#include "support/program.h"

namespace merox::test {
namespace {

using Records = Program;

TEST_F(Records, EverySpeciesBudgetCloses) {
    for (const char* commands : {"IRR;", "IRR,TIME; MOD=AC=1E-4;<"}) {
        succeed(cat(kCity, commands, kCityCalc, "<"));
        const std::vector<Record> records = readRecords();
        EXPECT_EQ(records.back().time, 720);
        for (const Record& record : records) {
            ASSERT_EQ(record.species.size(), 61U);
            expectBudgetsClose(record, 0.02, commands);
        }
    }
}

TEST_F(Records, ThoseWithinOneStepShareItsIntegral) {
    succeed(cat(tinyModel(), "MET=DILU=MHF,510;< IRR,TIME; CALC=VOC=1;NOX=0;PRINT=TIN=2,TST=2;<"));
    const std::vector<Record> records = readRecords();
    ASSERT_GT(count(records), 390);
    for (int i = 1; i < count(records); ++i) {
        const Numbers& hc = records[i].species.at("HC");
        EXPECT_EQ(hc[kInitial], records[i - 1].species.at("HC")[kFinal]);
        EXPECT_NEAR(hc[kLost], hc[kFinal] - hc[kInitial], 1E-4);
    }
}

TEST_F(Records, MassUnitsStartAfreshWithEveryRun) {
    const std::string calc = "CALC=VOC=0;NOX=0;<";
    succeed(cat(tinyModel("X = #0;"),
                "MET=MIXI[2]=500,800; TEMP[1]=300;< BOUN=INIT=X,2; ALOF=X,1;< IRR,MASS;", calc, calc));
    const double molesPerMetre = 100 / (82.057 * 300);
    const std::vector<Record> records = readRecords();
    ASSERT_EQ(count(records), 4);
    EXPECT_EQ(records[3].species, records[1].species);
    const Numbers& x = records[3].species.at("X");
    EXPECT_NEAR(x[kInitial], 2 * 500 * molesPerMetre, 1E-4);
    EXPECT_NEAR(x[kEntrained], 300 * molesPerMetre, 1E-4);
    expectBudgetsClose(records[3], 0.02, "");
}

TEST_F(Records, InMassALayerGainsAirFromAloftAndLosesItsOwn) {
    // Up from 200 m to 1000 m, through ozone of 0.04 to 0.08 ppm, and down to 400 m. The run ends at 700 m.
    succeed(cat(tinyModel("X = #0;"),
                "MOD=AC=1E-5;< TIME=0800,0930; MET=MIXI[3]=200,1000,400; TEMP[1]=300;<\n",
                "BOUN=INIT=X,5; TRAN=O3AL,200,.04 1000,.08,COAL,0;< IRR,TIME,MASS; CALC=VOC=0;NOX=0;<"));
    const double molesPerMetre = 100 / (82.057 * 300);
    const std::vector<Record> records = readRecords();
    ASSERT_EQ(count(records), 4);
    const auto entrained = [&](int record, const char* name) {
        return records[record].species.at(name)[kEntrained] / molesPerMetre;
    };
    EXPECT_NEAR(entrained(1, "O3") + entrained(2, "O3"), 800 * 0.06, 0.01);
    EXPECT_EQ(entrained(2, "X"), 0);
    EXPECT_NEAR(entrained(3, "X"), -300, 0.5);
    EXPECT_NEAR(records[3].species.at("X")[kFinal] / molesPerMetre, 700, 0.5);
}

TEST_F(Records, EmissionsAndSubtractedProductsHaveTheirColumns) {
    // X is emitted after the layer has grown fourfold. B and C each lose half of the A that reacts, but there
    // is not that much C. Z takes D away far faster than D comes, so D loses all it gets: 0.001 ppm at the
    // start, 0.1 ln 4 as the layer rises fourfold into 0.1 ppm of it, and 0.02 from its emission.
    succeed(cat(tinyModel("A = -.5*B - .5*C #1; X = #0; Z = Z - D #1;"),
                "MOD=AC=1E-5;< MET=MIXI[3]=250,250,1000; TEMP[1]=298.15;<\n",
                "BOUN=INIT=A,2,B,3,C,.3,Z,1; ALOF=D,.1;<\n",
                "MASS[3]=X[24.45],.001,0,0,20; D[24.45],.001,0,0,20;< IRR; CALC=VOC=0;NOX=0;<"));
    const std::map<std::string, Numbers> species = readRecords().back().species;
    EXPECT_NEAR(species.at("X")[kEmitted], 20.0 / 1000, 1E-4);
    EXPECT_NEAR(species.at("X")[kEmittedAtFirstHeight], 20.0 / 250, 4E-4);
    for (const auto& [name, lost] : {std::pair{"B", 1.0}, {"C", 0.3}}) {
        EXPECT_EQ(species.at(name)[kProduced], 0) << name;
        EXPECT_NEAR(species.at(name)[kLost], -lost, 0.003) << name;
    }
    EXPECT_NEAR(species.at("D")[kEntrained], 0.1 * std::log(4), 1E-3);
    EXPECT_NEAR(species.at("D")[kLost], -(0.001 + 0.1 * std::log(4) + 0.02), 0.003);
}

TEST_F(Records, ChemLossLeavesOutWhatTheHeldRuleHoldsBack) {
    // W makes D at 0.005 ppm a minute, and Z, which decays from 1 ppm at 0.01 a minute, takes it away at
    // 0.01 exp(-0.01 t). D starts at 0, so it is held there until that falls below the source, at
    // t2 = 100 ln 2, and then grows. The reactions would take 1 - exp(-1.2) in two hours; the held rule
    // holds back 1 - exp(-0.01 t2) - 0.005 t2 of that.
    succeed(cat(tinyModel("W = W + D #.005; Z = P - D #.01;"),
                "MOD=AC=1E-5;< TIME=0800,1000; MET=DILU=MHI,500,MHF,500;< BOUN=INIT=W,1,Z,1;<\n",
                "IRR; CALC=VOC=0;NOX=0;PRINT[NET]=TIN=10,TST=10,NAM[1]=D;<"));
    const double t2 = 100 * std::log(2.0);
    const double heldBack = 1 - std::exp(-0.01 * t2) - 0.005 * t2;
    const Record record = readRecords().back();
    const Numbers& d = record.species.at("D");
    EXPECT_NEAR(d[kProduced], 0.005 * 120, 1E-5);
    EXPECT_NEAR(d[kLost], -(1 - std::exp(-1.2) - heldBack), 2E-4);
    EXPECT_NEAR(d[kFinal], 0.005 * (120 - t2) - (std::exp(-0.01 * t2) - std::exp(-1.2)), 1E-4);
    expectBudgetsClose(record, 1E-3, "");
}

TEST_F(Records, ColumnMassFollowsPressureAndTemperatureInBudgetsAndRates) {
    // X decays at 0.01 per minute and is made as fast. As the air warms, a sixth of it leaves the layer.
    succeed(cat(tinyModel("X = X #.01;"), "TIME=0800,1200; MET=MIXI[1]=2000; TEMP[2]=250,300; PRES=.7;<\n",
                "BOUN=INIT=X,3;< IRR,MASS; CALC=VOC=0;NOX=0;RATE;<"));
    const double amount = 3 * 0.7 * 2000 * 100 / (82.057 * 300);
    const Numbers x = readRecords().back().species.at("X");
    EXPECT_NEAR(x[kFinal], amount, 1E-3);
    EXPECT_NEAR(x[kEntrained], -amount / 5, 1E-3);
    EXPECT_NEAR(tableIn(readFile("run.RAT")).back().at(4), 0.01 * amount, 0.005);
}

TEST_F(Records, RatesStayInColumnMassWhileEkmaHasTheSumsOff) {
    // A day does not depend on the days before it: the CALC after the EKMA writes the rows of the one before.
    succeed(cat(kCity, "IRR,MASS;", kCityCalc, "RATE;< EKMA=BASE=O3=.18,VOC=.5,CO=1.2; EXT=VOCL=-10;<",
                kCityCalc, "<"));
    const Table rows = tableIn(readFile("run.RAT"));
    const auto second = std::adjacent_find(rows.begin(), rows.end(),
                                           [](const Numbers& a, const Numbers& b) { return b[0] < a[0]; });
    ASSERT_NE(second, rows.end());
    ASSERT_GT(second - rows.begin(), 50);
    EXPECT_EQ(Table(rows.begin(), second + 1), Table(second + 1, rows.end()));
}

TEST_F(Records, TheFileIsFramedAndKeptIfItHoldsAny) {
    succeed(cat(tinyModel(), "TITL=Budget ; IRR; CALC=VOC=0;NOX=0;<"));
    EXPECT_THAT(readFile("run.IRR"),
                testing::StartsWith("\"Budget\"\n\"03/05/13 09:07:04\"\nTime =     0.\n"
                                    "!\"Rxn No      Int Rate\"\n{  1}     0.000000E+00\n"));
    const std::string ekma = "EKMA=BASE=O3=.18,VOC=.5,CO=1.2; EXT=VOCL=-10;<";
    succeed(cat(kCity, "IRR;", kCityCalc, "< IRR,TIME;", ekma));
    EXPECT_EQ(count(readRecords()), 2);
    EXPECT_THAT(readFile("run.IRR"), testing::EndsWith(";\n|\n"));
    succeed(cat(kCity, "IRR,TIME;", ekma));
    EXPECT_FALSE(std::filesystem::exists("run.IRR"));
}

TEST_F(Records, TimeAddsARecordAtEachStopUntilALaterIrrAndIreaEndsTheFrame) {
    // Heights at 0800 and 0900 and prints every 45 minutes to 1100: the run stops at the end of its first
    // minute, at 0900, where the heights end, and at each print. A second IRR records only the start and
    // the end.
    const std::string calc = "CALC=VOC=1;NOX=0;PRINT=TIN=45,TST=45;<\n";
    succeed(cat(tinyModel(), "TIME=0800,1100; MET=MIXI[2]=500,800;<\nIRR,TIME;", calc, "IRR;", calc));
    Numbers times;
    for (const Record& record : readRecords()) times.push_back(record.time);
    EXPECT_THAT(times, testing::ElementsAre(0, 1, 45, 60, 90, 135, 180, 0, 180));
    EXPECT_THAT(readFile("run.IRR"), testing::EndsWith(";\n|\n"));

    // From an IREA on, there are no records of time 0 and no closing mark.
    succeed(cat(tinyModel(), "IRR;", calc, "IREA=VOC=1;NOX=.1;SPEC=HC;<"));
    const std::string file = readFile("run.IRR");
    EXPECT_EQ(occurrences(file, "Time =     0."), 1);
    EXPECT_THAT(file, testing::EndsWith(";\n"));
    EXPECT_THAT(file, Not(HasSubstr("|")));
}

TEST_F(Records, ProcessAnalysisLeavesTheOtherFilesAlone) {
    const std::string studies =
        cat(kCity, "IRR;", kCityCalc, "FILE=O3;< IREA=VOC=1;NOX=.1;CO=1.2;SPEC=TOL;<");
    succeed(studies);
    const std::string without = readFile("run.IRR") + readFile("run.rty");
    succeed("PA_O;\n" + studies);
    EXPECT_EQ(readFile("run.IRR") + readFile("run.rty"), without);

    // The rows of the CALC run add up to its whole integral of reaction 45, OH + NO2.
    EXPECT_THAT(readFile("run.pa2"), HasSubstr(" \"Time    \"\"RO2term \"\"ProdHCHO\"\"OH+NO2  \""));
    double sum = 0;
    double time = 0;
    for (const Numbers& row : tableIn(readFile("run.pa2"))) {
        if (row[0] < std::exchange(time, row[0])) break;
        sum += row.at(3);
    }
    EXPECT_NEAR(sum / numberAfter(after(readFile("run.IRR"), "Time =   720."), "{ 45}"), 1000, 5);
}

/// The example's mechanism in a light that splits 1 ppm of formaldehyde in a million every minute and does
/// nothing else.
std::string formaldehydeInFlatLight() {
    std::string zeni = "ZENI=";
    for (const std::string table : {"L1", "L2", "L3", "L4", "L5", "R6", "L7", "L9", "L10", "L11", "L12",
                                    "L13", "L16", "L17", "L18", "L19", "R20", "L21"}) {
        zeni += cat(table, "=", listOf(10, ",", [&](auto) { return table == "L11" ? "1E-6" : "0"; }), ";\n");
    }
    return cat("@radm2.mec\n", zeni, "<\nBOUN=REAC=HCHO,1,1,1;<\n");
}

TEST_F(Records, TheLastAnalysisRowIsLabelledWithTheEndOfTheRun) {
    // 1000 ppm of HCHO turn into HO2 at a steady 2 ppb per minute, so each row's nHO2_HCHO is twice the time
    // that it covers. The second run ends on a step too short to be due a row.
    for (const char* heights : {"DILU=MHF,510;", "MIXI[5]=510,510,510,510,510;"}) {
        succeed(
            cat(formaldehydeInFlatLight(), "MET=", heights, "< TIME=0800,1201; PA_O; CALC=VOC=1000;NOX=0;<"));
        double time = 0;
        for (const Numbers& row : tableIn(readFile("run.pa"))) {
            EXPECT_NEAR(row[5], 2 * (row[0] - std::exchange(time, row[0])), 0.11) << heights;
        }
        EXPECT_EQ(time, 241) << heights;
    }
}

TEST_F(Records, ProcessAnalysisTakesOnlyTheReactionsThatItReads) {
    const std::string example = readFile("radm2.mec");
    const std::string ran = " TIME=0800,0900; MET=DILU=MHF,510;< CALC=VOC=1000;NOX=0;<";
    // Reactants in another order, and reactions of one's own after the last of the example.
    writeFile("own.mec",
              replaced(replaced(example, "CO + OH = HO2", "OH + CO = HO2"), "\n|", "\nHC3 = #1E-9;\n|"));
    succeed(cat(replaced(formaldehydeInFlatLight(), "@radm2.mec", "@own.mec"), "PA_O;", ran));
    EXPECT_GT(count(tableIn(readFile("run.pa"))), 3);

    const std::string needs =
        "PA_O needs RADM2 as in examples/radm2.mec, its 157 reactions first and in order: ";
    writeFile("swapped.mec", replaced(example, "O3 = O1D   ", "O3 = O3P   "));
    writeFile("short.mec", replaced(example, "{157} XNO2 + XNO2 =", "!"));
    expectRefusals("", {
                           {cat(tinyModel(), "PA_O;"), cat(needs, "this one has 3 reactions\n")},
                           {cat("PA_O;", tinyModel()), cat(needs, "this one has 3 reactions\n")},
                           {replaced(formaldehydeInFlatLight(), "@radm2.mec", "@short.mec\nPA_O;"),
                            cat(needs, "this one has 156 reactions\n")},
                           {replaced(formaldehydeInFlatLight(), "@radm2.mec", "PA_O;\n@swapped.mec"),
                            cat(needs, "Rxn 2 is not O3 = O1D\n")},
                       });
}

TEST_F(Records, EachIsoplethRunHasARecordAtItsStartAndItsEnd) {
    // An inert X without any aloft, in a layer that grows from 500 m to 800 m within the hour: 2 ppm of it
    // thin out to 2 x 500 / 800.
    succeed(cat(tinyModel("X = #0;"), "MOD=AC=1E-5;< TIME=0800,0900; MET=MIXI[2]=500,800;< BOUN=INIT=X,2;<\n",
                "IRR; ISOP=VOC=1;NOX=.1;NODE=2;<"));
    const std::vector<Record> records = readRecords();
    ASSERT_EQ(count(records), 2 * 4);
    for (int i = 0; i < count(records); ++i) {
        const Numbers& x = records[i].species.at("X");
        EXPECT_EQ(records[i].time, i % 2 == 0 ? 0 : 60);
        EXPECT_NEAR(x[kFinal], i % 2 == 0 ? 2 : 1.25, 1E-3);
        EXPECT_NEAR(x[kEntrained], i % 2 == 0 ? 0 : -0.75, 0.005);
        expectBudgetsClose(records[i], 0.02, "ISOP");
    }
}

TEST_F(Records, AnIsoplethHasOneAnalysisRowForEachRun) {
    succeed(cat(kCity, "PA_O; ISOP=VOC=1;NOX=.1;CO=1.2;NODE=2;<"));
    const Table rows = tableIn(readFile("run.pa"));
    ASSERT_EQ(count(rows), 4);
    EXPECT_EQ(count(rows[3]), 23);
    EXPECT_EQ(count(tableIn(readFile("run.pa2"))[3]), 2 + 36 - 21);
    EXPECT_THAT(Numbers(rows[3].begin(), rows[3].begin() + 3), testing::ElementsAre(1, 1, testing::Gt(250)));
}

TEST(ProcessAnalysis, EveryQuantityIsItsSumOfTheRightReactions) {
    // Worked out from the definitions, apart from the code. In `plain` reaction k has run k ppb. In
    // `reversed` the nine reactions below have run 200 times that, which turns every net formation round.
    const std::set<int> boosted{4, 9, 13, 14, 15, 28, 31, 75, 77};
    struct Expected {
        std::string_view name;
        double plain;
        double reversed;
    };
    const std::vector<Expected> expected{
        {"OxProd", 1542.96, 1542.96},
        {"OxLoss", 1808.54, 7380.54},
        {"nOHO1D_H2O", 52, 52},
        {"nOH_other", 40.7, 10781.7},
        {"nHO2_HCHO", 22, 22},
        {"nHO2Prod", 437.96, 4010.96},
        {"NewRO2Prod", 523.15, 3333.15},
        {"xnewHO2", 1903.399, 2288.559},
        {"OH_CO_CH4", 101, 101},
        {"ISO+NO3,O3,O", 208, 208},
        {"OH_wISO", 74, 74},
        {"OHr_wHC", 1416, 1416},
        {"OH_miscProp", 35, 5606},
        {"TotHO2Prod", 4802.52, 13946.52},
        {"TotRO2Prod", 2352.89, 5162.89},
        {"NO2vHO2", 30, 30},
        {"OHviaHO2", 67, 137},
        {"NO2vRO2", 1320.96, 1320.96},
        {"OHterm", 290, 258},
        {"HO2term", 205, 6204},
        {"HO2termRO2", 1967, 120},
        {"RO2term", 4734.025, 33061.03},
        {"ProdHCHO", 3566.08, 6153.08},
        {"OH+NO2", 45, 45},
        {"NO3+HC", 573, 573},
        {"miscHNO3", 702, 702},
        {"rctHNO3", 51, 51},
        {"netPAN_TPAN", 0, 30174},
        {"ProdONIT", 303.04, 303.04},
        {"rctONIT", 94, 94},
        {"OH_HCHO", 63, 63},
        {"HOxterm_no_p", 213, 213},
        {"nonHCprodHO2", 35, 5606},
        {"iRO2", 0.01833741, 0.01833741},
        {"iHC", 0.9378453, 0.9378453},
        {"PH2O2", 67, 67},
    };
    const auto quantities = [&](float boost) {
        ReactionVector IRRA{};
        for (int k = 1; k <= count(IRRA); ++k) IRRA[k - 1] = k * (boosted.contains(k) ? boost : 1) / 1000;
        return paQuantities(IRRA);
    };
    const std::vector<PaQuantity> plain = quantities(1);
    const std::vector<PaQuantity> reversed = quantities(200);
    ASSERT_EQ(plain.size(), expected.size());
    for (int i = 0; i < count(expected); ++i) {
        const Expected& row = expected[i];
        EXPECT_EQ(plain[i].name, row.name);
        EXPECT_NEAR(plain[i].value, row.plain, 2E-6 * std::abs(row.plain)) << row.name;
        EXPECT_NEAR(reversed[i].value, row.reversed, 2E-6 * std::abs(row.reversed)) << row.name;
    }
}

TEST(ProcessAnalysis, AReactionCountsWhereItsChemistrySaysItShould) {
    using Quantities = std::map<std::string_view, double>;
    const auto of = [](const std::map<int, float>& ppbByReaction) {
        ReactionVector IRRA{};
        for (const auto& [number, ppb] : ppbByReaction) IRRA[number - 1] = ppb / 1000;
        Quantities found;
        for (const auto& [name, value] : paQuantities(IRRA)) {
            if (value != 0) found[name] = std::round(value * 1000) / 1000.0;
        }
        return found;
    };
    EXPECT_EQ(count(paQuantities({})), 36);
    EXPECT_EQ(of({}), Quantities{});
    EXPECT_EQ(of({{26, 1}}), (Quantities{{"OxLoss", 1}, {"nOHO1D_H2O", 2}}));  // O1D + H2O
    EXPECT_EQ(of({{30, 1}}),
              (Quantities{{"OxProd", 1}, {"NO2vHO2", 1}, {"OHviaHO2", 1}, {"iRO2", 1}}));   // HO2 + NO
    EXPECT_EQ(of({{77, 5}, {78, 2}}), (Quantities{{"RO2term", 3}, {"netPAN_TPAN", 3}}));    // TPAN forms
    EXPECT_EQ(of({{77, 2}, {78, 5}}), (Quantities{{"NewRO2Prod", 3}, {"TotRO2Prod", 3}}));  // and falls apart
    EXPECT_EQ(of({{148, 1}}), (Quantities{{"ProdHCHO", 2}}));                               // OLN + OLN
}

}  // namespace
}  // namespace merox::test
