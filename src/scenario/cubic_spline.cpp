#include "scenario/cubic_spline.h"

#include <algorithm>

#include "common/limits.h"

namespace merox {

// The unknowns are the second derivatives m(i) at the knots. With the widths h(i) and the chord slopes d(i),
// continuity of the slope gives the tridiagonal system
//
//     h(i-1) m(i-1) + 2 (h(i-1) + h(i)) m(i) + h(i) m(i+1) = 6 (d(i) - d(i-1))
//
// A prescribed end slope enters as the chord of a segment of no width beyond that end.
std::vector<Cubic> CSPFIT(std::span<const float> x, std::span<const float> y, const SplineEnds& ends) {
    const int last = count(x) - 1;
    const auto width = [&](int i) { return i < 0 || i == last ? 0 : x[i + 1] - x[i]; };
    const auto chord = [&](int i) {
        if (i < 0) return ends.first;
        return i == last ? ends.last : (y[i + 1] - y[i]) / width(i);
    };

    std::vector<float> m(x.size());
    std::vector<float> coupling(x.size());  // of m(i) to m(i+1) after the forward elimination
    for (int i = 0; i <= last; ++i) {
        if (ends.KEND == SplineEnds::Derivative::Second && (i == 0 || i == last)) {
            m[i] = i == 0 ? ends.first : ends.last;
            continue;
        }
        const int before = std::max(i - 1, 0);
        const float pivot = 2 * (width(i - 1) + width(i)) - width(i - 1) * coupling[before];
        coupling[i] = width(i) / pivot;
        m[i] = (6 * (chord(i) - chord(i - 1)) - width(i - 1) * m[before]) / pivot;
    }

    std::vector<Cubic> segments(last);
    for (int i = last - 1; i >= 0; --i) {
        m[i] -= coupling[i] * m[i + 1];
        const float squared = width(i) * width(i);
        const float c2 = squared * m[i] / 2;
        const float c3 = squared * (m[i + 1] - m[i]) / 6;
        segments[i] = {y[i], y[i + 1] - y[i] - c2 - c3, c2, c3};
    }
    return segments;
}

SplinePoint CSPVAL(std::span<const float> x, std::span<const Cubic> segments, float at) {
    const auto i = std::upper_bound(x.begin() + 1, x.end() - 1, at) - x.begin() - 1;
    const Cubic& cubic = segments[i];
    const float h = x[i + 1] - x[i];
    const float t = (at - x[i]) / h;

    auto place = SplinePoint::Place::Within;
    if (at < x.front()) place = SplinePoint::Place::Below;
    if (at > x.back()) place = SplinePoint::Place::Above;
    return {cubic.at(t), (cubic.c1 + t * (2 * cubic.c2 + 3 * cubic.c3 * t)) / h,
            (2 * cubic.c2 + 6 * cubic.c3 * t) / (h * h), place};
}

}  // namespace merox
