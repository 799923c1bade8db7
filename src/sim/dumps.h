// The tables of chosen concentrations and rate constants that end a printed run.
#pragma once

#include <string>
#include <vector>

#include "common/output.h"
#include "sim/run_options.h"

namespace merox {

/// What every print shows first.
struct Totals {
    float CLKT;    ///< clock time, HHMM
    float VOCTOT;  ///< all VOC classes, ppmC
    float NOXTOT;  ///< NO and NO2, ppm
};

class Dump {
public:
    /// A species or reaction that the mechanism lacks is an input error.
    Dump(const PrintOptions& options, const Mechanism& mech, const FreeForm& in);

    /// Keeps the values of one print, or warns that the table is full.
    void store(const Totals& totals, const SpeciesVector& y, const ReactionVector& RK, TextFile& listing);

    /// Writes the tables for a listing `WID` columns wide.
    void DMPWRT(int WID, TextFile& listing) const;

private:
    struct SpeciesColumn {
        std::string SDNAM;  ///< name
        int ISDMP;          ///< the species
        std::vector<float> ppm;

        /// Whether it was so scarce at every print that it is shown in ppt.
        [[nodiscard]] bool isTrace() const;
        [[nodiscard]] std::string unit() const { return isTrace() ? "   (ppt)  " : "   (ppm)  "; }
        [[nodiscard]] std::string field(int row, int decimals) const;
    };

    struct ReactionColumn {
        int reaction;
        std::vector<float> RK;
    };

    void writeFirstSpecies(int columns, TextFile& out) const;
    void writeFurtherSpecies(int first, int columns, TextFile& out) const;
    void writeConstants(int first, int columns, TextFile& out) const;

    std::vector<Totals> rows_;
    std::vector<SpeciesColumn> species_;  ///< water first, since it needs a field of its own
    std::vector<ReactionColumn> reactions_;
};

}  // namespace merox
