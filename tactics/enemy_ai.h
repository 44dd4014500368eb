// The enemy commander's AI: the assessment that reduces both armies to a few numbers, the 23
// behaviour patterns, and the posture table with its two executors that spend the budget. The
// AI gives orders only by running the player's tactic routines with gSide 1.
#pragma once

/// Leading lines and morale, the break-in flag and the AI's front tip, then the combat levels.
/// Leaves gSide at 1.
void AssessBattleSituation();
/// Postures and damage estimates of both sides from what the assessment left.
void EstimateCombatLevels();

/// Attack, defend or keep the current order, by the ten rows of the posture table; runs at most
/// one of the executors.
void ChooseAiPosture();
/// Runs gAiAttackChoice and spends its budget cell; an id the table does not list does nothing.
void RunAiAttackChoice();
/// Runs gAiDefenceChoice and spends its budget cell; an id the table does not list does nothing.
void RunAiDefenceChoice();

/// The commander's behaviour pattern gEnemyAiPattern (1..23) for gSide 1, on what the
/// assessment left; any other number runs none. Clears gAiTurnEnded first.
void RunAiPattern();
void RunAiPattern01();
void RunAiPattern02();
void RunAiPattern03();
void RunAiPattern04();
void RunAiPattern05();
void RunAiPattern06();
void RunAiPattern07();
void RunAiPattern08();
void RunAiPattern09();
void RunAiPattern10();
void RunAiPattern11();
void RunAiPattern12();
void RunAiPattern13();
void RunAiPattern14();
void RunAiPattern15();
void RunAiPattern16();
void RunAiPattern17();
void RunAiPattern18();
void RunAiPattern19();
void RunAiPattern20();
void RunAiPattern21();
void RunAiPattern22();
void RunAiPattern23();
