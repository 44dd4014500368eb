// Columns of troops by x for the searches that pair troops with troops or objects.
#include "battle/troop_columns.h"

#include <algorithm>

int TroopColumnOf(long long x) {
    if (x < 0) return 0;
    long long c = x >> 14;   // 16.384 pixels a column
    return c < TroopColumns::kCount ? int(c) : TroopColumns::kCount - 1;
}

TroopSet TroopsNear(const TroopColumns& columns, long long x, long long reachX, long long y, long long reachY) {
    TroopSet set = {{0, 0, 0, 0}};
    if (reachX < 0) return set;
    const int last = TroopColumnOf(x + reachX);
    for (int c = TroopColumnOf(x - reachX); c <= last; c++) {
        if (columns.start[c + 1] - columns.start[c] < TroopColumns::kSortedFrom) {
            for (int k = columns.start[c]; k < columns.start[c + 1]; k++) {
                long long dy = y - columns.y[k];
                if (dy >= reachY || -dy >= reachY) continue;
                set.words[columns.troop[k] >> 6] |= std::uint64_t(1) << (columns.troop[k] & 63);
            }
            continue;
        }
        // A sorted column: its troops within reach are one run of it.
        const int* from = columns.y + columns.start[c];
        const int* to = columns.y + columns.start[c + 1];
        const int* k = std::upper_bound(from, to, y - reachY, [](long long v, int e) { return v < e; });
        for (; k != to && *k - y < reachY; k++) {
            const int troop = columns.troop[k - columns.y];
            set.words[troop >> 6] |= std::uint64_t(1) << (troop & 63);
        }
    }
    return set;
}

int TakeFirstTroop(TroopSet& set) {
    for (int w = 0; w < 4; w++) {
        if (set.words[w] == 0) continue;
        int bit = __builtin_ctzll(set.words[w]);
        set.words[w] &= set.words[w] - 1;
        return w * 64 + bit;
    }
    return -1;
}
