#include "mech/rate_constants.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "common/fatal.h"
#include "common/physics.h"

namespace merox {
namespace {

constexpr double kPowerReference = 300;       ///< K
constexpr double kPressureCoefficient = 0.6;  ///< of the %1 form, per atm

/// The place of `parameter` in the list, to which it is added if it is new.
template <class Factors>
int placeOf(Factors& factors, double parameter) {
    for (int i = 0; i < count(factors); ++i) {
        if (factors[i].parameter == parameter) return i;
    }
    factors.push_back({parameter});
    return count(factors) - 1;
}

/// The falloff between the low-pressure limit ko [M] and the high-pressure limit kinf:
///
///     k = ko [M] / (1 + X) F^(1 / (1 + (log10 X / N)^2)),   X = ko [M] / kinf
double falloff(double lowPressure, double highPressure, const RateExpression& rate) {
    const double ratio = lowPressure / highPressure;
    const double distance = std::log10(ratio) / rate.width;
    return lowPressure / (1 + ratio) * std::pow(rate.broadening, 1 / (1 + distance * distance));
}

/// A constant carries the ppm of its reaction's M. A multiple of the same order trades those for its own; one
/// of another order takes the constant as it is.
double airOfMultiple(const Mechanism& mech, const Reaction& reaction) {
    const RateTie& tie = mech.ties[reaction.tie];
    const Reaction& other = mech.reactions[tie.LREFIX];
    if (tie.LRKIND != TieKind::Multiple || other.order() != reaction.order()) return 1;
    return reaction.airInConstant() / other.airInConstant();
}

}  // namespace

LightVector unitLight() {
    LightVector factors;
    factors.fill(1);
    return factors;
}

RateConstants::RateConstants(const Mechanism& mech, TextFile& console)
    : mech_(mech), console_(console), tieOrder_(mech.ties.size()) {
    for (int r = 0; r < mech.NRXN(); ++r) {
        checkForm(r);
        plan(r);
    }
    std::iota(tieOrder_.begin(), tieOrder_.end(), 0);
    std::stable_sort(tieOrder_.begin(), tieOrder_.end(), [&](int a, int b) {
        return mech.distanceToRoot(mech.ties[a]) < mech.distanceToRoot(mech.ties[b]);
    });
}

void RateConstants::checkForm(int r) const {
    const auto refuse = [&](std::string_view reason) {
        console_.list("Error in Rxn ", r + 1);
        STOP(reason);
    };
    const Reaction& reaction = mech_.reactions[r];
    const RateForm form = reaction.rate.RTYPE;
    const int order = reaction.order();
    if (reaction.photolysis != kNone && form != RateForm::Simple && form != RateForm::PressureLinear) {
        refuse("Photolytic falloff rxns not allowed");
    }
    if (order > MAXRCT) refuse("Cannot have a 3rd order rxn with \"/M\"");
    if (form == RateForm::Falloff && order != 1 && order != 2) {
        refuse("Cannot have zero or third order falloff rxn.");
    }
    if (form == RateForm::Falloff && reaction.thirdBodies > 0) refuse("Cannot have M in a falloff rxn.");
}

void RateConstants::plan(int r) {
    const Reaction& reaction = mech_.reactions[r];
    std::vector<Term> terms;
    for (const Arrhenius& k : reaction.rate.RINFO) terms.push_back(planTerm(k));

    const double air = reaction.airInConstant();
    if (reaction.tie != kNone) {
        terms.front().A *= airOfMultiple(mech_, reaction);
        simple_.push_back({terms.front(), r, kUnconverted});
    } else if (reaction.rate.RTYPE == RateForm::Simple) {
        terms.front().A *= air;
        simple_.push_back({terms.front(), r, reaction.order()});
    } else {
        compound_.push_back({r, terms, air});
    }
}

RateConstants::Term RateConstants::planTerm(const Arrhenius& k) {
    return {k.A, placeOf(powers_, k.B.value_or(0)), placeOf(exponentials_, k.E.value_or(0))};
}

void RateConstants::KCALC(float T, float P, const LightVector& PHJ) {
    moveTo(T, P);
    for (int r = 0; r < mech_.NRXN(); ++r) RK_[r] = static_cast<float>(thermal_[r]);
    for (int j = 0; j < mech_.NPHOT(); ++j) {
        const int r = mech_.photo[j].PHRXN;
        RK_[r] = static_cast<float>(thermal_[r] * PHJ[j]);
    }
    applyTies();
    checkFinite();
}

LightVector RateConstants::photolysisFactors(float T, float P) {
    moveTo(T, P);
    LightVector factors{};
    for (int j = 0; j < mech_.NPHOT(); ++j) {
        factors[j] = std::max(static_cast<float>(thermal_[mech_.photo[j].PHRXN]), 0.0F);
    }
    return factors;
}

/// Brings the constants without light and ties to this temperature and pressure.
void RateConstants::moveTo(float T, float P) {
    if (T == T_ && P == P_) return;
    T_ = T;
    P_ = P;
    CM = double{kAirDensity} * P / T;
    CFAC = CM / kAir;

    constexpr double kMinute = kSecondsPerMinute;
    conversions_ = fromMolecules_ = {kMinute / CFAC, kMinute, kMinute * CFAC, kMinute * CFAC * CFAC, 1};
    if (mech_.IUNITS == RateUnits::PpmMinutes) conversions_.fill(1);

    const double logRatio = std::log(T / kPowerReference);
    for (Factor& power : powers_) power.value = std::exp(power.parameter * logRatio);
    for (Factor& exponential : exponentials_) exponential.value = std::exp(exponential.parameter / T);

#pragma GCC unroll 4
    for (const SimpleRate& rate : simple_) {
        thermal_[rate.reaction] = valueOf(rate.term) * conversions_[rate.conversion];
    }
    for (const CompoundRate& rate : compound_) thermal_[rate.reaction] = compoundConstant(rate) * rate.air;
}

double RateConstants::valueOf(const Term& term) const {
    return term.A * powers_[term.power].value * exponentials_[term.exponential].value;
}

/// All forms but the first are in molecules and seconds, whatever the units of the mechanism.
double RateConstants::compoundConstant(const CompoundRate& rate) const {
    const Reaction& reaction = mech_.reactions[rate.reaction];
    const auto k = [&](int term) { return valueOf(rate.terms[term]); };
    const double conversion = fromMolecules_[reaction.order()];

    if (reaction.rate.RTYPE == RateForm::PressureLinear) {
        return k(0) * (1 + kPressureCoefficient * P_) * conversions_[reaction.order()];
    }
    if (reaction.rate.RTYPE == RateForm::Saturating) {
        return (k(0) + k(2) * CM / (1 + k(2) * CM / k(1))) * conversion;
    }
    if (reaction.rate.RTYPE == RateForm::TwoChannel) return (k(0) + P_ * k(1) * CM) * conversion;
    return falloff(k(0) * CM, k(1), reaction.rate) * conversion;
}

/// The constant of the equilibrium that the tie's reaction runs backward, in ppm. M takes no part in it.
double RateConstants::equilibriumConstant(int entry) const {
    const RateTie& tie = mech_.ties[entry];
    const double Keq = thermal_[tie.LREFRX];
    if (Keq <= 0) {
        console_.list("Error: zero rate in Rxn ", tie.LREFRX + 1);
        console_.list("Multi-K Rxn = ", entry + 1);
    }
    if (Keq == 0) {
        BADEXIT(cat("The equilibrium constant of Rxn ", std::to_string(tie.LREFRX + 1), " is zero"));
    }

    const auto conversion = [&](int r) { return conversions_[mech_.reactions[r].reactants.size()]; };
    return Keq * conversion(tie.LREFIX) / conversion(tie.LREFRX);
}

/// A tied reaction gets its light from the other one.
void RateConstants::applyTies() {
    for (const int entry : tieOrder_) {
        const RateTie& tie = mech_.ties[entry];
        const double other = RK_[tie.LREFIX];
        RK_[tie.LREFRX] =
            static_cast<float>(tie.LRKIND == TieKind::Multiple ? other * thermal_[tie.LREFRX]
                                                               : other / equilibriumConstant(entry));
    }
}

void RateConstants::checkFinite() const {
    int failures = 0;  // counted without a branch, so that the loop vectorises
    for (int r = 0; r < mech_.NRXN(); ++r) failures += std::isfinite(RK_[r]) ? 0 : 1;
    if (failures == 0) return;

    const auto* first = std::find_if(RK_.begin(), RK_.end(), [](float k) { return !std::isfinite(k); });
    BADEXIT(cat("The rate constant of Rxn ", std::to_string(first - RK_.begin() + 1), " is not finite"));
}

}  // namespace merox
