// The spline under tension.
//
// Between two points it is a straight line plus hyperbolic sines of the distances to them. A small tension
// gives nearly a cubic spline, a large one nearly the polygon through the points.
#pragma once

#include <span>
#include <vector>

#include "common/output.h"

namespace merox {

struct Point {
    float x;
    float y;
};

/// The tension from which a spline is taken to be its polygon.
constexpr float kPolygonTension = 49;

/// The tension that a spline gets if it cannot be fitted.
constexpr float kHighestTension = 50;

struct TensionSpline {
    std::vector<Point> points;  ///< at least two, with positive, increasing x
    float SIGMA;                ///< the tension, above 0
    std::vector<float> YP;      ///< the coefficients of the hyperbolic sines
};

/// Fits a spline whose end slopes are estimated from the points. The start slope is then adjusted until the
/// middle of the second interval lies close to the circular arcs through its neighbours.
///
/// Points less than 2 % apart, or too much tension for their distances, make the fit fail.
TensionSpline TENFIT(std::vector<Point> points, float SIGMA);

/// Fits a spline with the end slopes `SLPQ1` and `SLPQN`, and shows them on the console.
TensionSpline TENFIT(std::vector<Point> points, float SIGMA, float SLPQ1, float SLPQN, TextFile& console);

struct TensionValue {
    float y;
    bool overshoots;  ///< it does not lie between the two neighbouring points
};

/// The spline at `x`. Outside the points, the first or the last interval is extended.
TensionValue TENVAL(const TensionSpline& spline, float x);

/// The circular arc through three points, at `x`; their polygon where there is no such arc.
float ARC3PT(float x, std::span<const Point, 3> points);

}  // namespace merox
