/*
 * Ends a run by throwing FatalEnd, with prompt and farewell from BADEXIT or bare text from STOP,
 * which checkLimit calls when a table is too small.
 */
#include "common/fatal.h"

#include "common/fields.h"

namespace merox {

void BADEXIT(std::string_view message) {
    throw FatalEnd({cat(" ", message), "Bad Exit - press \"ENTER\" to quit", "Stop - Program terminated."});
}

void STOP(std::string_view text) {
    throw FatalEnd({std::string(text), {}, {}});
}

std::string overflowReport(const Limit& limit) {
    const bool twoLines = limit.layout == Limit::Layout::TwoLines;
    return cat(" ERROR--> Too many ", limit.what, twoLines ? "requested. " : " requested.\n",
               " Current limit is ", I(limit.size > 999 ? 4 : 3, limit.size),
               "\n Either limit request or recompile and increase", A(20, limit.name));
}

void checkLimit(int entries, const Limit& limit) {
    if (entries > limit.size) STOP(cat(overflowReport(limit), "\n *** Array overflow ***"));
}

}  // namespace merox
