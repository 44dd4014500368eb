// The strategic layer: new game, map, diplomacy, campaign dispatch, domestic menu and panels.
#pragma once

void InitNewGame();

void RunStrategicMap();
void DrawStrategicMap();

void RunDiplomacyMenu();
void RunCampaign();
void ConquerTerritory();

void RunDomesticMenu();
void DrawStatusPanel();
void DrawTerritoryPanel();

// Screens opened from the domestic menu.
void RunOrganizationScreen();
void RunTacticResearch();
void RunTaxCollection();
void RunIndustrySubsidy();
void RunEquipmentUpgrade();
void RunMercenaryHire();

/// The calendar text of gTurn (1 or more), "%d月前期" or "%d月後期", into gMessage.
void WriteCalendarText();
