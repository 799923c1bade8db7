/*
 * Flattens a mechanism into two lists of terms when `Kinetics` is built, and later just walks
 * them. `RateProducts` turns constants and concentrations into reaction rates; `LinearTerms`
 * scales those rates by net coefficients and adds them to the derivatives. The reaction's index
 * links the two: a rate's result number in the first list is its source number in the second.
 */
#include "mech/kinetics.h"

#include <algorithm>

namespace merox {

// The number of species picks the list, so `evaluate` needs no test of how many factors to read.
// With more than `MAXRCT` species `at` throws before `byFactors_` is indexed.
void RateProducts::add(int result, int reaction, std::span<const int> species) {
    Entry entry{static_cast<Index>(result), static_cast<Index>(reaction), {}};
    for (int i = 0; i < count(species); ++i) entry.species.at(i) = static_cast<SpeciesIndex>(species[i]);
    byFactors_[species.size()].push_back(entry);
}

// Overwrites results rather than adding to them, and leaves those without an entry as they were. A
// reactant listed twice enters as its square.
void RateProducts::evaluate(const ReactionVector& RK, const SpeciesVector& y,
                            std::span<float> results) const {
    for (const auto& [result, r, s] : byFactors_[0]) results[result] = RK[r];
#pragma GCC unroll 4
    for (const auto& [result, r, s] : byFactors_[1]) results[result] = RK[r] * y[s[0]];
#pragma GCC unroll 4
    for (const auto& [result, r, s] : byFactors_[2]) results[result] = RK[r] * (y[s[0]] * y[s[1]]);
    for (const auto& [result, r, s] : byFactors_[3]) results[result] = RK[r] * (y[s[0]] * y[s[1]] * y[s[2]]);
}

void LinearTerms::add(int target, int source, float factor) {
    terms_.push_back({static_cast<Index>(target), static_cast<Index>(source), factor});
}

void LinearTerms::accumulate(std::span<const float> sources, std::span<float> targets) const {
#pragma GCC unroll 8
    // Each source is read when its term's turn comes, so if sources and targets are the same
    // values, later terms see what earlier ones wrote.
    for (const Term& term : terms_) targets[term.target] += term.factor * sources[term.source];
}

// Sums both sides into one entry per species: A + A = 0.5 A + B gives -1.5 for A and 1 for B. A
// species that is used and formed once comes to exactly 0 and is dropped.
std::vector<Product> netChanges(const Mechanism& mech, const Reaction& reaction) {
    std::vector<Product> changes;
    const auto change = [&](int species, float amount) {
        const auto known = std::find_if(changes.begin(), changes.end(),
                                        [&](const Product& each) { return each.species == species; });
        if (known == changes.end()) {
            changes.push_back({species, amount});
        } else {
            known->STOICH += amount;
        }
    };
    for (const int species : reaction.reactants) change(species, -1);
    for (const Product& product : reaction.products) change(product.species, product.STOICH);
    std::erase_if(changes,
                  [&](const Product& each) { return each.STOICH == 0 || mech.isBulk(each.species); });
    return changes;
}

Kinetics::Kinetics(const Mechanism& mech) {
    for (int r = 0; r < mech.NRXN(); ++r) {
        const Reaction& reaction = mech.reactions[r];
        rates_.add(r, r, reaction.reactants);
        for (const Product& change : netChanges(mech, reaction)) {
            changes_.add(change.species, r, change.STOICH);
        }
    }
}

ReactionVector Kinetics::rates(const ReactionVector& RK, const SpeciesVector& y) const {
    ReactionVector rates{};
    rates_.evaluate(RK, y, rates);
    return rates;
}

// Adds to what `ydot` already holds, so the caller must set its starting values.
void Kinetics::addChemistry(const ReactionVector& RK, const SpeciesVector& y, SpeciesVector& ydot) const {
    changes_.accumulate(rates(RK, y), ydot);
}

}  // namespace merox
