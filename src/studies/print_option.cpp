#include "studies/print_option.h"

#include <optional>
#include <utility>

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

/// A counted list as read, which the next item may show to have more entries than its count: they go on
/// where that item should stand.
struct CountedList {
    std::string count;  ///< as messages name it
    int entries = 0;
    bool ofNumbers = false;  ///< reaction numbers rather than names
};

/// Reads "[count]=" and leaves `CH` on the first entry. Without the "[" the count is missing: an input error
/// whose message begins with `expected` and the character read.
CountedList readCount(FreeForm& in, std::string_view list, std::string_view expected, int fewest,
                      const Limit& limit) {
    if (in.CH() != '[') {
        in.INERR(cat(expected, in.CH(), ". The count of the ", list, " list is missing: write ", list,
                     "[n]=, with n in brackets, not parentheses"));
    }
    CountedList counted{cat("The count of the ", list, " list")};
    counted.entries = wholeNumber(in, counted.count, numberInBrackets(in));
    checkLimit(counted.entries, limit);
    within(in, counted.count, counted.entries, fewest, limit.size);
    skipToEntries(in);
    return counted;
}

using Lookup = int (*)(const Mechanism&, std::string_view, const FreeForm&);

std::vector<std::string> readNames(FreeForm& in, const Mechanism& mech, const CountedList& list, Lookup find,
                                   ListComplaints complaints) {
    complaints.count = list.count;
    std::vector<std::string> names;
    readCountedList(in, list.entries, complaints, [&] {
        names.push_back(readName(in));
        find(mech, names.back(), in);
    });
    return names;
}

/// The list of NAMES, if it has a count: alone, NAMES prints all species.
std::optional<CountedList> readListedSpecies(FreeForm& in, const Mechanism& mech, PrintOptions& print) {
    print.show.LPRCON = print.show.LPRDET = true;
    print.PRSP.clear();
    if (in.CH() == ',' || in.CH() == ';') return std::nullopt;
    CountedList list = readCount(in, "NAMES", "Expected [ after CALC/PRIN/NAMES cmd, read: ", 0, kNameLimit);
    print.PRSP =
        readNames(in, mech, list, SPFIND,
                  {"Reached ; before last NAME name in PRINT cmd", "Bad chr read in CALC NAME cmd: "});
    return list;
}

CountedList readDumpedSpecies(FreeForm& in, const Mechanism& mech, PrintOptions& print) {
    print.LDUMP = true;
    CountedList list = readCount(in, "CDUMP", "Expected [ after CALC/PRINT/CDUMP cmd, read: ", 0, kDumpLimit);
    print.SDNAM = readNames(in, mech, list, findVarying,
                            {"Reached ; before last CDUMP name", "Bad chr read in PRINT/CDUMP cmd: "});
    return list;
}

CountedList readDumpedReactions(FreeForm& in, const Mechanism& mech, PrintOptions& print) {
    print.LDUMP = true;
    print.IRDMP.clear();
    CountedList list = readCount(in, "RDUMP", "Expected [ after CALC/PRINT/RDUMP cmd, Read: ", 0, kDumpLimit);
    list.ofNumbers = true;
    readCountedList(
        in, list.entries,
        {"Reached ; before last RDUMP number", "Bad chr read in PRINT/RDUMP cmd, Read: ", list.count}, [&] {
            print.IRDMP.push_back(wholeNumber(in, "RDUMP reaction number", in.GETNUM()));
            findDumpedReaction(mech, print.IRDMP.back(), in);
        });
    return list;
}

CountedList readTrackedSpecies(FreeForm& in, const Mechanism& mech, RunOptions& options) {
    CountedList list = readCount(in, "AVG", "expected [ after CALC/PRIN/AVG cmd, read: ", 1, kAverageLimit);
    options.tracking.AVNAM = readNames(in, mech, list, findVarying,
                                       {"Reached ; before last AVG name", "Bad chr read in CALC AVG cmd: "});
    // A title with the word OZONE from column 10 on would no longer be true.
    const bool titleSaysOzone = padded(12, options.TITLE).ends_with("ZO");
    if (titleSaysOzone && options.tracking.AVNAM.front() != "O3") options.TITLE = " ISOPLETH";
    return list;
}

/// Refuses the list `list`, whose entries go on at `CH` or, for names, went on with the word just read: it
/// counts them up to the next item of PRINT, one of `items`.
[[noreturn]] void refuseLongerList(FreeForm& in, const CountedList& list,
                                   std::initializer_list<Keyword> items) {
    const auto anotherEntry = [&] {
        if (in.CH() != ',') return false;
        in.skipSeparator();
        if (list.ofNumbers) {
            if (!in.atNumber()) return false;
            in.GETNUM();
            return true;
        }
        if (!in.atWord()) return false;
        const std::string word = in.GETWORD();
        return !isKeyword(word, items) && (in.CH() == ',' || in.CH() == ';');
    };
    if (list.ofNumbers) in.GETNUM();
    int found = list.entries + 1;
    while (anotherEntry()) ++found;
    in.INERR(countMismatch(list.count, list.entries, found));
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

/// Reads an item of the list after PRINT=. `last` is the counted list read by the item before, if any, and
/// becomes that of this item.
void readListItem(FreeForm& in, const Mechanism& mech, RunOptions& options,
                  std::optional<CountedList>& last) {
    const std::optional<CountedList> previous = std::exchange(last, std::nullopt);
    PrintOptions& print = options.print;
    const auto trackedSpecies = [&] { last = readTrackedSpecies(in, mech, options); };
    const std::initializer_list<Keyword> items = {
        {"TINITIAL", 3, [&] { print.TINPRT = notNegative(in, "The first print time TIN", nextNumber(in)); }},
        {"TSTEP", 3, [&] { print.TSTPRT = readPrintInterval(in); }},
        {"TAVERAGE", 3, [&] { options.tracking.NAVG = readWindow(in); }},
        {"NAMES", 3, [&] { last = readListedSpecies(in, mech, print); }},
        {"CDUMP", 4, [&] { last = readDumpedSpecies(in, mech, print); }},
        {"RDUMP", 4, [&] { last = readDumpedReactions(in, mech, print); }},
        {"NODUMP", 3, [&] { print.LDUMP = false; }},
        {"AVG", 3, trackedSpecies},
        {"AVERAGE", 3, trackedSpecies},
    };
    if (previous && previous->ofNumbers && in.atNumber()) refuseLongerList(in, *previous, items);
    const std::string word = in.GETWORD();
    if (dispatch(word, items)) return;
    // A species behind a list of names that a list separator follows is a name too many, not an item.
    if (previous && !previous->ofNumbers && (in.CH() == ',' || in.CH() == ';') && mech.find(word) != kNone) {
        refuseLongerList(in, *previous, items);
    }
    in.INERR(cat("Bad command in CALC/PRINT: ", shown(word)));
}

}  // namespace

void readPrintItem(FreeForm& in, const Mechanism& mech, RunOptions& options) {
    if (in.accept('[')) {
        readSwitches(in, options.print.show);
        if (in.CH() == ';') return;
    }
    require(in, '=', cat("Unrecognized character after PRINT: ", in.CH()));
    std::optional<CountedList> last;
    readEntries(in, [&] { readListItem(in, mech, options, last); });
    checkLimit(count(options.print.SDNAM) + count(options.print.IRDMP), kDumpLimit);
}

}  // namespace merox
