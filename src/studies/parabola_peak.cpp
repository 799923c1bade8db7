/*
 * Estimates where a sampled curve first peaks by fitting a parabola to three neighbouring points.
 * `PARPEAK` looks for the first fall, starts with three points near it and moves them left while
 * the computed top lies before them. `points` must not be empty; fewer than three give the last
 * point.
 */
#include "studies/parabola_peak.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "common/limits.h"

namespace merox {
namespace {

/// The top of the parabola through three points, but not beyond the last of them.
std::optional<Point> parabolaTop(const Point& left, const Point& middle, const Point& right) {
    const float rise = (middle.y - left.y) / (middle.x - left.x);
    const float a = ((right.y - middle.y) / (right.x - middle.x) - rise) / (right.x - left.x);
    const float x = (left.x + middle.x - rise / a) / 2;
    const float y = left.y + (x - left.x) * (rise + a * (x - middle.x));
    // `!(a < 0)` rejects NaN as well as a parabola that is flat or opens upward.
    if (!(a < 0) || !std::isfinite(y)) return std::nullopt;
    return x >= 0.999F * right.x || y == right.y ? right : Point{x, y};
}

CurvePeak highestPoint(std::span<const Point> points) {
    const auto highest = std::max_element(points.begin(), points.end(),
                                          [](const Point& a, const Point& b) { return a.y < b.y; });
    return {*highest, std::max(static_cast<int>(highest - points.begin()), 1)};
}

}  // namespace

CurvePeak PARPEAK(std::span<const Point> points) {
    const int last = count(points) - 1;
    const CurvePeak none{points.back(), last};
    if (last < 2) return none;

    int fall = 1;  // the first point that is not above the one before it
    while (fall <= last && points[fall].y > points[fall - 1].y) ++fall;
    // A fall after which the curve does not drop further is not taken as a peak, unless it is at
    // the last point.
    if (fall > last || (fall < last && points[fall].y <= points[fall + 1].y)) return none;

    for (int right = std::max(std::min(fall, last - 1), 2);; --right) {
        // For (0,0), (1,3), (2,2), (3,1) `fall` is 2; the fit has `rise` 3 and `a` -2, so the top
        // is (1.25, 3.125) and two points lie before it.
        const auto top = parabolaTop(points[right - 2], points[right - 1], points[right]);
        if (!top) return highestPoint(points);
        const bool liesFurtherLeft = 1.001F * points[right - 2].x > top->x && right > 2;
        if (!liesFurtherLeft) return {*top, points[right - 1].x < top->x ? right : right - 1};
    }
}

}  // namespace merox
