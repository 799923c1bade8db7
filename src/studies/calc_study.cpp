/*
 * Writes the starting amounts and the scenario, makes or skips the single run, and reports its
 * peaks.
 */
#include "studies/calc.h"
#include "studies/study_text.h"

namespace merox {

void runCalc(const Calcst& calc, const Scenario& day, Simulator& simulator, const Report& out) {
    out.listing.line("\nSINGLE TRAJECTORY CALCULATION\n\nInitial levels of species subject to control:");
    out.listing.line(amountLines(calc.amounts), "\n\n", mechanismLine(simulator.mechanism()));
    simulator.echo(day, {.masses = true});

    // Either amount missing is enough to skip. The report follows in both cases, as skipRun
    // returns an entry for each tracked species.
    const RunResult run = calc.LVOCIN && calc.LNOXIN ? simulator.SIM(day, calc.amounts) : simulator.skipRun();
    reportPeaks(run, simulator.options().tracking, day.site, kPeaksInPpb, out);
}

}  // namespace merox
