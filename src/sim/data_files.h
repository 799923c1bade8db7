// The four files that record a run about every five minutes, for plotting.
//
// A row is one line however many columns it has, and so is each line of a header: a label stands on the line
// of its value.
#pragma once

#include <string_view>
#include <vector>

#include "sim/column.h"

namespace merox {

/// The files that get rows; the others are null. All but the species file go on getting rows in later
/// studies.
struct Dmpctl {
    TextFile* IUPRN = nullptr;   ///< concentrations, ppb
    TextFile* LRATE = nullptr;   ///< reaction rates, ppm/min
    TextFile* LRCON = nullptr;   ///< all rate constants
    TextFile* LPHOT = nullptr;   ///< the photolysis rate constants
    TextFile* LOHLOS = nullptr;  ///< the loss frequency of OH in each of its reactions, 1/min
    std::vector<int> IFILSP;     ///< the species of the concentration file
    double TLAST5 = 0;           ///< the time of the last rows, min

    /// Whether a step that ends at minute `t` gets rows. If so, the next five minutes count from there.
    bool rowsAreDue(double t);
};

void writeSpeciesHeader(const Mechanism& mech, const std::vector<int>& species, std::string_view title,
                        TextFile& file);
void writePhotolysisHeader(const Mechanism& mech, std::string_view title, TextFile& file);

/// The header of a file with a column for every reaction.
void RXNHDR(const Mechanism& mech, std::string_view title, TextFile& file);

/// The header of the OH-loss file.
void LFQHDR(const Mechanism& mech, std::string_view title, TextFile& file);

/// Heads each open file with a column for every reaction again, for a mechanism read after it was asked for.
void writeReactionHeaders(const Dmpctl& files, const Mechanism& mech, std::string_view title);

/// Writes a row to each open file for the column's time. Reaction rates are multiplied by `rateFactor`.
void writeDataRows(const Dmpctl& files, const Mechanism& mech, const Column& column, const SpeciesVector& y,
                   float rateFactor);

}  // namespace merox
