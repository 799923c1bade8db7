// The rate expressions of a mechanism text.
#pragma once

#include "common/output.h"
#include "mech/mechanism.h"
#include "reader/free_form.h"

namespace merox {

constexpr int kLabelLength = 8;  ///< characters of a reaction label that count

/// Reads the rates of one mechanism. A rate is a form, then at most one tie, then at most one light table:
///
///     #A^B@E                       Arrhenius; ^B and @E are optional
///     #ko&kinf&F&N                 falloff between two Arrhenius forms; &F and &N are optional
///     %1 #A                        pressure-dependent forms
///     %2 #A1@E1&A2@E2&A3@E3
///     %3 #A1@E1&A2@E2
///     *K[label]  *E[label]  *K12   tied to another reaction, by label or number
///     /L1  /R2                     photolysis
class RateReader {
public:
    RateReader(FreeForm& in, Mechanism& mech, const Report& out) : in_(in), mech_(mech), out_(out) {}

    /// Reads the rate of the newest reaction, from its "#" or "%" on.
    void GETRATE();

private:
    double RDPARM();
    double readFactor();
    double countParameter(double value);
    [[nodiscard]] bool at(std::string_view characters) const;

    RateExpression readStandardForm();
    Arrhenius readArrhenius();
    void RDFALL(RateExpression& rate);

    RateExpression readSpecialForm();
    Arrhenius readSpecialTerm(char endsWithoutE, std::string_view complaint);

    void readTie();
    TieKind readTieKind();
    void readLightTable();
    void noteNo2Photolysis();

    FreeForm& in_;
    Mechanism& mech_;
    Report out_;
    int NRINFO = 0;             ///< rate parameters read so far
    double lastParameter_ = 0;  ///< the newest of them
};

}  // namespace merox
