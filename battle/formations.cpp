// The 21 formations. Each routine creates the ordinary troops 0..N-1 and the commander N of side
// gSide and places them. Places are worked out for the player's side, whose army stands at large
// x and faces left; the enemy's army is the mirror image.
#include <cmath>
#include <cstdlib>

#include "battle/army.h"
#include "data/battle_state.h"
#include "data/work.h"

namespace {

struct FormationLayout {
    int commanderX;
    int commanderY;
    int commanderRow;
    int anchorX;         // the line the reform steering brings each troop back to
    int commanderKind;   // -1: the side's own commander
};

const FormationLayout kFormationLayout[22] = {
    {0, 0, 0, 0, -1},
    {560000, 150000, 0, 555000, -1},   // 1 vertical line
    {600000, 80000, 1, 475000, -1},    // 2 wall wave
    {600000, 220000, 1, 475000, -1},   // 3 attack wave
    {510000, 250000, 0, 495000, -1},   // 4 upper wing break
    {510000, 50000, 0, 495000, -1},    // 5 lower wing break
    {580000, 200000, 1, 523000, -1},   // 6 centre break
    {600000, 30000, 1, 520000, -1},    // 7 triple wave
    {550000, 50000, 0, 525000, -1},    // 8 gale
    {600000, 90000, 0, 582000, -1},    // 9 back to the wall
    {600000, 150000, 0, 570000, -1},   // 10 strong strike
    {600000, 150000, 1, 495000, -1},   // 11 wave shield
    {500000, 250000, 0, 525000, -1},   // 12 tiger den
    {600000, 150000, 0, 560000, -1},   // 13 asura
    {525000, 150000, 0, 525000, -1},   // 14 cross
    {525000, 150000, 1, 487500, -1},   // 15 square
    {600000, 150000, 1, 540000, -1},   // 16 three-point break
    {510000, 150000, 0, 510000, -1},   // 17 horizontal line
    {610000, 150000, 1, 525000, -1},   // 18 fish scale
    {470000, 150000, 0, 480000, -1},   // 19 dragon whirl
    {540000, 150000, 1, 492000, -1},   // 20 heaven wing
    {540000, 150000, 1, 525000, UNIT_ABYSS_KING},   // 21 nether wing
};

// The place of the troop being built, as the player's side sees it.
int gPlaceFormation;
int gPlaceX;
int gPlaceY;
int gPlaceRow;

/// Creates troop gI as kind gK at the place cells, mirrored for the enemy, with its row and its
/// offset from the formation's anchor line.
void PlaceFormationTroop() {
    int s = gSide;
    InitTroopFromUnitType();
    int x = s * MILLI_FIELD_WIDTH + (1 - 2 * s) * gPlaceX;
    int anchor = s * MILLI_FIELD_WIDTH + (1 - 2 * s) * kFormationLayout[gPlaceFormation].anchorX;
    gTroopX[s][gI] = x;
    gTroopY[s][gI] = gPlaceY;
    gTroopRow[s][gI] = gPlaceRow;
    gTroopRowTemplate[s][gI] = gPlaceRow;
    gTroopFormationOffset[s][gI] = anchor - x;
}

void PlaceFormationCommander() {
    const FormationLayout& layout = kFormationLayout[gPlaceFormation];
    gI = gCommanderIndex[gSide];
    gK = layout.commanderKind < 0 ? gCommanderUnitType[gSide] : layout.commanderKind;
    gPlaceX = layout.commanderX;
    gPlaceY = layout.commanderY;
    gPlaceRow = layout.commanderRow;
    PlaceFormationTroop();
}

/// The common split: the first half of kind F, the second of kind B, each half spread evenly
/// from the top edge to the bottom edge. Sets gK and gPlaceY for troop gI.
void SpreadOverHalves() {
    int s = gSide;
    int n = gCommanderIndex[s];
    int h = n / 2;
    if (gI < h) {
        gK = gUnitTypeFront[s];
        gPlaceY = gI * 300000 / (h - 1);
    } else {
        gK = gUnitTypeBack[s];
        gPlaceY = (gI - h) * 300000 / (n - h - 1);
    }
}

}  // namespace

void DeployFormationVerticalLine() {
    int s = gSide;
    int n = gCommanderIndex[s];
    gPlaceFormation = 1;
    for (gI = 0; gI < n; gI++) {
        gK = gI < n / 2 ? gUnitTypeFront[s] : gUnitTypeBack[s];
        gPlaceY = gI * 300000 / (n - 1);
        gPlaceX = 550000 + 10000 * (gI % 2);
        gPlaceRow = 0;
        PlaceFormationTroop();
    }
    PlaceFormationCommander();
}

void DeployFormationWallWave() {
    int n = gCommanderIndex[gSide];
    gPlaceFormation = 2;
    for (gI = 0; gI < n; gI++) {
        SpreadOverHalves();
        gPlaceRow = gI < n / 2 ? 0 : 1;
        gPlaceX = (gPlaceRow == 0 ? 500000 : 600000) - std::abs(150000 - gPlaceY) / 3;
        PlaceFormationTroop();
    }
    PlaceFormationCommander();
}

void DeployFormationAttackWave() {
    int n = gCommanderIndex[gSide];
    gPlaceFormation = 3;
    for (gI = 0; gI < n; gI++) {
        SpreadOverHalves();
        // The kind-F half waits in the back row here.
        gPlaceRow = gI < n / 2 ? 1 : 0;
        gPlaceX = (gPlaceRow == 1 ? 550000 : 450000) + std::abs(150000 - gPlaceY) / 3;
        PlaceFormationTroop();
    }
    PlaceFormationCommander();
}


namespace {
/// The rear block of both wing breaks: the last third of the army folded into up to three
/// columns, each spanning y 0..100000 from the block's top. Sets gPlaceX and gPlaceY.
void PlaceWingBreakBlock() {
    int n = gCommanderIndex[gSide];
    int t = (gI - (2 * n) / 3) * 300000 / (n / 3 + n % 2);
    gPlaceX = 530000 + ((t / 100001) * 100000) / 4;
    gPlaceY = t % 100001;
}
}  // namespace

void DeployFormationUpperWingBreak() {
    int s = gSide;
    int n = gCommanderIndex[s];
    int h = n / 2;
    gPlaceFormation = 4;
    for (gI = 0; gI < n; gI++) {
        gK = gI < h ? gUnitTypeFront[s] : gUnitTypeBack[s];
        gPlaceRow = 0;
        if (gI < h) {
            gPlaceY = gI * 240000 / (h - 1);
        } else if (gI < (2 * n) / 3) {
            gPlaceY = 240000 + (gI + 1 - h) * 60000 / (n / 6 + n % 2);
        } else {
            gPlaceRow = 1;
            PlaceWingBreakBlock();
        }
        if (gPlaceRow == 0) gPlaceX = 520000 - std::abs(150000 - gPlaceY) / 3;
        PlaceFormationTroop();
    }
    PlaceFormationCommander();
}

void DeployFormationLowerWingBreak() {
    int s = gSide;
    int n = gCommanderIndex[s];
    int h = n / 2;
    gPlaceFormation = 5;
    for (gI = 0; gI < n; gI++) {
        gK = gI < h ? gUnitTypeFront[s] : gUnitTypeBack[s];
        gPlaceRow = 0;
        if (gI < h) {
            gPlaceY = 60000 + gI * 240000 / (h - 1);
        } else if (gI < (2 * n) / 3) {
            gPlaceY = (gI - h) * 60000 / (n / 6 + n % 2);
        } else {
            gPlaceRow = 1;
            PlaceWingBreakBlock();
            gPlaceY += 200000;
        }
        if (gPlaceRow == 0) gPlaceX = 520000 - std::abs(150000 - gPlaceY) / 3;
        PlaceFormationTroop();
    }
    PlaceFormationCommander();
}

void DeployFormationCentreBreak() {
    int s = gSide;
    int n = gCommanderIndex[s];
    int h = n / 2;
    gPlaceFormation = 6;
    for (gI = 0; gI < n; gI++) {
        if (gI < h) {
            gK = gUnitTypeFront[s];
            gPlaceRow = 1;
            gPlaceY = gI * 240000 / (h - 1);
            if (gPlaceY > 120000) gPlaceY += 60000;   // the gap the spearhead goes through
            gPlaceX = 600000 - std::abs(150000 - gPlaceY) / 3;
        } else if (gI < (5 * n) / 6) {
            // The spearhead: three lines fanning out from one column of points.
            gK = gUnitTypeBack[s];
            gPlaceRow = 0;
            int y0 = 100000 + (gI - h) * 100000 / (n / 3 + n % 2 - 1);
            int x0 = 490000 + (std::abs(150000 - y0) * 3) / 2;
            int k = gI % 3;
            if (k == 0) {
                gPlaceY = 150000 + ((y0 - 150000) * 3) / 2;
                gPlaceX = x0;
            } else if (k == 1) {
                gPlaceY = y0;
                gPlaceX = x0 - 40000;
            } else {
                gPlaceY = 150000 + (y0 - 150000) / 2;
                gPlaceX = x0 - 90000;
            }
        } else {
            gK = gUnitTypeBack[s];
            gPlaceRow = 1;
            gPlaceY = 120000 + (gI - (5 * n) / 6) * 60000 / (n / 6 + n % 2);
            gPlaceX = 600000 - std::abs(150000 - gPlaceY) / 3;
        }
        PlaceFormationTroop();
    }
    PlaceFormationCommander();
}

void DeployFormationTripleWave() {
    int s = gSide;
    int n = gCommanderIndex[s];
    int third = n / 3;
    gPlaceFormation = 7;
    for (gI = 0; gI < n; gI++) {
        if (gI < third) {
            gK = gUnitTypeFront[s];
            gPlaceRow = 0;
            gPlaceX = 520000;
            gPlaceY = 10000 + gI * 280000 / (third - 1);
        } else if (gI < (2 * n) / 3) {
            gK = gI < n / 2 ? gUnitTypeFront[s] : gUnitTypeBack[s];
            gPlaceRow = 1;
            gPlaceX = 560000;
            int spacing = n % 3 == 2 ? third : third - 1;
            gPlaceY = 10000 + (gI - third) * 280000 / spacing;
        } else {
            gK = gUnitTypeBack[s];
            gPlaceRow = 1;
            gPlaceX = 600000;
            int spacing = n % 3 == 0 ? third - 1 : third;
            gPlaceY = 10000 + (gI - (2 * n) / 3) * 280000 / spacing;
        }
        PlaceFormationTroop();
    }
    PlaceFormationCommander();
}

void DeployFormationGale() {
    int n = gCommanderIndex[gSide];
    gPlaceFormation = 8;
    for (gI = 0; gI < n; gI++) {
        SpreadOverHalves();
        gPlaceRow = 0;
        gPlaceX = 450000 + std::abs(gPlaceY - 150000);
        PlaceFormationTroop();
    }
    PlaceFormationCommander();
}

void DeployFormationBackToTheWall() {
    int s = gSide;
    int n = gCommanderIndex[s];
    int h = n / 2;
    gPlaceFormation = 9;
    for (gI = 0; gI < n; gI++) {
        gPlaceRow = 0;
        if (gI < h) {
            gK = gUnitTypeFront[s];
            gPlaceX = 600000;
            gPlaceY = gI * 300000 / (h - 1);
        } else {
            gK = gUnitTypeBack[s];
            gPlaceY = (gI - h) * 260000 / (n - h - 1);
            if (gPlaceY > 129999) gPlaceY += 40000;
            gPlaceX = 570000 - 20000 * (gI % 3);
        }
        PlaceFormationTroop();
    }
    PlaceFormationCommander();
}

void DeployFormationStrongStrike() {
    int n = gCommanderIndex[gSide];
    gPlaceFormation = 10;
    for (gI = 0; gI < n; gI++) {
        SpreadOverHalves();
        gPlaceRow = 0;
        gPlaceX = gI < n / 2 ? 575000 : 565000;
        PlaceFormationTroop();
    }
    PlaceFormationCommander();
}

void DeployFormationWaveShield() {
    int s = gSide;
    int n = gCommanderIndex[s];
    int h = n / 2;
    int wedgeStart = (5 * n) / 6 + n % 2;
    // With 9 to 11 troops the wedge has no spacing: its troops share its first place.
    int wedgeSpacing = n / 6 - 1;
    gPlaceFormation = 11;
    for (gI = 0; gI < n; gI++) {
        if (gI < h) {
            gK = gUnitTypeFront[s];
            gPlaceRow = 0;
            gPlaceY = gI * 300000 / (h - 1);
            gPlaceX = 500000 - std::abs(150000 - gPlaceY) / 3;
        } else if (gI < wedgeStart) {
            gK = gUnitTypeBack[s];
            gPlaceRow = 1;
            gPlaceY = 10000 + (gI - h) * 280000 / (n / 3 + n % 2 - 1);
            gPlaceX = 560000 - std::abs(150000 - gPlaceY) / 3;
        } else {
            gK = gUnitTypeBack[s];
            gPlaceRow = 1;
            int step = wedgeSpacing != 0 ? (gI - wedgeStart) * 30000 / wedgeSpacing : 0;
            gPlaceY = 135000 + step;
            gPlaceX = 580000 + std::abs(150000 - gPlaceY);
        }
        PlaceFormationTroop();
    }
    PlaceFormationCommander();
}

void DeployFormationTigerDen() {
    int s = gSide;
    int n = gCommanderIndex[s];
    gPlaceFormation = 12;
    for (gI = 0; gI < n; gI++) {
        // The kinds swap halves here, and the halves are spaced slightly differently.
        if (gI < n / 2) {
            gK = gUnitTypeBack[s];
            gPlaceY = gI * 300000 / n;
        } else {
            gK = gUnitTypeFront[s];
            gPlaceY = gI * 300000 / (n - 1);
        }
        gPlaceRow = 0;
        gPlaceX = 600000 - std::abs(gPlaceY - 150000);
        PlaceFormationTroop();
    }
    PlaceFormationCommander();
}

void DeployFormationAsura() {
    int s = gSide;
    int n = gCommanderIndex[s];
    int h = n / 2;
    gPlaceFormation = 13;
    for (gI = 0; gI < n; gI++) {
        if (gI < h) {
            gK = gUnitTypeFront[s];
            gPlaceY = gI * 120000 / (h - 1);
        } else {
            gK = gUnitTypeBack[s];
            gPlaceY = 180000 + (gI - h) * 120000 / (n - h - 1);
        }
        gPlaceRow = 0;
        gPlaceX = 600000 - 40000 * (gI % 3);
        PlaceFormationTroop();
    }
    PlaceFormationCommander();
    // The commander standing alone in the open centre is its strongest fighter.
    gTroopAttack[s][n] += 2;
    gTroopDefence[s][n] += 2;
    gTroopHolding[s][n] += 2;
    gTroopSpeed[s][n] += 2;
    gTroopStamina[s][n] += 2;
    gTroopHp[s][n] += 20;
}

void DeployFormationCross() {
    int n = gCommanderIndex[gSide];
    gPlaceFormation = 14;
    for (gI = 0; gI < n; gI++) {
        SpreadOverHalves();
        gPlaceRow = 0;
        gPlaceX = gI < n / 2 ? 450000 + gPlaceY / 2 : 600000 - gPlaceY / 2;
        PlaceFormationTroop();
    }
    PlaceFormationCommander();
}

void DeployFormationSquare() {
    int n = gCommanderIndex[gSide];
    gPlaceFormation = 15;
    for (gI = 0; gI < n; gI++) {
        SpreadOverHalves();
        if (gI < n / 2) {
            gPlaceRow = 0;
            gPlaceX = 450000 + std::abs(150000 - gPlaceY) / 2;
        } else {
            gPlaceRow = 1;
            gPlaceX = 600000 - std::abs(150000 - gPlaceY) / 2;
        }
        PlaceFormationTroop();
    }
    PlaceFormationCommander();
}

void DeployFormationThreePointBreak() {
    int s = gSide;
    int n = gCommanderIndex[s];
    int h = n / 2;
    gPlaceFormation = 16;
    for (gI = 0; gI < n; gI++) {
        if (gI < h) {
            gK = gUnitTypeFront[s];
            gPlaceRow = 0;
            gPlaceX = 540000;
            gPlaceY = gI * 300000 / (h - 1);
        } else {
            gK = gUnitTypeBack[s];
            gPlaceRow = 1;
            gPlaceY = 20000 + 130000 * (gI % 3);
            gPlaceX = 550000 + (gI - h) * 50000 / (n - h - 1);
        }
        PlaceFormationTroop();
    }
    PlaceFormationCommander();
}

void DeployFormationHorizontalLine() {
    int s = gSide;
    int n = gCommanderIndex[s];
    gPlaceFormation = 17;
    for (gI = 0; gI < n; gI++) {
        if (gI < n / 2) {
            gK = gUnitTypeFront[s];
            gPlaceX = 420000 + gI * 180000 / (n - 1);
        } else {
            gK = gUnitTypeBack[s];
            gPlaceX = 420000 + gI * 180000 / (n + n % 2 - 1);
        }
        gPlaceRow = 0;
        gPlaceY = 145000 + 10000 * (gI % 2);
        PlaceFormationTroop();
    }
    PlaceFormationCommander();
}

void DeployFormationFishScale() {
    int s = gSide;
    int n = gCommanderIndex[s];
    int h = n / 2;
    int innerStart = (5 * n) / 6;
    // With 10 troops the inner wedge has no spacing: its troops share its first place.
    int innerSpacing = n / 6 + n % 2 - 1;
    gPlaceFormation = 18;
    for (gI = 0; gI < n; gI++) {
        if (gI < h) {
            gK = gUnitTypeFront[s];
            gPlaceRow = 0;
            gPlaceY = gI * 300000 / (h - 1);
            gPlaceX = 450000 + std::abs(150000 - gPlaceY);
        } else if (gI < innerStart) {
            gK = gUnitTypeBack[s];
            gPlaceRow = 1;
            gPlaceY = 40000 + (gI - h) * 220000 / (n / 3 + n % 2 - 1);
            gPlaceX = 490000 + std::abs(150000 - gPlaceY);
        } else {
            gK = gUnitTypeBack[s];
            gPlaceRow = 1;
            int step = innerSpacing != 0 ? (gI - innerStart) * 100000 / innerSpacing : 0;
            gPlaceY = 100000 + step;
            gPlaceX = 530000 + std::abs(150000 - gPlaceY);
        }
        PlaceFormationTroop();
    }
    PlaceFormationCommander();
}

void DeployFormationDragonWhirl() {
    int s = gSide;
    int n = gCommanderIndex[s];
    int h = n / 2;
    gPlaceFormation = 19;
    // Single precision throughout, so the spiral stands exactly where it always has.
    const float sixPi = 18.849556f;
    const float halfPi = 1.5707964f;
    for (gI = 0; gI < n; gI++) {
        int r;
        float theta;
        if (gI < h) {
            gK = gUnitTypeFront[s];
            r = 150000 - gI * 250000 / (n - 1);
            theta = gI * sixPi / (n - 1) + halfPi;
        } else {
            // The second arm starts again at the rim but keeps turning on from the first.
            gK = gUnitTypeBack[s];
            r = 150000 - (gI - h) * 250000 / (n - 1);
            theta = gI * sixPi / (n + n % 2 - 1) + halfPi;
        }
        gPlaceRow = 0;
        gPlaceX = 480000 + static_cast<int>(r * std::cos(theta));
        gPlaceY = 150000 + static_cast<int>(r * std::sin(theta));
        PlaceFormationTroop();
    }
    PlaceFormationCommander();
}

void DeployFormationHeavenWing() {
    int s = gSide;
    int n = gCommanderIndex[s];
    int h = n / 2;
    gPlaceFormation = 20;
    for (gI = 0; gI < n; gI++) {
        if (gI < h) {
            gK = gUnitTypeFront[s];
            gPlaceRow = 0;
            int y0 = gI * 280000 / (h - 1);
            gPlaceX = 450000 + std::abs(70000 - y0 % 140000);
            gPlaceY = y0 > 140000 ? y0 + 20000 : y0;
        } else {
            gK = gUnitTypeBack[s];
            gPlaceRow = 1;
            gPlaceY = (gI - h) * 280000 / (n - h - 1);
            if (gPlaceY > 140000) gPlaceY += 20000;
            gPlaceX = 540000 + std::abs(150000 - gPlaceY) / 2;
        }
        PlaceFormationTroop();
    }
    PlaceFormationCommander();
}

namespace {
// The four casters of the abyss army, in slots N-4..N-1: kind, place and row.
const int kNetherCasters[4][4] = {
    {UNIT_SEA_GUARD, 500000, 75000, 0},
    {UNIT_FORTRESS_GUARD, 500000, 225000, 0},
    {UNIT_DRAGOON, 580000, 190000, 1},
    {UNIT_TEMPLE_DEMON, 580000, 110000, 1},
};
}  // namespace

void DeployFormationNetherWing() {
    int s = gSide;
    int n = gCommanderIndex[s];
    int m = (n - 4) / 6;
    int q = (n - 4) / 12;
    gPlaceFormation = 21;
    // Small armies (9 to 15 troops) leave parts without spacing; their troops then share the
    // first place of their part.
    int diagonalSpacing = m - 1;
    int lowerSpacing = 2 * m;
    for (gI = 0; gI < n; gI++) {
        int caster = gI - (n - 4);
        if (caster >= 0) {
            gK = kNetherCasters[caster][0];
            gPlaceX = kNetherCasters[caster][1];
            gPlaceY = kNetherCasters[caster][2];
            gPlaceRow = kNetherCasters[caster][3];
        } else if (gI < 2 * m) {
            gK = UNIT_HEAVY_KNIGHT;
            gPlaceRow = 0;
            gPlaceY = gI * 140000 / (2 * m - 1);
            gPlaceX = 450000 + std::abs(70000 - gPlaceY);
        } else if (gI < 3 * m) {
            gK = gI - 2 * m < q ? UNIT_DRAGON : UNIT_DWARF;
            gPlaceRow = 1;
            int y0 = diagonalSpacing != 0 ? (gI - 2 * m) * 120000 / diagonalSpacing : 0;
            gPlaceX = 620000 - y0 / 2;
            gPlaceY = y0 + 20000;
        } else if (gI < 4 * m) {
            gK = gI - 3 * m > q ? UNIT_DRAGON : UNIT_DWARF;
            gPlaceRow = 1;
            int y0 = diagonalSpacing != 0 ? (gI - 3 * m) * 120000 / diagonalSpacing : 0;
            gPlaceX = 560000 + y0 / 2;
            gPlaceY = y0 + 170000;
        } else {
            gK = UNIT_AXEMAN;
            gPlaceRow = 0;
            int y0 = lowerSpacing != 0 ? (gI - 4 * m) * 140000 / lowerSpacing : 0;
            gPlaceX = 450000 + std::abs(70000 - y0);
            gPlaceY = y0 + 160000;
        }
        PlaceFormationTroop();
    }
    PlaceFormationCommander();
}
