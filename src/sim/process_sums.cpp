#include "sim/process_sums.h"

#include <utility>

#include "common/physics.h"

namespace merox {
namespace {

template <class Vector>
void addScaled(Vector& sum, const Vector& rates, float factor) {
    for (int i = 0; i < count(sum); ++i) sum[i] += rates[i] * factor;
}

/// The mean of the `previous` rates and the new ones, `rates` times `factor`, which then take their place.
SpeciesVector trapezoid(SpeciesVector& previous, const SpeciesVector& rates, float factor) {
    SpeciesVector mean;
    for (int s = 0; s < count(mean); ++s) {
        const float rate = rates[s] * factor;
        mean[s] = (previous[s] + rate) / 2;
        previous[s] = rate;
    }
    return mean;
}

}  // namespace

Chembud chemicalBudget(const Mechanism& mech, const ReactionVector& IRRA) {
    Chembud budget;
    for (int r = 0; r < mech.NRXN(); ++r) {
        for (const int species : mech.reactions[r].reactants) budget.CLOSS[species] += IRRA[r];
        for (const auto& [species, STOICH] : mech.reactions[r].products) {
            if (STOICH < 0) {
                budget.CLOSS[species] -= STOICH * IRRA[r];
            } else {
                budget.CPROD[species] += STOICH * IRRA[r];
            }
        }
    }
    return budget;
}

float molesOfAir(float height, float TEMP, float PRES) {
    constexpr float kCentimetresPerMetre = 100;
    return PRES * height * kCentimetresPerMetre / (kGasConstant * TEMP);
}

void ProcessSums::addStep(const Column& column, const SpeciesVector& y, double t) {
    upTo(TPA);
    const auto DT = static_cast<float>(t - TPA);
    TPA = t;

    const Conditions& now = column.now();
    if (units_ == SumUnits::ColumnMass) {
        unitFactor_ = molesOfAir((now.HCUR + HPREV) / 2, now.TEMP, column.PRES());
    }
    HPREV = now.HCUR;

    mean_ = {};
    averageReactions(column, y, DT);
    averageExchange(column, y);
    addScaled(row_, mean_.IRRA, DT);
}

/// A reaction that is switched off, as photolysis is at night, adds nothing and keeps its last rate.
void ProcessSums::averageReactions(const Column& column, const SpeciesVector& y, float DT) {
    const ReactionVector& RK = column.RK();
    const ReactionVector rates = column.reactionRates(y);
    for (int r = 0; r < mech_.NRXN(); ++r) {
        if (RK[r] == 0) continue;
        const float rate = rates[r] * unitFactor_;
        mean_.IRRA[r] = (std::exchange(previous_.IRRA[r], rate) + rate) / 2;
    }
    if (const float k1 = RK[mech_.k1rxn]; k1 != 0) lightDose_ += (std::exchange(K1PREV, k1) + k1) / 2 * DT;
}

void ProcessSums::averageExchange(const Column& column, const SpeciesVector& y) {
    // Dilution takes no mass out of the column; what it brings in follows from the heights.
    if (column.entrains() && units_ == SumUnits::Ppm) {
        SpeciesVector transport;
        column.diluteAndEntrain(y, transport);
        mean_.TRNA = trapezoid(previous_.TRNA, transport, unitFactor_);
    }
    if (column.emits()) {
        SpeciesVector emission{};
        column.addEmissions(emission);
        mean_.EMIA = trapezoid(previous_.EMIA, emission, unitFactor_);
        addScaled(mean_.EMTA, mean_.EMIA, 1 / column.HFAC());
    }
    if (column.deposits()) {
        SpeciesVector deposition{};
        column.removeDeposition(y, deposition);
        mean_.DEPA = trapezoid(previous_.DEPA, deposition, unitFactor_);
    }
}

const ProcessTerms& ProcessSums::upTo(double t) {
    const auto minutes = static_cast<float>(t - std::exchange(counted_, t));
    addScaled(interval_.IRRA, mean_.IRRA, minutes);
    addScaled(interval_.TRNA, mean_.TRNA, minutes);
    addScaled(interval_.EMIA, mean_.EMIA, minutes);
    addScaled(interval_.EMTA, mean_.EMTA, minutes);
    addScaled(interval_.DEPA, mean_.DEPA, minutes);
    return interval_;
}

ReactionVector ProcessSums::takeRow() {
    return std::exchange(row_, {});
}

}  // namespace merox
