#include "scenario/scenario.h"

namespace merox {

void Scenario::adopt(const Mechanism& mech) {
    tables = {};
    biog.clear();
    boundary.adopt(mech);
}

void Scenario::refresh() {
    if (LNEWPH) light = PHOTHR(site, tables.PHTAB);
    if (LNEWMT) MIXCURV(site, dilu);
    if (LNEWPH || LNEWMT) daylight = SUNRSET(site);
    LNEWPH = LNEWMT = false;
    emis.referTo(dilu.HREF(), weather.PRES);
}

}  // namespace merox
