#include "scenario/hourly_curves.h"

#include <algorithm>
#include <cmath>

#include "common/clock.h"
#include "common/fields.h"
#include "common/limits.h"
#include "reader/items.h"

namespace merox {
namespace {

constexpr double kSteepRatio = 5.001;  ///< of two neighbouring hours, from which the spline is split

/// The curve at the boundary between two hours.
struct Node {
    double Q = 0;  ///< value
    double S = 0;  ///< slope, per hour
};

/// Fits the hours from node `first` to node `last`. The values Q of all nodes and the slopes S of those two
/// are given; the other slopes follow from continuity of the second derivative, with V the hourly means:
///
///     -S(i-1) + 6 S(i) - S(i+1) = 20 (V(i) - V(i-1)) - 8 (Q(i+1) - Q(i-1))
void QSPLIN(int first, int last, std::span<const float> V, std::vector<Node>& nodes, HourlyCurve& curve) {
    std::vector<double> coupling(nodes.size());  // of S(i) to S(i+1) after the forward elimination
    for (int i = first + 1; i < last; ++i) {
        const double right = 20 * (double{V[i]} - V[i - 1]) - 8 * (nodes[i + 1].Q - nodes[i - 1].Q);
        coupling[i] = 1 / (6 - coupling[i - 1]);
        nodes[i].S = (right + nodes[i - 1].S) * coupling[i];
    }
    for (int i = last - 1; i > first; --i) nodes[i].S += coupling[i] * nodes[i + 1].S;

    for (int i = first; i < last; ++i) {
        const auto [Q0, S0] = nodes[i];
        const auto [Q1, S1] = nodes[i + 1];
        const double mean = V[i];
        const std::array<double, 5> c{Q0, S0, 1.5 * (20 * mean - 12 * Q0 - 8 * Q1 - 3 * S0 + S1),
                                      -4 * (15 * mean - 8 * Q0 - 7 * Q1 - 1.5 * S0 + S1),
                                      5 * (0.5 * (S1 - S0) - 3 * (Q0 + Q1 - 2 * mean))};
        std::transform(c.begin(), c.end(), curve.hours[i].begin(),
                       [](double x) { return static_cast<float>(x); });
    }
}

/// Sets the node between the positive hours `k` - 1 and `k`. Tells whether the change is so steep that the
/// node must have a slope of its own, which keeps the smaller hour from swinging below zero.
bool setInnerNode(std::span<const float> V, int k, bool endsAtZero, Node& node) {
    const bool falling = V[k] < V[k - 1];
    const double smaller = std::min(V[k - 1], V[k]);
    const double ratio = std::max(V[k - 1], V[k]) / smaller;
    if (ratio >= kSteepRatio) {
        node = {2.5 * smaller, (falling ? -13.125 : 13.125) * smaller};
        return true;
    }
    const bool fadesOut =
        falling && (k + 1 == count(V) ? endsAtZero : V[k + 1] <= 0);  // a negative hour is 0
    node.Q = smaller * std::pow(ratio, fadesOut ? 0.57 : 0.5);
    return false;
}

}  // namespace

int hourCount(FreeForm& in, std::string_view item, const Limit& limit, bool takesUnit) {
    const std::string countItem = cat(item, " hour count");
    const int hours = wholeNumber(in, countItem, hourCountOf(in, item, takesUnit));
    checkLimit(hours, limit);
    return within(in, countItem, hours, 1, limit.size);
}

float HourlyCurve::at(float t) const {
    const int hour = static_cast<int>(t / kMinutesPerHour);
    if (hour >= count(hours)) return 0;
    const float x = (t - static_cast<float>(kMinutesPerHour * hour)) / kMinutesPerHour;
    const Quartic& c = hours[hour];
    return c[0] + x * (c[1] + x * (c[2] + x * (c[3] + x * c[4])));
}

HourlyCurve HRFIT(std::span<const float> means, int runMinutes) {
    const int hours = count(means);
    const bool endsAtZero = kMinutesPerHour * hours <= runMinutes;
    const auto isPositive = [&](int hour) { return hour < hours && means[hour] > 0; };
    HourlyCurve curve{std::vector<HourlyCurve::Quartic>(hours)};
    std::vector<Node> nodes(hours + 1);

    int start = 0;  // of the stretch being collected
    while (start < hours && !isPositive(start)) ++start;
    if (start < hours) nodes[start].Q = means[start];  // only the first stretch does not rise from 0

    for (int k = start + 1; k <= hours; ++k) {
        if (!isPositive(k - 1)) {
            start = k;
        } else if (k == hours && !endsAtZero) {
            nodes[k].Q = means[k - 1];
            QSPLIN(start, k, means, nodes, curve);
        } else if (!isPositive(k) || setInnerNode(means, k, endsAtZero, nodes[k])) {
            QSPLIN(start, k, means, nodes, curve);
            start = k;
        }
    }
    return curve;
}

float betweenHours(std::span<const float> values, int hour, float f) {
    const float v0 = values[hour];
    const float v1 = values[hour + 1];
    const float v2 = values[hour + 2];
    if (hour == 0) return v0 + f * (0.5F * v2 * (f - 1) + 0.5F * v0 * (f - 3) - v1 * (f - 2));
    const float before = values[hour - 1];
    return v0 + 0.25F * f * ((before - v0 - v1 + v2) * f + (5 * v1 - 3 * v0 - before - v2));
}

HourlyTable::HourlyTable(std::vector<float> given) : values_(std::move(given)), hours_(count(values_)) {
    const float last = values_.back();
    const float before = values_[std::max(hours_ - 2, 0)];
    values_.push_back(2 * last - before);
    values_.push_back(3 * last - 2 * before);
}

float HourlyTable::at(float t) const {
    constexpr float kHoursPerMinute = 0.0166666675F;  // rounded up, so that a whole hour begins the next one
    const float hours = t * kHoursPerMinute;
    const int hour = static_cast<int>(hours);
    if (hour >= hours_ - 1) return values_[hours_ - 1];
    return betweenHours(values_, hour, hours - static_cast<float>(hour));
}

}  // namespace merox
