// The enemy AI's work state: what one assessment reduces the armies to, the two candidates a
// behaviour pattern hands to the posture table, and the flag that ends an AI turn. The budget
// the AI spends (gAiTacticUses) and its pattern (gEnemyAiPattern) belong to the battle state.
#pragma once

enum Posture { POSTURE_NONE = 0, POSTURE_ATTACKING = 1, POSTURE_DEFENDING = 2 };

const int AI_THRESHOLD_COUNT = 12;

/// Fixed thresholds: front tip far advanced / advanced / near its edge (0..2), lead morale high,
/// good, shaken, broken (3..6), estimate margin and floor (7, 8), a commanderless army's fatigue
/// and troop limits for its last charge (9, 10), the morale lead that triggers a charge (11).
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
