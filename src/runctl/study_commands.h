// The commands that run a study, each as soon as it has been read.
#pragma once

#include "runctl/job.h"

namespace merox {

void calcCommand(Job& job);
void ireaCommand(Job& job);
void ekmaCommand(Job& job);
void isopCommand(Job& job);

}  // namespace merox
