// Solving linear systems whose pattern never changes.
#pragma once

#include <span>
#include <vector>

#include "integ/pattern.h"
#include "mech/kinetics.h"

namespace merox {

/// The factors M = L U of a sparse matrix, without pivoting; L holds the pivots and U has a unit diagonal.
///
///     L(k,j) =  M(k,j) - sum over i < j of L(k,i) U(i,j)              for j <= k
///     U(k,j) = (M(k,j) - sum over i < k of L(k,i) U(i,j)) / L(k,k)    for j >  k
///
/// The order of elimination, the fill-in and the place of every operand follow from the pattern, so they are
/// worked out once. Rows and columns keep the caller's numbers.
class SparseLu {
public:
    /// A place in `values`.
    using Slot = IndexBelow<kSparseStorage>;

    /// Ends the run, with an explanation in `log`, if the factors need more than `kSparseStorage`.
    SparseLu(const Pattern& pattern, TextFile& log);

    /// Where an entry of the pattern is kept in `values`.
    [[nodiscard]] int slot(int row, int column) const { return slots_[row][column]; }

    /// The matrix, for the caller to fill; every other slot must be 0. `NUMFACT` turns it into the factors.
    [[nodiscard]] std::span<float> values() { return values_; }

    /// Factorises the matrix. Fails on a pivot of exactly 0.
    [[nodiscard]] bool NUMFACT();

    /// Replaces the right-hand side `x` by the solution.
    void LUSOLVE(SpeciesVector& x) const;

private:
    /// The value in slot `target` loses the product of the other two.
    struct Update {
        Slot target;
        Slot lower;
        Slot upper;
    };

    /// A row's slots are [lower, pivot) for L, then the pivot, then (pivot, end) for U.
    struct Row {
        int unknown;
        int lower;
        int pivot;
        int end;
        std::vector<Update> updates{};  ///< what the earlier rows do to it
    };

    void assignSlots(const Pattern& filled, const std::vector<int>& P);
    void listUpdates();
    void listSubstitutions(const Pattern& filled, const std::vector<int>& P);

    std::vector<Row> rows_;              ///< in the order of elimination
    std::vector<SpeciesIndex> columns_;  ///< of each slot
    std::vector<std::vector<int>> slots_;
    std::vector<float> values_;

    SpeciesVector D{};          ///< the reciprocal of each pivot
    LinearTerms substitution_;  ///< forward through L, then backward through U, both over their pivots
    std::vector<Slot> origin_;  ///< the slot that each of those terms comes from
};

}  // namespace merox
