/*
 * Runs the simulator over a square grid of initial VOC and NOx and writes the results as a table
 * and, on request, the peak ozone as a surface file. `RLINE` opens the files before the first run,
 * so one that cannot be created stops the study before any simulation. `runGrid` reports each run
 * through `RUNSUM` and returns the points in run order. The surface is written last from that
 * complete list, since the binary form puts the highest ozone ahead of the values.
 */
#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>

#include "common/fatal.h"
#include "common/text.h"
#include "studies/isop.h"
#include "studies/study_text.h"

namespace merox {
namespace {

/// The numbers by which the error message knows the two files.
constexpr int kTableUnit = 9;
constexpr int kSurfaceUnit = 11;

struct GridPoint {
    InitialAmounts amounts;
    float O3GRD;  ///< peak ozone, ppm
};

TextFile& openIsoplethFile(OutputFiles& files, const std::string& extension, OutputFiles::IfOpen ifOpen,
                           int unit) {
    TextFile* file = files.tryCreate(extension, ifOpen);
    if (file == nullptr) {
        STOP(cat("  Error Creating Iso File: ", files.MKFNAME(extension), " ", files.creationFailure(), "\n",
                 freeFormat(" Unit = ", unit), "\n Error in RLINE, ISOP option"));
    }
    return *file;
}

/// Each label fills the ten columns of its value; like a row, the line of labels begins with a blank.
void writeTableHeader(const RunOptions& options, TextFile& table) {
    const std::vector<std::string>& AVNAM = options.tracking.AVNAM;
    // Eight characters and two quotes make up the ten columns.
    const auto label = [](std::string_view text) { return inQuotes(A(8, text)); };
    table.line(X(3), inQuotes(trimmed(options.TITLE)));
    table.line(" ", label("VOC"), label("NOx"),
               repeated(count(AVNAM), [&](int i) { return label(padded(8, AVNAM[i])); }), label("8hr O3"),
               label("IntOH"));
}

/// The runs, with NOx varying fastest.
std::vector<GridPoint> runGrid(const Isogrd& grid, const Scenario& day, Simulator& simulator, TextFile& table,
                               const Report& out) {
    // Nodes run from zero to the maximum inclusive: 11 nodes up to 2 ppmC give steps of 0.2, and
    // node 10 gives 10 * 2 / 10 = 2. `NODE` must be at least 2, or this divides by zero.
    const auto atNode = [&](int node, float most) {
        return static_cast<float>(node) * most / static_cast<float>(grid.NODE - 1);
    };
    std::string heading = isoplethHeading(grid.KMAXT, simulator.options().tracking.AVNAM);
    std::vector<GridPoint> points;
    for (int i = 0; i < grid.NODE; ++i) {
        for (int j = 0; j < grid.NODE; ++j) {
            const InitialAmounts amounts{atNode(i, grid.VOCMAX), atNode(j, grid.NOXMAX), grid.ISOCO};
            // `std::exchange` hands the heading to the first run and leaves an empty string for
            // those that follow.
            const RunResult run = simulator.SIM(day, amounts, std::exchange(heading, {}));
            RUNSUM(grid.KMAXT, day.site, amounts, run, out, table);
            points.push_back({amounts, run.O3OUT()});
        }
    }
    return points;
}

/// A 32-bit integer or real, lowest byte first.
template <class Number>
std::string littleEndian(Number value) {
    // `std::bit_cast` compiles for 4-byte types alone. Shifting the unsigned value gives the same
    // bytes on any host: 1.0F is 0x3F800000 and comes out as 00 00 80 3F.
    const auto bits = std::bit_cast<std::uint32_t>(value);
    return repeated(sizeof bits, [&](int byte) { return static_cast<char>(bits >> (8 * byte) & 0xFFU); });
}

void writeBinarySurface(const Isogrd& grid, const std::vector<GridPoint>& points, TextFile& file,
                        TextFile& listing) {
    // Starts at zero, so the ozone range written below cannot end under its own lower bound.
    float highest = 0;
    for (const GridPoint& point : points) highest = std::max(highest, point.O3GRD);

    // The header takes 4 bytes of tag, 8 of counts and 24 of ranges, each range starting at zero.
    // With 11 nodes, 121 values of 4 bytes follow, 520 bytes in all.
    file.write(cat("DSBB", littleEndian(grid.NODE), littleEndian(grid.NODE)));
    for (const float most : {grid.VOCMAX, grid.NOXMAX, highest}) {
        file.write(littleEndian(0.0F) + littleEndian(most));
    }
    listing.list("HC Max = ", grid.VOCMAX, " O3 Max = ", highest);
    for (const GridPoint& point : points) file.write(littleEndian(point.O3GRD));
}

void writeTextSurface(const std::vector<GridPoint>& points, TextFile& file) {
    for (const auto& [amounts, O3GRD] : points) {
        file.line(E(15, 6, amounts.VOC), E(15, 6, amounts.NOX), E(15, 6, O3GRD));
    }
}

}  // namespace

void RLINE(const Isogrd& grid, const Scenario& day, Simulator& simulator, const PaFiles& analysis,
           OutputFiles& files, const Report& out) {
    const std::string extension = grid.LSURF == SurfaceFile::Text ? ".dat" : ".grd";
    TextFile* surface = grid.LSURF == SurfaceFile::None
                            ? nullptr
                            : &openIsoplethFile(files, extension, OutputFiles::IfOpen::Replace, kSurfaceUnit);
    // The table is opened to continue and is not closed here, whereas the surface is replaced and
    // closed at the end.
    TextFile& table = openIsoplethFile(files, ".ISO", OutputFiles::IfOpen::Continue, kTableUnit);
    writeTableHeader(simulator.options(), table);

    out.listing.line("\nMultiple Calculations Performed for ISOPLETH Diagram");
    out.listing.line("      All Calculations use initial CO = ", F(6, 3, grid.ISOCO), " ppm\n");
    out.listing.line(mechanismLine(simulator.mechanism()));
    simulator.echo(day, {.sunTimes = grid.KMAXT == PeakReport::WithTimes});
    PAHEAD(analysis, PaAxis::VocNox, simulator.options().TITLE, out.console);

    const std::vector<GridPoint> points = runGrid(grid, day, simulator, table, out);
    if (surface == nullptr) return;
    if (grid.LSURF == SurfaceFile::Text) {
        writeTextSurface(points, *surface);
    } else {
        writeBinarySurface(grid, points, *surface, out.listing);
    }
    files.close(extension);
}

}  // namespace merox
