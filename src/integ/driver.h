// Advancing a stiff system from stop point to stop point.
#pragma once

#include "integ/bdf_step.h"

namespace merox {

/// How a call of the driver arrives at its time.
enum class Landing {
    Interpolate,  ///< step past it and interpolate back
    OnStep,       ///< end a step there
    OneStep,      ///< take one step, wherever that ends
};

constexpr float kFirstStep = 1.0E-10F;  ///< min

struct Target {
    double TOUT;  ///< the time to reach, min
    Landing INDEX = Landing::Interpolate;
    double barrier = kNever;  ///< a later break in the equations, which no step may pass
};

/// Integrates one run, from time 0 on. A failure writes its explanation to `log` and ends the program.
class Driver {
public:
    /// Starts from the concentrations `y` with the relative accuracy `EPS`. The references must outlive it.
    Driver(const StiffSystem& system, IterationMatrix& matrix, const SpeciesVector& y, float EPS,
           TextFile& log);

    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    /// Advances to the target and returns the time at which the state is to be read.
    double DRIVES(const Target& target);

    /// The concentrations at a time within the last step, ppm.
    [[nodiscard]] SpeciesVector stateAt(double t) const { return stepper_.history().HISTVAL(t); }

    /// The size of the last step, min.
    [[nodiscard]] float HUSED() const { return stepper_.HUSED(); }

    /// The accepted steps so far.
    [[nodiscard]] int NSTEP() const { return steps_; }

private:
    [[nodiscard]] double now() const { return stepper_.history().T; }

    void stepTo(double TOUT);
    void step();
    void recover(StepResult KFLAG);
    void reviewState();
    [[noreturn]] void giveUp(std::string_view details) const;

    const StiffSystem& system_;
    TextFile& log_;
    Intctl control_;
    BdfStepper stepper_;
    double TOUTP = 0;  ///< the time that the last call headed for, min
    int NRETRY = 0;    ///< failed steps that were tried again
    int steps_ = 0;
};

}  // namespace merox
