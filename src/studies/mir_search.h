// The search for the maximum incremental reactivity along one axis.
#pragma once

#include <functional>
#include <optional>
#include <vector>

namespace merox {

constexpr int kMostTrials = 20;

struct Trial {
    float FRTRY;  ///< the fraction of the base amount
    float IRTRY;  ///< the reactivity of the mix there
};

struct MirResult {
    std::vector<Trial> trials;  ///< in the order made
    std::optional<float>
        answer;  ///< the fraction chosen; none if the reactivity still rose at the last trial
};

/// Brackets the maximum, from a tenth of the base amount upward, and closes in on it by golden section. A
/// reactivity that rises through every trial has no maximum within reach.
MirResult findMaximum(const std::function<float(float)>& reactivityAt);

}  // namespace merox
