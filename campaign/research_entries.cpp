// The research grid: which tactic each of the 50 entries teaches and what it costs. Every user
// goes through this one table, in either direction.
#include "campaign/catalogue.h"
#include "data/catalogue_state.h"
#include "data/resources.h"
#include "data/work.h"

namespace {

// Entry = column × 10 + row of the grid.
const int kResearchTactic[RESEARCH_ENTRY_COUNT] = {
    1,  6,  7,  8,  9,  11, 12, 56, 58, 4,    // attacks
    13, 14, 15, 16, 39, 36, 40, 41, 52, 3,
    17, 29, 18, 2,  57, 20, 19, 10, 21, 24,   // defences
    25, 30, 27, 31, 50, 51, 5,  55, 42, 43,
    32, 34, 35, 49, 59, 44, 45, 46, 47, 48,   // stratagems
};

const int kResearchPrice[RESEARCH_ENTRY_COUNT] = {
    50000,  50000,  50000,  100000, 100000, 50000,  50000,  100000, 500000, 300000,
    150000, 150000, 150000, 150000, 150000, 300000, 300000, 300000, 500000, 50000,
    50000,  100000, 50000,  50000,  50000,  100000, 100000, 100000, 50000,  100000,
    150000, 200000, 150000, 200000, 150000, 200000, 50000,  50000,  150000, 300000,
    150000, 500000, 500000, 250000, 500000, 150000, 200000, 250000, 300000, 300000,
};

}  // namespace

void LookUpResearchEntry() {
    if (gValue < 0 || gValue >= RESEARCH_ENTRY_COUNT) return;
    gShownId = kResearchTactic[gValue];
    gFundsPreview = -kResearchPrice[gValue];
}

void FindResearchEntry() {
    gValue = -1;
    for (int entry = 0; entry < RESEARCH_ENTRY_COUNT; entry++)
        if (kResearchTactic[entry] == gShownId) gValue = entry;
}

void LookUpResearchColor() {
    if (gValue < 0 || gValue >= RESEARCH_ENTRY_COUNT) return;
    if (gValue <= 18)
        gTextColor = gColorPink;
    else if (gValue <= 35)
        gTextColor = gColorLightBlue;
    else
        gTextColor = gColorLightGreen;
}
