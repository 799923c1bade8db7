// The examples against answers from elsewhere. Those of pollu.inp are the published ones. The others come
// from an independent double-precision integration of the same equations at a tolerance of 1e-8.
#include "support/program.h"

namespace merox::test {
namespace {

// The examples are run as they stand in their files, so an edit to one of them can move the
// answers expected here.
class KnownAnswers : public Program {
protected:
    static Outcome example(const std::string& name) { return succeed(readFile(name)); }
};

TEST_F(KnownAnswers, ThePublishedStiffProblem) {
    const std::vector<std::pair<std::string, double>> published{
        {"NO2", 5.64626E-02}, {"NO", 1.34248E-01},   {"O3P", 4.13973E-09},  {"O3", 5.52314E-03},
        {"HO2", 2.01898E-07}, {"OH", 1.46454E-07},   {"HCHO", 7.78425E-02}, {"CO", 3.24508E-01},
        {"ALD", 7.49401E-03}, {"MEO2", 1.62229E-08}, {"C2O3", 1.13586E-08}, {"CO2", 2.23051E-03},
        {"PAN", 2.08716E-04}, {"CH3O", 1.39692E-05}, {"HNO3", 8.96488E-03}, {"O1D", 4.35285E-18},
        {"SO2", 6.89922E-03}, {"SO4", 1.00780E-04},  {"NO3", 1.77215E-06},  {"N2O5", 5.68294E-05},
    };
    // The listing gives bare concentrations in the order of the mechanism, so the mechanism is
    // read here to turn a name into a position.
    const Mechanism mech = readMechanism(readFile("pollu.inp"));
    const Numbers found =
        numbersIn(after(after(example("pollu.inp").listing, "800.   HOURS"), "at this Time are:"));
    // At AC=1E-4 each is as close as the four digits printed allow.
    for (const auto& [name, ppm] : published) EXPECT_NEAR(found.at(mech.find(name)) / ppm, 1, 4E-4) << name;
}

TEST_F(KnownAnswers, TheCityDay) {
    const Table expected{
        {800, 1000.0, 75.0, 25.0, 10.0, 0.0, 0.0},   {1000, 580.7, 17.8, 41.3, 39.2, 1.0, 5.0},
        {1200, 409.6, 5.6, 28.8, 90.4, 3.1, 11.9},   {1400, 336.7, 1.6, 15.8, 159.7, 6.8, 20.2},
        {1600, 315.5, 0.6, 10.2, 221.0, 9.9, 24.6},  {1800, 339.5, 0.4, 11.8, 249.0, 11.2, 25.5},
        {2000, 362.7, 0.0, 11.4, 242.3, 11.4, 24.3},
    };
    const Outcome outcome = example("calc.inp");
    const Table rows = printedRows(outcome);
    ASSERT_EQ(count(rows), 13);
    // The printed rows are an hour apart and the expected ones two: printed row 2, at 1000, meets
    // expected[1].
    for (int i = 0; i < count(rows); i += 2) {
        const Numbers& row = expected[i / 2];
        for (int c = 0; c < count(row); ++c) {
            // The fixed 0.2 carries the values near zero, where one percent would allow nothing. A
            // 249.0 may be off by 2.69, a 0.0 by 0.2.
            EXPECT_NEAR(rows[i].at(c), row[c], 0.01 * row[c] + 0.2) << row[0];
        }
    }
    EXPECT_NEAR(numberAfter(outcome.console, "ave O3   ="), 250.0, 0.005 * 250.0);
    EXPECT_NEAR(numberAfter(outcome.console, "centered at"), 1833, 5);
}

TEST_F(KnownAnswers, TheCityDayInMarch) {
    const std::string city = replaced(cityWith("MONTH=6", "MONTH=3"), "0800,2000", "0600,2000");
    EXPECT_NEAR(numberAfter(succeed(cat(city, kCityCalc, "<")).console, "ave O3   ="), 203.4, 0.01 * 203.4);
}

TEST_F(KnownAnswers, TheIsopleth) {
    const Table expected{{0.0573, 0.0321, 0.0193, 0.0116},
                         {0.0566, 0.1821, 0.0925, 0.0240},
                         {0.0547, 0.2148, 0.2500, 0.0851},
                         {0.0517, 0.2168, 0.3016, 0.3495}};
    // The grid has 21 by 21 points, and the second index runs fastest. Nodes 10 and 5 are point 21
    // * 10 + 5 = 215, which is held to expected[2][1], 0.2148.
    const std::array nodes{0, 5, 10, 20};
    example("isop.inp");
    const Table points = tableIn(readFile("run.dat"));
    ASSERT_EQ(count(points), 441);
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            EXPECT_NEAR(points[21 * nodes[i] + nodes[j]][2] / expected[i][j], 1, 0.015);
        }
    }
}

TEST_F(KnownAnswers, TheControlRequirement) {
    const Outcome outcome = example("ekma.inp");
    const Table tries = tableIn(after(outcome.console, "Time"));
    // The tries for the base year and for the future stand in one table. The last one above 0.17
    // ppm, sought from the end, is the base year's result, and the last row of all is the
    // future's.
    const auto base =
        std::find_if(tries.rbegin(), tries.rend(), [](const Numbers& row) { return row[2] > 0.17; });
    ASSERT_NE(base, tries.rend());
    EXPECT_NEAR(base->at(0) / 0.487, 1, 0.02);
    EXPECT_NEAR(tries.back()[0] / 0.234, 1, 0.02);
    // This agrees with the two values above: 1 - 0.234 / 0.487 is 0.52, or 52 %.
    EXPECT_NEAR(numberAfter(outcome.console, "Requirement is"), 51.9, 1.0);
}

TEST_F(KnownAnswers, TheIncrementalReactivities) {
    const std::vector<std::pair<std::string, double>> expected{
        {"ETH", 0.009}, {"HC3", 0.046}, {"HC5", 0.049}, {"HC8", 0.047}, {"OL2", 0.274},
        {"OLT", 0.240}, {"OLI", 0.227}, {"TOL", 0.073}, {"XYL", 0.202}, {"HCHO", 0.538},
        {"ALD", 0.177}, {"KET", 0.075}, {"MIX", 0.104},
    };
    example("irea.inp");
    // The species names also stand in quotes in other tables of the file, so the search must begin
    // behind this heading.
    const std::string summary = after(readFile("run.rty"), "\"KinReac\"");
    for (const auto& [name, value] : expected) {
        // Names are padded to four characters inside the quotes, as "ETH " is. The 0.004 matters
        // for the small values: 0.009 may be off by 0.0043, 0.538 by 0.020.
        EXPECT_NEAR(numbersIn(after(summary, inQuotes(padded(4, name)))).at(2), value, 0.03 * value + 0.004)
            << name;
    }
}

}  // namespace
}  // namespace merox::test
