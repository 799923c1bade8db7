// What a printed run shows on the console and in the listing as it goes.
#pragma once

#include <optional>
#include <vector>

#include "sim/column.h"
#include "sim/dumps.h"

namespace merox {

/// Lists each photolysis reaction's rate constant at the angles of its light table, at 298.15 K and 1 atm.
void listReferencePhotolysis(const Mechanism& mech, const std::vector<LightTable>& PHTAB,
                             RateConstants& rates, int WID, TextFile& listing);

class RunListing {
public:
    /// For a run that starts at the clock time `start`. A listed species that the mechanism lacks is an input
    /// error. The mechanism and the options must outlive the listing.
    RunListing(const Mechanism& mech, const RunOptions& options, int start, const FreeForm& in,
               const Report& out);

    /// Writes the head of the run.
    void PRHEAD(const Column& column) const;

    /// Writes the state `y` under the time `t`, to which the column is moved. `H` is the last step, min.
    void PRCONC(float t, float H, SpeciesVector y, Column& column);

    /// Writes the dumps, if there are any.
    void finish() const;

private:
    /// The number of values on a line of a block, or 0 at a width for which the block has no layout.
    [[nodiscard]] int perLine() const;

    /// How many tracked species a row of the listing shows at most.
    [[nodiscard]] int speciesInListing() const;
    [[nodiscard]] std::string heading(int mostSpecies) const;
    [[nodiscard]] std::string concentrationLine(const Totals& totals, const SpeciesVector& y,
                                                int mostSpecies) const;
    [[nodiscard]] Totals totalsOf(float t, const SpeciesVector& y) const;

    void writeRateConstants(const ReactionVector& RK) const;
    void writePhotolysis(std::string_view title, const ReactionVector& RK) const;
    void writeBox(const Totals& totals, const SpeciesVector& y, float H) const;
    void writeSpeciesBlocks(const SpeciesVector& y, const SpeciesVector& ydot) const;
    void writeReactionRates(const ReactionVector& rates) const;
    void writeWeather(const Column& column) const;

    const Mechanism& mech_;
    const RunOptions& options_;
    const PrintSwitches& show_;
    int TSTART;  ///< HHMM
    Report out_;
    std::vector<int> tracked_;
    std::vector<int> listed_;  ///< the species of the blocks
    std::optional<Dump> dump_;
};

}  // namespace merox
