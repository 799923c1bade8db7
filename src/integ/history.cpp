/*
 * Evaluates the Nordsieck polynomial, and shifts or rescales it in place, using only the columns
 * up to `NQ`.
 */
#include "integ/history.h"

namespace merox {

float History::valueAt(int species, double t) const {
    const auto s = static_cast<float>((t - T) / H);
    float value = YH[0][species];
    float power = 1;
    for (int j = 1; j <= NQ; ++j) {
        power *= s;
        value += power * YH[j][species];
    }
    return value;
}

SpeciesVector History::HISTVAL(double t) const {
    SpeciesVector y = YH[0];
    for (int i = 0; i < N; ++i) y[i] = valueAt(i, t);
    return y;
}

void History::shift(float direction) {
    // Repeated additions apply Pascal's triangle without a table: at `NQ` 2, YH[0] gains YH[1] +
    // YH[2] and YH[1] gains 2 YH[2]. Direction -1 undoes this in the same order.
    for (int pass = 0; pass < NQ; ++pass) {
        for (int j = NQ - 1; j >= pass; --j) {
            for (int i = 0; i < N; ++i) YH[j][i] += direction * YH[j + 1][i];
        }
    }
}

void History::rescale(float RH) {
    float factor = 1;
    for (int j = 1; j <= NQ; ++j) {
        factor *= RH;
        for (int i = 0; i < N; ++i) YH[j][i] *= factor;
    }
    H *= RH;
}

}  // namespace merox
