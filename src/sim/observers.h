// Finding the peaks of the tracked species while a day runs.
#pragma once

#include <vector>

#include "common/output.h"
#include "integ/history.h"

namespace merox {

struct Peak {
    float PEAK = 0;   ///< ppm
    float TPEAK = 0;  ///< minutes from the start; 0 or less if the run did not reach a maximum

    [[nodiscard]] bool reached() const { return TPEAK > 0; }
};

/// The highest running average of values one minute apart, by Simpson's rule over an even number of minutes,
/// and the centre of its window. If the last window is as high as any, the maximum counts as not reached.
Peak highestAverage(const std::vector<float>& values, int window);

/// Samples the tracked species at every whole minute, for their running averages.
class AverageTracker {
public:
    AverageTracker(std::vector<int> species, int window, const SpeciesVector& start);

    /// Takes the samples up to time `t`, which lies within the last step.
    void AVGTRK(const History& past, double t);

    [[nodiscard]] std::vector<Peak> peaks() const;

private:
    std::vector<int> IAVSP;                 ///< the tracked species
    int NAVG;                               ///< the window, min
    std::vector<std::vector<float>> AVWIN;  ///< each one's samples, ppm
    int AVTN = 1;                           ///< the next minute to sample
};

/// Keeps the tracked species as they were at the highest ozone of the run, and reports its first two maxima.
class OzonePeakTracker {
public:
    OzonePeakTracker(std::vector<int> species, int ozone, TextFile& listing);

    /// Looks at the last step up to time `t`: at every whole minute within it, and at `t`.
    void O3PEAK(const History& past, double t);

    [[nodiscard]] const std::vector<Peak>& peaks() const { return peaks_; }

private:
    enum class Phase { FirstRise, Fall, SecondRise, Done };

    void keepIfHighest(const History& past, double t);
    void followPhases(const Peak& here);
    void reportBothMaxima() const;

    std::vector<int> IAVSP;  ///< the tracked species
    int IO3;                 ///< ozone
    TextFile& listing_;
    std::vector<Peak> peaks_;
    float highest_ = 0;   ///< the ozone that goes with them, ppm
    int nextMinute_ = 1;  ///< the next whole minute to look at

    Phase phase_ = Phase::FirstRise;
    double lastLook_ = 0;  ///< when the phases were last followed, min
    Peak first_;
    Peak second_;
    float OZMIN = 0;  ///< the minimum between them, ppm
};

}  // namespace merox
