// The ISOP study: peak ozone on a grid of initial VOC and NOx.
#pragma once

#include "sim/run_table.h"
#include "sim/simulator.h"

namespace merox {

enum class SurfaceFile { None, Text, Binary };

struct Isogrd {
    // These last from one ISOP to the next.
    float VOCMAX = 2;      ///< ppmC
    float NOXMAX = 0.14F;  ///< ppm
    float ISOCO = 0;       ///< the initial CO of all runs, ppm
    PeakReport KMAXT = PeakReport::Table;

    // These start afresh.
    int NODE = 0;  ///< grid points along each axis
    SurfaceFile LSURF = SurfaceFile::None;
};

/// ISOP=VOC=2.0; NOX=0.2; CO=1.2; NODE=21; PLOT=PAN,HNO3; MAXT; INST; SURF=ASCII; <
///
/// Ozone and the PLOT species become the tracked species.
void readIsop(FreeForm& in, const Mechanism& mech, const Emissions& emis, Isogrd& grid, Tracking& tracking,
              TextFile& console);

/// Runs the grid and writes its files.
void RLINE(const Isogrd& grid, const Scenario& day, Simulator& simulator, const PaFiles& analysis,
           OutputFiles& files, const Report& out);

}  // namespace merox
