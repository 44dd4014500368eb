#include "data/ai_state.h"

const int gAiThresholds[AI_THRESHOLD_COUNT] = {
    180000, 120000, 60000,          // front tip x
    9000, 7500, 5000, 2000,         // lead morale
    5, 10,                          // damage estimate margin and floor
    50000, 20,                      // a commanderless army charges while fresher and larger
    5000,                           // the player's morale lead that calls for a charge
};

int gLeadLineX[2];
int gLeadMorale[2];
int gFrontTipX[2];
int gPlayerBrokeIn;
int gPosture[2];
int gDamageEstimate[2];
int gAiAttackChoice;
int gAiDefenceChoice;
int gAiTurnEnded;
