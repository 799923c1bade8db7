// The two searches of the EKMA study. A search that fails explains itself and ends the run.
#pragma once

#include <functional>
#include <string_view>

#include "studies/ekma.h"

namespace merox {

/// Runs a day with this initial VOC (ppmC) and returns its peak ozone (ppm).
using OzoneOf = std::function<float(float)>;

/// A run of a search.
struct Try {
    float VOC;  ///< ppmC
    float O3;   ///< ppm
};

/// Finds the VOC at which the peak is the design ozone, by the secant method, which keeps between the tries
/// that bracket it once there are such. If that fails, a location is offered on each side of the peak where
/// two tries bracket the design ozone, and a second search keeps to the bracket of the one nearer to the
/// measured point. `species` is the name of what peaks.
Try findBaseYear(const EkmaRequest& request, const OzoneOf& ozoneOf, std::string_view species,
                 const Report& out);

/// Finds the VOC at which the peak is the standard of 0.12 ppm.
float findFutureYear(float baseVoc, int TRYS, const OzoneOf& ozoneOf, const Report& out);

}  // namespace merox
