// The matrix of the corrector's Newton iteration.
#pragma once

#include <vector>

#include "integ/sparse_lu.h"
#include "mech/kinetics.h"

namespace merox {

/// I - h l0 J, where J is the analytic Jacobian of the reactions with each species' first-order loss on its
/// diagonal:
///
///     J(s,c) = the sum over the reactions r of (net coefficient of s in r) x d rate(r) / d y(c)
///              - loss(s), if s = c
class IterationMatrix {
public:
    IterationMatrix(const Mechanism& mech, TextFile& log);

    /// The number of equations: every species but M.
    [[nodiscard]] int size() const { return count(diagonal_); }

    /// Builds and factorises the matrix for `hl0` = h l0 (min) and each species' `loss` (1/min). Fails if it
    /// is singular.
    [[nodiscard]] bool factorise(const ReactionVector& RK, const SpeciesVector& y, const SpeciesVector& loss,
                                 float hl0);

    void solve(SpeciesVector& x) const { factors_.LUSOLVE(x); }

private:
    SparseLu factors_;
    RateProducts partials_;      ///< d rate / d y, one for each reactant of each reaction
    LinearTerms PERMVAL;         ///< from those to the slots of the factors
    std::vector<float> DER;      ///< their current values, 1/min
    std::vector<int> diagonal_;  ///< the slots of the diagonal
};

}  // namespace merox
