/*
 * Reads the items of an ISOP command into the grid settings and the list of tracked species.
 * `readIsop` first resets what must not carry over, then lets a keyword table run a small handler
 * for each item, in whatever order the items come. Checks on a single value happen as it is read;
 * the one that needs the final CO waits until the end.
 */
#include "common/fatal.h"
#include "reader/items.h"
#include "studies/isop.h"
#include "studies/study_text.h"

namespace merox {
namespace {

constexpr int kDefaultNodes = 11;
constexpr int kMostNodes = 21;

void readPlottedSpecies(FreeForm& in, const Mechanism& mech, std::vector<std::string>& AVNAM) {
    readEntries(in, [&] {
        const std::string name = readName(in);
        // Ozone is already the first entry, so naming it again adds nothing. It does take up one
        // of the `maxisospecie` places.
        if (name != "O3") {
            findVarying(mech, name, in);
            if (count(AVNAM) == maxisospecie) STOP("- Must increase maxisospecie");
            AVNAM.push_back(name);
        }
        if (in.CH() != ',') require(in, ';', "Missing , or ; in ISOP command");
    });
}

}  // namespace

void readIsop(FreeForm& in, const Mechanism& mech, const Emissions& emis, Isogrd& grid, Tracking& tracking,
              TextFile& console) {
    grid.NODE = kDefaultNodes;
    grid.LSURF = SurfaceFile::None;
    tracking.AVNAM = {"O3"};
    SPFIND(mech, "O3", in);

    const int ICOGRP = emis.find(kCo);
    // A grid from 0 to 0 has no width, and would draw every row alike.
    const auto largest = [&](std::string_view name) {
        return positive(in, cat("ISOP ", name), readAmount(in, name));
    };
    const auto voc = [&] { grid.VOCMAX = largest(kVoc); };
    const auto co = [&] {
        grid.ISOCO = readAmount(in, kCo);
        // A mismatch is reported on the console and reading goes on.
        if (ICOGRP != kNone && !agreesWith(emis.groups[ICOGRP], grid.ISOCO)) {
            console.list(" ERR:  6-9 [CO] mismatch betw. ISOP & EMIS");
        }
    };
    const auto surface = [&] {
        grid.LSURF = matches(nextWord(in), "ASCII", 4) ? SurfaceFile::Text : SurfaceFile::Binary;
    };
    const auto nodes = [&] {
        constexpr std::string_view kNodes = "ISOP NODE";
        // At least two nodes, because the grid step divides by `NODE - 1`.
        grid.NODE = within(in, kNodes, wholeNumber(in, kNodes, nextNumber(in)), 2, kMostNodes);
    };
    readItems(in, [&] {
        dispatch(in, in.GETWORD(), "Unrecognized command in ISOP option: ",
                 {
                     {"HCMAX", 4, voc},
                     {"VOC", 3, voc},
                     {"NOX", 3, [&] { grid.NOXMAX = largest(kNox); }},
                     {"CO", kWholeWord, co},
                     {"MAXTIME", 4, [&] { grid.KMAXT = PeakReport::WithTimes; }},
                     {"INSTANT", 4, [&] { tracking.RUNAVG = false; }},
                     {"PLOT", 4, [&] { readPlottedSpecies(in, mech, tracking.AVNAM); }},
                     {"SURFACE", 4, surface},
                     {"NODES", 4, nodes},
                 });
    });
    // `ISOCO` may come from an earlier ISOP, so it is checked after the items, whether or not CO
    // was among them. Without a CO emission group zero passes.
    if (ICOGRP != kNone && grid.ISOCO <= 0) STOP("Error in ISOP optn - Initial CO not set. RLINE.");
}

}  // namespace merox
