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
        int from = columns.start[c], to = columns.start[c + 1];
        if (to - from >= TroopColumns::kSortedFrom) {
            // A sorted column: its troops within reach are one run of it.
            const int* y0 = columns.y;
            from = int(std::upper_bound(y0 + from, y0 + to, y - reachY, [](long long v, int e) { return v < e; }) - y0);
            to = int(std::lower_bound(y0 + from, y0 + to, y + reachY, [](int e, long long v) { return e < v; }) - y0);
        }
        // Every troop of the run is tested without a branch: in a crowd whether the next one is
        // in reach is a coin toss, and a missed guess costs more than the test.
        for (int k = from; k < to; k++) {
            const long long dy = y - columns.y[k];
            const std::uint64_t inReach = (dy < reachY) & (-dy < reachY);
            set.words[columns.troop[k] >> 6] |= inReach << (columns.troop[k] & 63);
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
