// What one run starts with, takes in and gives off: the scenario's lists, with every name turned into a
// species.
#pragma once

#include <vector>

#include "scenario/scenario.h"
#include "sim/run_options.h"

namespace merox {

struct SpeciesAmount {
    int species;
    float amount;
};

/// A flux that follows an hourly curve and is shared out among some species.
struct Flux {
    const HourlyCurve* curve;
    std::vector<SpeciesAmount> shares;
};

struct Exchange {
    SpeciesVector initial{};           ///< concentrations at the start, ppm
    std::vector<SpeciesAmount> aloft;  ///< ppm above the layer; a later entry replaces an earlier one
    std::vector<Flux> emissions;       ///< the shares are the ppm that a fraction of 1 stands for
    std::vector<Flux> deposition;      ///< the shares are factors on the velocity
};

/// Ends the run if the mechanism lacks a species that the scenario names or has an amount of.
/// The result refers to the curves of `day`.
Exchange bindSpecies(const Scenario& day, const InitialAmounts& amounts, const Mechanism& mech,
                     const FreeForm& in);

/// Puts the prescribed concentrations of water (`H2OCUR`, ppm), nitrogen, oxygen and M into `y`.
void setBulkSpecies(const Mechanism& mech, float H2OCUR, SpeciesVector& y);

}  // namespace merox
