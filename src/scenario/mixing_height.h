// The height of the mixed layer through the day.
#pragma once

#include <vector>

#include "scenario/site.h"

namespace merox {

/// The characteristic curve, scaled for one day: height = HOFSET + HSCALE F((minute - TSRMIN) / DAYLEN).
struct MixingCurve {
    int TSRMIN = 0;    ///< the curve's sunrise, minutes since midnight
    float DAYLEN = 1;  ///< the day length that normalises its time, min
    float TCEND = 0;   ///< its end, HHMM
    float HOFSET = 0;  ///< m
    float HSCALE = 0;  ///< m
};

struct MixedLayer {
    float HCUR;  ///< height, m
    float DIL;   ///< the rate at which its growth dilutes it, 1/min
};

/// The layer follows either the characteristic curve (DILU) or hourly heights (MIXI). It changes only within
/// the dilution window.
struct Dilu {
    float MHI = 510;   ///< height before the rise, m
    float MHF = 630;   ///< height after it, m
    float TIN = 800;   ///< start of the rise, HHMM
    float TFI = 1500;  ///< its end, HHMM
    MixingCurve curve;

    std::vector<float> MIXH;  ///< height at the beginning of each hour, m; empty while the curve is in use

    int DILDEL = 0;    ///< start of the dilution window, minutes from the start of the run
    int DILLEN = 420;  ///< its length, min
    float HREF = 510;  ///< the height that turns emitted mass into concentration, m

    [[nodiscard]] bool isHourly() const { return !MIXH.empty(); }
    [[nodiscard]] int windowEnd() const { return DILDEL + DILLEN; }

    /// The height that the hourly emission fractions refer to, m.
    [[nodiscard]] float emissionHeight() const { return isHourly() ? MIXH.front() : MHI; }

    /// The height that the curve has at a full hour of the clock, HHMM.
    [[nodiscard]] float HMIX(int clock) const;

    /// The height at the beginning of hour `hour` of the run, m. The curve counts from the start's full hour.
    [[nodiscard]] float heightAtHour(const Site& site, int hour) const;

    /// The layer at minute `t` of a step that began at `TOLD`. A step that begins in the window dilutes to
    /// its end, which spares the integrator a jump there.
    [[nodiscard]] MixedLayer at(const Site& site, float t, float TOLD) const;
};

/// Scales the curve so that it passes through `MHI` at `TIN` and `MHF` at `TFI`. Values that allow no such
/// scaling end the run, if the curve is in use.
void MIXCURV(const Site& site, Dilu& dilu);

}  // namespace merox
