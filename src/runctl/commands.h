// The command loop.
#pragma once

#include "runctl/job.h"

namespace merox {

constexpr int kStampWidth = 40;  ///< the columns that a date-and-time stamp takes in a line

/// Reads and carries out the commands up to END.
void runCommands(Job& job);

}  // namespace merox
