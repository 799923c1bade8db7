/*
 * Turns species names and reaction numbers from the input into positions in a mechanism, and
 * reports those that it cannot offer.
 */
#include "sim/run_options.h"

#include "reader/items.h"

namespace merox {

int findVarying(const Mechanism& mech, std::string_view name, const FreeForm& in) {
    if (name == kThirdBody) in.INERR("The third body M cannot be tracked, dumped or filed");
    return SPFIND(mech, name, in);
}

std::vector<int> findVarying(const Mechanism& mech, const std::vector<std::string>& names,
                             const FreeForm& in) {
    std::vector<int> species;
    species.reserve(names.size());
    // Entry i of the result belongs to names[i]; a repeated name stays repeated.
    for (const std::string& name : names) species.push_back(findVarying(mech, name, in));
    return species;
}

int findDumpedReaction(const Mechanism& mech, int number, const FreeForm& in) {
    // Numbers count from 1 as written and from 0 in the result: 1 gives 0, and NRXN gives NRXN -
    // 1.
    return within(in, "RDUMP reaction number", number, 1, mech.NRXN()) - 1;
}

}  // namespace merox
