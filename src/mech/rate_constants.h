// The rate constants of a mechanism at a temperature, a pressure and a strength of light.
#pragma once

#include <array>
#include <vector>

#include "common/output.h"
#include "mech/mechanism.h"

namespace merox {

/// One factor for each photolysis reaction.
using LightVector = std::array<float, MAXPHOT>;

/// Factors of 1: the rate constants as they are written.
LightVector unitLight();

/// Computes rate constants in ppm and minutes, in double precision, and rounds them to single.
///
/// Reactions share few temperature dependences, so each distinct power and exponential is evaluated once,
/// and only when the temperature or the pressure has changed.
class RateConstants {
public:
    /// Ends the run if a reaction's form does not go with its order or with light.
    RateConstants(const Mechanism& mech, TextFile& console);

    /// Computes every rate constant at `T` kelvin and `P` atmospheres with the photolysis factors `PHJ`.
    void KCALC(float T, float P, const LightVector& PHJ);

    /// What each photolysis reaction multiplies its light table by: not below 0, and with no tie applied.
    [[nodiscard]] LightVector photolysisFactors(float T, float P);

    /// The current rate constants.
    [[nodiscard]] const ReactionVector& RK() const { return RK_; }

private:
    /// A (T/300)^B exp(E/T), with B and E given by their places among the distinct values.
    struct Term {
        double A;
        int power;
        int exponential;
    };

    /// A reaction whose constant is one term times the unit conversion of its order.
    struct SimpleRate {
        Term term;
        int reaction;
        int conversion;  ///< its order, or `kUnconverted` for the term of a tie
    };

    /// A reaction that depends on the pressure in a way of its own.
    struct CompoundRate {
        int reaction;
        std::vector<Term> terms;
        double air;  ///< the ppm of M, once for each mention among the reactants
    };

    /// A value and the function of the temperature that it leads to.
    struct Factor {
        double parameter;
        double value = 0;
    };

    static constexpr int kUnconverted = MAXRCT + 1;

    /// The factors that bring a constant to ppm and minutes, by its order.
    using Conversions = std::array<double, kUnconverted + 1>;

    void checkForm(int r) const;
    void plan(int r);
    Term planTerm(const Arrhenius& k);

    void moveTo(float T, float P);
    [[nodiscard]] double valueOf(const Term& term) const;
    [[nodiscard]] double compoundConstant(const CompoundRate& rate) const;
    [[nodiscard]] double equilibriumConstant(int entry) const;
    void applyTies();
    void checkFinite() const;

    const Mechanism& mech_;
    TextFile& console_;
    std::vector<SimpleRate> simple_;
    std::vector<CompoundRate> compound_;
    std::vector<int> tieOrder_;         ///< the ties, each after the one that it depends on
    std::vector<Factor> powers_;        ///< B and (T/300)^B
    std::vector<Factor> exponentials_;  ///< E and exp(E/T)

    float T_ = 0;                                ///< K; 0 until the first call
    float P_ = 0;                                ///< atm
    double CM = 0;                               ///< air, molecules/cm3
    double CFAC = 0;                             ///< one ppm, molecules/cm3
    Conversions fromMolecules_{};                ///< from molecules and seconds
    Conversions conversions_{};                  ///< from the mechanism's units
    std::array<double, maxreactnum> thermal_{};  ///< the constants before light and ties
    ReactionVector RK_{};
};

}  // namespace merox
