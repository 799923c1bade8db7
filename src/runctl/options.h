// The commands that set something up. Each starts on the character after its word and ends on its terminator.
#pragma once

#include "runctl/job.h"

namespace merox {

void mechCommand(Job& job);
void compileCommand(Job& job);
void modeCommand(Job& job);
void titleCommand(Job& job);
void timeCommand(Job& job);
void placeCommand(Job& job);
void weatherCommand(Job& job);
void lightCommand(Job& job);
void boundaryCommand(Job& job);
void emissionCommand(Job& job, EmissionForm form);
void biogenicCommand(Job& job);
void integratedRatesCommand(Job& job);
void processAnalysisCommand(Job& job);

constexpr const char* kIrrFile = ".IRR";

}  // namespace merox
