// The account of the scenario that the listing gets before a study runs.
#pragma once

#include <string_view>
#include <vector>

#include "scenario/scenario.h"

namespace merox {

constexpr int kTitleLength = 72;

/// The sections that only some studies show.
struct EchoExtras {
    bool sunTimes = false;  ///< solar noon, sunrise and sunset
    bool masses = false;    ///< the emitted masses, even if emissions were given as fractions
};

/// Echoes the scenario. Two emission groups of one name, or one that stands for nothing, end the run.
void HDWRIT(const Scenario& day, std::string_view title, const EchoExtras& extras, const Mechanism& mech,
            const FreeForm& in, const Report& out);

void echoOzoneProfile(const std::vector<OzoneLevel>& profile, TextFile& listing);

}  // namespace merox
