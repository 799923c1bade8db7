/*
 * Runs the command language from the first command to END. Each turn of the loop passes the
 * terminator of the previous command, reads one word and looks it up in a table, whose action
 * reads the rest of the command from the same reader or just sets a switch. All commands work on
 * the one `Job`, so a setting made by one is seen by those that follow. END clears `MORE`, which
 * stops the loop, and writes the closing output.
 */
#include "runctl/commands.h"

#include "common/fatal.h"
#include "reader/items.h"
#include "runctl/options.h"
#include "runctl/study_commands.h"

namespace merox {
namespace {

void writeEchoBanner(TextFile& listing, std::string_view word) {
    listing.line(" \n     =======", A(6, word), " Input Commands=====\n");
}

/// A file that EKMA switched off before it got a record is of no use.
void endIrrFile(const Pacom& pacom, OutputFiles& files) {
    // Without an open file there is nothing to discard or to finish.
    if (pacom.irr.IUIRR == nullptr) return;
    if (!pacom.LPA && !pacom.irr.hasRecords) {
        files.discard(kIrrFile);
    } else if (!pacom.LIREA) {
        // Reached with records in the file, or with `LPA` set even if there are none; the closing
        // "|" is left out when `LIREA` is set.
        pacom.irr.IUIRR->line("|");
    }
}

/// END in an include file ends the whole input, which is worth a word: the file may have been meant to go on.
void endCommand(Job& job) {
    // The loop looks at `MORE` only after this command returns, so the closing output below is
    // still written.
    job.MORE = false;
    // The origin is that of the last word read, so this must come before anything that reads
    // another word. For END it is still END itself.
    if (const FreeForm::Origin& end = job.in.wordOrigin(); !end.INCNAM.empty()) {
        job.out.both(" END at line ", std::to_string(end.line), " of the include file ", end.INCNAM,
                     " ended the input.");
    }
    job.out.listing.line("\n Integrated OH Conc (ppm) = ", PE(12, 3, job.records.OHINT));
    job.out.listing.line(" \n\n");
    job.out.both(freeFormat(" End time = ", padded(kStampWidth, job.records.stamper.TSTAMP())));
    endIrrFile(job.records.pacom, job.files);
}

// Only the leading characters count: MET is enough for METEOROLOGY, but MEC is not enough for
// MECHANISM, which needs four. A new keyword that begins with END must stand before END, whose
// three characters would otherwise match first. MOLE stays in the table to get its own message
// instead of the one for unknown words.
void runCommand(Job& job, const std::string& CMD) {
    const bool known =
        dispatch(CMD, {
                          {"MECHANISM", 4, [&] { mechCommand(job); }},
                          {"CMP", 3, [&] { compileCommand(job); }},
                          {"MODE", 3, [&] { modeCommand(job); }},
                          {"TITLE", 4, [&] { titleCommand(job); }},
                          {"TIME", 4, [&] { timeCommand(job); }},
                          {"PLACE", 4, [&] { placeCommand(job); }},
                          {"METEOROLOGY", 3, [&] { weatherCommand(job); }},
                          {"ZENITH", 4, [&] { lightCommand(job); }},
                          {"BOUNDARY", 4, [&] { boundaryCommand(job); }},
                          {"EMISSIONS", 4, [&] { emissionCommand(job, EmissionForm::Fractions); }},
                          {"MOLE", 4, [] { BADEXIT("ERROR - MOLE option no longer supported; use MASS"); }},
                          {"MASS", 4, [&] { emissionCommand(job, EmissionForm::Masses); }},
                          {"IRR", 3, [&] { integratedRatesCommand(job); }},
                          {"CALCULATE", 4, [&] { calcCommand(job); }},
                          {"IREACTIVITY", 4, [&] { ireaCommand(job); }},
                          {"EKMA", 4, [&] { ekmaCommand(job); }},
                          {"ISOPLETH", 4, [&] { isopCommand(job); }},
                          {"INSTANT", 4, [&] { job.options.tracking.RUNAVG = false; }},
                          {"BIOGENIC", 4, [&] { biogenicCommand(job); }},
                          {"ECHO", 4, [&] { writeEchoBanner(job.out.listing, "Echo"); }},
                          {"NOECHO", 4, [&] { writeEchoBanner(job.out.listing, "NoEcho"); }},
                          {"PA_OUTPUT", 4, [&] { processAnalysisCommand(job); }},
                          {"MLIST", 4, [&] { job.records.LMECPR = true; }},
                          {"NOMECHANISM", 4, [&] { job.records.LMECPR = false; }},
                          {"END", 3, [&] { endCommand(job); }},
                      });
    if (!known) job.in.INERR(cat("Read an Unrecognized Command: ", padded(4, CMD)));
}

}  // namespace

// A command must leave `CH` on its terminator. Had it stepped over that already, `skipSeparator`
// would meet the first letter of the next command and report an input error. A new reader holds a
// blank at `CH`, which gives the first turn something to pass.
void runCommands(Job& job) {
    while (job.MORE) runCommand(job, nextWord(job.in));  // first steps over the last terminator
}

}  // namespace merox
