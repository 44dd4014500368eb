// The strategic layer: new game, map, diplomacy, campaign dispatch, domestic menu and panels.
#pragma once

/// The program's entry: the platform, the resources, the
/// title, then the strategic map for good.
int RunGame();
/// After the title: the mode it chose, a new ruler for a slot saved after an ending, the play
/// clock. The map follows.
void StartCampaignFromTitle();

void InitNewGame();

void RunStrategicMap();
void DrawStrategicMap();

void RunDiplomacyMenu();
void RunCampaign();
void ConquerTerritory();

void RunDomesticMenu();
void DrawStatusPanel();
void DrawTerritoryPanel();

/// Funds in units of 10000 as up to three menu-font digits over black shadows, in gTextColor:
/// the millions digit at x from 1000000 up, the hundred-thousands digit at x + 20 from 100000
/// up, the ten-thousands digit at x + 40 always. A value above `largest` shows as `largest`.
void DrawFundsDigits(long long funds, int x, int y, long long largest);
/// The funds a pending change would leave, as DrawFundsDigits draws them; below zero a lone "0"
/// at x + 40 over a red shadow `zeroShadowDx` pixels to the right and one down.
void DrawFundsPreviewDigits(long long funds, int x, int y, long long largest, int zeroShadowDx);

// Screens opened from the domestic menu.
void RunOrganizationScreen();
void RunTacticResearch();
void RunTaxCollection();
void RunIndustrySubsidy();
void RunEquipmentUpgrade();
void RunMercenaryHire();
