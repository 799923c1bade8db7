// The file of integrated reaction rates, with a budget of every species.
#pragma once

#include <string_view>

#include "sim/process_sums.h"

namespace merox {

struct IrrFile {
    TextFile* IUIRR = nullptr;  ///< null until the IRR command opens it
    bool hasRecords = false;
};

/// Writes the records of one run. Each covers the time since the one before, or since the start.
class IrrRecorder {
public:
    /// Amounts are in the units of the sums. The references must outlive the recorder.
    IrrRecorder(IrrFile& file, Stamper& stamper, std::string_view title, const Mechanism& mech,
                const SpeciesVector& initial)
        : file_(file), stamper_(stamper), title_(title), mech_(mech), C0PA(initial) {}

    /// Writes the record at minute `t`, with the amounts `CFIN`, if the file is open.
    void IRRWRT(float t, const ProcessTerms& sums, const SpeciesVector& CFIN);

private:
    void writeRates(float t, const ReactionVector& IRRA);
    void writeBudget(const ProcessTerms& sums, const SpeciesVector& CFIN) const;

    IrrFile& file_;
    Stamper& stamper_;
    std::string_view title_;
    const Mechanism& mech_;
    SpeciesVector C0PA;  ///< the amounts at the last record
};

}  // namespace merox
