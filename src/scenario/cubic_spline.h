// The interpolating cubic spline.
#pragma once

#include <span>
#include <vector>

namespace merox {

/// One segment: y + c1 t + c2 t^2 + c3 t^3, where t runs from 0 to 1 between two knots.
struct Cubic {
    float y = 0;
    float c1 = 0;
    float c2 = 0;
    float c3 = 0;

    [[nodiscard]] float at(float t) const { return ((c3 * t + c2) * t + c1) * t + y; }
};

/// What is prescribed at the first and the last knot. By default the spline is a natural one.
struct SplineEnds {
    enum class Derivative { First, Second };

    Derivative KEND = Derivative::Second;
    float first = 0;
    float last = 0;
};

/// The segments of the spline through at least two points with increasing `x`.
std::vector<Cubic> CSPFIT(std::span<const float> x, std::span<const float> y, const SplineEnds& ends = {});

struct SplinePoint {
    enum class Place { Below, Within, Above };

    float value;
    float slope;
    float curvature;  ///< the second derivative
    Place place;      ///< relative to the knots; outside them the nearest segment is extended
};

SplinePoint CSPVAL(std::span<const float> x, std::span<const Cubic> segments, float at);

}  // namespace merox
