// The time integrals of every term of the column's equations, by the trapezoid rule over the integrator's
// steps.
#pragma once

#include "sim/column.h"

namespace merox {

/// The terms as rates, or as their integrals over some time.
struct ProcessTerms {
    ReactionVector IRRA{};  ///< each reaction
    SpeciesVector TRNA{};   ///< dilution and entrainment
    SpeciesVector EMIA{};   ///< emission
    SpeciesVector EMTA{};   ///< emission as it would count at the initial mixing height
    SpeciesVector DEPA{};   ///< deposition; negative
};

/// What the reactions made and used of each species; both are positive.
struct Chembud {
    SpeciesVector CPROD{};
    SpeciesVector CLOSS{};
};

Chembud chemicalBudget(const Mechanism& mech, const ReactionVector& IRRA);

enum class SumUnits {
    Ppm,
    ColumnMass,  ///< ppm times the moles of air over one cm2
};

/// The moles of air over one cm2 in a layer `height` metres deep at `TEMP` kelvin and `PRES` atmospheres.
float molesOfAir(float height, float TEMP, float PRES);

class ProcessSums {
public:
    ProcessSums(const Mechanism& mech, SumUnits units, float initialHeight)
        : mech_(mech), units_(units), HPREV(initialHeight) {}

    /// Takes in a step that ends at minute `t` with the concentrations `y`. The column must be at that time.
    void addStep(const Column& column, const SpeciesVector& y, double t);

    /// The integrals from the last `PAROLL` up to minute `t`, which lies within the last step.
    const ProcessTerms& upTo(double t);

    /// Begins a new interval at the time last given to `upTo`.
    void PAROLL() { interval_ = {}; }

    /// The reactions' integrals over the steps since the last call. They are independent of `PAROLL`.
    ReactionVector takeRow();

    /// The factor from ppm to the units of the sums during the last step.
    [[nodiscard]] float PAFAC() const { return unitFactor_; }

    /// The integral of the rate constant of the NO2 photolysis.
    [[nodiscard]] float K1INT() const { return lightDose_; }

private:
    void averageReactions(const Column& column, const SpeciesVector& y, float DT);
    void averageExchange(const Column& column, const SpeciesVector& y);

    const Mechanism& mech_;
    SumUnits units_;
    float HPREV;  ///< the mixing height at the end of the last step, m
    float unitFactor_ = 1;

    double TPA = 0;          ///< the end of the last step, min
    double counted_ = 0;     ///< the time up to which `interval_` has been counted, min
    ProcessTerms previous_;  ///< the rates at the end of the last step in which each was at work
    ProcessTerms mean_;      ///< the mean rates over the last step
    ProcessTerms interval_;
    ReactionVector row_{};
    float K1PREV = 0;  ///< the NO2 photolysis constant at the end of the last lit step, 1/min
    float lightDose_ = 0;
};

}  // namespace merox
