#include <cmath>
#include <map>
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

TEST_F(Records, TheLastAnalysisRowIsLabelledWithTheEndOfTheRun) {
    // Reaction 26 runs at a steady 1 ppb per minute, so each row's OxLoss is the time that it covers.
    succeed(cat(tinyModel(listOf(22, "", [](auto) { return "= #0;"; }) + "= X #1E-3;"),
                "MET=DILU=MHF,510;< TIME=0800,1207; PA_O; CALC=VOC=0;NOX=0;<"));
    const Table rows = tableIn(readFile("run.pa"));
    const Numbers& before = rows.at(rows.size() - 2);
    EXPECT_EQ(rows.back()[0], 247);
    EXPECT_NEAR(rows.back()[2], 247 - before[0], 0.1);
}

TEST_F(Records, AnIsoplethHasOneAnalysisRowForEachRun) {
    succeed(cat(kCity, "PA_O; ISOP=VOC=1;NOX=.1;CO=1.2;NODE=2;<"));
    const Table rows = tableIn(readFile("run.pa"));
    ASSERT_EQ(count(rows), 4);
    EXPECT_EQ(count(rows[3]), 23);
    EXPECT_THAT(Numbers(rows[3].begin(), rows[3].begin() + 3), testing::ElementsAre(1, 1, testing::Gt(250)));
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
