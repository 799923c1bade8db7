// The work that follows each step of a run: peaks, integrals, and the rows and records of the data files.
#pragma once

#include <optional>
#include <vector>

#include "sim/observers.h"
#include "sim/records.h"

namespace merox {

/// What a run is for, which decides what it writes.
enum class RunKind {
    Single,      ///< CALC: printed as it goes
    Reactivity,  ///< IREA: printed likewise, and its sums are always in ppm
    Series,      ///< EKMA and ISOP: not printed
};

struct RunResult {
    std::vector<Peak> peaks;  ///< of the tracked species
    float OHINT = 0;          ///< the time integral of OH, ppm min
    float O3AV8 = 0;          ///< the time integral of ozone from minute 180 on, over 480 minutes, ppm
    SpeciesVector C0PA{};     ///< the concentrations at the start, ppm
    SpeciesVector CONC{};     ///< and at the end
    SpeciesVector EMIA{};     ///< in a reactivity run: what was emitted, ppm
    SpeciesVector CLOSS{};    ///< and what reacted

    /// The peak that the studies work with, ppm.
    [[nodiscard]] float O3OUT() const { return peaks.front().PEAK; }
};

class DayWatch {
public:
    /// Begins to watch a run and writes its record of time 0. The references must outlive the watch.
    DayWatch(RunKind kind, const Scenario& day, const Mechanism& mech, const RunOptions& options,
             Column& column, Records& records, const FreeForm& in, TextFile& listing);

    void afterStep(const History& past);

    /// The run has reached a stop point at minute `t`, with the concentrations `y`.
    void atStopPoint(double t, const SpeciesVector& y);

    /// The run has ended with the concentrations `y`.
    RunResult finish(const InitialAmounts& amounts, const SpeciesVector& y);

private:
    void integrate(const History& past, double t);
    void writeRows(double t, const SpeciesVector& y);
    void writeRecord(double t, const SpeciesVector& y);
    ReactionVector takeRow();

    RunKind kind_;
    const Mechanism& mech_;
    Column& column_;
    Records& records_;
    double TEND;                      ///< the end of the run, min
    SumUnits units_ = SumUnits::Ppm;  ///< of the sums and of the reaction rates in the data files

    std::optional<AverageTracker> averages_;  ///< this observer or the next
    std::optional<OzonePeakTracker> ozonePeak_;
    std::optional<ProcessSums> sums_;  ///< this and the next while `LPA` is set
    std::optional<IrrRecorder> recorder_;

    RunResult result_;
    double TPA = 0;    ///< the time up to which the integrals reach, min
    float OHPREV = 0;  ///< OH at that time, ppm
};

}  // namespace merox
