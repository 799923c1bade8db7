#include "sim/process_sums.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/physics.h"
#include "integ/bdf_step.h"

namespace merox {
namespace {

template <class Vector>
void addScaled(Vector& sum, const Vector& rates, float factor) {
    for (int i = 0; i < count(sum); ++i) sum[i] += rates[i] * factor;
}

void addScaled(ProcessTerms& sums, const ProcessTerms& rates, float factor) {
    addScaled(sums.IRRA, rates.IRRA, factor);
    addScaled(sums.TRNA, rates.TRNA, factor);
    addScaled(sums.EMIA, rates.EMIA, factor);
    addScaled(sums.EMTA, rates.EMTA, factor);
    addScaled(sums.DEPA, rates.DEPA, factor);
    addScaled(sums.unmet, rates.unmet, factor);
}

/// The moles of air over one cm2 in a layer `height` metres deep at `TEMP` kelvin and `PRES` atmospheres.
float molesOfAir(float height, float TEMP, float PRES) {
    constexpr float kCentimetresPerMetre = 100;
    return PRES * height * kCentimetresPerMetre / (kGasConstant * TEMP);
}

bool subtractsAny(const Mechanism& mech) {
    for (const Reaction& reaction : mech.reactions) {
        for (const Product& product : reaction.products) {
            if (product.STOICH < 0) return true;
        }
    }
    return false;
}

}  // namespace

Chembud chemicalBudget(const Mechanism& mech, const ProcessTerms& sums) {
    const ReactionVector& IRRA = sums.IRRA;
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
    addScaled(budget.CLOSS, sums.unmet, -1);
    return budget;
}

ProcessSums::ProcessSums(const Mechanism& mech, SumUnits units, const Column& column)
    : units_(units), subtracts_(subtractsAny(mech)), previous_(momentOf(column, column.exchange().initial)) {}

void ProcessSums::addStep(const Column& column, const SpeciesVector& y, double t) {
    upTo(TPA);
    const auto DT = static_cast<float>(t - std::exchange(TPA, t));
    const Moment now = momentOf(column, y);

    mean_ = {};
    addScaled(mean_, previous_.rates, previous_.PAFAC / 2);
    addScaled(mean_, now.rates, now.PAFAC / 2);
    addScaled(mean_.TRNA, transportUpTo(now, column.PRES()), 1 / DT);
    addScaled(row_, mean_.IRRA, DT);
    previous_ = now;
}

/// Leaves the transport out, since its rate jumps where the layer starts or stops rising.
ProcessSums::Moment ProcessSums::momentOf(const Column& column, const SpeciesVector& y) const {
    Moment moment{column.now(), y, column.airAloft(y), PAFAC(column), {column.reactionRates(y)}};
    ProcessTerms& rates = moment.rates;
    column.addEmissions(rates.EMIA);
    addScaled(rates.EMTA, rates.EMIA, 1 / column.HFAC());
    column.removeDeposition(y, rates.DEPA);
    if (subtracts_) {
        SpeciesVector ydot;
        column.netRates(y, ydot);
        for (int s = 0; s < count(y); ++s) rates.unmet[s] = isHeld(y[s], ydot[s]) ? -ydot[s] : 0;
    }
    return moment;
}

/// What the change of height since the last step did to each species.
///
/// In ppm, a rising layer mixes with the air aloft and a falling one changes nothing. In mass, a rising layer
/// gains the air aloft; any other change in its moles of air, as it falls, warms or cools, is its own air.
SpeciesVector ProcessSums::transportUpTo(const Moment& now, float PRES) const {
    const Conditions& from = previous_.conditions;
    const Conditions& to = now.conditions;
    const float rise = std::max(to.HCUR - from.HCUR, 0.0F);

    float entrained = std::log1p(rise / from.HCUR);
    float own = -entrained;
    if (units_ == SumUnits::ColumnMass) {
        entrained = molesOfAir(rise, to.TEMP, PRES);
        const float kept = std::min(from.HCUR, to.HCUR);
        own = molesOfAir(kept, to.TEMP, PRES) - molesOfAir(from.HCUR, from.TEMP, PRES);
    }
    SpeciesVector transport;
    for (int s = 0; s < count(transport); ++s) {
        transport[s] =
            (entrained * (previous_.aloft[s] + now.aloft[s]) + own * (previous_.y[s] + now.y[s])) / 2;
    }
    return transport;
}

const ProcessTerms& ProcessSums::upTo(double t) {
    addScaled(interval_, mean_, static_cast<float>(t - std::exchange(counted_, t)));
    return interval_;
}

ReactionVector ProcessSums::takeRow() {
    return std::exchange(row_, {});
}

float unitFactor(SumUnits units, const Column& column) {
    const Conditions& now = column.now();
    return units == SumUnits::ColumnMass ? molesOfAir(now.HCUR, now.TEMP, column.PRES()) : 1;
}

float ProcessSums::PAFAC(const Column& column) const {
    return unitFactor(units_, column);
}

SpeciesVector ProcessSums::amounts(const Column& column, SpeciesVector y) const {
    const float factor = PAFAC(column);
    for (float& amount : y) amount *= factor;
    return y;
}

}  // namespace merox
