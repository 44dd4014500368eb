// The slot files (1606 bytes: the ruler's name, then 32-bit little-endian ints without padding)
// and the system save (one int). Writes go to a temporary file first so that a failed write
// never costs the player the slot that was there.
#include <climits>
#include <cstdio>
#include <cstring>

#include "data/campaign_state.h"
#include "data/catalogue.h"
#include "data/shell_state.h"
#include "data/work.h"
#include "platform/platform.h"
#include "shell/shell_common.h"
#include "shell/shell.h"

namespace {

const int kAnyLow = INT_MIN;
const int kAnyHigh = INT_MAX;

// One run of ints of the record and the values a sound game can hold there. A record with any
// value outside is refused as a whole, so nothing later has to doubt it: fields that would index
// a table (troop count, unit figures, tactic names) and fields that the game adds to are bounded
// by what play produces, or by the limit at which the game's own additions stop.
struct SlotField {
    int* values;
    int count;
    int low;
    int high;
};

// The turn runs 1..25, is 0 in Omake mode, and 100 or 200 in a game saved after an ending.
const int kLastSavedTurn = 200;
// The player's count is 0 or the five hired between campaigns, the enemy's what its last
// commander brought; an army has no room for more than its hundred troops either way.
const int kMercenaryLimit = MAX_TROOPS;

constexpr SlotField kSlotFields[] = {
    {&gTurn, 1, 0, kLastSavedTurn},
    {&gPlayTimeMs, 1, 0, kAnyHigh},             // the total stops at the largest value
    {gOrganizationFormation, 2, 0, 21},
    {gOrganizationTactics[0], ORGANIZATION_SLOTS, 0, 67},
    {gOrganizationTactics[1], ORGANIZATION_SLOTS, 0, 67},
    {gFormationOwned, OWNABLE_FORMATION_COUNT, kAnyLow, kAnyHigh},      // flags, only compared
    {gResearchDone, RESEARCH_ENTRY_COUNT, kAnyLow, kAnyHigh},
    {gResearchAvailable, RESEARCH_ENTRY_COUNT, kAnyLow, kAnyHigh},
    {gTerritoryState, TERRITORY_COUNT, TERRITORY_UNKNOWN, TERRITORY_HOSTILE},
    {gTerritoryGoodwill, TERRITORY_COUNT, 0, 1000},
    {gTerritoryPower, TERRITORY_COUNT, 0, 1000},
    {gTerritoryUnitType, TERRITORY_COUNT, 0, UNIT_KIND_COUNT - 1},
    {gWarriorMercenaries, 2, 0, kMercenaryLimit},
    {gNinjaMercenaries, 2, 0, kMercenaryLimit},
    {&gFunds, 1, -NATIONAL_VALUE_LIMIT, NATIONAL_VALUE_LIMIT},
    {&gPeople, 1, -NATIONAL_VALUE_LIMIT, NATIONAL_VALUE_LIMIT},
    {&gIndustry, 1, -NATIONAL_VALUE_LIMIT, NATIONAL_VALUE_LIMIT},
    {&gNationalPower, 1, 0, 1000},
    // The statistics only grow, and each addition stops at the largest int.
    {&gBattles, 1, 0, kAnyHigh},
    {&gWins, 1, 0, kAnyHigh},
    {&gLosses, 1, 0, kAnyHigh},
    {&gRetreats, 1, 0, kAnyHigh},
    {&gKillScore, 1, 0, kAnyHigh},
    {&gSurvivalScore, 1, 0, kAnyHigh},
    // Flags, and the goblins' turn, which is only compared with the turn.
    {gStoryFlags, STORY_FLAG_COUNT, kAnyLow, kAnyHigh},
    {gEquipment, 2, 0, 4},                    // weapon and armour levels
    {gEquipment + 2, 1, 0, DRAGON_SCALE_LIMIT},
    {gEquipment + 3, EQUIPMENT_COUNT - 3, kAnyLow, kAnyHigh},   // unused
};

constexpr int RecordSize() {
    int size = NAME_TEXT_SIZE;
    for (const SlotField& field : kSlotFields) size += 4 * field.count;
    return size;
}
static_assert(RecordSize() == SLOT_FILE_SIZE, "the slot record is 1606 bytes");

const char* const kSlotPaths[SLOT_COUNT] = {
    "File/save/save_01.sav",
    "File/save/save_02.sav",
    "File/save/save_03.sav",
};
const char kSystemSavePath[] = "File/save/save_sys.sav";

enum RecordStatus { RECORD_MISSING, RECORD_DAMAGED, RECORD_VALID };

unsigned char gRecord[SLOT_FILE_SIZE];

int ReadInt(const unsigned char* bytes) {
    unsigned int value = static_cast<unsigned int>(bytes[0]) |
                         static_cast<unsigned int>(bytes[1]) << 8 |
                         static_cast<unsigned int>(bytes[2]) << 16 |
                         static_cast<unsigned int>(bytes[3]) << 24;
    return static_cast<int>(value);
}

void PutInt(unsigned char* bytes, int value) {
    unsigned int bits = static_cast<unsigned int>(value);
    for (int i = 0; i < 4; i++) bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
}

// Reads exactly `size` bytes of a file: a shorter or longer file is not the record it claims
// to be. (The one extra byte asked for is how a longer file shows itself.)
RecordStatus ReadWholeFile(const char* path, unsigned char* bytes, int size) {
    FILE* file = nullptr;
    fopen_s(&file, path, "rb");
    if (file == nullptr) return RECORD_MISSING;
    unsigned char extra;
    std::size_t got = std::fread(bytes, 1, size, file);
    std::size_t more = got == static_cast<std::size_t>(size) ? std::fread(&extra, 1, 1, file) : 0;
    std::fclose(file);
    return got == static_cast<std::size_t>(size) && more == 0 ? RECORD_VALID : RECORD_DAMAGED;
}

bool WriteWholeFile(const char* path, const unsigned char* bytes, int size) {
    MakeFolder("File");
    MakeFolder("File/save");
    char temporary[64];
    std::snprintf(temporary, sizeof temporary, "%s.tmp", path);
    FILE* file = nullptr;
    fopen_s(&file, temporary, "wb");
    if (file == nullptr) return false;
    bool written = std::fwrite(bytes, 1, size, file) == static_cast<std::size_t>(size);
    if (std::fclose(file) != 0) written = false;
    if (written && RenameFile(temporary, path) == 0) return true;
    std::remove(temporary);
    return false;
}

// Only what a screen or a mode can place stands in an organisation: a follow-up step or a
// stone throw in a slot would give the army an order it cannot carry out in battle.
bool OrganizationCanHold(int organization, int tactic) {
    int savedShown = gShownId;
    int savedSide = gSide;
    int savedValue = gValue;
    gShownId = tactic;
    gSide = organization;
    TestOrganizationTactic();
    bool allowed = gValue == 1;
    gShownId = savedShown;
    gSide = savedSide;
    gValue = savedValue;
    return allowed;
}

bool RecordIsValid() {
    if (std::memchr(gRecord, 0, NAME_TEXT_SIZE) == nullptr) return false;
    // The game never writes a ruler of fewer than two bytes: such a slot would load behind a
    // title that stays open, and a "New Game" from there would play on in the loaded state.
    char name[NAME_TEXT_SIZE];
    std::memcpy(name, gRecord, NAME_TEXT_SIZE);
    EndNameCleanly(name, NAME_TEXT_SIZE);
    if (std::strlen(name) < 2) return false;
    const unsigned char* at = gRecord + NAME_TEXT_SIZE;
    for (const SlotField& field : kSlotFields) {
        int organization = field.values == gOrganizationTactics[0]   ? 0
                           : field.values == gOrganizationTactics[1] ? 1
                                                                     : -1;
        for (int i = 0; i < field.count; i++, at += 4) {
            int value = ReadInt(at);
            if (value < field.low || value > field.high) return false;
            if (organization >= 0 && !OrganizationCanHold(organization, value)) return false;
        }
    }
    return true;
}

// The record of slot `slot` into gRecord, checked whole before anything may use it.
RecordStatus ReadSlotRecord(int slot) {
    if (slot < 0 || slot >= SLOT_COUNT) return RECORD_MISSING;
    RecordStatus status = ReadWholeFile(kSlotPaths[slot], gRecord, SLOT_FILE_SIZE);
    if (status == RECORD_VALID && !RecordIsValid()) status = RECORD_DAMAGED;
    return status;
}

}  // namespace

void EndNameCleanly(char* name, int size) {
    name[size - 1] = 0;
    int i = 0;
    while (name[i] != 0) {
        if (!IsSjisLeadByte(static_cast<unsigned char>(name[i]))) {
            i++;
        } else if (name[i + 1] == 0) {
            name[i] = 0;
        } else {
            i += 2;
        }
    }
}

void ReadSlotHeaders() {
    for (int slot = 0; slot < SLOT_COUNT; slot++) {
        RecordStatus status = ReadSlotRecord(slot);
        if (status == RECORD_MISSING) continue;
        if (status == RECORD_DAMAGED) {
            // Shown as "NO DATA": it can't be loaded, but it may be saved over.
            std::memset(gSlotName[slot], 0, NAME_TEXT_SIZE);
            gSlotTurn[slot] = 0;
            gSlotPlayTime[slot] = 0;
            continue;
        }
        std::memcpy(gSlotName[slot], gRecord, NAME_TEXT_SIZE);
        EndNameCleanly(gSlotName[slot], NAME_TEXT_SIZE);
        gSlotTurn[slot] = ReadInt(gRecord + NAME_TEXT_SIZE);
        gSlotPlayTime[slot] = ReadInt(gRecord + NAME_TEXT_SIZE + 4);
    }
}

void FoldPlayTime() {
    int now = GetTimeMillis(0);
    // The clock wraps like a 32-bit counter, so the time since the restart is the difference
    // taken modulo 2^32; the total stops at the largest play time instead of turning negative.
    long long elapsed = (static_cast<long long>(now) - gPlayClockStart) & 0xFFFFFFFFLL;
    long long total = gPlayTimeMs + elapsed;
    if (total > INT_MAX) total = INT_MAX;
    gPlayTimeMs = static_cast<int>(total);
    gPlayClockStart = now;
}

// Slot gSide from the campaign state. gValue: 1 when the whole record reached the disk.
void WriteSaveSlot() {
    gValue = 0;
    if (gSide < 0 || gSide >= SLOT_COUNT) return;
    std::memcpy(gRecord, gRulerName, NAME_TEXT_SIZE);
    unsigned char* at = gRecord + NAME_TEXT_SIZE;
    for (const SlotField& field : kSlotFields)
        for (int i = 0; i < field.count; i++, at += 4) PutInt(at, field.values[i]);
    if (WriteWholeFile(kSlotPaths[gSide], gRecord, SLOT_FILE_SIZE)) gValue = 1;
}

// Slot gSide into the campaign state. gValue: 1 when it was loaded; 0 leaves everything as it
// was, because a missing or damaged record is checked whole before any of it is used.
void ReadSaveSlot() {
    gValue = 0;
    if (ReadSlotRecord(gSide) != RECORD_VALID) return;
    std::memcpy(gRulerName, gRecord, NAME_TEXT_SIZE);
    EndNameCleanly(gRulerName, NAME_TEXT_SIZE);
    const unsigned char* at = gRecord + NAME_TEXT_SIZE;
    for (const SlotField& field : kSlotFields)
        for (int i = 0; i < field.count; i++, at += 4) field.values[i] = ReadInt(at);
    // Every known territory blinks once on the next map frame.
    for (int i = 0; i < TERRITORY_COUNT; i++) gTerritoryLastSeen[i] = 0;
    gValue = 1;
}

void WriteSystemSave() {
    unsigned char bytes[4];
    PutInt(bytes, gExtrasUnlocked);
    WriteWholeFile(kSystemSavePath, bytes, 4);
}

void ReadSystemSave() {
    unsigned char bytes[4];
    FILE* file = nullptr;
    fopen_s(&file, kSystemSavePath, "rb");
    if (file == nullptr) return;
    std::size_t got = std::fread(bytes, 1, 4, file);
    std::fclose(file);
    if (got != 4) return;
    gExtrasUnlocked = ReadInt(bytes);
    for (int i = 0; i < TERRITORY_COUNT; i++) gTerritoryLastSeen[i] = 0;
}
