/*
 * The constructor settles once which rate derivative feeds which slot of the factors, so
 * `factorise` only has to refill values. Factorising overwrites the matrix, hence each build
 * starts from zero.
 */
#include "integ/iteration_matrix.h"

#include <algorithm>

namespace merox {

IterationMatrix::IterationMatrix(const Mechanism& mech, TextFile& log) : factors_(JACPAT(mech), log) {
    for (int r = 0; r < mech.NRXN(); ++r) {
        const Reaction& reaction = mech.reactions[r];
        const std::vector<Product> changes = netChanges(mech, reaction);
        for (int i = 0; i < count(reaction.reactants); ++i) {
            std::vector<int> others = reaction.reactants;
            others.erase(others.begin() + i);
            // `count(DER)` is the index this partial is about to get, so `DER` must grow only
            // after both uses. A reactant listed twice yields two partials that add up, as 2 k y
            // for k y y.
            partials_.add(count(DER), r, others);
            for (const Product& change : changes) {
                PERMVAL.add(factors_.slot(change.species, reaction.reactants[i]), count(DER), change.STOICH);
            }
            DER.push_back(0);
        }
    }
    for (int s = 0; s < mech.thirdBody(); ++s) diagonal_.push_back(factors_.slot(s, s));
}

bool IterationMatrix::factorise(const ReactionVector& RK, const SpeciesVector& y, const SpeciesVector& loss,
                                float hl0) {
    const std::span<float> matrix = factors_.values();
    std::fill(matrix.begin(), matrix.end(), 0.0F);
    partials_.evaluate(RK, y, DER);
    PERMVAL.accumulate(DER, matrix);
    for (float& entry : matrix) entry *= -hl0;
    // Follows the scaling by -hl0, which would otherwise also multiply the identity's 1.
    for (int s = 0; s < count(diagonal_); ++s) matrix[diagonal_[s]] += loss[s] * hl0 + 1;
    return factors_.NUMFACT();
}

}  // namespace merox
