// The equations of the air column. For each species y, in ppm per minute,
//
//     dy/dt = DIL (y aloft - y) + emission x (initial height / HCUR) - velocity / HCUR x y + chemistry
#pragma once

#include "mech/kinetics.h"
#include "mech/rate_constants.h"
#include "sim/exchange.h"

namespace merox {

/// The column at one moment.
struct Conditions {
    float t = 0;       ///< minutes from the start
    float HCUR = 0;    ///< mixing height, m
    float DIL = 0;     ///< dilution rate, 1/min
    float TEMP = 0;    ///< temperature, K
    float H2OCUR = 0;  ///< water vapour, ppm
};

class Column {
public:
    /// The column at the start of a run. All arguments but `exchange` must outlive it.
    Column(const Scenario& day, const Mechanism& mech, const Kinetics& kinetics, RateConstants& rates,
           Exchange exchange);

    /// The net rate of change of every species at minute `t`, ppm/min.
    /// Puts the prescribed concentrations into `y`.
    void DIFFUN(float t, SpeciesVector& y, SpeciesVector& ydot);

    /// The same at the current time, for `y` as it stands.
    void netRates(const SpeciesVector& y, SpeciesVector& ydot) const;

    /// Brings the conditions and the rate constants to that time.
    void moveTo(float t);

    /// The separate terms at the current time, ppm/min.
    void addEmissions(SpeciesVector& ydot) const;
    void removeDeposition(const SpeciesVector& y, SpeciesVector& ydot) const;
    [[nodiscard]] ReactionVector reactionRates(const SpeciesVector& y) const {
        return kinetics_.rates(RK(), y);
    }

    /// The air that the layer rises into, ppm. A species that is not diluted has its own value `y` there.
    [[nodiscard]] SpeciesVector airAloft(const SpeciesVector& y) const;

    /// How much less an emission adds to the concentration than it would at the initial height.
    [[nodiscard]] float HFAC() const { return day_.dilu.HREF() / now_.HCUR; }

    /// The solar zenith angle, degrees; 90 in the dark.
    [[nodiscard]] float ZEN() const;

    /// Each species' first-order loss to dilution and deposition, for the integrator's matrix, 1/min.
    [[nodiscard]] SpeciesVector lossRates() const;

    [[nodiscard]] const Conditions& now() const { return now_; }
    [[nodiscard]] const ReactionVector& RK() const { return rates_.RK(); }
    [[nodiscard]] float PRES() const { return day_.weather.PRES; }
    [[nodiscard]] const Exchange& exchange() const { return exchange_; }

private:
    void setTime(float t);
    void diluteAndEntrain(const SpeciesVector& y, SpeciesVector& ydot) const;
    [[nodiscard]] bool isLit() const;
    [[nodiscard]] float depositionRate(const Flux& entry) const;

    const Scenario& day_;
    const Mechanism& mech_;
    const Kinetics& kinetics_;
    RateConstants& rates_;
    Exchange exchange_;
    Conditions now_;
};

}  // namespace merox
