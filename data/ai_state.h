// The enemy AI's work state: what one assessment reduces the armies to, the two candidates a
// behaviour pattern hands to the posture table, and the flag that ends an AI turn. The budget
// the AI spends (gAiTacticUses) and its pattern (gEnemyAiPattern) belong to the battle state.
#pragma once

enum Posture { POSTURE_NONE = 0, POSTURE_ATTACKING = 1, POSTURE_DEFENDING = 2 };

// The rows of gAiThresholds.
enum AiThreshold {
    AI_TIP_FAR_ADVANCED,       // x the AI's rearmost front-row troop has passed: far advanced
    AI_TIP_ADVANCED,           // advanced
    AI_TIP_NEAR_EDGE,          // below it: still near its own edge
    AI_MORALE_HIGH,            // leading troops' morale: high spirits
    AI_MORALE_GOOD,            // good spirits (the whole army's too)
    AI_MORALE_SHAKEN,          // shaken (the whole army's too)
    AI_MORALE_BROKEN,          // broken
    AI_ESTIMATE_MARGIN,        // the player's damage estimate ahead of the AI's by more than this
    AI_ESTIMATE_FLOOR,         // the AI's own estimate below this
    AI_LAST_CHARGE_FATIGUE,    // a commanderless army charges while its fatigue is below this
    AI_LAST_CHARGE_TROOPS,     // and more troops than this are alive
    AI_CHARGE_MORALE_LEAD,     // the player's leading morale ahead by more than this calls a charge
    AI_THRESHOLD_COUNT
};

/// Fixed thresholds, by AiThreshold.
extern const int gAiThresholds[AI_THRESHOLD_COUNT];

extern int gLeadLineX[2];        // x of the side's leading row line
extern int gLeadMorale[2];       // average morale of the side's leading troops
extern int gFrontTipX[2];        // [1] only: x of the AI's rearmost front-row troop, 640000 if none
extern int gPlayerBrokeIn;       // 1 while the player's divide holds its front inside the AI's lines
extern int gPosture[2];          // Posture
extern int gDamageEstimate[2];   // [0] the AI's on the player, [1] the player's on the AI
extern int gAiAttackChoice;      // TacticId a pattern stored as its offensive candidate
extern int gAiDefenceChoice;     // and as its defensive one
extern int gAiTurnEnded;         // 1 once a rule of the running pattern has ended the AI's turn
