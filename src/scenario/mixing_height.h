// The height of the mixed layer through the day.
#pragma once

#include <vector>

#include "scenario/site.h"

namespace merox {

/// The characteristic curve, scaled for one day: height = HOFSET + HSCALE F((minute - TSRMIN) / DAYLEN).
struct MixingCurve {
    int TSRMIN = 0;    ///< the curve's sunrise, minutes since midnight
    float DAYLEN = 1;  ///< the day length that normalises its time, min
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

    int DILDEL = 0;  ///< start of the dilution window, minutes from the start of the run
    int DILLEN = 0;  ///< its length, min

    /// Where the curve's rise begins, minutes since midnight: at TIN, or at the curve's sunrise if that comes
    /// later. It may come before the start of the run, which then begins at a height above `MHI`.
    int riseBegins = 0;
    int riseEnds = 0;  ///< where it ends: at TFI, or at the end of the curve if that comes first

    [[nodiscard]] bool isHourly() const { return !MIXH.empty(); }
    [[nodiscard]] int windowEnd() const { return DILDEL + DILLEN; }

    /// The height that emission fractions refer to, and that turns emitted mass into concentration, m.
    [[nodiscard]] float HREF() const { return isHourly() ? MIXH.front() : MHI; }

    /// The height that the curve has at a minute since midnight, m.
    [[nodiscard]] float HMIX(float minute) const;

    /// The layer at minute `t` of the run. Where its growth jumps, `DIL` is that of the step that ends there.
    [[nodiscard]] MixedLayer at(const Site& site, float t) const;
};

/// Places the dilution window in the site's day, and scales the curve, if that is in use, so that it passes
/// through `MHI` at `TIN` and `MHF` at `TFI`. Values that allow no such scaling end the run.
void MIXCURV(const Site& site, Dilu& dilu);

}  // namespace merox
