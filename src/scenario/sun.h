// The sun as seen from the site.
#pragma once

#include "scenario/site.h"

namespace merox {

/// Stands for the air mass while the sun is not above the horizon.
constexpr float kNoAirMass = 9999;

struct SunPosition {
    float declination;     ///< degrees
    float equationOfTime;  ///< hours
    float solarTime;       ///< true solar time, 0 to 24 hours
    float hourAngle;       ///< degrees from solar noon, positive on both sides
    float elevation;       ///< degrees
    float airMass;         ///< relative to the vertical, or `kNoAirMass`

    [[nodiscard]] float zenithAngle() const { return 90 - elevation; }
};

/// The sun at a local clock time (HHMM) of the site's date. A time outside the day falls on another day.
SunPosition SUNPOS(const Site& site, int clock);

/// The clock time of solar noon on the site's date, in hours from 0 to 24.
float solarNoonHours(const Site& site);

/// The lit part of the day. Under the midnight sun it is 0000 to 2400, in the polar night 2400 to 0000.
struct Daylight {
    int TSUNRS = 0;  ///< the first minute with the sun up, HHMM
    int TSUNST = 0;  ///< the first minute after it with the sun down, HHMM; past 2400 if after midnight

    /// Whether there is light at this minute since midnight. Every day of a run has the same hours of light.
    [[nodiscard]] bool isLit(int minute) const;
};

Daylight SUNRSET(const Site& site);

}  // namespace merox
