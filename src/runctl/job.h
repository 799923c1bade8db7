// Everything that the commands of one command file share.
#pragma once

#include "studies/calc.h"
#include "studies/ekma.h"
#include "studies/irea.h"
#include "studies/isop.h"

namespace merox {

/// Only run control holds the whole of this. Every other routine is handed the parts that it uses.
struct Job {
    FreeForm& in;
    OutputFiles& files;
    Report out;
    Records records;

    Mechanism mech{};
    Scenario day{};
    RunOptions options{};

    Calcst calc{};
    Ekmatb ekma{};
    Isogrd isop{};
    Mirst irea{};

    bool HAVPLAC = false;  ///< a PLAC command has been given
    bool LEMIS = false;    ///< emissions have been given since the last study
    bool MORE = true;      ///< END has not been reached

    /// Whether a mechanism has been read.
    [[nodiscard]] bool HAVMEC() const { return mech.NRXN() > 0; }
};

}  // namespace merox
