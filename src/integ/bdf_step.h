// One step of the backward-differentiation formulas of order 1 to 5.
//
//     predict   move the history polynomial forward by H, giving y0 and H y0'
//     correct   solve  H f(t, y0 + l0 e) = H y0' + e  for e by a chord iteration on I - H l0 J
//     test      accept if the weighted norm of e is within the bound of the order
//     update    YH[j] += l(j) e, and now and then choose the order that allows the longest next step
#pragma once

#include <functional>
#include <limits>

#include "integ/history.h"
#include "integ/iteration_matrix.h"

namespace merox {

/// All that the integrator knows of the system it solves.
struct StiffSystem {
    /// Fills `ydot` (ppm/min) for time `t`. It may put prescribed values in `y`.
    std::function<void(double t, SpeciesVector& y, SpeciesVector& ydot)> derivatives;
    /// The rate constants of the last call of `derivatives`.
    const ReactionVector& RK;
    /// The first-order loss of each species besides chemistry at the time of that call, 1/min.
    std::function<SpeciesVector()> lossRates;
    /// Called after every accepted step.
    std::function<void(const History&)> afterStep;
};

/// Whether a species has run out and would go on falling, as a subtracted product can. It then stays at 0.
constexpr bool isHeld(float y, float ydot) {
    return y == 0 && ydot < 0;
}

/// A time later than any.
constexpr double kNever = std::numeric_limits<double>::infinity();

/// What the driver tells the step.
struct Intctl {
    float H = 0;      ///< the size of the next step, min; the step sets it, and the driver may change it
    float HMIN = 0;   ///< the shortest step, min
    float HMAX = 0;   ///< the longest step, min
    float EPS = 0;    ///< the bound on the relative error of a step
    int NSIGNIF = 1;  ///< the species that are present at all; absent ones must not loosen the error test
    SpeciesVector YMAX{};     ///< what each species' error is relative to, ppm
    double barrier = kNever;  ///< the latest time at which the step may end, min
};

enum class StepResult {
    Accepted,
    ErrorAtShortestStep,       ///< the error test failed at `HMIN`
    ErrorTooOften,             ///< the error test failed nine times
    DivergenceAtShortestStep,  ///< the corrector failed at `HMIN`
};

struct BdfCoefficients {
    std::array<float, MAXDER + 1> EL;  ///< the corrector's l(0) to l(order)
    std::array<float, 3> TQ;  ///< error constants of the order below, the order itself and the one above
};

const BdfCoefficients& BDFCOEF(int order);

class BdfStepper {
public:
    /// Starts at order 1 from `y` at time 0 with the step `control.H`. The references must outlive the
    /// stepper.
    BdfStepper(const StiffSystem& system, IterationMatrix& matrix, Intctl& control, const SpeciesVector& y);

    /// Takes one step. After a failure the history is that of the step's start.
    StepResult BDFSTEP();

    [[nodiscard]] const History& history() const { return past_; }

    /// Sets a species and all its derivatives to 0.
    void clear(int species);

    /// The size of the last accepted step, min.
    [[nodiscard]] float HUSED() const { return lastStep_; }

private:
    enum class Matrix { Due, Fresh, Old };

    struct OrderChoice {
        int order;
        float RH;  ///< the factor on the step that this order allows
    };

    void predict();
    void retract();
    [[nodiscard]] bool predictsNegative() const;
    [[nodiscard]] bool correct();
    [[nodiscard]] bool rebuildMatrix();
    [[nodiscard]] bool iterate(SpeciesVector& ydot);
    [[nodiscard]] SpeciesVector correction(const SpeciesVector& ydot) const;

    void accept(float DEL);
    void startOver(int failures);
    [[nodiscard]] OrderChoice chooseOrder(float DEL, bool mayRise) const;
    void setOrder(int order);
    void rescale(float RH);
    void rescaleAboveMinimum(float RH);
    void restartSlope();

    [[nodiscard]] bool atShortestStep() const;
    [[nodiscard]] float weightedSquares(const SpeciesVector& values) const;
    [[nodiscard]] float errorBound(float constant) const;

    const StiffSystem& system_;
    IterationMatrix& matrix_;
    Intctl& control_;
    History past_;
    SpeciesVector ERROR{};  ///< the correction e of the current step, ppm

    double TOLD = 0;              ///< where the current step began, min
    float lastStep_ = 0;          ///< `HUSED`
    float RMAX = 1.0E4F;          ///< the most that the step may grow at once
    int IDOUB = 3;                ///< steps until a change of order and step is considered
    float RC = 0;                 ///< H l0 relative to what it was when the matrix was built
    float CRATE = 1;              ///< the corrector's estimated rate of convergence
    Matrix IWEVAL = Matrix::Due;  ///< the state of the iteration matrix
    int matrixAge_ = 0;           ///< accepted steps since it was built
};

}  // namespace merox
