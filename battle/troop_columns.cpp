// The grid of troops by x and y for the searches that pair troops with troops or objects.
#include "battle/troop_columns.h"

TroopSet TroopsNear(const TroopColumns& columns, long long x, long long reachX, long long y, long long reachY) {
    TroopSet set = {{0, 0, 0, 0}};
    if (reachX <= 0 || reachY <= 0) return set;
    const int left = TroopColumnOf(x - reachX), right = TroopColumnOf(x + reachX);
    const int lastBand = TroopBandOf(y + reachY);
    int found[2 * MAX_TROOPS + 1];
    int count = 0;
    for (int b = TroopBandOf(y - reachY); b <= lastBand; b++) {
        // The cells of one band within reach are one run of the troops.
        const int from = columns.start[b * TroopColumns::kColumns + left];
        const int to = columns.start[b * TroopColumns::kColumns + right + 1];
        // Each troop of the run is written down, and counted only when in reach, without a
        // branch: in a crowd whether the next one is in reach is a coin toss, and a missed guess
        // costs more than the test.
        for (int k = from; k < to; k++) {
            const long long dx = x - columns.x[k], dy = y - columns.y[k];
            found[count] = columns.troop[k];
            count += (dx < reachX) & (-dx < reachX) & (dy < reachY) & (-dy < reachY);
        }
    }
    for (int k = 0; k < count; k++) set.words[found[k] >> 6] |= std::uint64_t(1) << (found[k] & 63);
    return set;
}
