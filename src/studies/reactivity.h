// The incremental reactivities at one point of initial VOC, NOx and CO.
//
// Each component is run once with a little less and once with a little more. Against the base run, with dO
// the change of ozone, dS that of the carbon put in and dR that of the carbon reacted, the two runs' means of
//
//     IncReac = dO / dS      KinReac = dR / dS      MecReac = dO / dR
//
// are its incremental, kinetic and mechanistic reactivity.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "studies/irea.h"

namespace merox {

/// What stands in a reactivity's field when it could not be computed.
constexpr std::string_view kNotComputed = "none";

struct PointResult {
    float BASEO3 = 0;            ///< the ozone of the base run, ppm
    std::optional<float> NOXIR;  ///< ozone formed per NOx added; none if no NOx run changed the NOx
};

/// A reactivity in an exponent field, or `kNotComputed` in its place.
std::string reactivityField(int width, int decimals, const std::optional<float>& value);

/// Makes the runs and writes their tables to `IURTY`. Updates `INCAVG` for the classes and the mix that were
/// changed.
PointResult REACT1(const InitialAmounts& point, const IreaRequest& request, const Scenario& day,
                   Simulator& simulator, std::vector<std::optional<float>>& INCAVG, TextFile& IURTY,
                   const Report& out);

}  // namespace merox
