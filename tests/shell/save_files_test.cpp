// The slot file and the system save: layout, round trip, refusal of damaged records, safe writes.
#include <array>
#include <climits>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "campaign/campaign.h"
#include "data/campaign_state.h"
#include "data/catalogue.h"
#include "data/shell_state.h"
#include "data/work.h"
#include "platform/platform.h"
#include "shell/shell.h"
#include "shell/shell_common.h"
#include "shell_fixture.h"

namespace fs = std::filesystem;

namespace {

// gSide picks the file, numbered one higher: gSide 0 writes save_01, gSide 1 save_02, and gSide 2
// save_03.
const char kSlot1[] = "File/save/save_01.sav";

class SlotFile : public ShellTest {};

// A byte counts as a lead byte only if the byte before it was not itself one, so a trail byte is
// never taken for a lead. For example, "AB\x82" ends on a lead byte, while "\x88\x9F" does not.
bool EndsOnLeadByte(const char* name) {
    bool lead = false;
    for (int i = 0; name[i] != 0; i++) lead = !lead && IsSjisLeadByte(static_cast<unsigned char>(name[i]));
    return lead;
}

// The record is a 22-byte name followed by 396 ints of 4 bytes each from offset 22 on. That gives
// 22 + 1584 = 1606 bytes. The table checks the first and last entry of each array; for example,
// the 100 story flags run from 1126 to 1522.
TEST_F(SlotFile, EveryFieldAtItsOffset) {
    FillCampaignState();
    gSide = 0;
    WriteSaveSlot();   // File/ does not exist yet: the folders are made on the way
    // A gValue of 1 is how WriteSaveSlot and ReadSaveSlot report success.
    ASSERT_EQ(gValue, 1);
    std::vector<unsigned char> bytes = ReadBytes(kSlot1);
    ASSERT_EQ(bytes.size(), 1606u);
    EXPECT_EQ(std::memcmp(bytes.data(), gRulerName, NAME_TEXT_SIZE), 0);

    struct Field {
        int offset;
        int expected;
    };
    const Field fields[] = {
        {22, gTurn},
        {26, gPlayTimeMs},
        {30, gOrganizationFormation[0]},
        {34, gOrganizationFormation[1]},
        {38, gOrganizationTactics[0][0]},
        {70, gOrganizationTactics[0][8]},
        {74, gOrganizationTactics[1][0]},
        {106, gOrganizationTactics[1][8]},
        {110, gFormationOwned[0]},
        {186, gFormationOwned[19]},
        {190, gResearchDone[0]},
        {386, gResearchDone[49]},
        {390, gResearchAvailable[0]},
        {586, gResearchAvailable[49]},
        {590, gTerritoryState[0]},
        {706, gTerritoryState[29]},
        {710, gTerritoryGoodwill[0]},
        {830, gTerritoryPower[0]},
        {950, gTerritoryUnitType[0]},
        {1066, gTerritoryUnitType[29]},
        {1070, gWarriorMercenaries[0]},
        {1074, gWarriorMercenaries[1]},
        {1078, gNinjaMercenaries[0]},
        {1082, gNinjaMercenaries[1]},
        {1086, gFunds},
        {1090, gPeople},
        {1094, gIndustry},
        {1098, gNationalPower},
        {1102, gBattles},
        {1106, gWins},
        {1110, gLosses},
        {1114, gRetreats},
        {1118, gKillScore},
        {1122, gSurvivalScore},
        {1126, gStoryFlags[0]},
        {1522, gStoryFlags[99]},
        {1526, gEquipment[0]},
        {1534, gEquipment[2]},
        {1602, gEquipment[19]},
    };
    // IntAt reads the 4 bytes at each offset.
    for (const Field& field : fields) EXPECT_EQ(IntAt(bytes, field.offset), field.expected) << "offset " << field.offset;
}

TEST_F(SlotFile, WriteThenReadRestoresEverything) {
    FillCampaignState();
    // gSide 2 sends this round trip to save_03.
    gSide = 2;
    WriteSaveSlot();
    ASSERT_EQ(gValue, 1);
    for (int& seen : gTerritoryLastSeen) seen = 0;
    std::vector<int> saved = CampaignSnapshot();

    // The name, the new-game state and a play time of 5 all overwrite what was saved. Any field
    // the read fails to restore therefore shows up as a difference in the snapshot.
    std::memset(gRulerName, 0, sizeof gRulerName);
    InitNewGame();
    for (int& seen : gTerritoryLastSeen) seen = 3;
    gPlayTimeMs = 5;
    ReadSaveSlot();
    EXPECT_EQ(gValue, 1);
    EXPECT_EQ(CampaignSnapshot(), saved);

    // Loading and saving again gives the same file, byte for byte.
    std::vector<unsigned char> first = ReadBytes("File/save/save_03.sav");
    // Writing the loaded state again must give identical bytes, so the load changed no field.
    WriteSaveSlot();
    EXPECT_EQ(ReadBytes("File/save/save_03.sav"), first);
}

// Each case damages one copy of a good file. The test then sets a known state, with the name
// "old", a clock start of 1234 and gValue 1, and expects gValue 0 with the snapshot untouched. So
// a refused read may not write any field part-way.
TEST_F(SlotFile, DamagedRecordsChangeNothing) {
    FillCampaignState();
    gSide = 0;
    WriteSaveSlot();
    const std::vector<unsigned char> good = ReadBytes(kSlot1);

    using Mutation = std::function<void(std::vector<unsigned char>&)>;
    // set(offset, value) overwrites one int. For example, set(590 + 4 * 3, 5) gives territory 3 a
    // state of 5; 946 is the last power entry, and 1530 is gEquipment[1].
    auto set = [](int offset, int value) -> Mutation {
        return [=](std::vector<unsigned char>& b) { PutIntAt(b, offset, value); };
    };
    struct Case {
        const char* what;
        Mutation mutate;
    };
    const Case cases[] = {
        {"one byte short", [](std::vector<unsigned char>& b) { b.pop_back(); }},
        {"one byte long", [](std::vector<unsigned char>& b) { b.push_back(0); }},
        {"empty", [](std::vector<unsigned char>& b) { b.clear(); }},
        {"name without its zero", [](std::vector<unsigned char>& b) { std::memset(b.data(), 'A', 22); }},
        // The title starts a game only under a name of two bytes or more.
        {"empty name", [](std::vector<unsigned char>& b) { std::memset(b.data(), 0, 22); }},
        {"one-byte name", [](std::vector<unsigned char>& b) { std::memset(b.data(), 0, 22); b[0] = 'A'; }},
        {"one byte and half a character",
         [](std::vector<unsigned char>& b) { std::memset(b.data(), 0, 22); b[0] = 'A'; b[1] = 0x82; }},
        {"formation 22", set(30, 22)},
        {"formation -1", set(34, -1)},
        {"tactic 68", set(70, 68)},
        {"tactic -1", set(74, -1)},
        {"territory state 5", set(590 + 4 * 3, 5)},
        {"territory state -1", set(706, -1)},
        {"goodwill 1001", set(710, 1001)},
        {"power -1", set(946, -1)},
        {"unit kind 28", set(950, 28)},
        {"unit kind -1", set(1066, -1)},
        {"funds near the int limit", set(1086, INT_MAX - 10000)},
        {"people near the int limit", set(1090, INT_MIN + 100)},
        {"industry near the int limit", set(1094, INT_MAX)},
        {"national power 1001", set(1098, 1001)},
        {"battles -1", set(1102, -1)},
        {"wins -1", set(1106, -1)},
        {"survival score below zero", set(1122, INT_MIN)},
        {"weapon level 5", set(1526, 5)},
        {"armour level -1", set(1530, -1)},
        {"dragon scales -1", set(1534, -1)},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> bytes = good;
        c.mutate(bytes);
        WriteBytes(kSlot1, bytes);
        InitNewGame();
        strcpy_s(gRulerName, NAME_TEXT_SIZE, "old");
        gPlayClockStart = 1234;
        std::vector<int> before = CampaignSnapshot();
        gValue = 1;
        ReadSaveSlot();
        EXPECT_EQ(gValue, 0) << c.what;
        EXPECT_EQ(CampaignSnapshot(), before) << c.what;
    }
}

// What no screen or mode can put into an organisation: the follow-up steps, the two stone
// throws without a research entry, and the Omake mode's tactics anywhere but in the second organisation.
bool OrganizationCanHold(int organization, int tactic) {
    // Ids outside 0 to 67, or listed in kNever, are refused in both organisations, and kOmake ids
    // are accepted only in organisation 1. For example, 63 is refused in organisation 0 but
    // accepted in 1, and 28 is refused in both.
    static const std::set<int> kNever = {22, 23, 26, 28, 33, 38, 53, 54};
    static const std::set<int> kOmake = {37, 60, 61, 62, 63, 64, 65, 66, 67};
    if (tactic < 0 || tactic > 67 || kNever.count(tactic)) return false;
    return organization == 1 || !kOmake.count(tactic);
}

// Slots as the game writes them load; a tactic no screen can place in an organisation makes the
// slot damaged, whichever slot of either organisation holds it.
TEST_F(SlotFile, OrganisationsLoadOnlyTacticsAScreenOrAModeCanPlace) {
    using Tactics = std::array<int, ORGANIZATION_SLOTS>;
    struct Case {
        std::string what;
        Tactics first, second;
        bool loads;
    };
    const Tactics start = {1, 2, 3, 4, 5, 57, 0, 0, 0};
    const Tactics omake = {37, 61, 62, 60, 64, 65, 66, 67, 63};
    std::vector<Case> cases = {
        {"a new game", start, start, true},
        {"Omake mode", start, omake, true},
        {"Omake mode with a slot organised anew", start, {37, 61, 62, 60, 64, 65, 4, 67, 63}, true},
        {"empty organisations", {}, {}, true},
        {"two rows of a follow-up step", {59, 11, 28, 44, 25, 28, 43, 15, 7}, start, false},
        {"Omake's stone throwers in the first organisation", {37, 2, 3, 4, 5, 57, 0, 0, 0}, omake, false},
        {"a boss spell in the first organisation", {1, 2, 3, 4, 5, 57, 0, 0, 63}, start, false},
    };
    // Every research entry's tactic, as the Extra mode can organise them all.
    for (int entry = 0; entry < RESEARCH_ENTRY_COUNT; entry += ORGANIZATION_SLOTS) {
        // Each case takes ORGANIZATION_SLOTS research entries in turn. LookUpResearchEntry reads
        // gValue and leaves the entry's tactic in gShownId. In the last batch, the slots with no
        // entry stay 0.
        Tactics tactics{};
        for (int k = 0; k < ORGANIZATION_SLOTS && entry + k < RESEARCH_ENTRY_COUNT; k++) {
            gValue = entry + k;
            LookUpResearchEntry();
            tactics[k] = gShownId;
        }
        cases.push_back({"research entries", tactics, tactics, true});
    }
    // Each id alone in a slot of either organisation.
    for (int organization = 0; organization < 2; organization++) {
        // Each id from 0 to 67 goes into slot 6 of organisation 0 or slot 7 of organisation 1,
        // with the other organisation kept at the new-game tactics.
        for (int tactic = 0; tactic <= 67; tactic++) {
            Tactics tactics = start;
            tactics[6 + organization] = tactic;
            cases.push_back({"tactic " + std::to_string(tactic) + " in organisation " + std::to_string(organization),
                             organization == 0 ? tactics : start, organization == 1 ? tactics : start,
                             OrganizationCanHold(organization, tactic)});
        }
    }
    // Each case round-trips through the slot file. A load must give back the exact tactics, and a
    // refusal must leave the fresh game's snapshot as it was.
    for (const Case& c : cases) {
        FillCampaignState();
        for (int k = 0; k < ORGANIZATION_SLOTS; k++) {
            gOrganizationTactics[0][k] = c.first[k];
            gOrganizationTactics[1][k] = c.second[k];
        }
        gSide = 0;
        WriteSaveSlot();
        InitNewGame();
        std::vector<int> before = CampaignSnapshot();
        ReadSaveSlot();
        EXPECT_EQ(gValue, c.loads ? 1 : 0) << c.what;
        if (c.loads) {
            EXPECT_EQ(std::vector<int>(gOrganizationTactics[0], gOrganizationTactics[0] + ORGANIZATION_SLOTS),
                      std::vector<int>(c.first.begin(), c.first.end())) << c.what;
            EXPECT_EQ(std::vector<int>(gOrganizationTactics[1], gOrganizationTactics[1] + ORGANIZATION_SLOTS),
                      std::vector<int>(c.second.begin(), c.second.end())) << c.what;
        } else {
            EXPECT_EQ(CampaignSnapshot(), before) << c.what;
        }
        ReadSlotHeaders();
        // The header has a name exactly when the slot loads, so the slot list and the loader
        // accept the same files.
        EXPECT_EQ(gSlotName[0][0] != 0, c.loads) << c.what;
    }
}

// Each field the game counts with, at the edges of the int range and of what play can hold:
// loaded exactly when inside its bounds, and the slot's header with it.
TEST_F(SlotFile, CountedFieldsLoadOnlyWithinWhatPlayCanHold) {
    FillCampaignState();
    gSide = 0;
    WriteSaveSlot();
    const std::vector<unsigned char> good = ReadBytes(kSlot1);
    struct Field {
        const char* what;
        int offset;
        int low, high;
    };
    const Field fields[] = {
        {"turn", 22, 0, 200},
        {"play time", 26, 0, INT_MAX},
        {"player's warriors", 1070, 0, MAX_TROOPS},
        {"enemy's warriors", 1074, 0, MAX_TROOPS},
        {"player's ninjas", 1078, 0, MAX_TROOPS},
        {"enemy's ninjas", 1082, 0, MAX_TROOPS},
        {"funds", 1086, -NATIONAL_VALUE_LIMIT, NATIONAL_VALUE_LIMIT},
        {"battles", 1102, 0, INT_MAX},
        {"kill score", 1118, 0, INT_MAX},
        {"dragon scales", 1534, 0, DRAGON_SCALE_LIMIT},
        {"the goblins' turn", 1126 + 4 * STORY_GOBLIN_RETURN_TURN, INT_MIN, INT_MAX},
    };
    for (const Field& field : fields) {
        // Every field is tried at the int extremes, at -1 and at both bounds. One past each bound
        // is added only when it fits in an int, which is why the sums are done in long long. For
        // turn, that gives -1 and 201, which are refused, and 0 and 200, which load. The goblins'
        // flag accepts every value.
        std::vector<long long> values = {INT_MIN, -1, field.low, field.high, INT_MAX};
        if (field.low > INT_MIN) values.push_back(field.low - 1LL);
        if (field.high < INT_MAX) values.push_back(field.high + 1LL);
        for (long long value : values) {
            std::vector<unsigned char> bytes = good;
            PutIntAt(bytes, field.offset, static_cast<int>(value));
            WriteBytes(kSlot1, bytes);
            InitNewGame();
            ReadSaveSlot();
            const bool inside = value >= field.low && value <= field.high;
            EXPECT_EQ(gValue, inside ? 1 : 0) << field.what << " " << value;
            ReadSlotHeaders();
            EXPECT_EQ(gSlotName[0][0] != 0, inside) << field.what << " " << value;
        }
    }
}

TEST_F(SlotFile, NamesFromASlotEndOnAWholeCharacter) {
    FillCampaignState();
    gSide = 0;
    WriteSaveSlot();
    std::vector<unsigned char> bytes = ReadBytes(kSlot1);
    // "AB" and then the first byte of a two-byte character right before the zero.
    const unsigned char name[22] = {'A', 'B', 0x82, 0};
    std::memcpy(bytes.data(), name, sizeof name);
    WriteBytes(kSlot1, bytes);

    ReadSaveSlot();
    ASSERT_EQ(gValue, 1);
    EXPECT_STREQ(gRulerName, "AB");
    ReadSlotHeaders();
    EXPECT_STREQ(gSlotName[0], "AB");
    // The turn and play time are the values FillCampaignState wrote into the file.
    EXPECT_EQ(gSlotTurn[0], 7);
    EXPECT_EQ(gSlotPlayTime[0], 123456789);
}

TEST_F(SlotFile, HeadersOfMissingAndDamagedSlots) {
    FillCampaignState();
    gSide = 1;
    WriteSaveSlot();
    std::vector<unsigned char> bytes = ReadBytes("File/save/save_02.sav");
    // save_02 is cut one byte short. Slot 1 has never been written, so it has no file.
    bytes.resize(1605);
    WriteBytes("File/save/save_02.sav", bytes);
    for (int slot = 0; slot < SLOT_COUNT; slot++) {
        strcpy_s(gSlotName[slot], NAME_TEXT_SIZE, "kept");
        gSlotTurn[slot] = 3;
    }
    ReadSlotHeaders();
    EXPECT_STREQ(gSlotName[0], "kept");   // no file: the header stays
    EXPECT_STREQ(gSlotName[1], "");       // damaged: shown as empty
    EXPECT_EQ(gSlotTurn[1], 0);
}

// Thousands of random and mutated records: each is either refused with nothing changed, or
// loaded with every checked value in its range and a clean name.
TEST_F(SlotFile, FuzzedRecordsNeverLoadBadValues) {
    FillCampaignState();
    gSide = 0;
    WriteSaveSlot();
    const std::vector<unsigned char> good = ReadBytes(kSlot1);
    // The fixed seed makes every run walk the same 3000 records.
    std::mt19937 random(4);
    auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    int loaded = 0;
    for (int round = 0; round < 3000; round++) {
        std::vector<unsigned char> bytes = good;
        switch (round % 3) {
        case 0:   // noise, mostly of the right length
            // One record in four is between 1590 and 1619 bytes long; the rest keep the length of
            // 1606.
            bytes.resize(below(4) == 0 ? 1590 + below(30) : 1606);
            for (unsigned char& b : bytes) b = static_cast<unsigned char>(random());
            break;
        case 1:   // a few bytes flipped
            // Each flip XORs with a value from 1 to 255, so the chosen byte always changes.
            for (int n = 1 + below(4); n > 0; n--) bytes[below(1606)] ^= static_cast<unsigned char>(1 + below(255));
            break;
        case 2:   // one int near the edges of its range
            // One of the 396 ints is set to a value from -5 to 1004, which straddles the common
            // bounds of 0 and 1000. Half of these rounds also put a byte from 0x80 to 0xFF into
            // the name.
            PutIntAt(bytes, 22 + 4 * below(396), below(1010) - 5);
            if (below(2) == 0) bytes[below(22)] = static_cast<unsigned char>(0x80 + below(0x80));
            break;
        }
        WriteBytes(kSlot1, bytes);
        std::vector<int> before = CampaignSnapshot();
        ReadSaveSlot();
        // The headers are read every fiftieth round, and the checks on their names match that
        // schedule.
        if (round % 50 == 0) ReadSlotHeaders();
        // A refused record must leave the snapshot taken just before the read.
        if (gValue == 0) {
            ASSERT_EQ(CampaignSnapshot(), before) << "round " << round;
            continue;
        }
        loaded++;
        ASSERT_NE(std::memchr(gRulerName, 0, NAME_TEXT_SIZE), nullptr);
        ASSERT_FALSE(EndsOnLeadByte(gRulerName)) << "round " << round;
        for (int i = 0; i < TERRITORY_COUNT; i++) {
            ASSERT_TRUE(gTerritoryState[i] >= 0 && gTerritoryState[i] <= 4);
            ASSERT_TRUE(gTerritoryUnitType[i] >= 0 && gTerritoryUnitType[i] < UNIT_KIND_COUNT);
            ASSERT_TRUE(gTerritoryGoodwill[i] >= 0 && gTerritoryGoodwill[i] <= 1000);
            ASSERT_TRUE(gTerritoryPower[i] >= 0 && gTerritoryPower[i] <= 1000);
        }
        for (int org = 0; org < 2; org++) {
            ASSERT_TRUE(gOrganizationFormation[org] >= 0 && gOrganizationFormation[org] <= 21);
            for (int tactic : gOrganizationTactics[org]) ASSERT_TRUE(OrganizationCanHold(org, tactic));
        }
        ASSERT_TRUE(gNationalPower >= 0 && gNationalPower <= 1000);
        ASSERT_TRUE(gEquipment[0] >= 0 && gEquipment[0] <= 4 && gEquipment[1] >= 0 && gEquipment[1] <= 4);
        ASSERT_TRUE(gEquipment[2] >= 0 && gEquipment[2] <= DRAGON_SCALE_LIMIT);
        ASSERT_TRUE(gTurn >= 0 && gTurn <= 200 && gPlayTimeMs >= 0);
        for (int s = 0; s < 2; s++) {
            ASSERT_TRUE(gWarriorMercenaries[s] >= 0 && gWarriorMercenaries[s] <= MAX_TROOPS);
            ASSERT_TRUE(gNinjaMercenaries[s] >= 0 && gNinjaMercenaries[s] <= MAX_TROOPS);
        }
        for (int statistic : {gBattles, gWins, gLosses, gRetreats, gKillScore, gSurvivalScore}) ASSERT_GE(statistic, 0);
        if (round % 50 == 0) {
            ASSERT_FALSE(EndsOnLeadByte(gSlotName[0]));
        }
    }
    // Without this floor, a loader that refused every record would pass all the checks above.
    EXPECT_GT(loaded, 100);   // the mutations do reach the loading path
}

TEST_F(SlotFile, FailedWriteKeepsTheOldSlot) {
    FillCampaignState();
    gSide = 0;
    WriteSaveSlot();
    const std::vector<unsigned char> old = ReadBytes(kSlot1);
    // The temporary file can't be created, as on a full or read-only disk.
    fs::create_directory("File/save/save_01.sav.tmp");
    gTurn = 20;
    WriteSaveSlot();
    EXPECT_EQ(gValue, 0);
    EXPECT_EQ(ReadBytes(kSlot1), old);
}

// The test expects the time from clockStart to now to be added to the play time, with now becoming
// the new start. For example, -20 to 30 adds 50 to 7, giving 57. INT_MAX - 9 to INT_MIN + 10
// counts as 20 across the wrap, and a sum past INT_MAX stops at INT_MAX.
TEST_F(SlotFile, PlayTimeFoldWrapsWithTheClockAndSaturates) {
    struct Case {
        int played;
        int clockStart;
        int now;
        int expected;
    };
    const Case cases[] = {
        {0, 1000, 4000, 3000},
        {100, 5000, 5000, 100},
        {25, INT_MAX - 9, INT_MIN + 10, 45},       // the clock passed its sign
        {7, -20, 30, 57},
        {INT_MAX - 10, 0, 1000, INT_MAX},         // stops at the largest play time
        {INT_MAX, 0, INT_MAX, INT_MAX},
    };
    for (const Case& c : cases) {
        gPlayTimeMs = c.played;
        gPlayClockStart = c.clockStart;
        testmode::SetTimeMillis(c.now);
        FoldPlayTime();
        EXPECT_EQ(gPlayTimeMs, c.expected) << c.played << " from " << c.clockStart << " to " << c.now;
        EXPECT_EQ(gPlayClockStart, c.now);
    }
}

TEST_F(SlotFile, SystemSave) {
    gExtrasUnlocked = 1;
    WriteSystemSave();
    // The system save is 4 bytes holding gExtrasUnlocked, and no temporary file may be left beside
    // it.
    EXPECT_EQ(ReadBytes("File/save/save_sys.sav"), (std::vector<unsigned char>{1, 0, 0, 0}));
    EXPECT_FALSE(fs::exists("File/save/save_sys.sav.tmp"));

    gExtrasUnlocked = 0;
    for (int& seen : gTerritoryLastSeen) seen = 2;
    ReadSystemSave();
    EXPECT_EQ(gExtrasUnlocked, 1);
    // After ReadSystemSave, territory 29's last-seen value, set to 2 just before, reads 0.
    EXPECT_EQ(gTerritoryLastSeen[29], 0);

    // A file cut short reads as no file at all.
    WriteBytes("File/save/save_sys.sav", {1, 0});
    gExtrasUnlocked = 0;
    gTerritoryLastSeen[3] = 2;
    ReadSystemSave();
    EXPECT_EQ(gExtrasUnlocked, 0);
    EXPECT_EQ(gTerritoryLastSeen[3], 2);
}

}  // namespace
