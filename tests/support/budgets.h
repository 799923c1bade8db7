// The species budgets that a run wrote to its file of integrated rates.
#pragma once

#include <map>

#include "support/program.h"

namespace merox::test {

/// The columns of a species in a record.
enum Column { kEntrained, kEmitted, kEmittedAtFirstHeight, kDeposited, kFinal, kInitial, kProduced, kLost };

struct Record {
    double time;
    std::map<std::string, Numbers> species;
};

std::vector<Record> readRecords();

/// The budget of each species that is not prescribed must close within `tolerance` of its largest term.
void expectBudgetsClose(const Record& record, double tolerance, const std::string& what);

}  // namespace merox::test
