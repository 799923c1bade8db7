// The peak of a curve of which only a few points are known.
#pragma once

#include <span>

#include "studies/tension_spline.h"

namespace merox {

struct CurvePeak {
    Point top;
    int IPK;  ///< how many of the points lie before it
};

/// The top of the parabola through the three points around the first fall. The points have increasing x.
/// Where they do not fall, the peak is the last point; where they give no parabola that opens downward, the
/// highest.
CurvePeak PARPEAK(std::span<const Point> points);

}  // namespace merox
