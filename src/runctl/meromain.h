// The program as a whole.
#pragma once

#include <iosfwd>
#include <span>
#include <string>

#include "common/clock.h"

namespace merox {

/// Runs the command file that the first of the `arguments` names, or asks for its name. Returns the exit
/// status: 0 if END was reached and every file is complete, else 1.
int Meromain(std::span<const std::string> arguments, std::istream& keyboard, std::ostream& screen,
             const Clock& clock);

}  // namespace merox
