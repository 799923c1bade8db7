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
    /// The references must outlive the recorder.
    IrrRecorder(IrrFile& file, Stamper& stamper, std::string_view title, const Mechanism& mech,
                const Scenario& day, SumUnits units, const SpeciesVector& initial);

    /// Writes the record at minute `t`, if the file is open.
    void IRRWRT(float t, ProcessTerms sums, SpeciesVector CFIN, const std::vector<SpeciesAmount>& aloft);

private:
    [[nodiscard]] float heightAt(float t) const;
    [[nodiscard]] float molesAt(float t, float height) const;
    void entrainMass(float moles, const std::vector<SpeciesAmount>& aloft, SpeciesVector& TRNA) const;
    void writeRates(float t, const ReactionVector& IRRA);
    void writeBudget(const ProcessTerms& sums, const SpeciesVector& CFIN) const;

    IrrFile& file_;
    Stamper& stamper_;
    std::string_view title_;
    const Mechanism& mech_;
    const Scenario& day_;
    SumUnits units_;
    SpeciesVector C0PA;  ///< the amounts at the last record, in the units of the sums
    float HMIX0;         ///< the mixing height then, m
};

}  // namespace merox
