#include "integ/driver.h"

#include <algorithm>
#include <cmath>

#include "common/fatal.h"

namespace merox {
namespace {

constexpr float kLongestStep = 20;           ///< min
constexpr float kStepAfterBarrier = 1;       ///< the longest, min
constexpr float kSmallestWeight = 1.0E-10F;  ///< ppm below which errors count absolutely
constexpr float UROUND = 1.25E-7F;           ///< the unit roundoff of single precision
constexpr int kMostRetries = 10;
constexpr int kMostSteps = 1'000'000;

[[noreturn]] void refuse(TextFile& log, std::string_view complaint, std::string_view stopText) {
    log.line("\n\n ILLEGAL INPUT.. ", complaint, "\n\n");
    STOP(stopText);
}

std::string timeField(double minutes) {
    return E(16, 8, static_cast<float>(minutes));
}

int significantSpecies(const SpeciesVector& y, int N, float EPS) {
    const float THRESH = EPS * kSmallestWeight;
    int present = 0;
    for (int i = 0; i < N; ++i) present += y[i] > THRESH ? 1 : 0;
    return std::max(present, 1);
}

Intctl initialControl(const SpeciesVector& y, int N, float EPS, TextFile& log) {
    if (EPS <= 0) refuse(log, "EPS .LE. 0.", "STOP 2 in DRIVES");
    if (N <= 0) refuse(log, "N .LE. 0", "STOP 3 in DRIVES");

    Intctl control{kFirstStep, kFirstStep, kLongestStep, EPS, significantSpecies(y, N, EPS)};
    for (int i = 0; i < N; ++i) control.YMAX[i] = y[i] == 0 ? kSmallestWeight : std::abs(y[i]);
    return control;
}

}  // namespace

Driver::Driver(const StiffSystem& system, IterationMatrix& matrix, const SpeciesVector& y, float EPS,
               TextFile& log)
    : system_(system),
      log_(log),
      control_(initialControl(y, matrix.size(), EPS, log)),
      stepper_(system, matrix, control_, y) {}

double Driver::DRIVES(const Target& target) {
    if (steps_ == 0 && target.TOUT <= 0) refuse(log_, "(T0-TOUT)*H .GE. 0.", "STOP 4 in DRIVES");
    if (target.INDEX == Landing::OneStep) {
        control_.barrier = kNever;
        step();
        return TOUTP = now();
    }

    control_.HMAX = std::min(static_cast<float>(10 * (target.TOUT - TOUTP)), kLongestStep);
    TOUTP = target.TOUT;

    control_.barrier = target.INDEX == Landing::OnStep ? target.TOUT : std::max(target.barrier, target.TOUT);
    stepTo(target.TOUT);
    return target.TOUT;
}

void Driver::stepTo(double TOUT) {
    const double barrier = control_.barrier;
    while (now() < TOUT) {
        // A hair more, so that rounding cannot leave the step short of the barrier.
        control_.H = std::min(control_.H, static_cast<float>(barrier - now()) * (1 + 4.03F * UROUND));
        step();
        // The equations change at a barrier, so go on gently.
        if (now() == barrier) control_.H = std::min(control_.H, kStepAfterBarrier);
    }
}

void Driver::step() {
    for (StepResult KFLAG = stepper_.BDFSTEP(); KFLAG != StepResult::Accepted; KFLAG = stepper_.BDFSTEP()) {
        recover(KFLAG);
    }
    if (++steps_ > kMostSteps) giveUp("");
    reviewState();
    system_.afterStep(stepper_.history());

    // The weighted norm of the state, times the roundoff, must stay within the accuracy asked for.
    if (control_.EPS >= UROUND) return;
    const History& past = stepper_.history();
    float DNORM = 0;
    for (int i = 0; i < past.N; ++i) DNORM += std::pow(past.YH[0][i] / control_.YMAX[i], 2.0F);
    if (DNORM * std::pow(UROUND / control_.EPS, 2.0F) > static_cast<float>(past.N)) {
        log_.line("\n\n INTEGRATION HALTED BY DRIVER AT T = ", timeField(now()),
                  "\n  EPS TOO SMALL TO BE ATTAINED FOR THE MACHINE PRECISION\n");
        STOP("STOP 1 in DRIVES");
    }
}

/// Lowers the shortest step so that a failed one can be tried again, or gives up.
void Driver::recover(StepResult KFLAG) {
    if (KFLAG == StepResult::ErrorTooOften) {
        log_.line("\n\n KFLAG = -2 FROM INTEGRATOR AT T = ", timeField(now()), "  H =", timeField(control_.H),
                  "\n  THE REQUESTED ERROR IS SMALLER THAN CAN BE HANDLED\n\n");
        STOP("STOP  in DRIVES");
    }
    if (NRETRY == kMostRetries) {
        if (KFLAG == StepResult::ErrorAtShortestStep) giveUp("");
        giveUp(cat("\n\n KFLAG = -3 FROM INTEGRATOR AT T = ", timeField(now()),
                   "\n  CORRECTOR CONVERGENCE COULD NOT BE ACHIEVED\n\n"));
    }
    ++NRETRY;
    control_.HMIN *= 0.1F;
    control_.H *= 0.1F;
}

/// Clears the species that went negative and takes the new state as the measure of the next step's error.
void Driver::reviewState() {
    const int N = stepper_.history().N;
    const SpeciesVector& y = stepper_.history().YH[0];

    int unsound = 0;  // counted without a branch, so that the loop vectorises
    for (int i = 0; i < N; ++i) {
        unsound += static_cast<int>(y[i] < 0) | static_cast<int>(!std::isfinite(y[i]));
    }
    for (int i = 0; unsound > 0 && i < N; ++i) {
        if (!std::isfinite(y[i])) giveUp("");
        if (y[i] < 0) stepper_.clear(i);
    }
    for (int i = 0; i < N; ++i) control_.YMAX[i] = std::max(y[i], kSmallestWeight);
    control_.NSIGNIF = significantSpecies(y, N, control_.EPS);
}

void Driver::giveUp(std::string_view details) const {
    log_.write(cat("\n\n PROBLEM APPEARS UNSOLVABLE WITH GIVEN INPUT\n\n\n", details));
    STOP("STOP  in DRIVES");
}

}  // namespace merox
