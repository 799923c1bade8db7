#include "studies/print_option.h"

#include "common/fatal.h"
#include "common/fields.h"
#include "reader/items.h"

namespace merox {
namespace {

constexpr int kLongestAverage = 8;  ///< hours
constexpr Limit kNameLimit{" NAME names", maxprintspecies, "maxprintspecies", Limit::Layout::TwoLines};
constexpr Limit kAverageLimit{" AVG names ", maxisospecie, "maxisospecie", Limit::Layout::TwoLines};
constexpr Limit kDumpLimit{"DUMP names ", maxdumpspecies, "maxdumpspecies", Limit::Layout::TwoLines};

void readSwitch(FreeForm& in, PrintSwitches& show) {
    dispatch(in, in.GETWORD(), "Bad print control option in CALC: ",
             {
                 {"CONCENTRATIONS", 3, [&] { show.LPRCON = true; }},
                 {"NOCONCENTRATIONS", 3, [&] { show.LPRCON = false; }},
                 {"NET", 3, [&] { show.LPRNET = true; }},
                 {"NONET", 3, [&] { show.LPRNET = false; }},
                 {"HV", 2, [&] { show.LPRHV = true; }},
                 {"NOHV", 4, [&] { show.LPRHV = false; }},
                 {"RRATES", 4, [&] { show.LPRRAT = true; }},
                 {"NORRATES", 3, [&] { show.LPRRAT = false; }},
                 {"FULL", 3, [&] { show.LPRCON = show.LPRNET = show.LPRHV = show.LPRRAT = true; }},
                 {"BRIEF", 3, [&] { show = {}; }},
             });
}

void readSwitches(FreeForm& in, PrintSwitches& show) {
    do {
        readSwitch(in, show);
    } while (in.accept(','));
    if (!in.accept(']')) in.INERR(cat("Bad chr read in CALC print options: ", in.CH()));
    if (in.CH() != '=' && in.CH() != ';') in.INERR("No = after ] in CALC/PRINT options");
    if (show.LPRCON || show.LPRNET || show.LPRHV || show.LPRRAT) show.LPRDET = true;
}

/// Reads "[count]=" and leaves `CH` on the first entry.
int readCount(FreeForm& in, std::string_view list, int fewest, const Limit& limit) {
    const std::string countItem = cat("The count of the ", list, " list");
    const int entries = wholeNumber(in, countItem, nextNumber(in));
    checkLimit(entries, limit);
    within(in, countItem, entries, fewest, limit.size);
    skipToEntries(in);
    return entries;
}

using Lookup = int (*)(const Mechanism&, std::string_view, const FreeForm&);

std::vector<std::string> readNames(FreeForm& in, const Mechanism& mech, int entries, Lookup find,
                                   const ListComplaints& complaints) {
    std::vector<std::string> names;
    readCountedList(in, entries, complaints, [&] {
        names.push_back(readName(in));
        find(mech, names.back(), in);
    });
    return names;
}

void readListedSpecies(FreeForm& in, const Mechanism& mech, PrintOptions& print) {
    print.show.LPRCON = print.show.LPRDET = true;
    print.PRSP.clear();
    if (in.CH() == ',' || in.CH() == ';') return;
    require(in, '[', cat("Expected [ after CALC/PRIN/NAMES cmd, read: ", in.CH()));
    print.PRSP =
        readNames(in, mech, readCount(in, "NAME", 0, kNameLimit), SPFIND,
                  {"Reached ; before last NAME name in PRINT cmd", "Bad chr read in CALC NAME cmd: "});
}

void readDumpedSpecies(FreeForm& in, const Mechanism& mech, PrintOptions& print) {
    print.LDUMP = true;
    require(in, '[', cat("Expected [ after CALC/PRINT/CDUMP cmd, read: ", in.CH()));
    print.SDNAM = readNames(in, mech, readCount(in, "CDUMP", 0, kDumpLimit), findVarying,
                            {"Reached ; before last CDUMP name", "Bad chr read in PRINT/CDUMP cmd: "});
}

void readDumpedReactions(FreeForm& in, const Mechanism& mech, PrintOptions& print) {
    print.LDUMP = true;
    print.IRDMP.clear();
    require(in, '[', cat("Expected [ after CALC/PRINT/RDUMP cmd, Read: ", in.CH()));
    readCountedList(in, readCount(in, "RDUMP", 0, kDumpLimit),
                    {"Reached ; before last RDUMP number", "Bad chr read in PRINT/RDUMP cmd, Read: "}, [&] {
                        print.IRDMP.push_back(wholeNumber(in, "RDUMP reaction number", in.GETNUM()));
                        findDumpedReaction(mech, print.IRDMP.back(), in);
                    });
}

void readTrackedSpecies(FreeForm& in, const Mechanism& mech, RunOptions& options) {
    if (in.CH() != '[') STOP(" expected [ after CALC/PRIN/AVG cmd");
    options.tracking.AVNAM = readNames(in, mech, readCount(in, "AVG", 1, kAverageLimit), findVarying,
                                       {"Reached ; before last AVG name", "Bad chr read in CALC AVG cmd: "});
    // A title with the word OZONE from column 10 on would no longer be true.
    const bool titleSaysOzone = padded(12, options.TITLE).ends_with("ZO");
    if (titleSaysOzone && options.tracking.AVNAM.front() != "O3") options.TITLE = " ISOPLETH";
}

float readPrintInterval(FreeForm& in) {
    constexpr float kLatestTime = kMinutesPerDay;
    const float minutes = positive(in, "The print interval TST", nextNumber(in));
    if (kLatestTime + minutes == kLatestTime) {
        in.INERR("The print interval TST is too small to advance the clock");
    }
    return minutes;
}

int readWindow(FreeForm& in) {
    const int hours = integerPart(in, nextNumber(in) + 0.1F);
    return kMinutesPerHour * within(in, "The averaging time TAV in hours", hours, 1, kLongestAverage);
}

void readListItem(FreeForm& in, const Mechanism& mech, RunOptions& options) {
    PrintOptions& print = options.print;
    const auto trackedSpecies = [&] { readTrackedSpecies(in, mech, options); };
    dispatch(in, in.GETWORD(), "Bad command in CALC/PRINT: ",
             {
                 {"TINITIAL", 3,
                  [&] { print.TINPRT = notNegative(in, "The first print time TIN", nextNumber(in)); }},
                 {"TSTEP", 3, [&] { print.TSTPRT = readPrintInterval(in); }},
                 {"TAVERAGE", 3, [&] { options.tracking.NAVG = readWindow(in); }},
                 {"NAMES", 3, [&] { readListedSpecies(in, mech, print); }},
                 {"CDUMP", 4, [&] { readDumpedSpecies(in, mech, print); }},
                 {"RDUMP", 4, [&] { readDumpedReactions(in, mech, print); }},
                 {"NODUMP", 3, [&] { print.LDUMP = false; }},
                 {"AVG", 3, trackedSpecies},
                 {"AVERAGE", 3, trackedSpecies},
             });
}

}  // namespace

void readPrintItem(FreeForm& in, const Mechanism& mech, RunOptions& options) {
    if (in.accept('[')) {
        readSwitches(in, options.print.show);
        if (in.CH() == ';') return;
    }
    require(in, '=', cat("Unrecognized character after PRINT: ", in.CH()));
    readEntries(in, [&] { readListItem(in, mech, options); });
    checkLimit(count(options.print.SDNAM) + count(options.print.IRDMP), kDumpLimit);
}

}  // namespace merox
