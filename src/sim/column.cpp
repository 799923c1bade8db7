/*
 * Works out how fast each species changes by combining dilution, emission, deposition and
 * chemistry at one moment. setTime fills now_ and the rate constants together and the terms read
 * them, so the column must stand at the wanted time before netRates or a separate term is called.
 * Within netRates, dilution has to come first because it overwrites ydot, while the terms after it
 * add to what is there.
 */
#include "sim/column.h"

#include "common/fatal.h"
#include "common/physics.h"

namespace merox {

Column::Column(const Scenario& day, const Mechanism& mech, const Kinetics& kinetics, RateConstants& rates,
               Exchange exchange)
    : day_(day), mech_(mech), kinetics_(kinetics), rates_(rates), exchange_(std::move(exchange)) {
    // Calls setTime directly because now_.t is already 0: moveTo(0) would return at once and leave
    // HCUR at 0, which HFAC and depositionRate divide by.
    setTime(0);
}

void Column::DIFFUN(float t, SpeciesVector& y, SpeciesVector& ydot) {
    moveTo(t);
    setBulkSpecies(mech_, now_.H2OCUR, y);
    netRates(y, ydot);
}

void Column::netRates(const SpeciesVector& y, SpeciesVector& ydot) const {
    diluteAndEntrain(y, ydot);
    addEmissions(ydot);
    removeDeposition(y, ydot);
    kinetics_.addChemistry(RK(), y, ydot);
}

void Column::moveTo(float t) {
    if (t != now_.t) setTime(t);
}

void Column::setTime(float t) {
    const MixedLayer layer = day_.dilu.at(day_.site, t);
    now_.t = t;
    now_.HCUR = layer.HCUR;
    now_.DIL = layer.DIL;
    now_.TEMP = day_.weather.temperatureAt(t);
    now_.H2OCUR = day_.weather.waterAt(t);
    // Written as a negation so that a NaN temperature is caught too.
    if (!(now_.TEMP > 0)) BADEXIT("The TEMP table swings to 0 K or less between two hours");
    rates_.KCALC(now_.TEMP, PRES(), isLit() ? day_.light.ratesAt(t) : LightVector{});
}

SpeciesVector Column::airAloft(const SpeciesVector& y) const {
    const TransportedAir& air = day_.boundary.air;
    const float OZALOFT = air.OZALOFT(now_.HCUR);

    SpeciesVector aloft{};
    // Giving these species their own value makes aloft - y zero, so dilution leaves them alone.
    // The entries of exchange_.aloft are set last and win over the values above them; a species
    // set nowhere here enters at 0 ppm.
    for (const int exempt : {mech_.IH2O, mech_.IO2, mech_.IN2, mech_.IOX, mech_.thirdBody()}) {
        if (exempt != kNone) aloft[exempt] = y[exempt];
    }
    if (mech_.ICO != kNone) aloft[mech_.ICO] = air.COALOF;
    if (mech_.IO3 != kNone) aloft[mech_.IO3] = OZALOFT;
    for (const auto& [species, ppm] : exchange_.aloft) aloft[species] = ppm;
    return aloft;
}

/// Sets `ydot`, where the other terms add to it.
void Column::diluteAndEntrain(const SpeciesVector& y, SpeciesVector& ydot) const {
    const SpeciesVector aloft = airAloft(y);
    const float DIL = now_.DIL;
    for (int s = 0; s < count(y); ++s) ydot[s] = (aloft[s] - y[s]) * DIL;
}

void Column::addEmissions(SpeciesVector& ydot) const {
    // A mass makes more ppm in warmer, thinner air.
    const float TFAC = day_.emis.EMODE == EmissionForm::Masses ? now_.TEMP / kReferenceTemperature : 1;
    // With HREF 300 m, HCUR 600 m and TFAC 1, a curve value of 0.12 becomes 0.12 x 0.5 / 60 =
    // 0.001 per minute.
    const float scale = HFAC() * TFAC / kMinutesPerHour;
    for (const Flux& group : exchange_.emissions) {
        const float EMRATE = group.curve->at(now_.t) * scale;  // fraction per minute
        for (const auto& [species, ppm] : group.shares) ydot[species] += ppm * EMRATE;
    }
}

void Column::removeDeposition(const SpeciesVector& y, SpeciesVector& ydot) const {
    for (const Flux& entry : exchange_.deposition) {
        const float rate = depositionRate(entry);
        for (const auto& [species, factor] : entry.shares) ydot[species] -= y[species] * factor * rate;
    }
}

SpeciesVector Column::lossRates() const {
    SpeciesVector loss;
    loss.fill(now_.DIL);
    for (const Flux& entry : exchange_.deposition) {
        const float rate = depositionRate(entry);
        // This is the product that removeDeposition multiplies by y, so the two must change
        // together.
        for (const auto& [species, factor] : entry.shares) loss[species] += factor * rate;
    }
    return loss;
}

float Column::ZEN() const {
    return isLit() ? day_.light.zenithAt(now_.t) : 90;
}

bool Column::isLit() const {
    // The cast drops the fraction of a minute, so light comes and goes only on whole minutes.
    return day_.daylight.isLit(day_.site.startMinute() + static_cast<int>(now_.t));
}

float Column::depositionRate(const Flux& entry) const {
    return entry.curve->at(now_.t) / now_.HCUR / kMinutesPerHour;
}

}  // namespace merox
