// The BOUN command: the air that the column starts with and takes in from aloft, and what it loses to the
// ground.
//
// Species are kept by name, so that they can be found again in a mechanism that is read later.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/output.h"
#include "mech/mechanism.h"
#include "scenario/hourly_curves.h"

namespace merox {

/// The names that stand for all VOC classes together, for NO and NO2 together, and for carbon monoxide.
constexpr std::string_view kVoc = "VOC";
constexpr std::string_view kNox = "NOX";
constexpr std::string_view kCo = "CO";

constexpr float kMetresPerHour = 36;  ///< one cm/s

/// A VOC class's share of the carbon.
struct VocShare {
    std::string HCNAME;  ///< the class, as REAC last named it
    float FRINIT = 0;    ///< in the initial and the emitted VOC
    float FRALOF = 0;    ///< in the VOC aloft
    float FRSURF = 0;    ///< in the transported surface VOC
};

/// More ozone than air aloft ever holds: ppb written for ppm, or a pair of O3AL the wrong way round.
constexpr float kImplausibleOzone = 0.5F;  // ppm

struct OzoneLevel {
    float HTAL;  ///< height, m
    float O3AL;  ///< ozone, ppm
};

/// The air that was carried in from upwind: ppm, and ppmC for VOC. Its NOx is all NO2.
struct TransportedAir {
    float O3SURF = 0, VOCSRF = 0, NOXSRF = 0, COSURF = 0;  ///< at the surface
    float VOCALF = 0, NOXALF = 0, COALOF = 0;              ///< aloft
    std::vector<OzoneLevel> profile{{1000, 0}};            ///< ozone aloft

    /// The ozone that a layer of this height entrains, ppm. A profile of one level applies only above it;
    /// a layer below a longer profile ends the run.
    [[nodiscard]] float OZALOFT(float height) const;

    /// Raises the amounts at the surface to the background, which is clean air.
    void raiseToBackground();
};

struct NamedAmount {
    std::string name;
    float ppm;
};

/// One entry of DEPO or CDEP, which deposits for its own hours: those of its DEPO, or the whole run.
struct Deposition {
    std::string DEPNAM;       ///< a species, or VOC
    std::vector<float> DEPV;  ///< velocity in each of `maxhours` hours, m/h; 0 after the entry's hours
    int NDEPHR = 0;           ///< the entry's hours
    HourlyCurve DPCOEF;       ///< the same as a curve, fitted to the run
};

struct Boundary {
    bool HAVREAC = false;           ///< the VOC shares have been given
    std::vector<VocShare> shares;   ///< one for each class of the mechanism, in its order
    std::vector<VocShare> orphans;  ///< shares of classes that the current mechanism lacks
    float IFRAC = 0;                ///< NO2 share of the initial NOx
    float EFRAC = 0.05F;            ///< NO2 share of the emitted NOx

    TransportedAir air;
    std::vector<NamedAmount> aloft;    ///< further species aloft
    std::vector<NamedAmount> initial;  ///< further species at the start

    std::vector<Deposition> deposition;

    /// Lines the VOC shares up with the classes of a new mechanism: a share goes to the class that its name
    /// stands for.
    void adopt(const Mechanism& mech);
};

/// BOUN= REAC=class,initial,aloft,surface, ...;  IFRAC=share;  EFRAC=share;  TRAN=key,amount, ...;
///       ALOF=name,ppm, ...;  INIT=name,ppm, ...;  DEPO[n]=name,velocities, ...;  CDEP=name,velocity, ...; <
void Bndry(FreeForm& in, const Mechanism& mech, Boundary& boundary, const Report& out);

/// `ppm` of ozone carried in at the surface, the `item` of TRAN or of a study's future air; more than
/// `kImplausibleOzone`, at the digits that the message shows, is an input error that names it.
float surfaceOzone(const FreeForm& in, std::string_view item, float ppm);

}  // namespace merox
