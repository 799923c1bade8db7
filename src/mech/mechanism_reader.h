// The MECH command.
#pragma once

#include "common/output.h"
#include "mech/mechanism.h"
#include "reader/free_form.h"

namespace merox {

/// Reads a mechanism, from the character after the word MECH to the closing "|":
///
///     MECH [PPM];
///     CNUM= ETHE=2, OLE=3;
///     ORG= ALD;
///     REACTIONS;
///     NO2 = NO + O3P          #1.0/L1;
///     [R2] O3P + O2 + M = O3  #2.2E-5^-2.3;
///     |
Mechanism MECREAD(FreeForm& in, const Report& out);

}  // namespace merox
