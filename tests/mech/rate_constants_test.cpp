/*
 * Checks the rate constants worked out from mechanism text against formulas written out
 * independently in double precision. The helper constantsOf builds a one-off mechanism, moves its
 * constants through several conditions and hands back the results, which the first test compares
 * with a table of expected values. The second test covers constants that refer to one another, and
 * the last runs the program on reactions that it has to refuse. All expected values assume 280 K,
 * 0.8 atm and a light factor of 0.25.
 */
#include "mech/rate_constants.h"

#include <cmath>
#include <sstream>

#include "support/program.h"

namespace merox::test {
namespace {

constexpr float kT = 280;   // K
constexpr float kP = 0.8F;  // atm
constexpr float kLight = 0.25F;
constexpr double kAir = 7.33875E21 * 0.8 / 280;  // molecules/cm3
constexpr double kPpm = kAir / 1E6;

/// The constants of these reactions, after the constants have been at another temperature.
Numbers constantsOf(const std::string& units, const std::string& reactions) {
    // The photolysis of NO2 put in front is reaction 1, so the caller's first reaction is number
    // 2. References such as K3 or E2 in the cases below count from there, and K1 is 2 x 0.25 =
    // 0.5.
    const Mechanism mech =
        readMechanism(cat("MECH[", units, "];CNUM;REAC; NO2 = NO #2/L1;", reactions, ";|"));
    std::ostringstream ignored;
    TextFile console(ignored);
    RateConstants rates(mech, console);
    LightVector light{};
    light.fill(kLight);
    rates.KCALC(310, 1, unitLight());
    // Temperature and pressure change first and then the light alone, so a constant left over from
    // an earlier call would show up as a wrong result.
    rates.KCALC(kT, kP, unitLight());
    rates.KCALC(kT, kP, light);
    // The range starts at the second element to leave out reaction 1. Three reactions from the
    // caller therefore give three constants, although NRXN() is 4.
    return {rates.RK().begin() + 1, rates.RK().begin() + mech.NRXN()};
}

double troe(double low, double high, double broadening, double width) {
    const double x = low * kAir / high;
    return low * kAir / (1 + x) * std::pow(broadening, 1 / (1 + std::pow(std::log10(x) / width, 2)));
}

TEST(RateConstants, EveryFormAgreesWithItsFormula) {
    struct Case {
        const char* units;
        const char* reactions;
        double expected;
    };
    const double t = 280.0 / 300;
    const double k3 = 1.9E-33 * std::exp(725.0 / 280) * kAir;
    // The CM cases convert from seconds to minutes with 60 and from molecules/cm3 to ppm with one
    // kPpm per reactant beyond the first; M brings kAir instead. For example, A + B + M has 60 x
    // kPpm x kAir. Falloff and %n forms get this conversion under PPM too, while a plain PPM
    // constant stays as written, apart from 1E6 for M.
    const std::vector<Case> cases{
        {"PPM", "A + B = C #2", 2},
        {"PPM", "A = C #2^-3", 2 / (t * t * t)},
        {"PPM", "A = C #2@560", 2 * std::exp(-2)},
        {"PPM", "A + M = C #2^2@-280", 2E6 * t * t * std::exp(1)},
        {"PPM", "A = C #8/R2", 2},
        {"CM", "= C #1E6", 6E7 / kPpm},
        {"CM", "A = C #2", 120},
        {"CM", "A = C #2/L2", 30},
        {"CM", "A + B = C #1E-11", 6E-10 * kPpm},
        {"CM", "A + A + B = C #3.3E-39", 3.3E-39 * 60 * kPpm * kPpm},
        {"CM", "A + B + M = C #6E-34", 6E-34 * 60 * kPpm * kAir},
        {"CM", "A + B = C %1 #1.5E-13", 1.5E-13 * 1.48 * 60 * kPpm},
        {"PPM", "A + B = C %2 #7E-15&4E-16@-1400&1.9E-33@-725",
         (7E-15 + k3 / (1 + k3 / (4E-16 * std::exp(5)))) * 60 * kPpm},
        {"PPM", "A + B = C %3 #2E-13@-560&2E-33", (2E-13 * std::exp(2) + 0.8 * 2E-33 * kAir) * 60 * kPpm},
        {"PPM", "A + B = C #2E-30^-3&2E-11", troe(2E-30 / (t * t * t), 2E-11, 0.6, 1) * 60 * kPpm},
        {"CM", "A = C #1E-20&2@280&0.4", troe(1E-20, 2 * std::exp(-1), 0.4, 1) * 60},
        {"CM", "A + B = C #1E-31&2E-11&0.4&1.3", troe(1E-31, 2E-11, 0.4, 1.3) * 60 * kPpm},
        {"CM", "[X] A + B = C #1E-11; A + B = D #0.5*K[X]; A = E #3*K3", 1.5 * 6E-10 * kPpm},
        {"PPM", "A = C #3*K1", 1.5},
        {"PPM", "A + B = C #6; C = A + B #2@280*E2", 3 * std::exp(1)},
        {"CM", "A + B = C #1E-12; C = A + B #1E-27@-11200*E2", 60 * 1E-12 / (1E-27 * std::exp(40))},
        // Every form is converted by its order, in which M counts; but M has no part in an equilibrium.
        {"CM", "A + A + B = C %3 #3E-34&2E-54", (3E-34 + 0.8 * 2E-54 * kAir) * 60 * kPpm * kPpm},
        {"PPM", "A + B + M = C %3 #3E-34&2E-54", (3E-34 + 0.8 * 2E-54 * kAir) * 60 * kPpm * kAir},
        {"CM", "A = C %2 #7E-15&4E-16@-1400&1.9E-33@-725",
         (7E-15 + k3 / (1 + k3 / (4E-16 * std::exp(5)))) * 60},
        {"CM", "A + B = C + D #1E-12; C + D = A + B #4@0*E2", 1E-12 / 4 * 60 * kPpm},
        {"CM", "A = C + D #3; C + D = A #1E11@0*E2", 3E-11 * 60 * kPpm},
        {"CM", "A + B + M = C #1E-31; C + M = A + B #1E-10@0*E2", 1E-21 * 60 * kAir},
        {"CM", "A + B + M = C #1E-31; C = A + B #1E-10@0*E2", 1E-21 * 60 * kAir},
        {"PPM", "A + B + M = C #6E-6; C + M = A + B #2@0*E2", 3},
        {"PPM", "A + M = B #1E-8; A + C = D #2*K2", 2E-8},
        {"PPM", "A + C = D #1E-8; A + M = B #2*K2", 2E-2},
        {"PPM", "A + B + M = C #1E-8; A + B = D #2*K2", 2E-2},
        // Parameters below the range of single precision.
        {"CM", "A + B + M = C #2.66E-54@-3180", 2.66E-54 * std::exp(3180.0 / 280) * 60 * kPpm * kAir},
        {"CM", "A + B + C = D #2.0E-45", 2.0E-45 * 60 * kPpm * kPpm},
    };
    for (const auto& [units, reactions, expected] : cases) {
        // Dividing by the expected value makes the tolerance relative, which suits constants that
        // differ by many powers of ten.
        EXPECT_NEAR(constantsOf(units, reactions).back() / expected, 1, 2E-6) << reactions;
    }
}

// Every tie here points to a later reaction or to reaction 1. C is 20 x 0.5 = 10, B is the
// equilibrium 10 / 4 = 2.5, and A is 3 x 2.5 = 7.5, so A can only be right once the other two are
// known.
TEST(RateConstants, TiesAreResolvedFromTheirRootInAnyOrder) {
    // Reaction 1 has the constant 2 x 0.25.
    EXPECT_THAT(constantsOf("PPM", "A = #3*K3; B = #4@0*E[C]; [C] C = #20*K1"),
                testing::ElementsAre(7.5, 2.5, 10));
}

using Rates = Program;

TEST_F(Rates, ImpossibleOnesEndTheRun) {
    const auto run = [](const std::string& reaction) { return tinyModel(reaction) + "CALC=VOC=1;NOX=1;<"; };
    expectRefusals("", {
                           {run("A = B #1&2/L1;"), " Error in Rxn  4\nPhotolytic falloff rxns not allowed\n"},
                           {run("A + B + C + M = D #1;"), "Cannot have a 3rd order rxn with \"/M\""},
                           {run("A + B + M = D #1&2;"), "Cannot have zero or third order falloff rxn."},
                           {run("A + M = D #1&2;"), "Cannot have M in a falloff rxn."},
                           {run("A = B #0@1*E2;"),
                            " Error: zero rate in Rxn  4\n Multi-K Rxn =  1\n The equilibrium constant"},
                           {run("A = B #1@-1E6;"), "The rate constant of Rxn 4 is not finite"},
                       });
}

}  // namespace
}  // namespace merox::test
