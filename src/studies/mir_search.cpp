/*
 * Looks for the fraction of a base amount at which a reactivity peaks, with at most `kMostTrials`
 * evaluations. `run` tries 0.1 and 1, and the comparison decides whether to bracket the maximum
 * above or below the base. If trials are left, `closeIn` then narrows the bracket. Each evaluation
 * passes through `tryAt`, so `trials_` is both part of the result and the count against the limit.
 */
#include "studies/mir_search.h"

#include <algorithm>
#include <optional>

#include "common/limits.h"

namespace merox {
namespace {

constexpr float FRLOW = 0.1F;  ///< the lowest fraction tried
constexpr float kCloseToLowest = 0.04F;
constexpr float kResolution = 0.02F;
constexpr float kShortSection = 0.38F;
constexpr float kLongSection = 0.62F;

/// A trial that is no lower than those at the fractions on either side of it.
struct Bracket {
    float below;
    Trial inner;
    float above;
};

class Search {
public:
    explicit Search(const std::function<float(float)>& reactivityAt) : reactivityAt_(reactivityAt) {}

    MirResult run() {
        const Trial lowest = tryAt(FRLOW);
        const Trial base = tryAt(1);
        const bool rises = base.IRTRY > lowest.IRTRY;
        const std::optional<Bracket> bracket =
            rises ? bracketUpward(lowest, base) : bracketDownward(lowest, base);
        std::optional<float> answer;
        if (bracket && hasTrialsLeft()) {
            answer = closeIn(*bracket);
        } else if (bracket || !rises) {
            // Below the base the search may end at its lowest fraction; above it, it may not reach a maximum.
            answer = best().FRTRY;
        }
        return {trials_, answer};
    }

private:
    // Returns a copy, since a reference into `trials_` could dangle once the vector grows.
    Trial tryAt(float fraction) { return trials_.emplace_back(Trial{fraction, reactivityAt_(fraction)}); }

    [[nodiscard]] bool hasTrialsLeft() const { return count(trials_) < kMostTrials; }

    [[nodiscard]] const Trial& best() const {
        return *std::max_element(trials_.begin(), trials_.end(),
                                 [](const Trial& a, const Trial& b) { return a.IRTRY < b.IRTRY; });
    }

    std::optional<Bracket> bracketDownward(const Trial& lowest, Trial above) {
        // `above` is never higher than `lowest` here, so an inner trial that beats `lowest`
        // completes the bracket. Otherwise it becomes the new upper end: trials fall at 0.28 and
        // 0.136, then the gap of 0.036 ends the loop.
        while (above.FRTRY - lowest.FRTRY >= kCloseToLowest) {
            const Trial inner = tryAt(lowest.FRTRY + 0.2F * (above.FRTRY - lowest.FRTRY));
            if (inner.IRTRY > lowest.IRTRY) return Bracket{lowest.FRTRY, inner, above.FRTRY};
            above = inner;
        }
        return std::nullopt;
    }

    std::optional<Bracket> bracketUpward(Trial below, Trial inner) {
        while (hasTrialsLeft()) {
            const Trial above = tryAt(inner.FRTRY + 1);
            // An equal reactivity does not count as a fall, so a plateau is walked across.
            if (above.IRTRY < inner.IRTRY) return Bracket{below.FRTRY, inner, above.FRTRY};
            below = inner;
            inner = above;
        }
        return std::nullopt;
    }

    float closeIn(Bracket bracket) {
        Trial left = bracket.inner;
        Trial right = tryAt(left.FRTRY + kShortSection * (bracket.above - left.FRTRY));
        while (hasTrialsLeft()) {
            // The better trial stays inside and serves again, so each step costs one evaluation.
            // From 0.1, 1 and 2, `right` starts at 1.38; if it is higher, the bracket becomes 1 to
            // 2 with trials at 1.38 and 1.6156, otherwise 0.1 to 1.38 with trials at 0.658 and 1.
            if (right.IRTRY > left.IRTRY) {
                bracket.below = left.FRTRY;
                left = right;
                right = tryAt(kLongSection * left.FRTRY + kShortSection * bracket.above);
            } else {
                bracket.above = right.FRTRY;
                right = left;
                left = tryAt(kLongSection * right.FRTRY + kShortSection * bracket.below);
            }
            if (right.FRTRY - left.FRTRY < kResolution) break;
        }
        return left.IRTRY > right.IRTRY ? left.FRTRY : right.FRTRY;
    }

    // Held by reference: the function must outlive the `Search`, as it does inside `findMaximum`.
    const std::function<float(float)>& reactivityAt_;
    std::vector<Trial> trials_;
};

}  // namespace

MirResult findMaximum(const std::function<float(float)>& reactivityAt) {
    return Search(reactivityAt).run();
}

}  // namespace merox
