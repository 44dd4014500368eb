// The grid of troops by x and y for the searches that pair troops with troops or objects.
#include "battle/troop_columns.h"

int TroopColumnOf(long long x) {
    if (x < 0) return 0;
    long long c = x >> TroopColumns::kColumnShift;
    return c < TroopColumns::kColumns ? int(c) : TroopColumns::kColumns - 1;
}

int TroopBandOf(long long y) {
    if (y < 0) return 0;
    long long b = y >> TroopColumns::kBandShift;
    return b < TroopColumns::kBands ? int(b) : TroopColumns::kBands - 1;
}

TroopSet TroopsNear(const TroopColumns& columns, long long x, long long reachX, long long y, long long reachY) {
    TroopSet set = {{0, 0, 0, 0}};
    if (reachX <= 0 || reachY <= 0) return set;
    const int left = TroopColumnOf(x - reachX), right = TroopColumnOf(x + reachX);
    const int lastBand = TroopBandOf(y + reachY);
    for (int b = TroopBandOf(y - reachY); b <= lastBand; b++) {
        // The cells of one band within reach are one run of the troops.
        const int from = columns.start[b * TroopColumns::kColumns + left];
        const int to = columns.start[b * TroopColumns::kColumns + right + 1];
        // Every troop of the run is tested without a branch: in a crowd whether the next one is
        // in reach is a coin toss, and a missed guess costs more than the test.
        for (int k = from; k < to; k++) {
            const long long dx = x - columns.x[k], dy = y - columns.y[k];
            const std::uint64_t inReach = (dx < reachX) & (-dx < reachX) & (dy < reachY) & (-dy < reachY);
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
