/*
 * Turns the name of a command file into a finished run and an exit status. The name comes from the
 * first argument or from a prompt, and gives both the input path and the base for the output
 * files. The shared job is then built around the opened input and handed to the command loop. A
 * FatalEnd thrown along the way is caught at the top, where the output files are closed before the
 * ending is shown. Good and bad endings use the same display routine, which can wait for a line
 * from the keyboard.
 */
#include "runctl/meromain.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <istream>
#include <limits>

#include "common/fatal.h"
#include "common/text.h"
#include "reader/line_source.h"
#include "runctl/commands.h"

namespace merox {
namespace {

constexpr int kNameWidth = 64;  ///< the columns that a file name takes in a line, unless it is longer

constexpr std::string_view kBanner =
    " \n"
    "                    ***************************************\n"
    "                    *                                     *\n"
    "                    *   MEROL Program-Research Version    *\n"
    "                    *                                     *\n"
    "                    *              M E R O X              *\n"
    "                    *                                     *\n"
    "                    *              Release 3.0            *\n"
    "                    *                                     *\n"
    "                    *              Varnholt               *\n"
    "                    *             January, 2000           *\n"
    "                    *                                     *\n"
    "                    ***************************************\n"
    "\n\n\n";

struct CommandFile {
    std::string FNAME;  ///< its path
    std::string BASE;   ///< that path up to the first "." of its last component
};

// The search for the point begins where the last path component begins, so a dot in a directory
// name does not count: "run.d/case" gives FNAME "run.d/case.INP" and BASE "run.d/case". "a.b.inp"
// is kept as the path and has the BASE "a". An empty name becomes ".INP".
CommandFile commandFileNamed(const std::string& INNAME) {
    const std::size_t ownLength = std::filesystem::path(INNAME).filename().string().size();
    const std::size_t point = INNAME.find('.', INNAME.size() - ownLength);
    if (point == std::string::npos) return {INNAME + ".INP", INNAME};
    return {INNAME, INNAME.substr(0, point)};
}

std::string askForName(std::istream& keyboard, TextFile& console) {
    console.list(" Enter Path and Name of Input File, eg,");
    console.list(R"(    c:\path\file.inp)");
    std::string name;
    std::getline(keyboard, name);
    // getline drops the newline but keeps the carriage return of a CR LF line end.
    if (name.ends_with('\r')) name.pop_back();
    return trimmed(name);
}

void announceStart(const std::string& BASE, const std::string& STAMP, const Report& out) {
    const std::string file = cat(" Command File is: ", padded(std::max(kNameWidth, count(BASE)), BASE));
    const std::string start = cat(" Start time:      ", padded(kStampWidth, STAMP));
    out.console.line(file, "\n", start);
    out.listing.write(kBanner);
    out.listing.list(file);
    out.listing.list(start);
    out.listing.line(" \n\n");
}

void runFile(const CommandFile& name, OutputFiles& files, TextFile& console, const Clock& clock) {
    auto commands = openInput(name.FNAME);
    if (!commands) BADEXIT(cat("Error opening Input file: ", name.FNAME, " "));
    files = OutputFiles(name.BASE, inputFiles(name.FNAME));

    FreeForm in(*commands);
    // Job holds references to the reader and the output files, so both are set up before it and
    // must outlive it.
    Job job{in, files, {console, files.create(".OUT")}, {.stamper = {clock}}};
    announceStart(name.BASE, job.records.stamper.TSTAMP(), job.out);
    runCommands(job);
    // A failed close becomes a fatal ending, so a run whose output is incomplete does not report
    // success.
    if (const auto failure = files.closeAll()) BADEXIT(*failure);
}

/// The end of the keyboard's input counts as the line that a prompt waits for.
void show(const Ending& ending, std::istream& keyboard, TextFile& console) {
    if (!ending.report.empty()) console.line(ending.report);
    if (!ending.prompt.empty()) {
        console.line(ending.prompt);
        // With the largest streamsize as its count, ignore has no length limit and discards
        // everything through the next newline.
        keyboard.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    if (!ending.farewell.empty()) console.line(ending.farewell);
}

}  // namespace

int Meromain(std::span<const std::string> arguments, std::istream& keyboard, std::ostream& screen,
             const Clock& clock) {
    TextFile console(screen);
    console.write(kBanner);
    // An argument that is an empty string still counts as given and brings no prompt.
    const std::string INNAME = arguments.empty() ? askForName(keyboard, console) : arguments.front();

    OutputFiles files;
    try {
        runFile(commandFileNamed(INNAME), files, console, clock);
    } catch (const FatalEnd& end) {
        // Closing comes before the prompt, so the files do not wait for the keyboard. A failure
        // here is just printed, because the run already ends with a failure status.
        if (const auto failure = files.closeAll()) console.line(" ", *failure);
        show(end.ending, keyboard, console);
        return EXIT_FAILURE;
    }
    show({"", "Succesful Completion -- Press \"ENTER\" to quit", "Normal Exit"}, keyboard, console);
    return EXIT_SUCCESS;
}

}  // namespace merox
