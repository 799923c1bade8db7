// A mechanism written out again.
#pragma once

#include "common/output.h"
#include "mech/mechanism.h"

namespace merox {

/// Writes the bare equations, one to a line: the compiled mechanism file.
void CMPWRT(const Mechanism& mech, TextFile& file);

/// Lists the reactions with their constants `RK` at 298.15 K and `PRES` atmospheres, then their rate
/// expressions and labels: in 80 columns if the listing width `WID` is 80, else in 132.
void MECLIST(const Mechanism& mech, const ReactionVector& RK, float PRES, int WID, TextFile& listing);

}  // namespace merox
