#include "integ/bdf_step.h"

#include <algorithm>
#include <cmath>

namespace merox {
namespace {

constexpr std::array<BdfCoefficients, MAXDER> kCoefficients{{
    {{1, 1}, {1, 2, 3}},
    {{2.0F / 3, 1, 1.0F / 3}, {1, 4.5F, 6}},
    {{6.0F / 11, 1, 6.0F / 11, 1.0F / 11}, {0.5F, 7.333F, 9.167F}},
    {{0.48F, 1, 0.7F, 0.2F, 0.02F}, {0.1667F, 10.42F, 12.5F}},
    {{60.0F / 137, 1, 225.0F / 274, 85.0F / 274, 15.0F / 274, 1.0F / 274}, {0.04167F, 13.7F, 1}},
}};

constexpr int kCorrectorPasses = 3;
constexpr int kMatrixLife = 20;           ///< steps after which the matrix is rebuilt
constexpr float kMatrixDrift = 0.3F;      ///< the change of H l0 after which it is rebuilt
constexpr float kGuardedLevel = 1.0E-5F;  ///< ppm from which a species must not head below zero
constexpr int kFailuresBeforeRestart = 3;
constexpr int kMostFailures = 9;
constexpr int kLongWait = 10;  ///< steps before a change is considered again
constexpr float kWorthwhileGrowth = 1.1F;
constexpr float kRuledOut = 1.0E20F;  ///< the shrinkage of an order that is no candidate

/// By how much the step must shrink for `order` to keep an error of `squares` within `bound`.
float shrinkage(float squares, float bound, int order, float safety) {
    return std::pow(squares / bound, 0.5F / static_cast<float>(order + 1)) * safety + safety * 1.0E-6F;
}

}  // namespace

const BdfCoefficients& BDFCOEF(int order) {
    return kCoefficients[order - 1];
}

BdfStepper::BdfStepper(const StiffSystem& system, IterationMatrix& matrix, Intctl& control,
                       const SpeciesVector& y)
    : system_(system), matrix_(matrix), control_(control), lastStep_(control.H) {
    past_.N = matrix.size();
    past_.H = control.H;
    past_.YH[0] = y;
    restartSlope();
}

StepResult BdfStepper::BDFSTEP() {
    TOLD = past_.T;
    if (control_.H != past_.H) rescale(control_.H / past_.H);

    for (int failures = 0;;) {
        predict();
        if (!correct()) {
            retract();
            if (atShortestStep()) return StepResult::DivergenceAtShortestStep;
            rescaleAboveMinimum(0.25F);
            continue;
        }
        const float DEL = weightedSquares(ERROR);
        if (DEL <= errorBound(BDFCOEF(past_.NQ).TQ[1])) {
            accept(DEL);
            return StepResult::Accepted;
        }
        retract();
        if (atShortestStep()) return StepResult::ErrorAtShortestStep;
        if (++failures == kMostFailures) return StepResult::ErrorTooOften;
        if (failures >= kFailuresBeforeRestart) {
            startOver(failures);
        } else {
            const OrderChoice choice = chooseOrder(DEL, false);
            setOrder(choice.order);
            rescaleAboveMinimum(choice.RH);
        }
    }
}

void BdfStepper::clear(int species) {
    for (SpeciesVector& column : past_.YH) column[species] = 0;
}

void BdfStepper::predict() {
    if (std::abs(RC - 1) > kMatrixDrift || matrixAge_ >= kMatrixLife) IWEVAL = Matrix::Due;
    // A step across a jump can be shorter than even a double resolves, and must get across all the same.
    past_.T = std::max(TOLD + past_.H, TOLD * (1 + std::numeric_limits<double>::epsilon()));
    past_.T = std::min(past_.T, control_.barrier);
    past_.shift(1);
}

void BdfStepper::retract() {
    past_.T = TOLD;
    past_.shift(-1);
    RMAX = 2;
}

/// Whether a species that matters is falling so fast that it would be gone within two more steps, or is
/// already well below zero.
bool BdfStepper::predictsNegative() const {
    int falling = 0;  // counted without a branch, so that the loop vectorises
    for (int i = 0; i < past_.N; ++i) {
        const float y = past_.YH[0][i];
        falling += static_cast<int>(std::abs(y) >= kGuardedLevel) & static_cast<int>(-2 * past_.YH[1][i] > y);
    }
    return falling > 0;
}

/// Finds the correction. If that fails with an old matrix, it is tried once more with a new one.
bool BdfStepper::correct() {
    if (predictsNegative()) return false;
    for (;;) {
        SpeciesVector ydot;
        system_.derivatives(past_.T, past_.YH[0], ydot);
        if (IWEVAL == Matrix::Due && !rebuildMatrix()) return false;
        if (iterate(ydot)) {
            IWEVAL = Matrix::Old;
            return true;
        }
        if (IWEVAL == Matrix::Fresh) return false;
        IWEVAL = Matrix::Due;
    }
}

bool BdfStepper::rebuildMatrix() {
    const float hl0 = past_.H * BDFCOEF(past_.NQ).EL[0];
    if (!matrix_.factorise(system_.RK, past_.YH[0], system_.lossRates(), hl0)) return false;
    IWEVAL = Matrix::Fresh;
    RC = 1;
    matrixAge_ = 0;
    return true;
}

/// The chord iteration, from the derivatives `ydot` at the predicted point. Tells whether it converged.
bool BdfStepper::iterate(SpeciesVector& ydot) {
    const int N = past_.N;
    const BdfCoefficients& method = BDFCOEF(past_.NQ);
    const float BND = errorBound(0.5F * method.TQ[1] / static_cast<float>(past_.NQ + 2));

    ERROR = {};
    SpeciesVector y = past_.YH[0];
    float previous = 0;
    for (int pass = 1;; ++pass) {
        const SpeciesVector change = correction(ydot);
        for (int i = 0; i < N; ++i) ERROR[i] += change[i];

        const float DEL = weightedSquares(change);
        if (pass > 1) CRATE = std::max(0.9F * CRATE, DEL / previous);
        if (DEL * std::min(1.0F, 2 * CRATE) <= BND) return true;
        if (pass == kCorrectorPasses) return false;
        previous = DEL;

        for (int i = 0; i < N; ++i) y[i] = past_.YH[0][i] + method.EL[0] * ERROR[i];
        system_.derivatives(past_.T, y, ydot);
    }
}

/// One pass's change of the correction. A held species gets none, and so has no say in the size of the step.
SpeciesVector BdfStepper::correction(const SpeciesVector& ydot) const {
    const SpeciesVector& predicted = past_.YH[0];
    SpeciesVector change{};
    for (int i = 0; i < past_.N; ++i) change[i] = past_.H * ydot[i] - (past_.YH[1][i] + ERROR[i]);

    const auto hold = [&] {
        for (int i = 0; i < past_.N; ++i) change[i] = isHeld(predicted[i], ydot[i]) ? 0 : change[i];
    };
    hold();
    matrix_.solve(change);
    hold();
    return change;
}

void BdfStepper::accept(float DEL) {
    const int N = past_.N;
    const int NQ = past_.NQ;
    const auto& EL = BDFCOEF(NQ).EL;
    lastStep_ = past_.H;
    ++matrixAge_;
    for (int j = 0; j <= NQ; ++j) {
        for (int i = 0; i < N; ++i) past_.YH[j][i] += EL[j] * ERROR[i];
    }

    if (IDOUB > 1) {
        // The difference of two corrections estimates the error of the next higher order.
        if (--IDOUB == 1 && NQ < MAXDER) past_.YH[MAXDER] = ERROR;
        return;
    }
    const OrderChoice choice = chooseOrder(DEL, NQ < MAXDER);
    if (choice.RH < kWorthwhileGrowth) {
        IDOUB = kLongWait;
        return;
    }
    if (choice.order > NQ) {
        const float factor = EL[NQ] / static_cast<float>(NQ + 1);
        for (int i = 0; i < N; ++i) past_.YH[NQ + 1][i] = ERROR[i] * factor;
    }
    setOrder(choice.order);
    rescaleAboveMinimum(choice.RH);
    RMAX = 100;
}

/// After repeated failures the higher derivatives are not to be trusted: go on at order 1 with a far shorter
/// step.
void BdfStepper::startOver(int failures) {
    past_.H *= std::max(control_.HMIN / past_.H, std::pow(10.0F, static_cast<float>(-failures)));
    control_.H = past_.H;
    restartSlope();
    setOrder(1);
    IWEVAL = Matrix::Due;
    IDOUB = kLongWait;
}

BdfStepper::OrderChoice BdfStepper::chooseOrder(float DEL, bool mayRise) const {
    const int NQ = past_.NQ;
    const auto& TQ = BDFCOEF(NQ).TQ;

    const float PR1 =
        NQ > 1 ? shrinkage(weightedSquares(past_.YH[NQ]), errorBound(TQ[0]), NQ - 1, 1.3F) : kRuledOut;
    const float PR2 = shrinkage(DEL, errorBound(TQ[1]), NQ, 1.2F);
    float PR3 = kRuledOut;
    if (mayRise) {
        SpeciesVector difference{};
        for (int i = 0; i < past_.N; ++i) difference[i] = ERROR[i] - past_.YH[MAXDER][i];
        PR3 = shrinkage(weightedSquares(difference), errorBound(TQ[2]), NQ + 1, 1.4F);
    }

    if (mayRise && PR3 < PR2 && PR3 < PR1) return {NQ + 1, 1 / PR3};
    if (NQ > 1 && (PR1 < PR2 || PR3 < PR2)) return {NQ - 1, 1 / PR1};
    return {NQ, 1 / PR2};
}

void BdfStepper::setOrder(int order) {
    RC *= BDFCOEF(order).EL[0] / BDFCOEF(past_.NQ).EL[0];
    past_.NQ = order;
}

void BdfStepper::rescale(float RH) {
    RH = std::min({RH, control_.HMAX / past_.H, RMAX});
    past_.rescale(RH);
    control_.H = past_.H;
    RC *= RH;
    IDOUB = past_.NQ + 2;
}

void BdfStepper::rescaleAboveMinimum(float RH) {
    rescale(std::fmax(RH, control_.HMIN / past_.H));  // fmax also rids an overflowed estimate of its NaN
}

void BdfStepper::restartSlope() {
    SpeciesVector ydot;
    system_.derivatives(TOLD, past_.YH[0], ydot);
    for (int i = 0; i < past_.N; ++i) {
        past_.YH[1][i] = isHeld(past_.YH[0][i], ydot[i]) ? 0 : past_.H * ydot[i];
    }
}

bool BdfStepper::atShortestStep() const {
    return past_.H <= control_.HMIN * 1.00001F;
}

/// The sum of (value / YMAX)^2. It is taken in four interleaved parts, so that it vectorises and yet comes
/// out the same in every build.
float BdfStepper::weightedSquares(const SpeciesVector& values) const {
    constexpr int kLanes = 4;
    std::array<float, kLanes> sums{};
    const auto square = [&](int i) {
        const float relative = values[i] / control_.YMAX[i];
        return relative * relative;
    };
    int i = 0;
    for (; i + kLanes <= past_.N; i += kLanes) {
        for (int lane = 0; lane < kLanes; ++lane) sums[lane] += square(i + lane);
    }
    for (; i < past_.N; ++i) sums[0] += square(i);
    return (sums[0] + sums[1]) + (sums[2] + sums[3]);
}

float BdfStepper::errorBound(float constant) const {
    const float each = control_.EPS * constant;
    return static_cast<float>(control_.NSIGNIF) * each * each;
}

}  // namespace merox
