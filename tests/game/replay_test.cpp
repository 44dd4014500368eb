// Whole-game replays: a seed and a plan played from the title through wars, scenes, saves and
// loads, each ending in an exact end state that is compared with the one recorded in
// tests/game/replays.txt. A change anywhere that alters play shows here, value by value.
//
// A deliberate change of play re-records them, in the same commit that changes play and says why:
//
//     KV_RECORD_REPLAYS=1 ctest --test-dir build -R ReplayTest
//
// (each replay rewrites only its own lines). Then look at the diff of replays.txt: every value
// that moved should be one the change meant to move.
//
// Besides the recorded values, each replay checks that it still reached its situation (a war
// lost, a land conquered, a chain of battles, the dragon, a save brought back); when a change of
// play makes one of those fail, pick another seed or plan for it rather than re-record blindly.
// KV_REPLAY_TRACE=1 prints each screen a replay passes through, with the frame it began on.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "data/battle_link.h"
#include "data/battle_state.h"
#include "campaign/campaign.h"
#include "data/campaign_state.h"
#include "data/shell_state.h"
#include "data/work.h"
#include "platform/testmode.h"
#include "replay_driver.h"
#include "shell/shell.h"
#include "tests/support/kvtest.h"

namespace {

using EndState = std::vector<std::pair<std::string, std::string>>;

std::string Digits(const int* values, int count) {
    std::string out;
    for (int i = 0; i < count; i++) out += std::to_string(values[i]) + (i + 1 < count ? " " : "");
    return out;
}

// Flags as a string of digits, one per entry.
std::string Flags(const int* values, int count) {
    std::string out;
    for (int i = 0; i < count; i++) out += values[i] ? '1' : '0';
    return out;
}

std::string NonZero(const int* values, int count) {
    std::string out;
    for (int i = 0; i < count; i++)
        if (values[i] != 0) out += (out.empty() ? "" : " ") + std::to_string(i) + "=" + std::to_string(values[i]);
    return out.empty() ? "-" : out;
}

// FNV-1a over the back buffer as the last frame left it.
std::string FrameHash() {
    std::uint64_t hash = 1469598103934665603ULL;
    const unsigned int* pixels = testmode::Pixels();
    for (int i = 0; i < 640 * 480; i++) {
        for (int b = 0; b < 4; b++) {
            hash ^= (pixels[i] >> (8 * b)) & 0xFF;
            hash *= 1099511628211ULL;
        }
    }
    std::ostringstream out;
    out << std::hex << hash;
    return out.str();
}

// The campaign's state as a slot would keep it, and what the last battle left.
EndState CampaignState() {
    const int record[] = {gBattles, gWins, gLosses, gRetreats, gKillScore, gSurvivalScore};
    return {
        {"territories", Digits(gTerritoryState, TERRITORY_COUNT)},
        {"territory_kinds", Digits(gTerritoryUnitType, TERRITORY_COUNT)},
        {"goodwill", Digits(gTerritoryGoodwill, TERRITORY_COUNT)},
        {"funds", std::to_string(gFunds)},
        {"people", std::to_string(gPeople)},
        {"industry", std::to_string(gIndustry)},
        {"national_power", std::to_string(gNationalPower)},
        {"turn", std::to_string(gTurn)},
        {"research_done", Flags(gResearchDone, RESEARCH_ENTRY_COUNT)},
        {"research_available", Flags(gResearchAvailable, RESEARCH_ENTRY_COUNT)},
        {"formations_owned", Flags(gFormationOwned, OWNABLE_FORMATION_COUNT)},
        {"equipment", Digits(gEquipment, EQUIPMENT_COUNT)},
        {"story_flags", NonZero(gStoryFlags, STORY_FLAG_COUNT)},
        {"battle_record", Digits(record, 6)},
    };
}

EndState EndStateOf(const testmode::RunResult& run) {
    EndState state = CampaignState();
    const EndState battle = {
        {"battle_result", std::to_string(gBattleResult)},
        {"battle_steps", std::to_string(gBattleStep)},
        {"survivors", Digits(gAliveCount, 2)},
        {"enemy_commander", std::to_string(gEnemyCommanderId)},
        {"play_time_ms", std::to_string(gPlayTimeMs)},
        {"frames", std::to_string(run.framesPresented)},
        {"game_ended", run.gameEnded ? std::to_string(run.exitCode) : "no"},
        {"last_frame_hash", FrameHash()},
    };
    state.insert(state.end(), battle.begin(), battle.end());
    return state;
}

// replays.txt beside this file: comment lines, then "replay name value..." lines.
std::string ReplayFile() { return kvtest::SourceDir() + "/tests/game/replays.txt"; }

using RecordedStates = std::map<std::string, EndState>;

RecordedStates ReadRecorded(std::vector<std::string>* order = nullptr) {
    RecordedStates recorded;
    std::ifstream file(ReplayFile());
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        std::string replay, name, value;
        in >> replay >> name;
        std::getline(in >> std::ws, value);
        if (order && !recorded.count(replay)) order->push_back(replay);
        recorded[replay].emplace_back(name, value);
    }
    return recorded;
}

// Rewrites the file with this replay's lines replaced, the others kept in their order. The lock
// lets replays recorded by parallel processes take turns.
void Record(const std::string& replay, const EndState& state) {
    const int lock = open(ReplayFile().c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(lock, 0) << "cannot open " << ReplayFile();
    flock(lock, LOCK_EX);
    std::vector<std::string> order;
    RecordedStates recorded = ReadRecorded(&order);
    if (!recorded.count(replay)) order.push_back(replay);
    recorded[replay] = state;
    std::ofstream file(ReplayFile());
    file << "# End states of the whole-game replays in replay_test.cpp; re-record with\n"
            "#     KV_RECORD_REPLAYS=1 ctest --test-dir build -R ReplayTest\n";
    for (const std::string& name : order)
        for (const auto& [key, value] : recorded[name]) file << name << ' ' << key << ' ' << value << '\n';
    file.close();
    close(lock);
}

// Every value that differs, by name: "funds: expected 1000000, got 950000".
std::vector<std::string> Differences(const EndState& expected, const EndState& actual) {
    std::map<std::string, std::string> want(expected.begin(), expected.end());
    std::vector<std::string> out;
    for (const auto& [name, value] : actual) {
        auto found = want.find(name);
        if (found == want.end())
            out.push_back(name + ": not recorded, got " + value);
        else if (found->second != value)
            out.push_back(name + ": expected " + found->second + ", got " + value);
        if (found != want.end()) want.erase(found);
    }
    for (const auto& [name, value] : want) out.push_back(name + ": expected " + value + ", not produced");
    return out;
}

// --- The saved games some replays continue from --------------------------------------------

// A game whose first months went well: the nation at full strength, with the given lands won.
void SaveStrongGame(std::initializer_list<int> own, std::initializer_list<int> known = {}) {
    InitNewGame();
    gStoryFlags[STORY_OPENING_SHOWN] = 1;
    gTerritoryState[7] = TERRITORY_HOSTILE;
    gTerritoryState[18] = TERRITORY_HOSTILE;
    for (int t : {8, 9, 16, 17}) gTerritoryState[t] = TERRITORY_NEUTRAL;
    for (int t : own) gTerritoryState[t] = TERRITORY_OWN;
    for (int t : known) gTerritoryState[t] = TERRITORY_NEUTRAL;
    gNationalPower = 1000;
    gTurn = 5;
    std::snprintf(gRulerName, NAME_TEXT_SIZE, "%s", testmode::ToSjis("ロア王").c_str());
    gSide = 0;
    WriteSaveSlot();
    ASSERT_EQ(gValue, 1);
    gRulerName[0] = 0;   // the title waits for a name or a load
}

// What a new process starts with and the game never resets itself: the name the title waits
// for, the slots it shows, the latches and counters the screens share. Earlier tests in the same
// process leave them otherwise.
void StartAsAFreshProcess() {
    gRulerName[0] = 0;
    for (int slot = 0; slot < SLOT_COUNT; slot++) {
        gSlotName[slot][0] = 0;
        gSlotTurn[slot] = 0;
        gSlotPlayTime[slot] = 0;
    }
    // A new game keeps what the previous one learned open for research.
    for (int entry = 0; entry < RESEARCH_ENTRY_COUNT; entry++) gResearchDone[entry] = gResearchAvailable[entry] = 0;
    gNameEntryBoard = 0;
    gTitleChoice = TITLE_NORMAL;
    gExtrasUnlocked = 0;
    gPlayTimeMs = 0;
    gPlayClockStart = 0;
    gMouseLatch = 0;
    gLeftButtonState = 0;
    gCounter = 0;
    gFrame = 0;
    gFastMode = 0;
    gFastModeLatch = 0;
}

// --- The replays -----------------------------------------------------------------------------

struct Replay {
    const char* name;
    unsigned seed;
    void (*saveStartingGame)();   // null: a new game from the title
    replay::Plan plan;
    const char* situation;        // what the replay must still reach, whatever the battles do
    bool (*reached)();
};

using replay::Action;

std::vector<Replay> Replays() {
    return {
        {"lost_war", 2, nullptr, {false, {{Action::kWar, 9}}, {}, 40000},
         "the young nation loses at territory 9, which stays neutral",
         [] {
             return gBattleResult >= RESULT_OWN_ANNIHILATED && gBattleResult != RESULT_DRAW &&
                    gTerritoryState[9] == TERRITORY_NEUTRAL;
         }},
        {"won_war", 1, [] { SaveStrongGame({}); }, {true, {{Action::kWar, 7}}, {}, 40000},
         "the goblins' land taken",
         [] { return gTerritoryState[7] == TERRITORY_OWN && gBattles == 1; }},
        {"chain", 1, [] { SaveStrongGame({}, {26}); }, {true, {{Action::kWar, 26}}, {}, 40000},
         "both commanders at territory 26 fought",
         [] { return gBattles >= 2; }},
        {"dragon", 1, [] { SaveStrongGame({7}); }, {true, {{Action::kWar, 2}}, {1}, 40000},
         "the guard beaten, the challenge chosen and the dragon fought",
         [] { return gEnemyCommanderId == COMMANDER_38; }},
        {"save_and_load", 1, nullptr,
         {false, {{Action::kWar, 7}, {Action::kSave, 1}, {Action::kWar, 16}, {Action::kLoad, 1}}, {}, 60000},
         "a war, a save, another war and the load of the save",
         [] { return gTurn == 2 && gBattles == 1; }},
    };
}

void PrintTo(const Replay& replay, std::ostream* out) { *out << replay.name; }

class ReplayTest : public kvtest::TestMode, public ::testing::WithParamInterface<Replay> {};

TEST_P(ReplayTest, EndsInTheRecordedState) {
    const Replay& replay = GetParam();
    kvtest::ScopedTempDir dir(true);
    KV_REQUIRE_ASSETS(dir);
    testmode::SetFrameHistory(2);
    testmode::SeedRandom(replay.seed);
    StartAsAFreshProcess();
    if (replay.saveStartingGame) replay.saveStartingGame();

    replay::Player player(replay.plan);
    EndState saved;
    player.onSaved = [&saved] { saved = CampaignState(); };
    const testmode::RunResult run = player.Run();
    ASSERT_EQ(player.stuck(), "");
    EXPECT_EQ(player.breach(), "");
    ASSERT_TRUE(player.finished() || run.gameEnded);
    const EndState state = EndStateOf(run);
    EXPECT_TRUE(replay.reached()) << replay.name << " no longer reaches its situation: " << replay.situation;

    if (std::getenv("KV_RECORD_REPLAYS")) {
        Record(replay.name, state);
        GTEST_SKIP() << "recorded " << replay.name;
    }
    const RecordedStates recorded = ReadRecorded();
    const auto found = recorded.find(replay.name);
    ASSERT_NE(found, recorded.end()) << "no recorded end state for " << replay.name << " in " << ReplayFile();
    for (const std::string& difference : Differences(found->second, state))
        ADD_FAILURE() << replay.name << ": " << difference;
    if (!saved.empty()) {
        EXPECT_EQ(CampaignState(), saved) << "the load brought back another game";
    }
}

INSTANTIATE_TEST_SUITE_P(Recorded, ReplayTest, ::testing::ValuesIn(Replays()),
                         [](const ::testing::TestParamInfo<Replay>& info) { return std::string(info.param.name); });

}  // namespace
