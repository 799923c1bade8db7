#include "integ/sparse_lu.h"

#include <algorithm>

namespace merox {
namespace {

SparseLu::Slot narrow(int slot) {
    return static_cast<SparseLu::Slot>(slot);
}

/// The set of all indices above `k`.
IndexSet above(int k) {
    return IndexSet().set() << (k + 1);
}

/// The storage that the indices of row `k` of U add: none if they are the tail of the last row that fills it.
int newIndexCells(const Pattern& filled, int k) {
    const IndexSet own = filled[k] & above(k);
    for (int i = k - 1; i >= 0; --i) {
        if (!filled[k][i]) continue;
        if ((filled[i] & above(k)) == own) return 0;
        break;
    }
    return static_cast<int>(own.count());
}

/// Ends the run unless the matrix and its factors, indices and values alike, fit the work storage.
void checkStorage(int NNZ, const Pattern& filled, TextFile& log) {
    const Pattern byColumns = transposed(filled);
    const int JLMAX = (kSparseStorage - NNZ) / 2;    // cells for the indices of L
    const int JUMAX = kSparseStorage - NNZ - JLMAX;  // and of U
    int lowerCells = 0;
    int upperCells = 0;
    int lowerValues = 1;
    int upperValues = 1;
    for (int k = 0; k < count(filled); ++k) {
        lowerCells += newIndexCells(byColumns, k);
        if (lowerCells > JLMAX) SPMSG(log, "COL", k, " EXCEEDS JL STORAGE");
        upperCells += newIndexCells(filled, k);
        if (upperCells > JUMAX) SPMSG(log, "ROW", k, " EXCEEDS JU STORAGE");
        lowerValues += static_cast<int>((byColumns[k] & above(k)).count());
        upperValues += static_cast<int>((filled[k] & above(k)).count());
    }
    if (NNZ + std::max(NNZ, lowerValues) + std::max(NNZ, upperValues) > kSparseStorage) storageFailure(log);
}

/// The pattern of L and U together: the ordered pattern and its fill-in.
Pattern SYMFACT(Pattern pattern) {
    for (int k = 0; k < count(pattern); ++k) {
        for (int i = 0; i < k; ++i) {
            if (pattern[k][i]) pattern[k] |= pattern[i] & above(i);
        }
    }
    return pattern;
}

}  // namespace

SparseLu::SparseLu(const Pattern& pattern, TextFile& log) {
    const std::vector<int> P = MDORDER(pattern, log);
    const Pattern filled = SYMFACT(PERMPAT(pattern, P));
    checkStorage(entryCount(pattern), filled, log);
    assignSlots(filled, P);
    listUpdates();
    listSubstitutions(filled, P);
    D.fill(1);  // so that a solve leaves the places beyond the unknowns alone
}

void SparseLu::assignSlots(const Pattern& filled, const std::vector<int>& P) {
    slots_.assign(P.size(), std::vector<int>(P.size(), kNone));
    for (int k = 0; k < count(P); ++k) {
        const int lower = count(columns_);
        for (const int j : members(filled[k])) {
            slots_[P[k]][P[j]] = count(columns_);
            columns_.push_back(static_cast<SpeciesIndex>(P[j]));
        }
        rows_.push_back({P[k], lower, slot(P[k], P[k]), count(columns_)});
    }
    values_.resize(columns_.size());
}

void SparseLu::listUpdates() {
    std::vector<const Row*> rowOf(rows_.size());
    for (const Row& row : rows_) rowOf[row.unknown] = &row;

    for (Row& row : rows_) {
        for (int lower = row.lower; lower < row.pivot; ++lower) {
            const Row& earlier = *rowOf[columns_[lower]];
            for (int upper = earlier.pivot + 1; upper < earlier.end; ++upper) {
                row.updates.push_back(
                    {narrow(slot(row.unknown, columns_[upper])), narrow(lower), narrow(upper)});
            }
        }
    }
}

/// Column by column, so that neighbouring terms do not wait for each other's results.
void SparseLu::listSubstitutions(const Pattern& filled, const std::vector<int>& P) {
    const auto listColumn = [&](int column, int firstRow, int endRow) {
        for (int row = firstRow; row < endRow; ++row) {
            if (!filled[row][column]) continue;
            substitution_.add(P[row], P[column], 0);
            origin_.push_back(narrow(slot(P[row], P[column])));
        }
    };
    const int N = count(P);
    for (int k = 0; k < N; ++k) listColumn(k, k + 1, N);
    for (int k = N - 1; k >= 0; --k) listColumn(k, 0, k);
}

bool SparseLu::NUMFACT() {
    for (const Row& row : rows_) {
#pragma GCC unroll 8
        for (const Update& update : row.updates) {
            values_[update.target] -= values_[update.lower] * values_[update.upper];
        }
        if (values_[row.pivot] == 0) return false;
        const float reciprocal = D[row.unknown] = 1 / values_[row.pivot];
        for (int i = row.lower; i < row.end; ++i) values_[i] *= reciprocal;
    }
    substitution_.setFactors([&](int term) { return -values_[origin_[term]]; });
    return true;
}

void SparseLu::LUSOLVE(SpeciesVector& x) const {
    for (int i = 0; i < count(x); ++i) x[i] *= D[i];
    substitution_.accumulate(x, x);
}

}  // namespace merox
