#include "scenario/scenario.h"

#include <span>

namespace merox {

void Scenario::adopt(const Mechanism& mech) {
    tables = {};
    biog.clear();
    boundary.adopt(mech);
}

void Scenario::refresh() {
    if (LNEWPH || LNEWMT) checkSolarNoon(site);
    if (LNEWPH) light = PHOTHR(site, tables.PHTAB);
    if (LNEWMT) MIXCURV(site, dilu);
    if (LNEWPH || LNEWMT) daylight = SUNRSET(site);
    LNEWPH = LNEWMT = false;
    emis.referTo(dilu.HREF(), weather.PRES);
    // Whether a run reaches the end of a curve's hours shapes the hours before it.
    for (EmissionGroup& group : emis.groups) group.EMCOEF = HRFIT(group.EMHR, site.TEND);
    for (Deposition& entry : boundary.deposition) {
        entry.DPCOEF = HRFIT(std::span(entry.DEPV).first(entry.NDEPHR), site.TEND);
    }
}

}  // namespace merox
