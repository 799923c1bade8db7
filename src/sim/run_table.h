// The tables in which EKMA and ISOP show their runs, one row each.
#pragma once

#include <string>
#include <vector>

#include "sim/day_watch.h"

namespace merox {

/// How the table of an isopleth shows the peaks.
enum class PeakReport {
    Table,      ///< the peaks, under a heading
    Headless,   ///< the same without the heading; CALC and IREA leave this setting behind
    WithTimes,  ///< each peak with its time
};

/// The heading of an isopleth's table, for these tracked species; may be empty.
std::string isoplethHeading(PeakReport KMAXT, const std::vector<std::string>& AVNAM);

/// Writes a run's row of the isopleth table, and its row of the data file `IUISO`.
void RUNSUM(PeakReport KMAXT, const Site& site, const InitialAmounts& amounts, const RunResult& run,
            const Report& out, TextFile& IUISO);

/// Writes a run's row of an EKMA search.
void RUNSUM(const Site& site, const InitialAmounts& amounts, const RunResult& run, const Report& out);

}  // namespace merox
