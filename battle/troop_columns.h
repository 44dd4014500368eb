// Troop slots sorted into columns of the field by x, and within a crowded column by y, so that a
// search for the troops near a point looks only at the columns within reach, and in a crowded
// one only at its band within reach, instead of every slot of both armies. Built at the start of a search; valid while no troop's x, y or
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
    static const int kCount = 64;       // columns of 16.384 pixels; the outer ones take the rest
    // A column of this many troops or more is sorted by y and searched by halves; a smaller one
    // stays in slot order and is read whole, which costs less than sorting it.
    static const int kSortedFrom = 24;
    int start[kCount + 1];              // the troops of column c: troop[start[c]..start[c + 1])
    int troop[2 * MAX_TROOPS];          // side·128 + slot, y ascending within a sorted column
    int y[2 * MAX_TROOPS];              // and each one's y
    long long widest;                   // the largest radius among them
};

int TroopColumnOf(long long x);

/// Puts in every slot of sides first..last that take(side, slot) accepts.
template <typename Take>
void BuildTroopColumns(TroopColumns& columns, int first, int last, Take take) {
    int count[TroopColumns::kCount] = {};
    int column[2][MAX_TROOPS];
    bool any = false;
    columns.widest = 0;
    for (int s = first; s <= last; s++) {
        for (int i = 0; i < MAX_TROOPS; i++) {
            column[s][i] = -1;
            if (!take(s, i)) continue;
            column[s][i] = TroopColumnOf(gTroopX[s][i]);
            count[column[s][i]]++;
            if (!any || gTroopRadius[s][i] > columns.widest) columns.widest = gTroopRadius[s][i];
            any = true;
        }
    }
    int next[TroopColumns::kCount];
    columns.start[0] = 0;
    for (int c = 0; c < TroopColumns::kCount; c++) {
        next[c] = columns.start[c];
        columns.start[c + 1] = columns.start[c] + count[c];
    }
    // Each column holds the first side's troops, then the other's: two runs, split here.
    int split[TroopColumns::kCount];
    for (int s = first; s <= last; s++) {
        for (int i = 0; i < MAX_TROOPS; i++)
            if (column[s][i] >= 0) {
                int k = next[column[s][i]]++;
                columns.troop[k] = s * 128 + i;
                columns.y[k] = gTroopY[s][i];
            }
        if (s == first)
            for (int c = 0; c < TroopColumns::kCount; c++) split[c] = next[c];
    }
    // An army's slots stand in y order after its deployment, so an insertion sort has little left
    // to do in each run; the two sorted runs are then merged.
    for (int c = 0; c < TroopColumns::kCount; c++) {
        if (count[c] < TroopColumns::kSortedFrom) continue;
        const int runs[3] = {columns.start[c], split[c], columns.start[c + 1]};
        for (int r = 0; r < 2; r++) {
            for (int k = runs[r] + 1; k < runs[r + 1]; k++) {
                const int y = columns.y[k], troop = columns.troop[k];
                int j = k;
                for (; j > runs[r] && columns.y[j - 1] > y; j--) {
                    columns.y[j] = columns.y[j - 1];
                    columns.troop[j] = columns.troop[j - 1];
                }
                columns.y[j] = y;
                columns.troop[j] = troop;
            }
        }
        if (runs[1] == runs[0] || runs[1] == runs[2] || columns.y[runs[1] - 1] <= columns.y[runs[1]]) continue;
        int y[2 * MAX_TROOPS], troop[2 * MAX_TROOPS];
        int a = runs[0], b = runs[1], n = 0;
        while (a < runs[1] || b < runs[2]) {
            const bool fromA = b == runs[2] || (a < runs[1] && columns.y[a] <= columns.y[b]);
            const int k = fromA ? a++ : b++;
            y[n] = columns.y[k];
            troop[n++] = columns.troop[k];
        }
        for (int k = 0; k < n; k++) {
            columns.y[runs[0] + k] = y[k];
            columns.troop[runs[0] + k] = troop[k];
        }
    }
}
/// The troops put in whose y lies less than reachY from y, and whose x lies within reachX of x
/// (and some a little farther).
TroopSet TroopsNear(const TroopColumns& columns, long long x, long long reachX, long long y, long long reachY);
/// Takes the first troop out of the set: its bit, or -1 when the set is empty.
int TakeFirstTroop(TroopSet& set);
