// Troop slots sorted into the cells of a grid over the field, columns by x cut into bands by y, so
// that a search for the troops near a point looks only at the few cells within reach instead of
// every slot of both armies. Built at the start of a search; valid while no troop's x, y or
// radius changes.
#pragma once

#include <cstdint>

#include "data/battle_link.h"
#include "data/battle_state.h"

/// A set of troops, bit side·128 + slot: walking it goes side by side, slot by slot, the order
/// the plain loops over both armies take.
struct TroopSet {
    std::uint64_t words[4];
};

struct TroopColumns {
    // Cells of 32.768 pixels each way: a reach of 30 pixels spans at most three of them. Twenty
    // columns and ten bands cover the field (640 pixels across, troops 0 to 300 down); one more
    // of each takes whatever lies beyond. No more cells than that: each step builds its grids
    // anew, and a build goes over every cell.
    static const int kColumnShift = 15;
    static const int kColumns = 21;
    static const int kBandShift = 15;
    static const int kBands = 11;
    static const int kCells = kColumns * kBands;   // cell band·kColumns + column
    int start[kCells + 1];              // the troops of cell c: troop[start[c]..start[c + 1])
    int troop[2 * MAX_TROOPS];          // side·128 + slot
    int x[2 * MAX_TROOPS];              // and each one's place
    int y[2 * MAX_TROOPS];
    long long widest;                   // the largest radius among them
};

inline int TroopColumnOf(long long x) {
    if (x < 0) return 0;
    const long long c = x >> TroopColumns::kColumnShift;
    return c < TroopColumns::kColumns ? int(c) : TroopColumns::kColumns - 1;
}

inline int TroopBandOf(long long y) {
    if (y < 0) return 0;
    const long long b = y >> TroopColumns::kBandShift;
    return b < TroopColumns::kBands ? int(b) : TroopColumns::kBands - 1;
}

/// Puts in every slot of sides first..last that take(side, slot) accepts.
template <typename Take>
void BuildTroopColumns(TroopColumns& columns, int first, int last, Take take) {
    int count[TroopColumns::kCells + 1] = {};
    int cell[2][MAX_TROOPS];
    bool any = false;
    columns.widest = 0;
    for (int s = first; s <= last; s++) {
        for (int i = 0; i < MAX_TROOPS; i++) {
            cell[s][i] = -1;
            if (!take(s, i)) continue;
            cell[s][i] = TroopBandOf(gTroopY[s][i]) * TroopColumns::kColumns + TroopColumnOf(gTroopX[s][i]);
            count[cell[s][i] + 1]++;
            if (!any || gTroopRadius[s][i] > columns.widest) columns.widest = gTroopRadius[s][i];
            any = true;
        }
    }
    columns.start[0] = 0;
    for (int c = 1; c <= TroopColumns::kCells; c++) columns.start[c] = columns.start[c - 1] + count[c];
    // The next free place of each cell; the order within a cell does not matter, as a search
    // hands back a set.
    int* next = count;
    for (int c = 0; c < TroopColumns::kCells; c++) next[c] = columns.start[c];
    for (int s = first; s <= last; s++)
        for (int i = 0; i < MAX_TROOPS; i++)
            if (cell[s][i] >= 0) {
                const int k = next[cell[s][i]]++;
                columns.troop[k] = s * 128 + i;
                columns.x[k] = gTroopX[s][i];
                columns.y[k] = gTroopY[s][i];
            }
}
/// The troops put in whose x lies less than reachX from x and whose y less than reachY from y.
TroopSet TroopsNear(const TroopColumns& columns, long long x, long long reachX, long long y, long long reachY);
/// Takes the first troop out of the set: its bit, or -1 when the set is empty.
inline int TakeFirstTroop(TroopSet& set) {
    for (int w = 0; w < 4; w++) {
        if (set.words[w] == 0) continue;
        const int bit = __builtin_ctzll(set.words[w]);
        set.words[w] &= set.words[w] - 1;
        return w * 64 + bit;
    }
    return -1;
}
