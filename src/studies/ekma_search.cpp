#include "studies/ekma_search.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "common/fatal.h"
#include "studies/parabola_peak.h"

namespace merox {
namespace {

constexpr float kOzoneStandard = 0.12F;  ///< ppm
constexpr float kTolerance = 0.002F;     ///< relative
constexpr float kCloseVoc = 0.02F;       ///< relative: a top this close to a try is known already

bool hits(float O3, float target) {
    return std::abs(O3 - target) / target <= kTolerance;
}

void reportNotFound(float target, int tries, const Report& out) {
    out.both(" \n\n COULD NOT FIND ", F(8, 4, target), " OZONE IN ", I(3, tries), " TRYS \n\n",
             " CHECK INPUT CONDITIONS, INCREASE TRYS, OR GENERATE AN ISOPLETH DIAGRAM.");
}

float secant(const Try& one, const Try& other, float target) {
    return one.VOC + (other.VOC - one.VOC) * (target - one.O3) / (other.O3 - one.O3);
}

float leastVoc(const std::vector<Try>& tries) {
    return std::min_element(tries.begin(), tries.end(),
                            [](const Try& a, const Try& b) { return a.VOC < b.VOC; })
        ->VOC;
}

/// The secant step, or one down to at most half where the latest try went down in VOC and up in ozone, past
/// the target. Where the secant asks for less than no VOC, half the least VOC tried.
float nextVoc(const std::vector<Try>& tries, const std::optional<Try>& previous, float target) {
    const Try& latest = tries.back();
    float VOC = latest.VOC * target / latest.O3;
    if (previous && latest.O3 != previous->O3) {
        const bool beyondThePeak =
            latest.O3 > previous->O3 && latest.VOC < previous->VOC && latest.O3 > target;
        VOC = beyondThePeak ? latest.VOC * std::min(target / latest.O3, 0.5F)
                            : secant(*previous, latest, target);
    }
    if (VOC < 0) return leastVoc(tries) / 2;
    if (std::isfinite(VOC)) return VOC;
    return std::isfinite(2 * latest.VOC) ? 2 * latest.VOC : latest.VOC;  // there was next to no ozone
}

/// Two tries with the target between their peaks. Where ozone rises to one peak along the ratio's line and
/// falls again, just one VOC between them makes the target.
struct Bracket {
    Try below;  ///< its peak is under the target
    Try above;

    [[nodiscard]] bool holds(float VOC) const {
        return VOC > std::min(below.VOC, above.VOC) && VOC < std::max(below.VOC, above.VOC);
    }

    /// Keeps the try, which lies inside, in place of the end on its side of the target.
    void narrow(const Try& latest, float target) { (latest.O3 < target ? below : above) = latest; }
};

/// The bracket that the latest try makes with the nearest earlier one on the other side of the target.
std::optional<Bracket> bracketOf(const std::vector<Try>& tries, float target) {
    const Try& latest = tries.back();
    std::optional<Bracket> nearest;
    for (const Try& earlier : tries) {
        if ((earlier.O3 < target) == (latest.O3 < target)) continue;
        const Bracket bracket = latest.O3 < target ? Bracket{latest, earlier} : Bracket{earlier, latest};
        if (!nearest ||
            std::abs(earlier.VOC - latest.VOC) < std::abs(nearest->below.VOC - nearest->above.VOC)) {
            nearest = bracket;
        }
    }
    return nearest;
}

/// The secant step while it stays inside the bracket; else the line through its ends, or its middle.
float nextVocInside(const std::optional<Try>& previous, const Try& latest, const Bracket& bracket,
                    float target) {
    if (previous && latest.O3 != previous->O3) {
        const float VOC = secant(*previous, latest, target);
        if (bracket.holds(VOC)) return VOC;
    }
    const float VOC = secant(bracket.below, bracket.above, target);
    return bracket.holds(VOC) ? VOC : (bracket.below.VOC + bracket.above.VOC) / 2;
}

std::vector<Try> sortedByVoc(std::vector<Try> tries) {
    std::stable_sort(tries.begin(), tries.end(), [](const Try& a, const Try& b) { return a.VOC < b.VOC; });
    return tries;
}

/// Ozone against VOC.
std::vector<Point> curveOf(const std::vector<Try>& sorted) {
    std::vector<Point> curve;
    curve.reserve(sorted.size());
    for (const Try& each : sorted) curve.push_back({each.VOC, each.O3});
    return curve;
}

/// The try with the most ozone, where it lies between others with less; else none.
std::optional<Point> highestInside(const std::vector<Point>& curve) {
    const auto highest = std::max_element(curve.begin(), curve.end(),
                                          [](const Point& a, const Point& b) { return a.y < b.y; });
    if (highest == curve.begin() || highest == curve.end() - 1) return std::nullopt;
    return *highest;
}

/// Where tries that all stay under the target show a top between them, the VOC of that top, unless a try
/// lies close to it. Above the target, it brackets the target on both sides; below, it shows how far short
/// the curve falls.
std::optional<float> untriedTop(const std::vector<Try>& tries, float target) {
    if (tries.back().O3 > target) return std::nullopt;
    const std::vector<Point> curve = curveOf(sortedByVoc(tries));
    if (!highestInside(curve)) return std::nullopt;
    const float VOC = PARPEAK(curve).top.x;
    const auto isNear = [&](const Point& tried) { return std::abs(tried.x - VOC) <= kCloseVoc * VOC; };
    if (!(VOC > curve.front().x && VOC < curve.back().x) || std::any_of(curve.begin(), curve.end(), isNear)) {
        return std::nullopt;
    }
    return VOC;
}

/// The tries of one search; the last is the hit, if there is one. Once two tries bracket the design ozone,
/// every further try lies between the closest two; when two tries in a row have moved the same end, the next
/// halves the bracket, which is bound to close in on the target.
std::vector<Try> search(float VOC, std::optional<Bracket> bracket, const EkmaRequest& request,
                        const OzoneOf& ozoneOf) {
    const float target = request.designOzone;
    std::vector<Try> tries;
    std::optional<Try> previous;
    int sameEnd = 0;  // tries in a row that have moved the same end of the bracket
    bool movedBelow = false;
    while (count(tries) < request.TRYS) {
        const Try latest = tries.emplace_back(Try{VOC, ozoneOf(VOC)});
        if (hits(latest.O3, target)) break;
        if (bracket) {
            const bool below = latest.O3 < target;
            sameEnd = sameEnd > 0 && below == movedBelow ? sameEnd + 1 : 1;
            movedBelow = below;
            bracket->narrow(latest, target);
        } else {
            bracket = bracketOf(tries, target);
        }
        if (bracket && sameEnd >= 2) {
            VOC = (bracket->below.VOC + bracket->above.VOC) / 2;
        } else if (bracket) {
            VOC = nextVocInside(previous, latest, *bracket, target);
        } else if (const std::optional<float> top = untriedTop(tries, target)) {
            VOC = *top;
        } else {
            VOC = nextVoc(tries, previous, target);
        }
        previous = latest;
    }
    return tries;
}

/// Where no tries bracket the design ozone: a peak that does not lie among them, or does not reach it.
/// `curve` has increasing VOC.
void explainMissingPeak(const std::vector<Point>& curve, float designOzone, const Report& out) {
    const CurvePeak peak = PARPEAK(curve);
    const std::optional<Point> highest = highestInside(curve);
    const bool peakIsAmongTries = peak.IPK + 1 < count(curve);
    if (!peakIsAmongTries && !highest) {
        out.both("\n", I(3, count(curve)), " Tries could not reach ozone maximum.\n",
                 " Suggest you draw isopleth and check inputs.\n");
        STOP("Program Terminated");
    }
    const float top = std::max(peakIsAmongTries ? peak.top.y : 0, highest ? highest->y : 0);
    if (top < designOzone) {
        out.both("\n THE BASE YEAR OZONE OF ", F(8, 3, designOzone),
                 " PPM DOES NOT OCCUR WITH THE GIVEN INPUTS.\n", " THE MAXIMUM CALCULATED OZONE IS ",
                 F(8, 3, top), " PPM.\n\n");
        STOP("Program Terminated");
    }
}

/// One side of the curve where the design ozone occurs: the bracket, and the tries around it along which
/// ozone keeps rising or keeps falling.
struct Side {
    Bracket bracket;
    std::vector<Point> curve;  ///< ozone against VOC
};

/// The side of the curve where the tries `at` and `at + 1` bracket the target. `sorted` has increasing VOC.
Side sideAround(const std::vector<Try>& sorted, int at) {
    const bool rising = sorted[at + 1].O3 > sorted[at].O3;
    const auto goesOn = [&](int i) { return (sorted[i + 1].O3 > sorted[i].O3) == rising; };
    int first = at;
    int last = at + 1;
    while (first > 0 && goesOn(first - 1)) --first;
    while (last + 1 < count(sorted) && goesOn(last)) ++last;
    return {rising ? Bracket{sorted[at], sorted[at + 1]} : Bracket{sorted[at + 1], sorted[at]},
            curveOf({sorted.begin() + first, sorted.begin() + last + 1})};
}

/// The side where ozone first rises through the target, and the one where it last falls through it.
std::pair<std::optional<Side>, std::optional<Side>> sidesOf(const std::vector<Try>& sorted, float target) {
    std::optional<Side> rising;
    std::optional<Side> falling;
    for (int i = 0; i + 1 < count(sorted) && !rising; ++i) {
        if (sorted[i].O3 < target && sorted[i + 1].O3 > target) rising = sideAround(sorted, i);
    }
    for (int i = count(sorted) - 2; i >= 0 && !falling; --i) {
        if (sorted[i].O3 > target && sorted[i + 1].O3 < target) falling = sideAround(sorted, i);
    }
    return {rising, falling};
}

/// Where the spline through the side has the design ozone, found by halving the bracket. The spline is
/// tightened until it no longer overshoots; as a polygon it is the line between the bracket's ends.
Location locationOn(const Side& side, const EkmaRequest& request) {
    constexpr int kHalvings = 40;
    const float target = request.designOzone;
    const auto inner = static_cast<float>(count(side.curve) - 2);
    float SIGMA = inner == 0 ? 3 * request.TEN : 60 * request.TEN / (inner * inner);
    for (;;) {
        const TensionSpline spline = TENFIT(side.curve, SIGMA);
        Bracket bracket = side.bracket;
        bool overshoots = false;
        for (int halving = 0; halving < kHalvings && !overshoots; ++halving) {
            const float VOC = (bracket.below.VOC + bracket.above.VOC) / 2;
            const TensionValue O3 = TENVAL(spline, VOC);
            overshoots = O3.overshoots;
            bracket.narrow({VOC, O3.y}, target);
        }
        const float VOC = (bracket.below.VOC + bracket.above.VOC) / 2;
        if (!overshoots || SIGMA == kHighestTension) return {VOC, VOC / request.ratio};
        SIGMA = std::min(10 * SIGMA, kHighestTension);
    }
}

void reportLocations(const Location& low, const Location& high, const Location& measured,
                     std::string_view species, const Report& out) {
    const auto row = [](const Location& at) {
        return cat(X(8), F(8, 4, at.VOC), X(8), F(8, 4, at.NOX), "\n");
    };
    out.both("\n THE BASE YEAR OZONE OCCURS AT TWO LOCATIONS ALONG THE VOC/NOX RATIO:\n",  //
             X(10), " VOC", X(10), "NOX\n", row(low), row(high),                           //
             "\n THE LOCATION CLOSEST TO THE USER-SUPPLIED, MEASURED VOC OF ", F(8, 3, measured.VOC),
             " PPMC \n", " AND NOX OF ", F(8, 3, measured.NOX), " PPM WILL BE USED.\n\n",  //
             X(2), "THE FOLLOWING SIMULATIONS WERE DONE AT THIS POINT.\n\n",               //
             X(11), "  VOC", X(11), " NOX", X(12), padded(4, species), X(10), "TIME");
}

/// Where the second search starts, and the bracket it keeps to.
struct SecondStart {
    float VOC;
    Bracket bracket;
};

/// The location on the side nearer to the measured point, among the sides on which the tries bracket the
/// design ozone. Where there is only one such side, both locations are the same.
SecondStart secondStart(const std::vector<Try>& tries, const EkmaRequest& request, std::string_view species,
                        const Report& out) {
    const std::vector<Try> sorted = sortedByVoc(tries);
    const auto [rising, falling] = sidesOf(sorted, request.designOzone);
    if (!rising && !falling) {
        explainMissingPeak(curveOf(sorted), request.designOzone, out);
        out.both(" BOTH CALCULATED VOC AND NOX LOCATIONS ARE  ,\n",
                 " OUTSIDE RANGE OF INTERPOLATION.  CHECK INPUTS OR GENERATE\n AN ISOPLETH DIAGRAM.");
        STOP(" Program Terminated");
    }
    const Side& low = rising ? *rising : *falling;
    const Side& high = falling ? *falling : *rising;
    const Location lowAt = locationOn(low, request);
    const Location highAt = locationOn(high, request);
    reportLocations(lowAt, highAt, request.measured, species, out);

    const auto distance = [&](const Location& at) {
        return std::hypot(at.VOC - request.measured.VOC, at.NOX - request.measured.NOX);
    };
    if (distance(highAt) < distance(lowAt)) return {highAt.VOC, high.bracket};
    return {lowAt.VOC, low.bracket};
}

}  // namespace

Try findBaseYear(const EkmaRequest& request, const OzoneOf& ozoneOf, std::string_view species,
                 const Report& out) {
    const std::vector<Try> first = search(1, std::nullopt, request, ozoneOf);
    if (hits(first.back().O3, request.designOzone)) return first.back();
    reportNotFound(request.designOzone, request.TRYS, out);

    const SecondStart start = secondStart(first, request, species, out);
    const std::vector<Try> second = search(start.VOC, start.bracket, request, ozoneOf);
    if (hits(second.back().O3, request.designOzone)) return second.back();
    out.both("\n CANNOT FIND OZONE OF ", F(5, 2, request.designOzone), " AFTER SECOND SET OF  ITERATIONS.\n",
             " CHECK INPUTS OR GENERATE AN ISOPLETH DIAGRAM.");
    STOP(" Program Terminated");
}

// A secant search through the latest try and the best one before it, which at first is the origin.
float findFutureYear(float baseVoc, int TRYS, const OzoneOf& ozoneOf, const Report& out) {
    const auto miss = [](const Try& run) { return kOzoneStandard - run.O3; };
    Try kept{0, 0};
    float EKVOC = baseVoc / 2;
    int tries = 0;
    while (tries < TRYS) {
        const Try latest{EKVOC, ozoneOf(EKVOC)};
        ++tries;
        if (hits(latest.O3, kOzoneStandard)) return EKVOC;
        if (latest.O3 > kOzoneStandard && EKVOC <= 0) break;  // not even all the VOC is enough

        const float slope = latest.O3 == kept.O3 ? 1 : (latest.VOC - kept.VOC) / (latest.O3 - kept.O3);
        if (tries == 1 || std::abs(miss(latest)) <= std::abs(miss(kept))) kept = latest;
        EKVOC = std::max(kept.VOC + slope * miss(kept), 0.0F);
        if (!std::isfinite(EKVOC)) break;
    }
    reportNotFound(kOzoneStandard, tries, out);
    STOP(" Program Terminated");
}

}  // namespace merox
