#include "integ/driver.h"

#include <cmath>
#include <sstream>

#include "common/fatal.h"
#include "support/program.h"

namespace merox::test {
namespace {

constexpr int kA = 0;
constexpr int kB = 1;
constexpr int kC = 2;

/// The chain A -> B -> C from 1 ppm of A, with any further term in the equations.
class Chain {
public:
    Chain(float k1, float k2, float EPS,
          std::function<void(double, const SpeciesVector&, SpeciesVector&)> further = {})
        : RK_{k1, k2}, further_(std::move(further)), driver(system_, matrix_, {1}, EPS, log_) {}

    SpeciesVector at(double t) { return driver.stateAt(driver.DRIVES({t})); }

    std::ostringstream explanation;
    std::vector<double> stepEnds;

private:
    Mechanism mech_ = readMechanism("MECH;CNUM;REAC; A = B #1; B = C #1; NO2 = #1/L1;|");
    Kinetics kinetics_{mech_};
    ReactionVector RK_;
    std::function<void(double, const SpeciesVector&, SpeciesVector&)> further_;
    TextFile log_{explanation};
    IterationMatrix matrix_{mech_, log_};
    StiffSystem system_{[this](double t, SpeciesVector& y, SpeciesVector& ydot) {
                            ydot = {};
                            kinetics_.addChemistry(RK_, y, ydot);
                            if (further_) further_(t, y, ydot);
                        },
                        RK_, [] { return SpeciesVector{}; },
                        [this](const History& past) { stepEnds.push_back(past.T); }};

public:
    Driver driver;
};

TEST(Integrator, DecayGetsMoreExactAsTheAccuracyIsTightened) {
    double previous = 1;
    for (const float EPS : {1E-2F, 1E-4F, 1E-6F}) {
        const double error = std::abs(Chain(0.05F, 0, EPS).at(60)[kA] / std::exp(-3.0) - 1);
        EXPECT_LT(error, 20 * EPS);  // the errors of the steps add up
        EXPECT_LT(error, previous / 10);
        previous = error;
    }
}

TEST(Integrator, AStiffChainFollowsItsClosedFormInFewSteps) {
    constexpr double k1 = 0.01;
    constexpr double k2 = 1E7;
    Chain chain(k1, k2, 1E-4F);
    for (const double t : {0.5, 7.0, 7.001, 100.0}) {
        const SpeciesVector y = chain.at(t);
        EXPECT_NEAR(y[kA] / std::exp(-k1 * t), 1, 1E-3);
        EXPECT_NEAR(y[kB] / (k1 / (k2 - k1) * std::exp(-k1 * t)), 1, 1E-3);
        EXPECT_NEAR(y[kA] + y[kB] + y[kC], 1, 1E-5);
    }
    EXPECT_LT(chain.driver.NSTEP(), 300);
}

TEST(Integrator, ADecayTooFastForTheFirstStepIsFollowedWithShorterOnes) {
    // A lifetime of 1E-12 minutes, far below the first step of 1E-10.
    Chain chain(1E12F, 0, 1E-4F);
    const SpeciesVector y = chain.at(60);
    EXPECT_EQ(y[kA], 0);
    EXPECT_NEAR(y[kB], 1, 1E-4);
}

TEST(Integrator, CrossesAJumpLateInTheDay) {
    // The larger jump needs a step that is shorter than the spacing of doubles at that time.
    for (const float source : {0.01F, 1E3F}) {
        Chain chain(0, 1E3F, 1E-3F, [=](double t, const SpeciesVector&, SpeciesVector& ydot) {
            if (static_cast<float>(t) >= 900) ydot[kB] += source;
        });
        EXPECT_NEAR(chain.at(1000)[kC] / (100 * source), 1, 2E-3);
        EXPECT_EQ(std::adjacent_find(chain.stepEnds.begin(), chain.stepEnds.end()), chain.stepEnds.end());
    }
}

TEST(Integrator, LandsOnAStopAndPassesNoBarrier) {
    Chain chain(1E-4F, 0, 1E-2F);
    EXPECT_EQ(chain.driver.DRIVES({100, Landing::OnStep}), 100);
    EXPECT_EQ(chain.stepEnds.back(), 100);
    EXPECT_EQ(chain.driver.DRIVES({299, Landing::Interpolate, 300}), 299);
    EXPECT_LE(chain.stepEnds.back(), 300);

    const int steps = chain.driver.NSTEP();
    const double reached = chain.driver.DRIVES({0, Landing::OneStep});
    EXPECT_EQ(reached, chain.stepEnds.back());
    EXPECT_EQ(chain.driver.NSTEP(), steps + 1);
}

TEST(Integrator, ASpeciesDrivenBelowZeroIsCleared) {
    Chain chain(0, 0, 1E-3F, [](double, const SpeciesVector&, SpeciesVector& ydot) { ydot[kC] -= 1E-14F; });
    EXPECT_EQ(chain.at(50)[kC], 0);
}

TEST(Integrator, ASpeciesThatRunsOutRestsUntilItIsProducedAgain) {
    // A changes by 0.001 (t - 60) per minute: it is gone at minute 20, and from minute 60 on it is a
    // parabola.
    Chain chain(0, 0, 1E-4F, [](double t, const SpeciesVector&, SpeciesVector& ydot) {
        ydot[kA] += 1E-3F * static_cast<float>(t - 60);
    });
    EXPECT_NEAR(chain.at(19)[kA], 0.0405, 1E-3);
    EXPECT_EQ(chain.at(40)[kA], 0);
    EXPECT_NEAR(chain.at(100)[kA], 0.8, 1E-3);
    EXPECT_LT(chain.driver.NSTEP(), 500);
}

TEST(Integrator, NoStepTakesMoreThanAThirdOfASpeciesThatIsRunningOut) {
    // A falls in a straight line to 0 at minute 100, which the error test alone would take in full strides.
    Chain chain(0, 0, 1E-3F, [](double, const SpeciesVector&, SpeciesVector& ydot) { ydot[kA] -= 0.01F; });
    chain.at(99.9);
    double left = 100;
    for (const double end : chain.stepEnds) {
        EXPECT_GT(100 - end, 0.66 * left) << end;
        left = 100 - end;
    }
}

TEST(IterationMatrix, IsTheOneWorkedOutByHand) {
    const Mechanism mech =
        readMechanism("MECH;CNUM;REAC; A + A = B #1; A + B + C = .5*NO2 #1; NO2 = C #1/L1;|");
    std::ostringstream ignored;
    TextFile log(ignored);
    IterationMatrix matrix(mech, log);
    ASSERT_TRUE(matrix.factorise({0.25F, 0.1F, 7}, {2, 3, 5, 11}, {0.4F, 0.2F, 0, 1}, 0.5F));

    // The first rate changes with A by 1; the second with A, B and C by 1.5, 1 and 0.6; the third with NO2
    // by 7. Each species' own loss besides chemistry is on its own diagonal.
    const Table jacobian{
        {-2 - 1.5 - 0.4, -1, -0.6, 0},
        {1 - 1.5, -1 - 0.2, -0.6, 0},
        {-1.5, -1, -0.6, 7},
        {0.75, 0.5, 0.3, -7 - 1},
    };
    for (int column = 0; column < 4; ++column) {
        SpeciesVector x{};
        for (int row = 0; row < 4; ++row) x[row] = (row == column ? 1 : 0) - 0.5 * jacobian[row][column];
        matrix.solve(x);
        for (int row = 0; row < 4; ++row) EXPECT_NEAR(x[row], row == column ? 1 : 0, 1E-5) << row << column;
    }
}

TEST(Integrator, GivesUpWithAnExplanation) {
    const auto explanationOf = [](Chain&& chain) {
        EXPECT_THROW(chain.at(1000), FatalEnd);
        return chain.explanation.str();
    };
    const auto explosion = [](double, const SpeciesVector& y, SpeciesVector& ydot) { ydot[kA] += y[kA]; };
    const auto endless = [](double t, const SpeciesVector&, SpeciesVector& ydot) {
        ydot[kA] += 1E3F * static_cast<float>(std::sin(1E4 * t));
    };
    EXPECT_THAT(explanationOf(Chain(0, 0, 1E-3F, explosion)),
                HasSubstr(" PROBLEM APPEARS UNSOLVABLE WITH GIVEN INPUT"));
    EXPECT_THAT(explanationOf(Chain(0, 0, 1E-3F, endless)),
                HasSubstr(" PROBLEM APPEARS UNSOLVABLE WITH GIVEN INPUT"));
    EXPECT_THAT(explanationOf(Chain(0, 0, 1E-8F)), HasSubstr("EPS TOO SMALL TO BE ATTAINED"));
    EXPECT_THROW(Chain(1, 1, 0), FatalEnd);
}

}  // namespace
}  // namespace merox::test
