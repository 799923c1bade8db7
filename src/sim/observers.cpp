/*
 * Finds peaks while a run advances, reading concentrations between steps from the history. One
 * tracker stores a sample per minute and averages them at the end; the other compares ozone as it
 * goes and follows its rises and falls. Both remember the next minute due, so they must be called
 * after every step, while the history still covers it.
 */
#include "sim/observers.h"

namespace merox {

Peak highestAverage(const std::vector<float>& values, int window) {
    constexpr float kTrace = 1.0E-5F;  // ppm up to which nobody cares whether a species still rises
    // A window of n minutes needs n + 1 samples; with fewer the result is a peak of 0 that counts
    // as not reached.
    if (count(values) <= window) return {};

    double AVS4 = 0;  // the values at odd places of the window, which have weight 4
    double AVS2 = 0;  // those at its even inner places, which have weight 2
    for (int place = 1; place < window; ++place) (place % 2 == 1 ? AVS4 : AVS2) += values[place];

    Peak peak;
    double highest = 0;
    double AVSUM = 0;  // the current window's weighted sum
    for (int first = 0, last = window; last < count(values); ++first, ++last) {
        AVSUM = values[first] + 4 * AVS4 + 2 * AVS2 + values[last];
        if (AVSUM > highest) {
            highest = AVSUM;
            peak.TPEAK = static_cast<float>(first + last) / 2;
        }
        // For a window of 4 the weights are 1, 4, 2, 4, 1. Moving from minutes 0-4 to 1-5, the odd
        // places become 2 and 4, the old even sum plus the old last value, and the even place
        // becomes 3, the old odd sum less minute 1.
        const double odd = AVS2 + values[last];  // one minute on, odd and even places have changed roles
        AVS2 = AVS4 - values[first + 1];
        AVS4 = odd;
    }

    const int SIMPDV = 3 * window;  // the sum of the weights
    peak.PEAK = static_cast<float>(highest / SIMPDV);
    // The minus sign keeps the time but makes `reached()` false. Both sides are rounded to float,
    // so that the last window compares equal to itself.
    if (static_cast<float>(AVSUM / SIMPDV) >= peak.PEAK && peak.PEAK > kTrace) peak.TPEAK = -peak.TPEAK;
    return peak;
}

AverageTracker::AverageTracker(std::vector<int> species, int window, const SpeciesVector& start)
    : IAVSP(std::move(species)), NAVG(window) {
    // The start value is the sample of minute 0, so an index into the samples is also the minute.
    for (const int s : IAVSP) AVWIN.push_back({start[s]});
}

void AverageTracker::AVGTRK(const History& past, double t) {
    // A long step may owe several samples: with minute 5 due and `t` at 7.4 it takes 5, 6 and 7
    // and leaves 8 as the next.
    for (; AVTN <= t; ++AVTN) {
        for (int i = 0; i < count(IAVSP); ++i) AVWIN[i].push_back(past.valueAt(IAVSP[i], AVTN));
    }
}

std::vector<Peak> AverageTracker::peaks() const {
    std::vector<Peak> peaks;
    for (const std::vector<float>& samples : AVWIN) peaks.push_back(highestAverage(samples, NAVG));
    return peaks;
}

OzonePeakTracker::OzonePeakTracker(std::vector<int> species, int ozone, TextFile& listing)
    : IAVSP(std::move(species)), IO3(ozone), listing_(listing), peaks_(IAVSP.size()) {}

void OzonePeakTracker::O3PEAK(const History& past, double t) {
    // Stops short of `t`, which is looked at separately. If `t` is a whole minute it is seen again
    // in the next call, without effect, since an equal value does not replace the highest.
    for (; nextMinute_ < t; ++nextMinute_) keepIfHighest(past, nextMinute_);
    keepIfHighest(past, t);

    // The phases look again only after more than a minute, so ripples between short steps do not
    // count as maxima.
    if (t - lastLook_ <= 1) return;
    lastLook_ = t;
    followPhases({past.valueAt(IO3, t), static_cast<float>(t)});
}

void OzonePeakTracker::keepIfHighest(const History& past, double t) {
    const float ozone = past.valueAt(IO3, t);
    if (ozone <= highest_) return;
    highest_ = ozone;
    for (int i = 0; i < count(IAVSP); ++i) peaks_[i] = {past.valueAt(IAVSP[i], t), static_cast<float>(t)};
}

// Ozone of 0.05, 0.09, 0.07, 0.08, 0.10, 0.06 gives a first maximum of 0.09, a minimum of 0.07 and
// a second maximum of 0.10, reported once when 0.06 is seen. Equal values change nothing while
// ozone rises, but they end a fall.
void OzonePeakTracker::followPhases(const Peak& here) {
    switch (phase_) {
        case Phase::FirstRise:
            if (here.PEAK > first_.PEAK) {
                first_ = here;
            } else if (here.PEAK < first_.PEAK) {
                phase_ = Phase::Fall;
                OZMIN = here.PEAK;
            }
            break;
        case Phase::Fall:
            if (here.PEAK < OZMIN) {
                OZMIN = here.PEAK;
            } else {
                phase_ = Phase::SecondRise;
                second_.PEAK = here.PEAK;
            }
            break;
        case Phase::SecondRise:
            if (here.PEAK > second_.PEAK) {
                second_ = here;
            } else if (here.PEAK < second_.PEAK) {
                phase_ = Phase::Done;
                reportBothMaxima();
            }
            break;
        case Phase::Done:
            break;
    }
}

void OzonePeakTracker::reportBothMaxima() const {
    listing_.list("Found 2 O3 maxima:");
    for (const Peak& maximum : {first_, second_}) {
        listing_.list(" O3 = ", maximum.PEAK, " at ", maximum.TPEAK);
    }
}

}  // namespace merox
