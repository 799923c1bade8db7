// The IREA study: the ozone formed by a little more of a VOC class, of the whole mix, or of NOx.
#pragma once

#include <optional>
#include <vector>

#include "sim/simulator.h"

namespace merox {

/// What is taken as a run's ozone.
enum class OzoneMetric {
    Peak,       ///< the peak of the first tracked species
    O3MinusNo,  ///< ozone less NO at the end of the run
    TotalOx,    ///< the species OX at the end of the run
};

/// Where the reactivities are evaluated.
enum class MirSearch {
    None,      ///< at the given point
    AlongVoc,  ///< where that of the mix is highest as VOC varies
    AlongNox,  ///< or as NOx varies
    Grid,      ///< on a grid below the given point, and then at the grid's best point
};

struct IreaRequest {
    float INCR = 0.02F;     ///< the increment, as a fraction of the VOC carbon or of the NOx
    std::vector<bool> SEL;  ///< which of the components are changed: the VOC classes, then the mix
    bool LNOXIR = true;     ///< NOx is changed too
    bool LPRED = true;      ///< the mix's reactivity is predicted from those of the classes
    OzoneMetric metric = OzoneMetric::Peak;
    MirSearch search = MirSearch::None;
};

/// What lasts from one IREA to the next.
struct Mirst {
    InitialAmounts point;  ///< as given, or as the last search chose it
    /// The last incremental reactivity of each component, ppm ozone per ppmC; none until one was computed.
    std::vector<std::optional<float>> INCAVG;
    std::optional<float> NOXIR;  ///< the last of NOx, ppm ozone per ppm; none until one was computed
};

/// A class that stands for unreactive carbon: it is never changed, and none of it counts as reacted.
bool isUnreactive(const VocClass& voc);

/// IREA=VOC=1.0; NOX=0.1; CO=1.2; INC=0.02; SPEC=TOL,MIX,NOX; O3NOIR; or OX_IR; MIR=VOC; or NOX; or ISO; <
IreaRequest REACOPT(FreeForm& in, const Mechanism& mech, InitialAmounts& point, const Emissions& emis,
                    TextFile& IURTY, const Report& out);

/// Creates the reactivity file and writes its title lines.
TextFile& openReactivityFile(OutputFiles& files, std::string_view title, std::string_view stamp);

/// Runs the study and closes the reactivity file `IURTY`.
void runIrea(const IreaRequest& request, Mirst& lasting, const Scenario& day, Simulator& simulator,
             TextFile& IURTY, OutputFiles& files, const Report& out);

}  // namespace merox
