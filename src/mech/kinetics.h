// Mass-action kinetics, laid out flat so that evaluating it needs no search and no branch.
//
//     rate(r)   = k(r) x the product of the concentrations of r's reactants
//     dy(s)/dt  = the sum over the reactions r of (net coefficient of s in r) x rate(r)
#pragma once

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "mech/mechanism.h"

namespace merox {

static_assert(MAXRCT == 3,
              "RateProducts::evaluate multiplies up to three concentrations and the mechanism listing "
              "has room for three reactants: extend both before changing MAXRCT");

/// The most partials of the reaction rates that the Jacobian needs: one for each reactant of each reaction.
constexpr int kMostPartials = maxreactnum * MAXRCT;

/// A list of products of a rate constant and up to three concentrations.
class RateProducts {
public:
    /// Makes result number `result` the constant of `reaction` times the concentrations of the `species`.
    void add(int result, int reaction, std::span<const int> species);

    void evaluate(const ReactionVector& RK, const SpeciesVector& y, std::span<float> results) const;

private:
    /// Results and reactions: a result is the rate of a reaction or, for the Jacobian, its partial by one
    /// reactant.
    using Index = IndexBelow<kMostPartials>;

    struct Entry {
        Index result;
        Index reaction;
        std::array<SpeciesIndex, MAXRCT> species;
    };

    std::array<std::vector<Entry>, MAXRCT + 1> byFactors_;
};

/// A sparse linear map, as a list of its terms.
class LinearTerms {
public:
    /// Adds the term: target number `target` grows by `factor` times source number `source`.
    void add(int target, int source, float factor);

    /// Gives every term the factor `factorOf(its number)`.
    template <class Factors>
    void setFactors(const Factors& factorOf) {
        const int terms = count(terms_);
#pragma GCC unroll 8
        for (int i = 0; i < terms; ++i) terms_[i].factor = factorOf(i);
    }

    /// Applies the terms in the order in which they were added. Sources and targets may be the same values.
    void accumulate(std::span<const float> sources, std::span<float> targets) const;

private:
    /// Targets and sources are species, reactions, the partials of their rates or the slots of sparse
    /// factors.
    using Index = IndexBelow<std::max({maxspecies + 1, kMostPartials, kSparseStorage})>;

    struct Term {
        Index target;
        Index source;
        float factor;
    };

    std::vector<Term> terms_;
};

/// What one turn of the reaction does to each species that it changes. Bulk species are left out.
std::vector<Product> netChanges(const Mechanism& mech, const Reaction& reaction);

class Kinetics {
public:
    explicit Kinetics(const Mechanism& mech);

    /// The rate of every reaction, ppm/min.
    [[nodiscard]] ReactionVector rates(const ReactionVector& RK, const SpeciesVector& y) const;

    /// Adds the net chemical change of every species to `ydot`, ppm/min.
    void addChemistry(const ReactionVector& RK, const SpeciesVector& y, SpeciesVector& ydot) const;

private:
    RateProducts rates_;
    LinearTerms changes_;
};

}  // namespace merox
