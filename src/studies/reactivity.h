// The incremental reactivities at one point of initial VOC, NOx and CO.
//
// Each component is run once with a little less and once with a little more. Against the base run, with dO
// the change of ozone, dS that of the carbon put in and dR that of the carbon reacted, the two runs' means of
//
//     IncReac = dO / dS      KinReac = dR / dS      MecReac = dO / dR
//
// are its incremental, kinetic and mechanistic reactivity.
#pragma once

#include <vector>

#include "studies/irea.h"

namespace merox {

struct PointResult {
    float BASEO3 = 0;  ///< the ozone of the base run, ppm
    float NOXIR = 0;   ///< ozone formed per NOx added
};

/// Makes the runs and writes their tables to `IURTY`. Updates `INCAVG` for the components that were changed.
PointResult REACT1(const InitialAmounts& point, const IreaRequest& request, const Scenario& day,
                   Simulator& simulator, std::vector<float>& INCAVG, TextFile& IURTY, const Report& out);

}  // namespace merox
