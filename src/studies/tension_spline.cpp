#include "studies/tension_spline.h"

#include <algorithm>
#include <cmath>

#include "common/limits.h"

namespace merox {
namespace {

constexpr float EXPMAX = 87.4F;         ///< the largest argument given to the exponential
constexpr float kLeastSpacing = 0.02F;  ///< between two abscissas, relative to the right one

bool areApart(const Point& left, const Point& right) {
    return std::abs((right.x - left.x) / right.x) >= kLeastSpacing;
}

float chord(const Point& left, const Point& right) {
    return (right.y - left.y) / (right.x - left.x);
}

/// The tension per unit of x.
float SIGMAP(const TensionSpline& spline) {
    const std::vector<Point>& p = spline.points;
    return spline.SIGMA * static_cast<float>(count(p) - 1) / (p.back().x - p.front().x);
}

float clampedSinh(float argument) {
    return std::sinh(std::clamp(argument, -EXPMAX, EXPMAX));
}

bool canBeFitted(const TensionSpline& spline) {
    const std::vector<Point>& p = spline.points;
    for (int i = 0; i + 1 < count(p); ++i) {
        if (!areApart(p[i], p[i + 1])) return false;
        if (i + 2 < count(p) && !areApart(p[i], p[i + 2])) return false;
        if (!(std::abs(SIGMAP(spline) * (p[i + 1].x - p[i].x)) < EXPMAX)) return false;
    }
    return areApart(p.front(), p.back());
}

/// Solves for the coefficients. An interval of width h, with e = SIGMAP h, adds to the tridiagonal system
///
///     (e cosh e - sinh e) / (h sinh e)   to the diagonal at both its ends
///     (sinh e - e) / (h sinh e)          between them
///
/// and the right-hand side at each point is the change of the chord slope there.
void solve(TensionSpline& spline, float firstSlope, float lastSlope) {
    const std::vector<Point>& p = spline.points;
    std::vector<float>& YP = spline.YP;
    const int last = count(p) - 1;

    struct Interval {
        float slope;
        float diagonal = 0;
        float coupling = 0;
    };
    const auto interval = [&](int i) -> Interval {
        if (i == last) return {lastSlope};
        const float h = p[i + 1].x - p[i].x;
        const float e = SIGMAP(spline) * h;
        return {chord(p[i], p[i + 1]), (e / std::tanh(e) - 1) / h, (1 - e / std::sinh(e)) / h};
    };

    std::vector<float> WORK(p.size());  // the coupling of each coefficient to the next after the elimination
    Interval before{firstSlope};
    for (int i = 0; i <= last; ++i) {
        const Interval after = interval(i);
        const int previous = std::max(i - 1, 0);
        const float pivot = before.diagonal + after.diagonal - before.coupling * WORK[previous];
        YP[i] = (after.slope - before.slope - before.coupling * YP[previous]) / pivot;
        WORK[i] = after.coupling / pivot;
        before = after;
    }
    for (int i = last - 1; i >= 0; --i) YP[i] -= WORK[i] * YP[i + 1];
}

/// The slope at `end` of the parabola through three points, kept from falling where the points rise, and
/// blended with the slope of the end chord.
float endSlope(const Point& end, const Point& next, const Point& far, float SIGMA) {
    const float endChord = chord(end, next);
    float parabola = endChord + chord(end, far) - chord(next, far);
    if (endChord > 0) parabola = std::max(parabola, 0.0F);
    const float weight = std::sqrt(SIGMA);
    return (weight * endChord + parabola) / (weight + 1);
}

/// Scales the start slope by a factor again and again. Whenever that does not bring the middle of the second
/// interval closer to its target, the search turns round with a third of the stride.
void adjustStartSlope(TensionSpline& spline, float firstSlope, float lastSlope) {
    constexpr int kAdjustments = 15;
    const std::span<const Point> p = spline.points;
    const Point middle{(p[1].x + p[2].x) / 2, (p[1].y + p[2].y) / 2};
    const float weight = std::sqrt(spline.SIGMA);
    const float target =
        (ARC3PT(middle.x, p.subspan<0, 3>()) + ARC3PT(middle.x, p.subspan<1, 3>()) + weight * middle.y) /
        (weight + 2);
    const auto miss = [&] { return TENVAL(spline, middle.x).y - target; };

    const float firstError = miss();
    float factor = firstError > 0 ? 1.9F : 0.7F;
    float slope = firstSlope;
    float previous = 0;
    for (int adjustment = 1, reversals = 0; adjustment <= kAdjustments; ++adjustment) {
        const float error = miss();
        if (adjustment >= kAdjustments - 1 && reversals < 2) {
            // The target was never passed. Unless it has come much closer, the slope was better left alone.
            if (!(error / firstError < 0.2F)) {
                solve(spline, firstSlope, lastSlope);
                return;
            }
        } else if ((error >= 0) != (previous >= 0) || std::abs(error) >= std::abs(previous)) {
            factor = 1 / std::cbrt(factor);
            ++reversals;
        }
        previous = error;
        slope *= factor;
        solve(spline, slope, lastSlope);
    }
}

TensionSpline unfitted(std::vector<Point> points, float SIGMA) {
    const std::size_t size = points.size();
    return {std::move(points), SIGMA, std::vector<float>(size)};
}

}  // namespace

TensionSpline TENFIT(std::vector<Point> points, float SIGMA) {
    TensionSpline spline = unfitted(std::move(points), SIGMA);
    const std::vector<Point>& p = spline.points;
    const int last = count(p) - 1;
    if (last == 1 && areApart(p[0], p[1])) return spline;
    if (!canBeFitted(spline)) return unfitted(p, kHighestTension);

    const float firstSlope = endSlope(p[0], p[1], p[2], SIGMA);
    const float lastSlope =
        (endSlope(p[last], p[last - 1], p[last - 2], SIGMA) + SIGMA * chord(p[last - 1], p[last])) /
        (1 + SIGMA);
    solve(spline, firstSlope, lastSlope);
    if (last > 2) adjustStartSlope(spline, firstSlope, lastSlope);
    return spline;
}

TensionSpline TENFIT(std::vector<Point> points, float SIGMA, float SLPQ1, float SLPQN, TextFile& console) {
    TensionSpline spline = unfitted(std::move(points), SIGMA);
    console.list("SLPQ1,SLPQN=", SLPQ1, SLPQN);
    if (!canBeFitted(spline)) return unfitted(spline.points, kHighestTension);
    solve(spline, SLPQ1, SLPQN);
    return spline;
}

TensionValue TENVAL(const TensionSpline& spline, float x) {
    const std::vector<Point>& p = spline.points;
    const int last = count(p) - 1;
    int i = 1;
    while (i < last && p[i].x <= x) ++i;

    if (spline.SIGMA >= kPolygonTension) {
        if (i < last && !areApart(p[i - 1], p[i])) ++i;
        if (p[i].x == p[i - 1].x) return {p[i].y, false};
        return {p[i - 1].y + chord(p[i - 1], p[i]) * (x - p[i - 1].x), false};
    }

    const std::vector<float>& YP = spline.YP;
    const float tension = SIGMAP(spline);
    const float left = x - p[i - 1].x;
    const float right = p[i].x - x;
    const float h = p[i].x - p[i - 1].x;
    const float y = ((p[i].y - YP[i]) * left + (p[i - 1].y - YP[i - 1]) * right) / h +
                    (YP[i] * clampedSinh(tension * left) + YP[i - 1] * clampedSinh(tension * right)) /
                        clampedSinh(tension * h);
    const bool between =
        std::abs(p[i].y - y) + std::abs(p[i - 1].y - y) <= 1.001F * std::abs(p[i].y - p[i - 1].y);
    return {y, !between};
}

// The points are scaled so that the first lies at (0, 0), the second at (u, v) and the third at (1, 1). The
// circle through them has its centre at (1 - k, k).
float ARC3PT(float x, std::span<const Point, 3> points) {
    const Point& first = points[0];
    const Point& middle = points[1];
    const Point& last = points[2];
    const float u = (middle.x - first.x) / (last.x - first.x);
    const float v = (middle.y - first.y) / (last.y - first.y);
    const float s = (x - first.x) / (last.x - first.x);

    if (u != v) {
        const float k = (0.5F * (u * u + v * v) - u) / (v - u);
        const float r = std::sqrt(2 * s * (1 - k) + k * k - s * s);
        const float arc = u > v ? k - r : k + r;
        if (arc >= 0 && arc <= 1) return first.y + arc * (last.y - first.y);
    }
    const Point& other = x <= middle.x ? first : last;
    return other.x == middle.x ? middle.y : middle.y + chord(middle, other) * (x - middle.x);
}

}  // namespace merox
