// The settings that say how a day is run and shown. They last until a command changes them.
//
// Species are kept by name, so that they can be found again in a mechanism that is read later.
#pragma once

#include <string>
#include <vector>

#include "common/clock.h"
#include "mech/mechanism.h"

namespace merox {

constexpr int kNarrowListing = 80;
constexpr int kWideListing = 132;

/// The blocks that the listing shows at each print time.
struct PrintSwitches {
    bool LPRDET = false;  ///< the totals and the weather, in place of one line
    bool LPRCON = false;  ///< concentrations
    bool LPRNET = false;  ///< net rates of change
    bool LPRRAT = false;  ///< reaction rates, and at the start the rate constants
    bool LPRHV = false;   ///< photolysis rate constants
};

struct PrintOptions {
    PrintSwitches show;
    float TINPRT = 60;              ///< the first print time, minutes from the start
    float TSTPRT = 60;              ///< the interval between prints, min
    std::vector<std::string> PRSP;  ///< the species of the blocks; all if empty

    bool LDUMP = false;              ///< the run ends with tables of the following at each print time
    std::vector<std::string> SDNAM;  ///< species
    std::vector<int> IRDMP;          ///< reactions, by their numbers as written
};

struct Tracking {
    std::vector<std::string> AVNAM{
        "O3"};                   ///< the tracked species; the studies work with the first one's peak
    bool RUNAVG = true;          ///< peaks are running averages, not the values at the ozone maximum
    int NAVG = kMinutesPerHour;  ///< the averaging window, min
};

struct RunOptions {
    std::string TITLE;
    float EPS = 0.003F;        ///< the relative accuracy of the integration
    int WID = kNarrowListing;  ///< the width of the listing
    PrintOptions print;
    Tracking tracking;
};

/// What a study varies from run to run.
struct InitialAmounts {
    float VOC = 0;  ///< ppmC
    float NOX = 0;  ///< ppm
    float CO = 0;   ///< ppm
};

/// The species of this name. An unknown name is an input error, and so is M, which has no course to follow.
int findVarying(const Mechanism& mech, std::string_view name, const FreeForm& in);

std::vector<int> findVarying(const Mechanism& mech, const std::vector<std::string>& names,
                             const FreeForm& in);

/// The reaction of this number; an input error if there is none.
int findDumpedReaction(const Mechanism& mech, int number, const FreeForm& in);

}  // namespace merox
