// The time integrals of every term of the column's equations, by the trapezoid rule over the integrator's
// steps.
#pragma once

#include "sim/column.h"

namespace merox {

/// The terms as rates, or as their integrals over some time.
struct ProcessTerms {
    ReactionVector IRRA{};  ///< each reaction
    SpeciesVector TRNA{};   ///< what crosses the top of the layer; in ppm, dilution too
    SpeciesVector EMIA{};   ///< emission
    SpeciesVector EMTA{};   ///< emission as it would count at the initial mixing height
    SpeciesVector DEPA{};   ///< deposition; negative
    SpeciesVector unmet{};  ///< the fall that a species held at 0 is kept from; positive
};

/// What the reactions made and used of each species; both are positive.
struct Chembud {
    SpeciesVector CPROD{};
    SpeciesVector CLOSS{};
};

Chembud chemicalBudget(const Mechanism& mech, const ProcessTerms& sums);

enum class SumUnits {
    Ppm,
    ColumnMass,  ///< ppm times the moles of air over one cm2
};

/// The factor from ppm to these units, at the column's time.
float unitFactor(SumUnits units, const Column& column);

class ProcessSums {
public:
    /// For a column at the start of its run.
    ProcessSums(const Mechanism& mech, SumUnits units, const Column& column);

    /// Takes in a step that ends at minute `t` with the concentrations `y`. The column must be at that time.
    void addStep(const Column& column, const SpeciesVector& y, double t);

    /// The integrals from the last `PAROLL` up to minute `t`, which lies within the last step.
    const ProcessTerms& upTo(double t);

    /// Begins a new interval at the time last given to `upTo`.
    void PAROLL() { interval_ = {}; }

    /// The reactions' integrals over the steps since the last call. They are independent of `PAROLL`.
    ReactionVector takeRow();

    /// The factor from ppm to the units of the sums, at the column's time.
    [[nodiscard]] float PAFAC(const Column& column) const;

    /// The concentrations `y` in those units.
    [[nodiscard]] SpeciesVector amounts(const Column& column, SpeciesVector y) const;

private:
    /// The column at the end of a step.
    struct Moment {
        Conditions conditions;
        SpeciesVector y;      ///< ppm
        SpeciesVector aloft;  ///< ppm
        float PAFAC;          ///< from ppm to the units of the sums
        ProcessTerms rates;   ///< ppm/min
    };

    [[nodiscard]] Moment momentOf(const Column& column, const SpeciesVector& y) const;
    [[nodiscard]] SpeciesVector transportUpTo(const Moment& now, float PRES) const;

    SumUnits units_;
    bool subtracts_;  ///< whether some reaction subtracts a product, the only way a species can be held

    double TPA = 0;       ///< the end of the last step, min
    double counted_ = 0;  ///< the time up to which `interval_` has been counted, min
    Moment previous_;     ///< at the end of the last step
    ProcessTerms mean_;   ///< the mean rates over it
    ProcessTerms interval_;
    ReactionVector row_{};
};

}  // namespace merox
