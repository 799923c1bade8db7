/*
 * Formats the rows that show one run each, for an isopleth table and for an EKMA search, together
 * with the heading of the former. The first RUNSUM picks its row layout by KMAXT and then adds a
 * row to the data file; the second shows the first tracked peak alone. Row and heading go through
 * the same Wrap, so that names and peaks break over lines at the same places.
 */
#include "sim/run_table.h"

#include <algorithm>

#include "common/physics.h"

namespace merox {
namespace {

constexpr int kPeaksPerLine = 5;

/// How the peaks of a row run over lines, and the names above them with them.
constexpr Wrap kPeaksWrap{kPeaksPerLine};

/// The same for peaks with their times, where every line of them begins with a blank.
constexpr Wrap kTimedPeaksWrap{kPeaksPerLine, kPeaksPerLine, 1};

// A run without NOx shows a ratio of 0 in place of a division by zero; VOC 1.0 with NOX 0.1 shows
// 10.
float vocToNox(const InitialAmounts& amounts) {
    return amounts.NOX == 0 ? 0 : amounts.VOC / amounts.NOX;
}

/// The clock time of a peak; the end of the run if it was not reached.
float clockOfPeak(const Site& site, const Peak& peak) {
    return wallClock(site.ISTART, peak.reached() ? peak.TPEAK : static_cast<float>(site.TEND));
}

std::string peaksRow(const InitialAmounts& amounts, const std::vector<Peak>& peaks, int decimals) {
    // NOT MAX appears once a row, after the last peak of the first line, but tells of the first
    // species. With 3 peaks the index is 2; with 7 it is min(7, 5) - 1 = 4.
    const int lastOfFirstLine = std::min(count(peaks), kPeaksPerLine) - 1;
    return cat(" ", F(11, 5, amounts.VOC), F(9, 5, amounts.NOX), F(11, 5, vocToNox(amounts)), X(3),
               wrapped(kPeaksWrap, count(peaks), [&](int i) {
                   const bool marked = i == lastOfFirstLine && !peaks.front().reached();
                   return cat(PE(10, decimals, peaks[i].PEAK), marked ? " NOT MAX" : X(2));
               }));
}

std::string peaksAndTimesRow(const Site& site, const InitialAmounts& amounts,
                             const std::vector<Peak>& peaks) {
    return cat(F(8, 3, amounts.VOC), " ", F(8, 3, amounts.NOX), " ", F(7, 2, vocToNox(amounts)), " ",
               wrapped(kTimedPeaksWrap, count(peaks), [&](int i) {
                   return cat(X(2), PE(9, 3, peaks[i].PEAK), X(2), F(5, 0, clockOfPeak(site, peaks[i])));
               }));
}

}  // namespace

std::string isoplethHeading(PeakReport KMAXT, const std::vector<std::string>& AVNAM) {
    if (KMAXT == PeakReport::Headless) return "";
    const std::string title = cat("\n\n", X(14), "The Following Simulations were Done.\n\n");
    if (KMAXT == PeakReport::WithTimes) {
        // The widths follow peaksAndTimesRow: 26 characters before the peaks (8+1+8+1+7+1 there),
        // then 18 for each peak and its time (2+9+2+5 there). A change to one needs the same
        // change in the other.
        return cat(title, X(5), "VOC", X(6), "NOx", X(3), "Ratio ",
                   wrapped(kTimedPeaksWrap, count(AVNAM),
                           [&](int i) { return cat(X(4), padded(4, AVNAM[i]), X(5), "Time "); }));
    }
    return cat(title, X(6), " VOC", X(6), "NOx", X(7), "Ratio", X(7),
               wrapped(kPeaksWrap, count(AVNAM),
                       [&](int i) { return cat(padded(4, AVNAM[i]), X(i == 0 ? 7 : 9)); }));
}

void RUNSUM(PeakReport KMAXT, const Site& site, const InitialAmounts& amounts, const RunResult& run,
            const Report& out, TextFile& IUISO) {
    if (KMAXT == PeakReport::WithTimes) {
        out.both(peaksAndTimesRow(site, amounts, run.peaks));
    } else {
        out.listing.line(peaksRow(amounts, run.peaks, 3));
        out.console.line(peaksRow(amounts, run.peaks, 4));
    }
    // This row is written whatever KMAXT is. Peaks and O3AV8 are scaled from ppm to ppb, so 0.12
    // is filed as 120, while the amounts and OHINT go out as they are.
    IUISO.line(" ", PE(10, 3, amounts.VOC), PE(10, 3, amounts.NOX),
               repeated(count(run.peaks), [&](int i) { return PE(10, 3, kPpbPerPpm * run.peaks[i].PEAK); }),
               PE(10, 3, kPpbPerPpm * run.O3AV8), PE(10, 3, run.OHINT));
}

void RUNSUM(const Site& site, const InitialAmounts& amounts, const RunResult& run, const Report& out) {
    // Needs at least one tracked species, as front() of an empty vector is undefined.
    const Peak& peak = run.peaks.front();
    out.both(" ", F(15, 5, amounts.VOC), F(15, 5, amounts.NOX), F(15, 5, peak.PEAK),
             peak.reached() ? F(15, 0, clockOfPeak(site, peak)) : cat(X(8), "NOT MAX"));
}

}  // namespace merox
