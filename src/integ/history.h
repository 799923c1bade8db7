// The integrator's memory of the solution.
#pragma once

#include <array>

#include "common/limits.h"

namespace merox {

constexpr int MAXDER = 5;  ///< the highest order of the method

/// The solution around time `T` as a polynomial, in Nordsieck form:
///
///     y(T + s H) = YH[0] + YH[1] s + ... + YH[NQ] s^NQ,    YH[j] = H^j / j! x the j-th derivative of y
struct History {
    int N = 0;   ///< equations
    int NQ = 1;  ///< the order
    /// Minutes. In double precision, because the steps across sunrise are shorter than a float can resolve.
    double T = 0;
    float H = 0;  ///< the step that scales the columns, min
    std::array<SpeciesVector, MAXDER + 1> YH{};

    /// One concentration at time `t`, which should lie within the last step.
    [[nodiscard]] float valueAt(int species, double t) const;

    /// All concentrations at time `t`.
    [[nodiscard]] SpeciesVector HISTVAL(double t) const;

    /// Moves the polynomial one step forward (`direction` 1) or takes that back (-1). `T` is left alone.
    void shift(float direction);

    /// Multiplies the step by `RH`.
    void rescale(float RH);
};

}  // namespace merox
