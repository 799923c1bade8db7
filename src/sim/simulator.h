// One simulated day.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "integ/iteration_matrix.h"
#include "scenario/echo.h"
#include "sim/day_watch.h"
#include "sim/stop_points.h"

namespace merox {

/// Runs the days of one study. What depends on the mechanism alone is worked out once, at the first run.
class Simulator {
public:
    /// The references must outlive the simulator. The reader serves to report species that the mechanism
    /// lacks.
    Simulator(RunKind kind, const Mechanism& mech, const RunOptions& options, Records& records,
              const FreeForm& in, const Report& out)
        : kind_(kind), mech_(mech), options_(options), records_(records), in_(in), out_(out) {}

    /// Carries the column through the day. A `heading` goes to the console and the listing just before the
    /// run.
    RunResult SIM(const Scenario& day, const InitialAmounts& amounts, std::string_view heading = {});

    /// Stands in for a run that is not made: no peaks, and an empty record if one is due.
    RunResult skipRun();

    /// Echoes the scenario to the listing.
    void echo(const Scenario& day, const EchoExtras& extras) const;

    /// Lists the mechanism for the pressure `PRES`, if that has been asked for since it was last listed.
    void listMechanismIfAsked(float PRES);

    [[nodiscard]] const Mechanism& mechanism() const { return mech_; }
    [[nodiscard]] const RunOptions& options() const { return options_; }

private:
    /// Shows the concentrations `y` under the time `t`; `H` is the last step.
    using Print = std::function<void(float t, float H, const SpeciesVector& y)>;

    SpeciesVector runQuietly(const Scenario& day, Column& column, DayWatch& watch);
    SpeciesVector runPrinted(const Scenario& day, Column& column, DayWatch& watch);
    SpeciesVector runDay(const Scenario& day, Column& column, DayWatch& watch, PrintSchedule prints,
                         const Print& print);
    void checkWater(const Weather& weather);
    RateConstants& rateConstants();

    RunKind kind_;
    const Mechanism& mech_;
    const RunOptions& options_;
    Records& records_;
    const FreeForm& in_;
    Report out_;

    Kinetics kinetics_{mech_};
    std::optional<RateConstants> rates_;
    std::optional<IterationMatrix> matrix_;
    bool LH2OWN = true;  ///< the warning about missing water is still to be given
};

}  // namespace merox
