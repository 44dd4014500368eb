// The state a fresh test process starts from, and the routine that puts it back before every
// test: the game's globals, the battle seam, the platform's test mode and the working folder.
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <iterator>
#include <system_error>

#include "campaign/scene_engine.h"
#include "data/ai_state.h"
#include "data/battle_link.h"
#include "data/battle_state.h"
#include "data/campaign_state.h"
#include "data/catalogue.h"
#include "data/field_state.h"
#include "data/resources.h"
#include "data/scene_state.h"
#include "data/shell_state.h"
#include "data/tactic_state.h"
#include "data/work.h"
#include "platform/testmode.h"
#include "tests/support/kvtest.h"
#include "tests/support/seam/scripted_battle.h"

namespace kvtest {
namespace {

// Builds one table entry from a global's own name: its address, sizeof of the object itself (so an
// array global is taken whole, every element, not as a pointer) and the name spelled as a string
// for messages.
#define KV_GLOBAL(name) GameGlobal{&(name), sizeof(name), #name}

// Every global a game header declares extern. GameGlobalsTest checks the headers against it, so
// a new one cannot be left out unseen.
const GameGlobal kGameGlobals[] = {
    KV_GLOBAL(gLeadLineX), KV_GLOBAL(gLeadMorale), KV_GLOBAL(gFrontTipX), KV_GLOBAL(gPlayerBrokeIn),
    KV_GLOBAL(gPosture), KV_GLOBAL(gDamageEstimate), KV_GLOBAL(gAiAttackChoice),
    KV_GLOBAL(gAiDefenceChoice), KV_GLOBAL(gAiTurnEnded),
    KV_GLOBAL(gEnemyCommanderId), KV_GLOBAL(gBattlefield), KV_GLOBAL(gBattleResult),
    KV_GLOBAL(gCampaignTarget), KV_GLOBAL(gDragonBattle), KV_GLOBAL(gCommanderIndex),
    KV_GLOBAL(gAliveCount), KV_GLOBAL(gUnitTypeFront), KV_GLOBAL(gUnitTypeBack),
    KV_GLOBAL(gCommanderUnitType),
    KV_GLOBAL(gTroopType), KV_GLOBAL(gTroopX), KV_GLOBAL(gTroopY), KV_GLOBAL(gTroopVelX),
    KV_GLOBAL(gTroopKnockback), KV_GLOBAL(gTroopHp), KV_GLOBAL(gTroopAttack),
    KV_GLOBAL(gTroopDefence), KV_GLOBAL(gTroopSpeed), KV_GLOBAL(gTroopStamina),
    KV_GLOBAL(gTroopHolding), KV_GLOBAL(gTroopMorale), KV_GLOBAL(gTroopMoraleRate),
    KV_GLOBAL(gTroopFatigue), KV_GLOBAL(gTroopOrderState), KV_GLOBAL(gTroopRow),
    KV_GLOBAL(gTroopRowTemplate), KV_GLOBAL(gTroopFormationOffset), KV_GLOBAL(gTroopFacing),
    KV_GLOBAL(gTroopDeathTimer), KV_GLOBAL(gTroopBrokeThrough), KV_GLOBAL(gTroopGone),
    KV_GLOBAL(gTroopCharging), KV_GLOBAL(gTroopDisorder), KV_GLOBAL(gTroopStun),
    KV_GLOBAL(gTroopExplosive), KV_GLOBAL(gTroopJump), KV_GLOBAL(gTroopGlow),
    KV_GLOBAL(gTroopBalloon), KV_GLOBAL(gTroopRadius), KV_GLOBAL(gTroopMoveFrom),
    KV_GLOBAL(gTroopMoveTo), KV_GLOBAL(gTroopAnimCounter), KV_GLOBAL(gTroopReadiness),
    KV_GLOBAL(gTroopExhaustion), KV_GLOBAL(gSideFormation), KV_GLOBAL(gArmyName),
    KV_GLOBAL(gFormationName), KV_GLOBAL(gArmyMorale), KV_GLOBAL(gArmyFatigue),
    KV_GLOBAL(gFrontLineX), KV_GLOBAL(gBackLineX), KV_GLOBAL(gRowMode), KV_GLOBAL(gUpperWingCount),
    KV_GLOBAL(gLowerWingCount), KV_GLOBAL(gCommanderLost), KV_GLOBAL(gCurrentOrder),
    KV_GLOBAL(gOrderAge), KV_GLOBAL(gSideTactics), KV_GLOBAL(gSideTacticUses), KV_GLOBAL(gFallbackUses),
    KV_GLOBAL(gSideTacticLocked), KV_GLOBAL(gRallyTimer), KV_GLOBAL(gReformTimer),
    KV_GLOBAL(gRowSwapPhase), KV_GLOBAL(gRowSwapLine), KV_GLOBAL(gSavedFrontLine),
    KV_GLOBAL(gPlayDeadTimer), KV_GLOBAL(gStoneTimer), KV_GLOBAL(gStoneTargetX),
    KV_GLOBAL(gOrdersBlockedTimer), KV_GLOBAL(gEnraged), KV_GLOBAL(gExplosiveTimer),
    KV_GLOBAL(gBattleStep), KV_GLOBAL(gFastMode), KV_GLOBAL(gFastModeLatch), KV_GLOBAL(gWeather),
    KV_GLOBAL(gWeatherTimer), KV_GLOBAL(gElvesJoin), KV_GLOBAL(gActiveOrganization),
    KV_GLOBAL(gEnemyAiPattern), KV_GLOBAL(gAiTacticUses), KV_GLOBAL(gWeatherDrift),
    KV_GLOBAL(gMenuDuringAnim), KV_GLOBAL(gOldTroopX), KV_GLOBAL(gOldTroopY), KV_GLOBAL(gNewTroopX),
    KV_GLOBAL(gNewTroopY), KV_GLOBAL(gMessageTitle), KV_GLOBAL(gPopupLife), KV_GLOBAL(gPopupX),
    KV_GLOBAL(gPopupY), KV_GLOBAL(gPopupValue),
    KV_GLOBAL(gRulerName), KV_GLOBAL(gTerritoryName), KV_GLOBAL(gTerritoryState),
    KV_GLOBAL(gTerritoryGoodwill), KV_GLOBAL(gTerritoryPower), KV_GLOBAL(gTerritoryX),
    KV_GLOBAL(gTerritoryY), KV_GLOBAL(gTerritoryUnitType), KV_GLOBAL(gTerritoryLastSeen),
    KV_GLOBAL(gTerritoryBlink), KV_GLOBAL(gFunds), KV_GLOBAL(gPeople), KV_GLOBAL(gIndustry),
    KV_GLOBAL(gNationalPower), KV_GLOBAL(gTurn), KV_GLOBAL(gPlayTimeMs), KV_GLOBAL(gPlayClockStart),
    KV_GLOBAL(gOrganizationFormation), KV_GLOBAL(gOrganizationTactics), KV_GLOBAL(gFormationOwned),
    KV_GLOBAL(gResearchDone), KV_GLOBAL(gResearchAvailable), KV_GLOBAL(gEquipment),
    KV_GLOBAL(gWarriorMercenaries), KV_GLOBAL(gNinjaMercenaries), KV_GLOBAL(gBattles),
    KV_GLOBAL(gWins), KV_GLOBAL(gLosses), KV_GLOBAL(gRetreats), KV_GLOBAL(gKillScore),
    KV_GLOBAL(gSurvivalScore), KV_GLOBAL(gStoryFlags), KV_GLOBAL(gExtrasUnlocked),
    KV_GLOBAL(gTitleChoice),
    KV_GLOBAL(gShownId),
    KV_GLOBAL(gFireLife), KV_GLOBAL(gFireX), KV_GLOBAL(gFireY), KV_GLOBAL(gFireVelX),
    KV_GLOBAL(gFenceHp), KV_GLOBAL(gFenceX), KV_GLOBAL(gFenceY), KV_GLOBAL(gPitKind),
    KV_GLOBAL(gPitX), KV_GLOBAL(gPitY),
    KV_GLOBAL(gDigitSprite), KV_GLOBAL(gEmotionSprite), KV_GLOBAL(gUnitSprite),
    KV_GLOBAL(gItemSprite), KV_GLOBAL(gFireSprite), KV_GLOBAL(gArrangementSprite),
    KV_GLOBAL(gPitImage), KV_GLOBAL(gStoneImage), KV_GLOBAL(gFenceImage), KV_GLOBAL(gSystemImage),
    KV_GLOBAL(gBalloonTailImage), KV_GLOBAL(gSceneImage), KV_GLOBAL(gBattleBackground),
    KV_GLOBAL(gMapImage), KV_GLOBAL(gSound), KV_GLOBAL(gVictoryJingle), KV_GLOBAL(gDefeatJingle),
    KV_GLOBAL(gMenuFont), KV_GLOBAL(gTitleFont), KV_GLOBAL(gColorBlack), KV_GLOBAL(gColorGrey),
    KV_GLOBAL(gColorRed), KV_GLOBAL(gColorGreen), KV_GLOBAL(gColorBlue), KV_GLOBAL(gColorPink),
    KV_GLOBAL(gColorLightBlue), KV_GLOBAL(gColorLightGreen), KV_GLOBAL(gColorWhite),
    KV_GLOBAL(gUnitAttack), KV_GLOBAL(gUnitDefence), KV_GLOBAL(gUnitSpeed), KV_GLOBAL(gUnitStamina),
    KV_GLOBAL(gUnitHolding), KV_GLOBAL(gUnitHp),
    KV_GLOBAL(gDialogueLine), KV_GLOBAL(gChoiceText1), KV_GLOBAL(gChoiceText2),
    KV_GLOBAL(gSlotName), KV_GLOBAL(gSlotTurn), KV_GLOBAL(gSlotPlayTime), KV_GLOBAL(gCharBoard),
    KV_GLOBAL(gNameEntryBoard), KV_GLOBAL(gTitleFigureKind),
    KV_GLOBAL(gTacticId), KV_GLOBAL(gTacticTrace), KV_GLOBAL(gTacticTraceCount),
    KV_GLOBAL(gSide), KV_GLOBAL(gI), KV_GLOBAL(gJ), KV_GLOBAL(gK), KV_GLOBAL(gFrame),
    KV_GLOBAL(gCounter), KV_GLOBAL(gValue), KV_GLOBAL(gTempA), KV_GLOBAL(gTempB),
    KV_GLOBAL(gTallyPlayer), KV_GLOBAL(gTallyEnemy), KV_GLOBAL(gMessage), KV_GLOBAL(gMouseX),
    KV_GLOBAL(gMouseY), KV_GLOBAL(gMouseLatch), KV_GLOBAL(gLeftButtonState), KV_GLOBAL(gTextColor),
    KV_GLOBAL(gFundsPreview), KV_GLOBAL(gIndustryPreview), KV_GLOBAL(gPeoplePreview),
    KV_GLOBAL(gGoodwillPreview),
    KV_GLOBAL(gSceneId),
};

#undef KV_GLOBAL

// Holds one byte copy for each entry of GameGlobals, in that list's order, so ResetToFreshProcess
// can pair copy i with global i. workingDir is the folder found at capture; it stays empty when
// current_path failed, since the error-code overload then returns an empty path.
struct FreshProcess {
    std::vector<std::vector<unsigned char>> globals;
    std::string workingDir;
};

// A function-local static, so the snapshot exists on first use whatever the order of static
// initialisation across files; capture, reset and every LoadedOnce share this one instance.
FreshProcess& Fresh() {
    static FreshProcess fresh;
    return fresh;
}

// Copies each global's bytes into a vector of its own, in GameGlobals order, so that two snapshots
// can be compared entry by entry with plain vector equality, as LoadedOnce::Restore does.
std::vector<std::vector<unsigned char>> SnapshotGlobals() {
    std::vector<std::vector<unsigned char>> bytes;
    for (const GameGlobal& global : GameGlobals()) {
        const auto* begin = static_cast<const unsigned char*>(global.address);
        bytes.emplace_back(begin, begin + global.size);
    }
    return bytes;
}

}  // namespace

// Built once from kGameGlobals on the first call. Its indices are what LoadedOnce keeps in
// changed_, so the order of the array must not change while the process runs.
const std::vector<GameGlobal>& GameGlobals() {
    static const std::vector<GameGlobal> globals(std::begin(kGameGlobals), std::end(kGameGlobals));
    return globals;
}

// Run once from main, before any test, after gtest has parsed its flags; every later reset copies
// these bytes back. A failure to read the working folder is swallowed and leaves workingDir empty.
void CaptureFreshProcess() {
    Fresh().globals = SnapshotGlobals();
    std::error_code error;
    Fresh().workingDir = std::filesystem::current_path(error).string();
}

// The loop runs over the captured count, so nothing is copied when CaptureFreshProcess never ran.
// The order is: globals first, then the battle seam cleared so RunBattle fights for real, then the
// platform's own reset, then the working folder. The folder is put back only when one was
// captured, and a failure to change to it is ignored.
void ResetToFreshProcess() {
    const FreshProcess& fresh = Fresh();
    const auto& globals = GameGlobals();
    for (std::size_t i = 0; i < fresh.globals.size(); i++)
        std::memcpy(globals[i].address, fresh.globals[i].data(), globals[i].size);
    SetScriptedBattle(nullptr);
    testmode::ResetForNextTest();
    std::error_code error;
    if (!fresh.workingDir.empty()) std::filesystem::current_path(fresh.workingDir, error);
}

// When the platform's load generation still equals the one noted after the last complete load, the
// loading routine is not run again: only the globals it changed get back the bytes they had right
// after it, along with the draw settings. Otherwise the whole load is run and diffed afresh.
void LoadedOnce::Restore(const std::function<void()>& load) {
    if (generation_ == testmode::LoadGeneration()) {
        const auto& globals = GameGlobals();
        for (const auto& [index, bytes] : changed_)
            std::memcpy(globals[index].address, bytes.data(), bytes.size());
        testmode::RestoreDrawSettings(settings_);
        return;
    }
    // Snapshots before and after, so that only the globals the load really changed are noted;
    // restoring just those leaves every other global as ResetToFreshProcess set it for this test.
    const auto before = SnapshotGlobals();
    load();
    // When the load failed fatally or skipped the test, nothing is noted and generation_ keeps its
    // old value, so the next test tries the whole load again instead of restoring a half-done one.
    if (::testing::Test::HasFatalFailure() || ::testing::Test::IsSkipped()) return;
    const auto after = SnapshotGlobals();
    settings_ = testmode::SaveDrawSettings();
    changed_.clear();
    for (std::size_t i = 0; i < after.size(); i++)
        if (after[i] != before[i]) changed_.emplace_back(i, after[i]);
    // Noted last, after a complete load and its diff, so a later Restore takes the short path only
    // when changed_ and settings_ match this generation.
    generation_ = testmode::LoadGeneration();
}

}  // namespace kvtest
