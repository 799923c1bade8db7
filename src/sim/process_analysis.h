// The process analysis: 36 sums of integrated reaction rates that tell where radicals and oxidant come from
// and go.
//
// The reactions are found by their numbers, so the sums mean what their names say only for the RADM2
// mechanism in the order of examples/radm2.mec, to which further reactions may be added at the end.
#pragma once

#include <string_view>
#include <vector>

#include "common/limits.h"
#include "common/output.h"
#include "mech/mechanism.h"

namespace merox {

struct PaQuantity {
    std::string_view name;
    float value;  ///< ppb, or a ratio
};

/// The quantities, from the integrated rates `IRRA` in ppm.
std::vector<PaQuantity> paQuantities(const ReactionVector& IRRA);

/// The two files that the quantities are spread over.
struct PaFiles {
    TextFile* IUPA = nullptr;  ///< both are null until the PA_O command opens them
    TextFile* IUPA2 = nullptr;

    [[nodiscard]] bool LPAWR() const { return IUPA != nullptr; }
};

/// What the rows of the files stand for.
enum class PaAxis {
    Time,    ///< about five minutes of one run
    VocNox,  ///< one run of a series
};

/// Refuses, as an input error, a mechanism that does not begin with the reactions that the sums read.
void checkMechanismForAnalysis(const Mechanism& mech, const FreeForm& in);

/// Writes the headers, if the files are open.
void PAHEAD(const PaFiles& files, PaAxis axis, std::string_view title, TextFile& console);

/// Writes a row to each file, if they are open: the values that `lead` it, then the quantities.
void PA_Write(const PaFiles& files, std::initializer_list<float> lead, const ReactionVector& IRRA);

}  // namespace merox
