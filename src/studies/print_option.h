// The PRINT item of the CALC command.
#pragma once

#include "sim/run_options.h"

namespace merox {

/// PRINT[CON,NET]=TIN=30, TST=30, TAV=8, NAMES[2]=O3,NO2, CDUMP[1]=OH, RDUMP[1]=27, AVG[2]=O3,PAN;
///
/// Either the switches in brackets or the list after "=" may be left out.
void readPrintItem(FreeForm& in, const Mechanism& mech, RunOptions& options);

}  // namespace merox
