/*
 * Carries out the set-up commands by storing what they read in the shared job, where the studies
 * find it. Order matters: reading a mechanism lines the scenario up with it, and the compile,
 * light and boundary commands report an error if none has been read. New times, places, weather or
 * light tables raise LNEWPH, LNEWMT or both in the scenario. The integrated-rate and
 * process-analysis commands write to the same pacom record, so the later of the two decides LPAHR.
 */
#include "runctl/options.h"

#include <utility>

#include "common/fatal.h"
#include "mech/mechanism_listing.h"
#include "mech/mechanism_reader.h"
#include "reader/items.h"
#include "sim/data_files.h"

namespace merox {

void mechCommand(Job& job) {
    job.mech = MECREAD(job.in, job.out);
    // The other half of this check is in processAnalysisCommand: whichever of the two commands
    // comes second finds the other's data in place and makes the check.
    if (job.records.pacom.analysis.LPAWR()) checkMechanismForAnalysis(job.mech, job.in);
    writeReactionHeaders(job.records.dmpctl, job.mech, job.options.TITLE);
    // The scenario is matched to the mechanism just stored, so this must follow the assignment to
    // job.mech.
    job.day.adopt(job.mech);
    job.irea.INCAVG.clear();
}

void compileCommand(Job& job) {
    if (!job.HAVMEC()) BADEXIT("ERROR: CMP must follow  MECH in input");
    CMPWRT(job.mech, job.files.create(".cmp"));
    job.files.close(".cmp");
}

/// MOD=ACCURACY=0.001; TENSION=3; WIDTH=132; <
void modeCommand(Job& job) {
    FreeForm& in = job.in;
    readItems(in, [&] {
        const std::string key = in.GETWORD();
        // The number is read before the key is looked up, so an unknown word is reported only
        // after its value has been read.
        const float value = nextNumber(in);
        const bool known = dispatch(
            key, {
                     {"ACCURACY", 2, [&] { job.options.EPS = positive(in, "MOD accuracy AC", value); }},
                     {"TENSION", 3, [&] { job.ekma.TEN = positive(in, "MOD tension TEN", value); }},
                     {"WIDTH", 3, [&] { job.options.WID = wholeNumber(in, "MOD width WID", value); }},
                 });
        if (known) return;
        job.out.console.list(" Word read was ", shown(key));
        in.INERR(" Unrecognized command in ACCU optn");
    });
}

void titleCommand(Job& job) {
    // TITL; is an empty title: a terminator in the separator's place ends the text. A title is text, and
    // one may begin with the "[" that would be a count behind another command.
    if (job.in.CH() != ';' && job.in.CH() != '<' && job.in.CH() != '[') job.in.skipSeparator();
    job.options.TITLE =
        job.in.textUpTo(";<", kTitleLength, " Title can be up to 72 chr, Check for missing \";\"");
}

void timeCommand(Job& job) {
    readTimes(job.in, job.day.site);
    job.day.LNEWPH = job.day.LNEWMT = true;
}

void placeCommand(Job& job) {
    readPlace(job.in, job.day.site);
    // HAVPLAC tells a later weather command that the site was given. Raising LNEWMT here also
    // marks weather that was read before the place.
    job.HAVPLAC = job.day.LNEWPH = job.day.LNEWMT = true;
}

void weatherCommand(Job& job) {
    Scenario& day = job.day;
    // A missing place is no error: the warning goes to the listing and the weather is read with
    // the site as it stands.
    if (!job.HAVPLAC) {
        job.out.listing.line(" *** WARNING ***    MET calculations performed for default PLACE data.");
    }
    METOPT(job.in, day.dilu, day.weather, job.out);
    day.LNEWMT = true;
}

void lightCommand(Job& job) {
    if (!job.HAVMEC()) job.in.INERR(" ERROR:  ZENI option must follow MECH");
    readLightTables(job.in, job.mech, job.day.tables, job.out.console);
    job.day.LNEWPH = true;
    job.records.KREFPR = true;  // the next printed run lists the rates of these tables
}

void boundaryCommand(Job& job) {
    if (!job.HAVMEC()) job.in.INERR("ERROR: BOUN must follow MECH in input");
    Bndry(job.in, job.mech, job.day.boundary, job.out);
}

void emissionCommand(Job& job, EmissionForm form) {
    // exchange sets the flag and returns its old value, so the first command sees false and a
    // second one before the next study sees true. endStudy clears the flag, which allows new
    // emissions for the following study.
    if (std::exchange(job.LEMIS, true)) job.in.INERR("Only one EMIS or MASS allowed per simulation");
    // HREF is taken as it stands now, so weather given after the emissions does not change the
    // height used here.
    job.day.emis = EMISOPT(job.in, form, job.day.dilu.HREF(), job.day.biog);
}

void biogenicCommand(Job& job) {
    job.day.biog = BIOGOPT(job.in, job.mech, job.out.listing);
}

/// IRR;  IRR,TIME;  IRR,TIME,MASS;
void integratedRatesCommand(Job& job) {
    FreeForm& in = job.in;
    Pacom& pacom = job.records.pacom;
    pacom.irr.IUIRR = &job.files.create(kIrrFile, OutputFiles::IfOpen::Continue);
    pacom.LPA = true;
    // Cleared before the words are read, so a plain "IRR;" cancels the TIME of an earlier IRR.
    pacom.LPAHR = false;

    const auto inMassUnits = [&] {
        pacom.LMASS = true;
        job.out.listing.list(" IRR File has mass units in (ppm)(height).");
    };
    // The loop stops on the terminator without consuming it. "IRR;" skips the body, while
    // "IRR,TIME,MASS;" passes through it once for each word.
    while (in.CH() != ';' && in.CH() != '<') {
        dispatch(in, nextWord(in), "Unrecognized command in IRR option: ",
                 {
                     {"TIME", 4, [&] { pacom.LPAHR = true; }},
                     {"MASS", 4, inMassUnits},
                 });
    }
}

void processAnalysisCommand(Job& job) {
    // Checking comes before the files are created. If no mechanism has been read yet, mechCommand
    // makes the check when one arrives.
    if (job.HAVMEC()) checkMechanismForAnalysis(job.mech, job.in);
    Pacom& pacom = job.records.pacom;
    pacom.analysis = {&job.files.create(".pa", OutputFiles::IfOpen::Continue),
                      &job.files.create(".pa2", OutputFiles::IfOpen::Continue)};
    pacom.LPA = true;
    pacom.LPAHR = false;
}

}  // namespace merox
