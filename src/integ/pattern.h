// Where the Jacobian of a mechanism can be other than zero, and an order of elimination that keeps it sparse.
#pragma once

#include <bitset>
#include <string_view>
#include <vector>

#include "common/output.h"
#include "mech/mechanism.h"

namespace merox {

using IndexSet = std::bitset<maxspecies>;

/// A square pattern: for each row, the columns that hold an entry. The diagonal always does.
using Pattern = std::vector<IndexSet>;

int entryCount(const Pattern& pattern);

/// The members of the set, ascending.
std::vector<int> members(const IndexSet& set);

Pattern transposed(const Pattern& pattern);

/// The Jacobian's pattern: row s has the species on whose concentration the change of s may depend.
Pattern JACPAT(const Mechanism& mech);

/// The rows in minimum-degree order: each in turn is one with the fewest neighbours left.
std::vector<int> MDORDER(const Pattern& pattern, TextFile& log);

/// The pattern with row and column `P[k]` moved to place k.
Pattern PERMPAT(const Pattern& pattern, const std::vector<int>& P);

/// Ends the run because the sparse structures do not fit their storage.
[[noreturn]] void storageFailure(TextFile& log);

/// As `storageFailure`, after a line that says at which row, column or vertex the storage ran out.
[[noreturn]] void SPMSG(TextFile& log, std::string_view word, int index, std::string_view phrase);

}  // namespace merox
