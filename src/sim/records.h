// What the runs of a command file write besides the listing, and what they leave behind for later runs.
#pragma once

#include "sim/data_files.h"
#include "sim/irr_records.h"
#include "sim/process_analysis.h"

namespace merox {

/// The switches of the integrated rates and the process analysis.
struct Pacom {
    bool LPA = false;    ///< runs integrate their terms
    bool LPAHR = false;  ///< a record at every stop point, not just at the end of a CALC
    bool LMASS = false;  ///< the records are in column mass
    bool LIREA = false;  ///< an IREA study has begun; from then on there is no record at the start of a run
    IrrFile irr;
    PaFiles analysis;
};

struct Records {
    Stamper stamper;
    Dmpctl dmpctl{};
    Pacom pacom{};
    bool LMECPR = false;  ///< the mechanism is to be listed before the next run
    bool KREFPR = true;   ///< the reference photolysis table is still to be listed
    float OHINT = 0;      ///< the time integral of OH in the last run, ppm min
};

}  // namespace merox
