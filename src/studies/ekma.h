// The EKMA study: the VOC control that brings a design ozone peak down to the standard.
#pragma once

#include <optional>

#include "sim/simulator.h"

namespace merox {

/// What lasts from one EKMA to the next.
struct Ekmatb {
    float COEKMA = 0;  ///< the initial CO of the base year, ppm
    float TEN = 2;     ///< the tension of the spline through the tries of a search
};

constexpr int kMostTries = 10;

/// A future amount at or below this stands for "as in the base year".
constexpr float kUnchanged = -0.00001F;

/// A place on the isopleth diagram.
struct Location {
    float VOC;  ///< ppmC
    float NOX;  ///< ppm
};

struct EkmaRequest {
    float designOzone = 0;  ///< the base year's peak, ppm
    float ratio = 10;       ///< of its VOC to its NOx
    Location base{1, 0.1F};
    bool baseIsGiven = false;  ///< `base` is to be used, not searched for
    float CO = 0;              ///< ppm

    float DELN = 0;  ///< the change of NOx by the future year, %
    float DELC = 0;  ///< and of CO, %
    TransportedAir futureAir;

    Location measured{0, 0};      ///< decides between two base locations
    std::optional<float> PCTVOC;  ///< the change of VOC in an extra run, %
    bool vocTable = false;
    bool noxTable = false;
    bool coTable = false;
    int TRYS = kMostTries;  ///< runs that a search may take
    float TEN = 0;          ///< as in `Ekmatb`

    /// Whether other runs take the place of the search for the future VOC.
    [[nodiscard]] bool hasExtras() const { return PCTVOC || vocTable || noxTable || coTable; }
};

/// EKMA=BASE=O3=0.18, RATIO=10, CO=1.2; FUTURE=DELN=-10, O3ALOFT=0.04; EXTRA=VOCTABLE; <
EkmaRequest EKMAOPT(FreeForm& in, const Mechanism& mech, const Scenario& day, Ekmatb& lasting,
                    const Report& out);

/// Writes the lines that open the study and echoes the scenario.
void announceEkma(const Scenario& day, const Simulator& simulator, TextFile& listing);

void runEkma(const EkmaRequest& request, const Scenario& day, Simulator& simulator, const Report& out);

}  // namespace merox
