// Everything that describes the simulated day, apart from its chemistry.
#pragma once

#include <vector>

#include "scenario/boundary.h"
#include "scenario/emissions.h"
#include "scenario/light.h"
#include "scenario/mixing_height.h"
#include "scenario/site.h"
#include "scenario/sun.h"
#include "scenario/weather.h"

namespace merox {

struct Scenario {
    Site site;
    LightTables tables;
    Dilu dilu;
    Weather weather;
    Boundary boundary;
    Emissions emis;
    std::vector<Biogenic> biog;

    Daylight daylight;   ///< follows from the site
    HourlyLight light;   ///< follows from the site and the light tables
    bool LNEWPH = true;  ///< `light` is out of date
    bool LNEWMT = true;  ///< the mixing-height curve and its window are out of date

    /// Drops what belonged to the previous mechanism and carries the rest over by name.
    void adopt(const Mechanism& mech);

    /// Rebuilds what is out of date.
    void refresh();
};

}  // namespace merox
