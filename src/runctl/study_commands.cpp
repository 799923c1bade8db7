#include "runctl/study_commands.h"

#include "common/fatal.h"

namespace merox {
namespace {

void requireInput(bool given, std::string_view study, std::string_view input) {
    if (!given) BADEXIT(cat("Cannot run ", study, " without ", input));
}

void checkInputs(const Job& job, std::string_view study) {
    requireInput(job.HAVMEC(), study, "a MECHanism");
    requireInput(job.day.tables.HAVZEN(), study, "ZENIth data");
    requireInput(job.day.boundary.HAVREAC, study, "REAC data");
}

/// Brings the hourly tables up to date and gets ready to run days with these options.
Simulator beginStudy(Job& job, RunKind kind, const RunOptions& options) {
    job.day.refresh();
    return {kind, job.mech, options, job.records, job.in, job.out};
}

Simulator beginStudy(Job& job, RunKind kind) {
    return beginStudy(job, kind, job.options);
}

/// `KMAXT` is how a later ISOP will show its table, unless it says otherwise.
void endStudy(Job& job, PeakReport KMAXT) {
    job.LEMIS = false;
    job.records.dmpctl.IUPRN = nullptr;
    job.isop.KMAXT = KMAXT;
    job.day.boundary.air.raiseToBackground();
}

}  // namespace

void calcCommand(Job& job) {
    checkInputs(job, "CALC");
    Simulator simulator = beginStudy(job, RunKind::Single);
    CALCOPT(job.in, job.mech, job.calc, job.options, job.day.emis, job.records, job.files, job.out);
    runCalc(job.calc, job.day, simulator, job.out);
    endStudy(job, PeakReport::Headless);
}

void ireaCommand(Job& job) {
    TextFile& IURTY = openReactivityFile(job.files, job.options.TITLE, job.records.stamper.STAMP);
    Pacom& pacom = job.records.pacom;
    pacom.LPA = pacom.LIREA = true;
    pacom.LPAHR = false;
    checkInputs(job, "REAC");

    // Its runs are printed one line each, at the print times of the last CALC; the print switches stay for
    // the next CALC.
    RunOptions options = job.options;
    options.print.show = {};
    Simulator simulator = beginStudy(job, RunKind::Reactivity, options);
    const IreaRequest request = REACOPT(job.in, job.mech, job.irea.point, job.day.emis, IURTY, job.out);
    runIrea(request, job.irea, job.day, simulator, IURTY, job.files, job.out);
    endStudy(job, PeakReport::Headless);
}

void ekmaCommand(Job& job) {
    job.records.pacom.LPA = false;
    checkInputs(job, "EKMA");
    requireInput(job.day.emis.HAVEMIS(), "EKMA", "Emissions data");

    // The design value and the standard are ozone, whatever an earlier study tracked.
    RunOptions options = job.options;
    options.tracking.AVNAM = {"O3"};
    Simulator simulator = beginStudy(job, RunKind::Series, options);
    announceEkma(job.day, simulator, job.out.listing);
    runEkma(EKMAOPT(job.in, job.mech, job.day, job.ekma, job.out), job.day, simulator, job.out);
    endStudy(job, PeakReport::Table);
}

void isopCommand(Job& job) {
    checkInputs(job, "ISOP");
    Simulator simulator = beginStudy(job, RunKind::Series);
    readIsop(job.in, job.mech, job.day.emis, job.isop, job.options.tracking, job.out.console);
    RLINE(job.isop, job.day, simulator, job.records.pacom.analysis, job.files, job.out);
    endStudy(job, PeakReport::Table);
}

}  // namespace merox
