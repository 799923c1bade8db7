// The sizes of the model's tables. Limits that a message names are spelled as in that message.
#pragma once

#include <array>
#include <cstdint>
#include <iterator>
#include <type_traits>

namespace merox {

inline namespace comm1 {

constexpr int maxspecies = 80;     ///< species of a mechanism, the third body M not counted
constexpr int maxreactnum = 251;   ///< reactions
constexpr int maxrateinfo = 1004;  ///< rate parameters of a whole mechanism
constexpr int MaxRateLab = 75;     ///< rates tied to another reaction
constexpr int MAXPHOT = 35;        ///< photolysis slots; the last one stays empty
constexpr int maxhcspecie = 20;    ///< VOC classes
constexpr int MAXORG = 50;         ///< further organic species
constexpr int MAXRCT = 3;          ///< reactants of one reaction, M not counted
constexpr int MAXPROD = 12;        ///< products of one reaction
constexpr int MAXMRX = 20;         ///< mentions of M among the reactants of a mechanism

constexpr int maxhours = 26;        ///< values of an hourly table
constexpr int MaxLevel = 10;        ///< levels of the ozone profile aloft
constexpr int maxaloft = 20;        ///< further species aloft
constexpr int maxinit = 81;         ///< species with a given initial concentration
constexpr int maxdeposspecie = 10;  ///< deposited species
constexpr int maxemiss = 10;        ///< emission groups
constexpr int maxbiogenic = 3;      ///< lumped biogenic species
constexpr int maxbioparts = 10;     ///< parts of one lumped biogenic species

constexpr int maxisospecie = 19;     ///< tracked species
constexpr int maxprintspecies = 23;  ///< species picked for the listing
constexpr int maxfilespecies = 23;   ///< species picked for the species file
constexpr int maxdumpspecies = 12;   ///< dumped species and reactions together
constexpr int ndumpsegs = 26;        ///< print times that a dump keeps

}  // namespace comm1

/// Cells of work storage that the sparse structures of a mechanism may take: 3012 for 80 species, and as many
/// for each species when there may be more.
constexpr int kSparseStorage = 3012 * maxspecies / 80;

/// Species, reactions and all other entries are indexed from 0; this index stands for "none".
constexpr int kNone = -1;

/// The narrowest unsigned type that holds every index below `end`. Compact tables store their indices in it,
/// so that they widen with the limits.
template <long long end>
using IndexBelow = std::conditional_t<(end <= 0x100), std::uint8_t,
                                      std::conditional_t<(end <= 0x10000), std::uint16_t, std::uint32_t>>;

/// The index of a species, M included.
using SpeciesIndex = IndexBelow<maxspecies + 1>;

/// One value for each species, M included.
using SpeciesVector = std::array<float, maxspecies + 1>;

/// One value for each reaction.
using ReactionVector = std::array<float, maxreactnum>;

/// The number of entries of a table, in the type of its indices.
template <class Table>
constexpr int count(const Table& table) {
    return static_cast<int>(std::size(table));
}

}  // namespace merox
