// The CALC study: one day, printed as it goes.
#pragma once

#include "sim/simulator.h"

namespace merox {

/// The amounts last from one CALC to the next, but a run is made only if this one gave both VOC and NOx.
struct Calcst {
    InitialAmounts amounts;
    bool LVOCIN = false;  ///< this CALC gave the VOC
    bool LNOXIN = false;  ///< and the NOx
};

/// CALC=VOC=1.0; NOX=0.1; CO=1.2; PRINT...; FILE=names; RATE; or OHLOS; RCON; or PHOT; <
///
/// Opens the data files that are asked for and writes their headers.
void CALCOPT(FreeForm& in, const Mechanism& mech, Calcst& calc, RunOptions& options, const Emissions& emis,
             Records& records, OutputFiles& files, const Report& out);

void runCalc(const Calcst& calc, const Scenario& day, Simulator& simulator, const Report& out);

}  // namespace merox
