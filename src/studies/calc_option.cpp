/*
 * Reads the items of a CALC command into the amounts, the print options and the data files.
 * CALCOPT clears the marks of what this command gave, then dispatches each item to a lambda that
 * stores its value or opens a file. The pointers to open files stay in records.dmpctl after the
 * call, so the file objects must live as long as these are used. The marks tell runCalc whether to
 * make a run.
 */
#include <numeric>
#include <optional>
#include <string>

#include "common/fatal.h"
#include "reader/items.h"
#include "studies/calc.h"
#include "studies/print_option.h"
#include "studies/study_text.h"

namespace merox {
namespace {

/// A file that is asked for again keeps what it holds.
TextFile& openDataFile(OutputFiles& files, const std::string& extension) {
    TextFile* file = files.tryCreate(extension, OutputFiles::IfOpen::Continue);
    if (file == nullptr) {
        // STOP must not return here, as the null pointer would be dereferenced below.
        STOP(cat("  Error creating output file: ", files.MKFNAME(extension), " ", files.creationFailure()));
    }
    return *file;
}

std::vector<int> readFiledSpecies(FreeForm& in, const Mechanism& mech) {
    std::optional<int> given;  // a count is allowed, but not needed
    if (in.CH() == '[') {
        given = wholeNumber(in, "The count of the FILE list", numberInBrackets(in));
        in.skipSeparator();
    }
    require(in, '=', "Missing \"=\" after FILE cmd");

    std::vector<int> species;
    bool LFALL = false;  // ALL is among the names
    int names = 0;
    readEntries(in, [&] {
        const std::string name = readName(in);
        if (matches(name, "ALL", 3)) {
            LFALL = true;
        } else {
            species.push_back(findVarying(mech, name, in));
        }
        if (in.CH() != ',') require(in, ';', cat("Bad chr read in PRINT FILE cmd: ", in.CH()));
        // ALL counts as one name like the others, both for this limit and for the count in
        // brackets.
        checkLimit(++names, {"FILE names ", maxfilespecies, "maxfilespecies", Limit::Layout::TwoLines});
    });
    // The count is held against the names as written, before ALL is expanded: FILE[2]=O3,ALL;
    // agrees with its count.
    if (given && *given != names) {
        in.INERR(countMismatch("The count of the FILE list", *given, names));
    }
    // ALL replaces the named species instead of adding to them, so none appears twice. The
    // positions run from 0 to thirdBody() - 1; with thirdBody() at 40, they are 0 to 39.
    if (LFALL) {
        species.resize(mech.thirdBody());
        std::iota(species.begin(), species.end(), 0);
    }
    return species;
}

}  // namespace

void CALCOPT(FreeForm& in, const Mechanism& mech, Calcst& calc, RunOptions& options, const Emissions& emis,
             Records& records, OutputFiles& files, const Report& out) {
    Dmpctl& data = records.dmpctl;
    const auto voc = [&] {
        calc.amounts.VOC = readPrecursor(in, kVoc, emis, out);
        calc.LVOCIN = true;
    };
    const auto nox = [&] {
        calc.amounts.NOX = readPrecursor(in, kNox, emis, out);
        calc.LNOXIN = true;
    };
    const auto co = [&] { calc.amounts.CO = readPrecursor(in, kCo, emis, out); };
    const auto speciesFile = [&] {
        data.IUPRN = &openDataFile(files, ".PRN");
        data.IFILSP = readFiledSpecies(in, mech);
        // The header is made from IFILSP, so the names must have been read by now.
        writeSpeciesHeader(mech, data.IFILSP, options.TITLE, *data.IUPRN);
        PAHEAD(records.pacom.analysis, PaAxis::Time, options.TITLE, out.console);
    };
    // Each of the other data files rules out a rival, for the rest of the command file.
    const auto start = [&](const char* extension, auto writeHeader, const TextFile* rival,
                           const char* rivalName) {
        // Tested before openDataFile, so that the clash is reported before a file is created or
        // continued.
        if (rival != nullptr) in.INERR(cat("Cannot dump Rate Const and ", rivalName));
        TextFile& file = openDataFile(files, extension);
        writeHeader(mech, options.TITLE, file);
        return &file;
    };

    // Only the marks are cleared. If a CALC gives VOC alone after a complete one, NOX keeps its
    // old value but LNOXIN is false, and runCalc skips the run.
    calc.LVOCIN = calc.LNOXIN = false;
    readItems(in, [&] {
        dispatch(in, in.GETWORD(), "Unrecognized command in CALC option: ",
                 {
                     {"NMOC", 4, voc},
                     {"VOC", 3, voc},
                     {"NOX", 3, nox},
                     {"NOx", 3, nox},
                     {"CO", 2, co},
                     {"PRINT", 4, [&] { readPrintItem(in, mech, options); }},
                     {"FILE", 4, speciesFile},
                     {"RATE", 4, [&] { data.LRATE = start(".RAT", RXNHDR, data.LOHLOS, "OH LFq"); }},
                     {"OHLOSS", 5, [&] { data.LOHLOS = start(".LFQ", LFQHDR, data.LRATE, "OH LFq"); }},
                     {"RCONSTANTS", 4, [&] { data.LRCON = start(".rk", RXNHDR, data.LPHOT, "Prk"); }},
                     {"PHOTOLYSIS", 4,
                      [&] { data.LPHOT = start(".rk", writePhotolysisHeader, data.LRCON, "Prk"); }},
                 });
        require(in, ';', "Missing ; to end CALC sub cmd");
    });
}

}  // namespace merox
