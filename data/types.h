// Enumerations and buffer sizes shared by every part of the game.
#pragma once

enum Side { SIDE_PLAYER = 0, SIDE_ENEMY = 1 };

enum TerritoryState {
    TERRITORY_UNKNOWN = 0,
    TERRITORY_OWN = 1,
    TERRITORY_ALLY = 2,
    TERRITORY_NEUTRAL = 3,
    TERRITORY_HOSTILE = 4
};

enum BattleResult {
    RESULT_ENEMY_ANNIHILATED = 1,
    RESULT_ENEMY_RETREATED = 2,
    RESULT_MORE_SURVIVORS = 3,
    RESULT_OWN_ANNIHILATED = 4,
    RESULT_OWN_RETREATED = 5,
    RESULT_FEWER_SURVIVORS = 6,
    RESULT_DRAW = 7
};

// Tactics that rules single out by their id.
enum NamedTactic {
    TACTIC_FALL_BACK_ATTACK = 10,
    TACTIC_FALL_BACK_DEFEND = 19,
    TACTIC_GENERAL_WINTER = 35,
    TACTIC_DIVIDE = 36,
    TACTIC_BATTLEFIELD_WIND = 58,
    TACTIC_SLIME_FEVER = 60,
    TACTIC_BELIEVERS = 61,
    TACTIC_LIFE_RECOVERY = 62,
    TACTIC_ABYSS_WIND = 63,
    TACTIC_GREAT_HEAT_WAVE = 64,
    TACTIC_GREAT_RAIN_DANCE = 65,
    TACTIC_HYPER_DELTA = 66,
    TACTIC_GREAT_EARTHQUAKE = 67
};

// Formations and enemy commanders that rules single out by their id.
enum NamedFormation {
    FORMATION_FISH_SCALE = 18,
    FORMATION_DRAGON_WHIRL = 19,
    FORMATION_NETHER_WING = 21
};
enum NamedCommander {
    COMMANDER_24 = 24,   // holds the demon temple; the elves may join against him
    COMMANDER_33 = 33,   // the dragon may fight for the player against him
    COMMANDER_38 = 38    // the dragon's mountain
};

// Territories that rules single out by their index (0..29).
enum NamedTerritory {
    LAND_HOME = 0,
    LAND_PERMAFROST = 1,
    LAND_DRAGON_MOUNTAIN = 2,
    LAND_TWIN_DRAGON_PEAKS = 4,
    LAND_GOBLIN_DEN = 7,
    LAND_LOBURG = 10,
    LAND_KATOMA = 11,
    LAND_PHOENIX_FORTRESS = 12,
    LAND_PANEIL = 13,
    LAND_SPIRIT_FOREST = 14,
    LAND_DEMON_TEMPLE = 15,
    LAND_EAST_FOREST = 18,
    LAND_WARRIOR_GUILD = 22,
    LAND_ABYSS = 25,
    LAND_NINJA_VILLAGE = 28,
    LAND_SEA_PALACE = 29
};

enum TitleChoice { TITLE_NORMAL = 0, TITLE_EXTRA_MODE = 1, TITLE_OMAKE_MODE = 2 };

enum SoundId {
    SOUND_DIG,
    SOUND_QUAKE,
    SOUND_REVIVE,
    SOUND_COINS,
    SOUND_CANCEL,
    SOUND_CONFIRM,
    SOUND_WIND,
    SOUND_PURCHASE,
    SOUND_FIRE,
    SOUND_STONE_HIT,
    SOUND_TROOP_DOWN,
    SOUND_BREAKTHROUGH,
    SOUND_RECOVER,
    SOUND_CHARGE,
    SOUND_SHOCK,
    SOUND_RAIN,
    SOUND_CLICK,
    SOUND_COUNT
};

// Unit kinds by what their figures show; kinds 5 and 6 are the player's own front and back rows.
enum UnitKind {
    UNIT_SLIME = 0,
    UNIT_GOBLIN = 1,
    UNIT_ICE_GIANT = 2,
    UNIT_MILITIA = 3,
    UNIT_DRAGON = 4,
    UNIT_SWORDSMAN = 5,
    UNIT_SPEARMAN = 6,
    UNIT_LEVY = 7,
    UNIT_WITCH = 8,
    UNIT_HEAVY_KNIGHT = 9,
    UNIT_AXEMAN = 10,
    UNIT_NINJA = 11,
    UNIT_ELF_A = 12,   // the archer
    UNIT_ELF_B = 13,   // the swordswoman
    UNIT_DWARF = 14,
    UNIT_SKELETON = 15,
    UNIT_GUILD_WARRIOR = 16,
    UNIT_TEMPLE_DEMON = 17,
    UNIT_LIZARDMAN = 18,
    UNIT_ABYSS_KING = 19,
    UNIT_FORTRESS_GUARD = 20,
    UNIT_SEA_GUARD = 21,
    UNIT_DRAGOON = 22,
    UNIT_SMALL_FOLK = 23,
    UNIT_KING = 24,
    UNIT_ELF_CHIEF = 25,
    UNIT_OFFICER = 26,
    UNIT_CULT_PRIEST = 27,
    UNIT_KIND_COUNT = 28
};

enum StoryFlag {
    STORY_OPENING_SHOWN = 1,
    STORY_DRAGON_ALLIED = 3,
    STORY_ICE_SWORD = 6,
    STORY_ELF_CHIEF = 9,
    STORY_WARRIOR_GUILD = 10,
    STORY_NINJA_VILLAGE = 11,
    STORY_DRAGON_SCALE_TREASURE = 12,
    STORY_PHOENIX_FEATHER = 13,
    STORY_DROP_OF_LIFE = 14,
    STORY_DEMON_SPEAR = 15,
    STORY_ABYSS_GATE = 16,
    STORY_WITCH_RUMOUR = 17,
    STORY_DRAGON_RAID = 18,
    STORY_GOBLIN_RETURN_TURN = 26,
    STORY_OMAKE_MODE = 98,
    STORY_EXTRA_MODE = 99,
    STORY_FLAG_COUNT = 100
};

// Text buffers: Shift-JIS, zero-terminated, copies bounded by the size.
const int NAME_TEXT_SIZE = 22;      // at most 20 bytes of text
const int MESSAGE_TEXT_SIZE = 61;
const int TITLE_TEXT_SIZE = 41;
const int DIALOGUE_TEXT_SIZE = 100;

const int TERRITORY_COUNT = 30;
const int RESEARCH_ENTRY_COUNT = 50;
const int OWNABLE_FORMATION_COUNT = 20;
const int ORGANIZATION_SLOTS = 9;
const int EQUIPMENT_COUNT = 20;
const int MAX_TROOPS = 100;
