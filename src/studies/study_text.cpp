/*
 * Turns amounts read from the input into checked values and run results into lines of text. A
 * precursor is read, refused if negative, and then compared with the emission masses; a mismatch
 * only produces a warning, so the amount read still goes to the caller. Peaks are paired with the
 * tracked names by position and formatted one by one. Nothing is kept between calls.
 */
#include "studies/study_text.h"

#include "reader/items.h"

namespace merox {
namespace {

// The choice of format rests on the peak in ppm, before scaling: 0.0008 ppm takes the exponent
// form, shown as 0.8 in the ppb style.
std::string peakLine(std::string_view name, const Peak& peak, int hours, int start, const PeakStyle& style) {
    constexpr float kOnePpb = 0.001F;
    const bool small = peak.PEAK <= kOnePpb;
    const float shown = style.perPpm * peak.PEAK;
    if (!peak.reached()) {
        return cat(" Maximum ", padded(4, name), " NOT reached.  The last", I(3, hours), " hour average was ",
                   small ? PE(10, 4, shown) : F(style.lastWidth, style.lastDecimals, shown), " ", style.unit,
                   ".");
    }
    // TPEAK loses its fraction before it is added to the start time.
    const float TPKCLK = CLKADD(static_cast<float>(start), static_cast<int>(peak.TPEAK));
    return cat(" Maximum", I(3, hours), " hour ave ", padded(4, name), " = ",
               small ? PE(12, style.exponentDecimals, shown) : F(8, style.decimals, shown), " ", style.unit,
               " centered at", F(6, 0, TPKCLK), " LDT");
}

}  // namespace

float readAmount(FreeForm& in, std::string_view name) {
    return notNegative(in, cat("The initial amount of ", name), nextNumber(in));
}

// The zero test also guards the division. The ratio is taken to the group's value: 0.50 against
// 0.49 gives 1.02 and disagrees.
bool agreesWith(const EmissionGroup& group, float amount) {
    if (group.GRPC0 == 0) return true;
    const float ratio = amount / group.GRPC0;
    return ratio >= 0.99F && ratio <= 1.01F;
}

// The test for kNone must precede the indexing of the groups.
void checkAgainstMasses(const Emissions& emis, std::string_view name, float amount, const Report& out) {
    const int group = emis.find(name);
    if (emis.EMODE != EmissionForm::Masses || group == kNone || agreesWith(emis.groups[group], amount)) {
        return;
    }
    out.both(" *** WARNING ***    CALC ", A(4, name == kNox ? "NOx" : name),
             " differs from the value used in an Emissions option.");
}

float readPrecursor(FreeForm& in, std::string_view name, const Emissions& emis, const Report& out) {
    const float amount = readAmount(in, name);
    checkAgainstMasses(emis, name, amount, out);
    return amount;
}

std::string amountLines(const InitialAmounts& amounts) {
    return cat(X(12), "VOC = ", F(8, 4, amounts.VOC), " ppm\n",  //
               X(12), "NOx = ", F(8, 4, amounts.NOX), " ppm\n",  //
               X(12), "CO  = ", F(8, 4, amounts.CO), " ppm");
}

std::string mechanismLine(const Mechanism& mech) {
    return cat("The CHEMICAL MECHANISM file is:  ", padded(30, mech.MECHNM));
}

// `tracking` must be that of the run, with a name for each peak. NAVG is in minutes, so 480 is
// reported as 8 hours.
void reportPeaks(const RunResult& run, const Tracking& tracking, const Site& site, const PeakStyle& style,
                 const Report& out) {
    out.listing.line("\n\n\n", X(3), "Maximum AVERAGE Concentrations\n");
    for (int i = 0; i < count(run.peaks); ++i) {
        out.both(
            peakLine(tracking.AVNAM[i], run.peaks[i], tracking.NAVG / kMinutesPerHour, site.ISTART, style));
    }
}

}  // namespace merox
