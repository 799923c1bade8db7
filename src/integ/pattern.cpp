#include "integ/pattern.h"

#include <algorithm>
#include <numeric>

#include "common/fatal.h"

namespace merox {
namespace {

/// Eliminates the vertices of the pattern's symmetric graph one by one. Eliminating a vertex joins all its
/// neighbours to each other, which is the fill-in that the factorisation will meet.
class MinimumDegree {
public:
    MinimumDegree(const Pattern& pattern, TextFile& log)
        : log_(log), N(count(pattern)), neighbours_(N), P(N), IP(N), cells_(N), NEXTMIN(N) {
        std::iota(P.begin(), P.end(), 0);
        IP = P;
        for (int row = 0; row < N; ++row) {
            for (const int column : members(pattern[row])) {
                join(row, IndexSet().set(column));
                join(column, IndexSet().set(row));
            }
            checkStorage("ROW", row);
        }
    }

    std::vector<int> order() {
        while (placed_ < N) eliminate(choose());
        return P;
    }

private:
    [[nodiscard]] int degree(int vertex) const { return 1 + static_cast<int>(neighbours_[vertex].count()); }

    void setNeighbours(int vertex, const IndexSet& others) {
        cells_ -= degree(vertex);
        neighbours_[vertex] = others;
        cells_ += degree(vertex);
    }

    void join(int vertex, const IndexSet& others) {
        setNeighbours(vertex, (neighbours_[vertex] | others).reset(vertex));
    }

    void checkStorage(std::string_view word, int index) const {
        if (cells_ > kSparseStorage / 2) SPMSG(log_, word, index, " EXCEEDS STORAGE");
    }

    /// The next vertex of the lowest degree. The search goes on behind the last choice.
    int choose() {
        for (int from = std::max(resume_, placed_);; from = placed_) {
            for (int position = from; position < N; ++position) {
                if (degree(P[position]) <= MINDEG) {
                    resume_ = position + 1;
                    return P[position];
                }
                NEXTMIN = std::min(NEXTMIN, degree(P[position]));
            }
            MINDEG = NEXTMIN;
            NEXTMIN = N;
        }
    }

    void place(int vertex) {
        const int displaced = P[placed_];
        std::swap(P[placed_], P[IP[vertex]]);
        std::swap(IP[displaced], IP[vertex]);
        eliminated_.set(vertex);
        ++placed_;
    }

    void eliminate(int vertex) {
        place(vertex);
        const std::vector<int> around = members(neighbours_[vertex]);
        for (const int neighbour : around) {
            join(neighbour, neighbours_[vertex]);
            checkStorage("VERTEX", vertex);
            // One that now has no other neighbours causes no further fill-in and can go at once.
            if (degree(neighbour) <= degree(vertex)) place(neighbour);
        }
        for (const int neighbour : around) forgetEliminated(neighbour);
        setNeighbours(vertex, {});
    }

    void forgetEliminated(int vertex) {
        if (eliminated_[vertex]) {
            setNeighbours(vertex, {});
            return;
        }
        setNeighbours(vertex, neighbours_[vertex] & ~eliminated_);
        if (degree(vertex) <= MINDEG) {
            resume_ = std::min(resume_, IP[vertex]);
            MINDEG = degree(vertex);
        } else {
            NEXTMIN = std::min(NEXTMIN, degree(vertex));
        }
    }

    TextFile& log_;
    int N;  ///< vertices
    std::vector<IndexSet> neighbours_;
    std::vector<int> P;   ///< the vertex at each position
    std::vector<int> IP;  ///< the position of each vertex
    IndexSet eliminated_;
    int cells_;       ///< storage in use: the sum of all degrees
    int placed_ = 0;  ///< vertices eliminated so far
    int resume_ = 0;  ///< the position where the next search starts
    int MINDEG = 0;   ///< the degree searched for
    int NEXTMIN;      ///< the lowest degree seen above it
};

}  // namespace

int entryCount(const Pattern& pattern) {
    std::size_t entries = 0;
    for (const IndexSet& row : pattern) entries += row.count();
    return static_cast<int>(entries);
}

std::vector<int> members(const IndexSet& set) {
    std::vector<int> indices;
    for (int i = 0; i < count(set); ++i) {
        if (set[i]) indices.push_back(i);
    }
    return indices;
}

Pattern transposed(const Pattern& pattern) {
    Pattern result(pattern.size());
    for (int row = 0; row < count(pattern); ++row) {
        for (const int column : members(pattern[row])) result[column].set(row);
    }
    return result;
}

Pattern JACPAT(const Mechanism& mech) {
    Pattern pattern(mech.thirdBody());
    for (int s = 0; s < count(pattern); ++s) pattern[s].set(s);
    for (const Reaction& reaction : mech.reactions) {
        for (const int cause : reaction.reactants) {
            for (const int reactant : reaction.reactants) pattern[reactant].set(cause);
            for (const Product& product : reaction.products) pattern[product.species].set(cause);
        }
    }
    return pattern;
}

std::vector<int> MDORDER(const Pattern& pattern, TextFile& log) {
    return MinimumDegree(transposed(pattern), log).order();
}

Pattern PERMPAT(const Pattern& pattern, const std::vector<int>& P) {
    Pattern ordered(pattern.size());
    for (int row = 0; row < count(P); ++row) {
        for (int column = 0; column < count(P); ++column) ordered[row][column] = pattern[P[row]][P[column]];
    }
    return ordered;
}

void storageFailure(TextFile& log) {
    log.line("\n\n INSUFFICIENT WORKING STORAGE IN IW2 OR W2\n\n");
    STOP("STOP 7 in DRIVES");
}

void SPMSG(TextFile& log, std::string_view word, int index, std::string_view phrase) {
    log.line(" ", padded(4, word), I(6, index + 1), padded(20, phrase));
    storageFailure(log);
}

}  // namespace merox
