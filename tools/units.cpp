// The 28 unit figures: 16 x 16 cells, four facings of three walk frames; kind 4, the dragon,
// has large cells of its own. Sheet a wears the player's colours, b the enemy's, s is a light
// silhouette the game tints for glows and blinks.
#include <cstdio>
#include <functional>

#include "tools/output.h"
#include "tools/pixelart.h"

namespace kvassets {

namespace {

// Only three facings exist. Sheet makes the fourth by mirroring the right-facing cells.
enum class Facing { Down, Up, Right };

enum class Body { Human, Robe, Big, Slime };
enum class Head {
    Hair, Bald, Helmet, Crown, Hood, WitchHat, NinjaMask, Headband, LongHair, PlumedHelm,
    PointedHat, FinCrest, DragonHelm, Horns, Skull, Snout, Kabuto, CrownHorns, Turban
};
enum class Weapon { None, Spear, Sword, BigSword, Bow, Staff, Axe, Club, Trident, Pitchfork, Dagger, Mace, Scythe };

// One Look per kind. kLooks fills these fields by position, so reordering or inserting a field
// changes every kind. The colours are 0xRRGGBB values passed to Hex.
struct Look {
    Body body;
    Head head;
    Weapon weapon;
    uint32_t skin, hair, torso, legs, boots, metal, trim;
    bool teamTorso = false;   // the torso wears the side's colour
    bool shield = false;
    bool clasps = false;      // gold clasps on the cape, for royalty
    bool beard = false;
    bool ears = false;        // long pointed ears
    bool tail = false;
    bool wings = false;
    uint32_t gem = 0xE03040;  // staff tips, jewels
    bool glowEyes = false;    // eyes in the gem colour, for the fiends
};

// Traced around every finished cell by Image::Outline as the last step.
const Rgb kOutline = Hex(0x1C1418);

// Colours per side: the player's blue and the enemy's red.
const uint32_t kTeam[2] = {0x3A64D8, 0xC83232};

// Maps the letters used in the Rows art to colours. Each put sets an upper-case key and its
// lower-case twin at 70 % brightness. For example, skin fills 'S' and a darker 's' for shading.
// 'K', 'E', 'Y' and 'L' are set directly and have no shaded twin.
Palette MakePalette(const Look& k, int side) {
    Palette p;
    auto put = [&](char c, uint32_t rgb) {
        p[c] = Hex(rgb);
        // Converts the key to lower case: 'S' − 'A' + 'a' = 's'.
        p[static_cast<char>(c - 'A' + 'a')] = Scale(Hex(rgb), 0.7);
    };
    put('S', k.skin);
    put('H', k.hair);
    // The tunic always wears the side's colour, so a figure shows its side at a glance; the
    // kind's own cloth stays on robes and hoods.
    put('T', kTeam[side]);
    // Robes, hoods and other 'O' cloth take the side's colour only when teamTorso is set.
    put('O', k.teamTorso ? kTeam[side] : k.torso);
    // 'Q' is used for plumes, belts, hat cloth and the shield face, so these always show the side.
    put('Q', kTeam[side]);
    put('C', k.legs);
    put('B', k.boots);
    put('M', k.metal);
    put('G', k.trim);
    put('W', 0x8A5A30);
    put('X', 0xD8DCE4);
    put('R', k.gem);
    p['K'] = Hex(0x181418);
    // Only glowing eyes take the gem colour. All others share the dark 'K' shade.
    p['E'] = k.glowEyes ? Hex(k.gem) : Hex(0x181418);   // eyes
    // 'U' and its shade 'u' are the cape colours, later swapped in for 'G' when a figure has no
    // clasps.
    put('U', kTeam[side]);   // every figure wears a cape in the side's colour
    p['Y'] = Hex(0xFFFFFF);
    p['L'] = Hex(0xF8F8F0);   // highlights
    return p;
}

// --- the standing human ---------------------------------------------------------------------

const Rows kHeadDown = {
    "................",
    ".....HHHHHH.....",
    "....HHHHHHHH....",
    "....HhHHHHhH....",
    "....hSSSSSSh....",
    "....SSESSESS....",
    "....SSESSESS....",
    ".....sSSSSs.....",
};
// Each head block is 8 rows of 16 columns stamped at the cell's left edge, starting at row dy.
const Rows kHeadUp = {
    "................",
    ".....HHHHHH.....",
    "....HHHHHHHH....",
    "....HHHHHHHH....",
    "....HHHHHHHH....",
    "....HHHHHHHH....",
    "....hHHHHHHh....",
    ".....hhhhhh.....",
};
const Rows kHeadRight = {
    "................",
    ".....HHHHHH.....",
    "....HHHHHHHH....",
    "....HHHHHHHHH...",
    "....HHHHSSSS....",
    "....HHHSSSES....",
    "....hHHSSSESS...",
    ".....hhsSSSs....",
};

// Torso blocks are 4 rows placed at row 8, or 8 + dy for robes. Their last row is the belt.
const Rows kTorsoDown = {
    "...tTTTTTTTTt...",
    "...tTTTTTTTTt...",
    "...SqqqQQqqqS...",
    "....CCCCCCCC....",
};
const Rows kTorsoUp = {
    "...tTTTTTTTTt...",
    "...tTTTTTTTTt...",
    "...SqqqqqqqqS...",
    "....CCCCCCCC....",
};
const Rows kTorsoRight = {
    "....TTTTTTT.....",
    "....TTTTTTT.....",
    ".....qqqQqq.....",
    ".....CCCCCC.....",
};
// The near arm in side view, per frame: swung back, hanging, swung forward.
const Rows kArmRight[3] = {
    {"......tt........", ".....tt.........", ".....S.........."},
    {".......tt.......", ".......tt.......", ".......SS......."},
    {".......tt.......", "........tt......", ".........SS....."},
};

// Three walk frames indexed by frame, stamped at row 12. Frame 1 has both feet down, and frames 0
// and 2 lift opposite feet.
const Rows kLegsFront[3] = {
    {".....CC..CC.....", ".....CC..BB.....", ".....BB........."},
    {".....CC..CC.....", ".....CC..CC.....", ".....BB..BB....."},
    {".....CC..CC.....", ".....BB..CC.....", ".........BB....."},
};
const Rows kLegsRight[3] = {
    {".....cC..CC.....", "....cc....CC....", "....bb....BBB..."},
    {"......cCCC......", "......cCCC......", "......bBBBB....."},
    {".....CC..cc.....", "....CC....cc....", "....BB....bbb..."},
};
// Robe skirts are 4 rows placed at 11 + dy, covering the belt row of the torso.
const Rows kRobeFront[3] = {
    {"....OOOTTOOO....", "....OOOTTOOO....", "....oOOTTOOo....", ".....BB........."},
    {"....OOOTTOOO....", "....OOOTTOOO....", "....oOOTTOOo....", ".....BB..BB....."},
    {"....OOOTTOOO....", "....OOOTTOOO....", "....oOOTTOOo....", ".........BB....."},
};
const Rows kRobeRight[3] = {
    {".....OOOOOO.....", "....OOOOOOOO....", "....oOOOOOOo....", "....bb....BB...."},
    {".....OOOOOO.....", ".....OOOOOOO....", ".....oOOOOOo....", "......bBBBB....."},
    {".....OOOOOO.....", "....OOOOOOOO....", "....oOOOOOOo....", "....BB....bb...."},
};

// --- the big body (the ice giant): fills the cell, small head on broad shoulders ------------

const Rows kBigDown = {
    ".....HHHHHH.....",
    "....HHHHHHHH....",
    "....HSESSESH....",
    "....HSSSSSSH....",
    "...TTsHHHHsTT...",
    "..TTTTHHHHTTTT..",
    ".SSTTTTTTTTTTSS.",
    ".SSTTTTTTTTTTSS.",
    ".SS.BBBQQBBB.SS.",
    ".SS.CCCCCCCC.SS.",
    ".ss.CCCCCCCC.ss.",
};
// Big bodies are 11 rows placed at row 1, reaching row 11. Their 3-row legs go at row 12.
const Rows kBigUp = {
    ".....HHHHHH.....",
    "....HHHHHHHH....",
    "....HHHHHHHH....",
    "....hHHHHHHh....",
    "...TTTHHHHTTT...",
    "..TTTTTTTTTTTT..",
    ".SSTTTTTTTTTTSS.",
    ".SSTTTTTTTTTTSS.",
    ".SS.BBBBBBBB.SS.",
    ".SS.CCCCCCCC.SS.",
    ".ss.CCCCCCCC.ss.",
};
const Rows kBigRight = {
    "......HHHHHH....",
    ".....HHHHSSSS...",
    ".....HHHSSSES...",
    ".....HHHSSSSSS..",
    "....TTTTHHHHH...",
    "...TTTTTTTTT....",
    "...TTTTTTTTT....",
    "...TTTTTTTTT....",
    "...BBBBBQBBB....",
    "....CCCCCCC.....",
    "....CCCCCCC.....",
};
const Rows kBigLegsFront[3] = {
    {"....CCC..CCC....", "....CCC..BBB....", "....BBB........."},
    {"....CCC..CCC....", "....CCC..CCC....", "....BBB..BBB...."},
    {"....CCC..CCC....", "....BBB..CCC....", ".........BBB...."},
};
const Rows kBigLegsRight[3] = {
    {"....cc...CCC....", "...cc.....CCC...", "..bbb.....BBBB.."},
    {".....cCCCCC.....", ".....cCCCCC.....", ".....bBBBBBB...."},
    {"....CCC...cc....", "...CCC.....cc...", "..BBBB.....bbb.."},
};
// The big near arm is 4 rows placed at row 6, after the body so it lies over it.
const Rows kBigArmRight[3] = {
    {"......TT........", ".....TT.........", ".....SS.........", "....SS.........."},
    {"........TT......", "........TT......", "........SS......", "........SS......"},
    {"........TT......", ".........TT.....", "..........SS....", "...........SS..."},
};

// The art rows are full cell width, so they are always stamped at x = 0.
void Draw(Image& img, const Rows& rows, int y, const Palette& pal) { Stamp(img, 0, y, rows, pal); }

// Headgear and faces laid over the bare head, per facing.
void DrawHead(Image& img, const Look& k, Facing f, const Palette& pal, int dy) {
    // Every overlay is shifted by dy, so headgear moves with a head that was lowered for a tall
    // hat.
    auto at = [&](const Rows& r, int y) { Stamp(img, 0, y + dy, r, pal); };
    const bool down = f == Facing::Down, up = f == Facing::Up;
    switch (k.head) {
    case Head::Hair:
    case Head::Bald:
        // Hair draws nothing here and keeps the hair already in the base head. Bald paints the
        // hair rows over with skin.
        if (k.head == Head::Bald) {
            if (down) at({".....SSSSSS.....", "....SSSSSSSS....", "....SSSSSSSS...."}, 1);
            if (up) at({".....SSSSSS.....", "....SSSSSSSS....", "....SSSSSSSS....", "....SSSSSSSS....",
                        "....sSSSSSSs....", "....sSSSSSSs....", ".....ssssss....."}, 1);
            if (f == Facing::Right) at({".....SSSSSS.....", "....SSSSSSSS....", "....SSSSSSSSS...",
                                        "....SSSSSSSS....", "....SSSSSSES....", "....sSSSSSESS..."}, 1);
        }
        break;
    case Head::Helmet:
        if (down) at({".....MMMMMM.....", "....MLMMMMMM....", "....MMMMMMMM....", "....mmmmmmmm...."}, 0);
        if (up) at({".....MMMMMM.....", "....MMMMMMMM....", "....MMMMMMMM....", "....mmmmmmmm...."}, 0);
        if (f == Facing::Right) at({".....MMMMMM.....", "....MLMMMMMM....", "....MMMMMMMMM...", "....mmmmmm......"}, 0);
        break;
    case Head::Kabuto:   // helmet with a crest and cheek guards
        if (down) at({"....G......G....", ".....GMMMMG.....", "....MMMMMMMM....", "....MMMMMMMM....",
                      "....mSSSSSSm....", "....mSESSESm....", "....mSESSESm...."}, 0);
        if (up) at({"....G......G....", ".....GMMMMG.....", "....MMMMMMMM....", "....MMMMMMMM....",
                    "....mmmmmmmm....", "....mmmmmmmm...."}, 0);
        if (f == Facing::Right) at({"..........G.....", ".....MMMMMG.....", "....MMMMMMMM....",
                                    "....MMMMMMMMM...", "....mmmmSSSS....", "....mmmSSSES...."}, 0);
        break;
    case Head::PlumedHelm:
        if (down) at({"......QQQQ......", ".....MQQQQM.....", "....MMMMMMMM....", "....MMMMMMMM....", "....mmmmmmmm...."}, -1);
        if (up) at({"......QQQQ......", ".....MQQQQM.....", "....MMMMMMMM....", "....MMMMMMMM....", "....mmmmmmmm...."}, -1);
        if (f == Facing::Right) at({"...QQQQ.........", "...qQQQMMM......", "....MMMMMMMM....", "....MMMMMMMMM...", "....mmmmmm......"}, -1);
        break;
    case Head::Crown:
        if (down) at({"....G.G..G.G....", "....GGGRRGGG....", "....GGGGGGGG...."}, 0);
        if (up) at({"....G.G..G.G....", "....GGGGGGGG....", "....GGGGGGGG...."}, 0);
        if (f == Facing::Right) at({"....G.G.G.G.....", "....GGGGGRGG....", "....GGGGGGGG...."}, 0);
        break;
    case Head::CrownHorns:
        if (down) at({"...G..G..G..G...", "...GG.GGGG.GG...", "....GGGRRGGG....", "....GGGGGGGG...."}, -1);
        if (up) at({"...G..G..G..G...", "...GG.GGGG.GG...", "....GGGGGGGG....", "....GGGGGGGG...."}, -1);
        if (f == Facing::Right) at({"...G..G..G......", "...GG.GGGG.G....", "....GGGGGGRG....", "....GGGGGGGG...."}, -1);
        break;
    case Head::Hood:
        if (down) at({".....OOOOOO.....", "....OOOOOOOO....", "...OOOOOOOOOO...", "...OoKKKKKKoO...",
                      "...OoKKEEKKoO...", "...OoKKKKKKoO...", "....ooSSSSoo...."}, 0);
        if (up) at({".....OOOOOO.....", "....OOOOOOOO....", "...OOOOOOOOOO...", "...OOOOOOOOOO...",
                    "...OOOOOOOOOO...", "...oOOOOOOOOo...", "....oooooooo...."}, 0);
        if (f == Facing::Right) at({".....OOOOOO.....", "....OOOOOOOO....", "...OOOOOOOOOO...", "...OOOOOOKKKO...",
                                    "...OOOOOOKKEK...", "...oOOOOOKKKO...", "....oooooSSo...."}, 0);
        break;
    case Head::WitchHat:
        // dy is 1 for this hat, so the brim rows land at rows 2 and 3 over the head's hair.
        if (down) at({"........HH......", ".......HHH......", "......HHHH......", ".....HHQQHH.....",
                      "..HHHHHHHHHHHH..", "...hhhhhhhhhh..."}, -3);
        if (up) at({"......HH........", "......HHH.......", "......HHHH......", ".....HHQQHH.....",
                    "..HHHHHHHHHHHH..", "...hhhhhhhhhh..."}, -3);
        if (f == Facing::Right) at({".....HH.........", "......HHH.......", "......HHHH......", ".....HHQQHH.....",
                                    "..HHHHHHHHHHHH..", "...hhhhhhhhhh..."}, -3);
        break;
    case Head::NinjaMask:
        if (down) at({".....KKKKKK.....", "....KKKKKKKK....", "....KKKKKKKK....", "....KSSSSSSK....",
                      "....KSESSESK....", "....KKKKKKKK....", ".....KKKKKK....."}, 1);
        if (up) at({".....KKKKKK.....", "....KKKKKKKK....", "....KKKKKKKK....", "....KQQQQQQK....",
                    "....KKKKKKKK....", "....KKKKKKKKQ...", ".....KKKKKK.QQ.."}, 1);
        if (f == Facing::Right) at({".....KKKKKK.....", "....KKKKKKKK....", "....KKKKKKKKK...", "..Q.QQQQSSSS....",
                                    ".QQ.KKKSSYES....", "....KKKKKKKKK...", ".....KKKKKK....."}, 1);
        break;
    case Head::Headband:
        if (down) at({"....QQQQQQQQ...."}, 3);
        if (up) at({"....QQQQQQQQ....", "...........QQ...", "............Q..."}, 3);
        if (f == Facing::Right) at({"..QQQQQQQQQQ....", ".QQ............."}, 3);
        break;
    case Head::LongHair:
        if (down) at({"...HHH......HHH..", "...HHH......HHH..", "...hhh......hhh.."}, 5);
        if (up) at({"....HHHHHHHH....", "....HHHHHHHH....", "....hHHHHHHh...."}, 7);
        if (f == Facing::Right) at({"...HHHH.........", "...HHHH.........", "...hhhh........."}, 6);
        break;
    case Head::PointedHat:
        if (down) at({".......QQ.......", "......QQQQ......", ".....QQQQQQ.....", "....QQQQQQQQ....", "...qqqqqqqqqq..."}, -2);
        if (up) at({".......QQ.......", "......QQQQ......", ".....QQQQQQ.....", "....QQQQQQQQ....", "...qqqqqqqqqq..."}, -2);
        if (f == Facing::Right) at({".....QQ.........", "......QQQ.......", ".....QQQQQ......", "....QQQQQQQQ....", "...qqqqqqqqqq..."}, -2);
        break;
    case Head::FinCrest:
        if (down) at({".......GG.......", "......GGGG......", ".....GgGGgG....."}, -1);
        if (up) at({".......GG.......", "......GGGG......", ".....GgGGgG....."}, -1);
        if (f == Facing::Right) at({"....GGG.........", "...GGGGGG.......", "....gGGGGG......"}, -1);
        // A second pass adds side fins at row 4 for the front and side views. The back view gets
        // none.
        if (down) at({"..GG........GG..", "...G........G..."}, 4);
        if (f == Facing::Right) at({"....GG..........", "....G..........."}, 4);
        break;
    case Head::DragonHelm:
        if (down) at({"...G........G...", "...GGMMMMMMGG...", "....MMMMMMMM....", "....MMRMMRMM....", "....mmmmmmmm...."}, -1);
        if (up) at({"...G........G...", "...GGMMMMMMGG...", "....MMMMMMMM....", "....MMMMMMMM....", "....mmmmmmmm...."}, -1);
        if (f == Facing::Right) at({"...G............", "...GGMMMMM......", "....MMMMMMMMM...", "....MMMMMMMRMM..", "....mmmmmmmm...."}, -1);
        break;
    case Head::Horns:
        if (down) at({"..L..........L..", "..GL........LG..", "...GG......GG..."}, 0);
        if (up) at({"..L..........L..", "..GL........LG..", "...GG......GG..."}, 0);
        if (f == Facing::Right) at({"...L............", "...GL...........", "....GG.........."}, 0);
        break;
    case Head::Skull:
        if (down) at({".....SSSSSS.....", "....SSSSSSSS....", "....SSSSSSSS....", "....SSSSSSSS....",
                      "....SKKSSKKS....", "....SKKSSKKS....", ".....SSKKSS.....", ".....SKSKSK....."}, 0);
        if (up) at({".....SSSSSS.....", "....SSSSSSSS....", "....SSSSSSSS....", "....SSSSSSSS....",
                    "....SSSSSSSS....", "....sSSSSSSs....", ".....ssssss....."}, 0);
        if (f == Facing::Right) at({".....SSSSSS.....", "....SSSSSSSS....", "....SSSSSSSSS...", "....SSSSSSSS....",
                                    "....SSSSSKKS....", "....sSSSSKKSS...", ".....sSSKSKS....."}, 0);
        break;
    case Head::Snout:
        if (down) at({".....SSSSSS.....", "....SSSSSSSS....", "....SsSSSSsS....", "....SSSSSSSS....",
                      "....SRSSSSRS....", "....SSSSSSSS....", ".....SsSSsS.....", "......SSSS......"}, 0);
        if (up) at({".....SSSSSS.....", "....SSSSSSSS....", "....SsSsSsSS....", "....SSSSSSSS....",
                    "....SsSsSsSS....", "....sSSSSSSs....", ".....ssssss....."}, 0);
        if (f == Facing::Right) at({".....SSSSS......", "....SSSSSSSS....", "....SsSSSSSSS...", "....SSSSSRSSSS..",
                                    "....SSSSSSSSSSS.", "....sSSSSSsssss.", ".....sSSS......."}, 0);
        break;
    case Head::Turban:
        if (down) at({".....GGGGGG.....", "....GgGGGGgG....", "....GGGRRGGG...."}, 0);
        if (up) at({".....GGGGGG.....", "....GgGGGGgG....", "....GGGGGGGG...."}, 0);
        if (f == Facing::Right) at({".....GGGGGG.....", "....GgGGGGGGR...", "....GGGGGGGG...."}, 0);
        break;
    }
    // Drawn after the headgear, so the ears show over helmets and hoods.
    if (k.ears) {
        if (down) at({"..SS........SS..", "...S........S..."}, 4);
        if (f == Facing::Right) at({"...SS...........", "....S..........."}, 4);
        if (up) at({"..SS........SS..", "...S........S..."}, 4);
    }
    // Beards exist only in the front and side views and cover the lower face from row 6 or 7.
    if (k.beard) {
        if (down) at({"....HSSSSSSH....", "....HHHHHHHH....", ".....HHHHHH.....", "......HHHH......"}, 6);
        if (f == Facing::Right) at({"........HHHH....", ".......HHHHH....", "........HHH....."}, 7);
    }
}

// What the figure holds. Front view: in the hand on the viewer's left; back view: on the right;
// side view: ahead of the body.
void DrawWeapon(Image& img, const Look& k, Facing f, int frame, const Palette& pal, int dy) {
    auto at = [&](const Rows& r, int x, int y) { Stamp(img, x, y + dy, r, pal); };
    // bob is 0 on frame 1 and −1 on frames 0 and 2. Pole tops use 4 − bob, so they start one row
    // lower on stepping frames. Blades use 5 + bob, so they rise one row.
    int bob = (frame == 1) ? 0 : -1;   // heads dip on the stepping frames
    // x of the holding hand per facing
    int hx = f == Facing::Down ? 3 : f == Facing::Up ? 12 : 9;
    switch (k.weapon) {
    case Weapon::None: break;
    case Weapon::Spear:
    case Weapon::Trident:
    case Weapon::Pitchfork:
    case Weapon::Staff:
    case Weapon::Scythe: {
        int x = f == Facing::Right ? 10 : hx;
        // The shaft is set pixel by pixel down to row 14. Staffs and scythes use the shaded wood
        // 'w', and the other pole arms use 'W'.
        for (int y = 4 - bob; y <= 14; ++y) img.Set(x, y + dy, pal.at(k.weapon == Weapon::Staff || k.weapon == Weapon::Scythe ? 'w' : 'W'));
        // Pole heads are centred on the shaft column: 3-wide art at x − 1 and the 5-wide trident
        // at x − 2.
        if (k.weapon == Weapon::Spear) at({".X.", "XXX", ".X."}, x - 1, 1 - bob);
        if (k.weapon == Weapon::Trident) at({"X.X.X", "X.X.X", "XXXXX"}, x - 2, 1 - bob);
        if (k.weapon == Weapon::Pitchfork) at({"X.X", "X.X", "WWW"}, x - 1, 1 - bob);
        if (k.weapon == Weapon::Staff) at({".R.", "RLR", ".R."}, x - 1, 1 - bob);
        if (k.weapon == Weapon::Scythe) {
            // The blade points behind the figure in the back and side views, and outward in the
            // front view.
            if (f == Facing::Right || f == Facing::Up) at({"MMMM.", "....M", "....."}, x - 4, 2 - bob);
            else at({".MMMM", "M....", "....."}, x, 2 - bob);
        }
        break;
    }
    case Weapon::Sword:
    case Weapon::Dagger:
        // In side view, frame 2 swaps in a diagonal blade. Dagger and sword share the side art.
        if (f == Facing::Right) at(frame == 2 ? Rows{"..X", ".X.", "G..", "..."} : Rows{"..X.", "..X.", ".GGG"}, 9, 7 + bob);
        else if (k.weapon == Weapon::Sword) at({".X.", ".X.", ".X.", ".X.", "GGG"}, hx - 1, 5 + bob);
        else at({".X.", ".X.", "GGG"}, hx - 1, 7 + bob);
        break;
    case Weapon::BigSword:
        if (f == Facing::Right) at({"...X", "..XL", ".XL.", "GX..", ".G.."}, 8, 4 + bob);
        else at({".L.", "XLX", "XLX", "XLX", "XLX", "GGG"}, hx - 1, 3 + bob);
        break;
    case Weapon::Axe:
        if (f == Facing::Right) at({"..MM", ".MMW", "..MW", "...W", "...W"}, 8, 5 + bob);
        else at({"MM.", "MMW", "MMW", "..W", "..W"}, hx - 2, 5 + bob);
        break;
    case Weapon::Club:
    case Weapon::Mace:
        if (f == Facing::Right) at(k.weapon == Weapon::Mace ? Rows{".MM", "MMM", ".W.", ".W."} : Rows{"WW.", "WWW", ".W.", ".W."}, 9, 5 + bob);
        else at(k.weapon == Weapon::Mace ? Rows{"MM", "MM", ".W", ".W"} : Rows{"WW", "WW", "WW", ".W"}, hx - 1, 5 + bob);
        break;
    case Weapon::Bow:
        // The bow ignores bob and stays at row 6 in every frame.
        if (f == Facing::Right) at({"W.", ".W", ".W", ".W", ".W", "W."}, 11, 6);
        else at({".W", "WL", "WL", "WL", "WL", ".W"}, hx - 2, 6);
        break;
    }
}

Image DrawHumanCell(const Look& k, Facing f, int frame, int side) {
    Palette pal = MakePalette(k, side);
    Image c(16, 16);
    // Tall hats push the head down one row (and robes too), which leaves room for the hat's crown
    // above.
    int dy = k.head == Head::WitchHat || k.head == Head::PointedHat ? 1 : 0;
    bool down = f == Facing::Down, up = f == Facing::Up;
    // Things behind the body.
    if (k.tail) {
        if (f == Facing::Right) Stamp(c, 0, 10, {"...S............", "..SS............", ".Ss............."}, pal);
        if (up) Stamp(c, 0, 12, {".......SS.......", ".......sS.......", "........s......."}, pal);
    }
    if (k.wings) {
        if (down) Stamp(c, 0, 6, {".K............K.", "KUK..........KUK", "KUK..........KUK", ".K............K."}, pal);
        if (f == Facing::Right) Stamp(c, 0, 6, {"..K.............", ".KUK............", "KUUK............", "..KK............"}, pal);
    }
    // The cape shows the side from behind and from the side; royalty wears it with gold clasps.
    Palette capePal = pal;
    // Without clasps, the cape's 'G' pixels take the cape colour, so the same art shows gold knobs
    // only on royalty.
    if (!k.clasps) capePal['G'] = pal.at('U');
    if (down) Stamp(c, 0, 8, {"...G........G...", "...U........U...", "...U........U...", "...u........u..."}, capePal);
    if (f == Facing::Right)
        Stamp(c, 0, 8, {"....GG..........", "...UUU..........", "..UUUU..........", "..uuuu..........", "..uuu...........",
                        "..uu............"}, capePal);
    // A bow seen from behind hangs on the back, so it is drawn before the body covers part of it.
    if (k.weapon == Weapon::Bow && up) Stamp(c, 0, 7, {".......W........", "......W.W.......", ".....W...W......"}, pal);

    if (k.body == Body::Big) {
        // The big branch never calls DrawHead, so headgear, ears and beard flags have no effect on
        // big bodies, and dy is not used.
        Draw(c, down ? kBigDown : up ? kBigUp : kBigRight, 1, pal);
        Draw(c, down || up ? kBigLegsFront[frame] : kBigLegsRight[frame], 12, pal);
        if (f == Facing::Right) Draw(c, kBigArmRight[frame], 6, pal);
    } else {
        Draw(c, down ? kHeadDown : up ? kHeadUp : kHeadRight, dy, pal);
        DrawHead(c, k, f, pal, dy);
        if (k.body == Body::Robe) {
            Draw(c, down ? kTorsoDown : up ? kTorsoUp : kTorsoRight, 8 + dy, pal);
            // Robes replace the legs and move with dy like the head.
            Draw(c, f == Facing::Right ? kRobeRight[frame] : kRobeFront[frame], 11 + dy, pal);
            // With the robe lowered, its boot row falls on row 15, and this clears that whole row.
            if (dy) c.Rect(0, 15, 15, 15, kClear);
        } else {
            // Ordinary torsos and legs are not shifted by dy. Only robed figures move as a whole.
            Draw(c, down ? kTorsoDown : up ? kTorsoUp : kTorsoRight, 8, pal);
            Draw(c, f == Facing::Right ? kLegsRight[frame] : kLegsFront[frame], 12, pal);
        }
        // The back-view cape is stamped after the body, so it covers the shoulders and legs.
        if (up) Stamp(c, 0, 8, {"...GUUUUUUUUG...", "...UUUUUUUUUU...", "...UUUUUUUUUU...", "...uUUUUUUUUu...", "....uuuuuuuu...."}, capePal);
        // Back-view wings go over the cape. They are drawn for non-big bodies only.
        if (k.wings && up) Stamp(c, 0, 6, {".K....K..K....K.", "KKK..KK..KK..KKK", "KUKKKU....UKKKUK", ".K..K......K..K."}, pal);
        // The near arm goes last in side view so it lies over the torso. For robes it follows the
        // dy shift.
        if (f == Facing::Right) Draw(c, kArmRight[frame], 8 + (k.body == Body::Robe ? dy : 0), pal);
    }
    if (k.shield) {
        if (down) Stamp(c, 10, 8, {".MMMM", "MQQQM", "MQGQM", "MQQQM", ".MMM."}, pal);
        if (up) Stamp(c, 1, 8, {".mmm.", "mmmmm", "mmmmm", ".mmm."}, pal);
        if (f == Facing::Right) Stamp(c, 4, 8, {"MM", "QM", "QM", "MM"}, pal);
    }
    DrawWeapon(c, k, f, frame, pal, k.body == Body::Big ? 0 : dy);
    // The outline runs after every part has been stamped, so it traces the whole silhouette once.
    c.Outline(kOutline);
    return c;
}

// --- the slime ------------------------------------------------------------------------------

Image DrawSlimeCell(Facing f, int frame, int side) {
    // Slimes use no Look at all. The side alone picks the colour.
    const Rgb body = Hex(side == 0 ? 0x4878F0 : 0xE04848);   // the side's blue or red
    const Rgb shade = Scale(body, 0.7), light = Mix(body, Hex(0xFFFFFF), 0.6);
    Image c(16, 16);
    // Squash and stretch: the middle frame stands tall, the others spread.
    double rx = frame == 1 ? 6.0 : 7.0, ry = frame == 1 ? 6.0 : 5.0;
    double cy = 15.0 - ry;
    c.Ellipse(8, cy, rx, ry, shade);
    // The inner ellipse sits 0.6 higher and is 0.8 smaller, which leaves a shaded rim mostly along
    // the bottom.
    c.Ellipse(8, cy - 0.6, rx - 0.8, ry - 0.8, body);
    // A small peak whose tip rises 2 rows above the body's top.
    c.Polygon({8 - 2.5, cy - ry + 1.5, 8 + 2.5, cy - ry + 1.5, 8, cy - ry - 2}, body);
    // Clears columns 3–12 of the bottom row, flattening the base.
    c.Rect(3, 15, 12, 15, kClear);
    // Eyes and mouth are placed from the truncated centre, so they sit one row higher on the tall
    // frame.
    int ey = static_cast<int>(cy);
    // The back view has no face, only the highlights below.
    if (f == Facing::Down) {
        c.Rect(5, ey - 1, 5, ey, Hex(0x181418));
        c.Rect(10, ey - 1, 10, ey, Hex(0x181418));
        c.Rect(7, ey + 2, 8, ey + 2, Hex(0x903040));
        c.Set(5, ey - 2, light);
    } else if (f == Facing::Right) {
        c.Rect(9, ey - 1, 9, ey, Hex(0x181418));
        c.Rect(12, ey - 1, 12, ey, Hex(0x181418));
        c.Set(4, ey - 2, light);
    }
    c.Set(6, static_cast<int>(cy - ry) + 2, light);
    c.Set(5, static_cast<int>(cy - ry) + 3, light);
    c.Outline(kOutline);
    return c;
}

// --- the dragon: a large winged beast drawn with shapes -------------------------------------

Image DrawDragonCell(Facing f, int frame, int side, int cellH) {
    const Rgb body = Hex(side == 0 ? 0x3A5CC8 : 0xB83828);   // the side's blue or red
    const Rgb belly = Hex(side == 0 ? 0xD8D080 : 0xE8B060);
    const Rgb wing = Scale(body, 0.7), horn = Hex(0xF0E8D0), dark = Scale(body, 0.55);
    const Rgb eye = Hex(0xFFE040);
    // The dragon is always drawn on a 32 × 56 canvas. cellH only decides the padding afterwards.
    Image c(32, 56);
    // step is ±1.5 or 0, and the static_cast to int truncates it toward zero, so the legs move one
    // pixel either way.
    double step = frame == 0 ? -1.5 : frame == 2 ? 1.5 : 0;
    // Wings rise 3 rows on frames 0 and 2 and rest on frame 1.
    double flap = frame == 1 ? 0 : -3;
    if (f == Facing::Right) {
        // Tail sweeping back, wings raised, neck and head forward.
        c.Polygon({2, 48, 8, 40, 12, 44, 6, 52, 1, 54}, dark);
        c.Polygon({10, 26 + flap, 2, 6 + flap, 6, 8 + flap, 10, 4 + flap, 14, 10 + flap, 18, 24}, wing);
        c.Line(10, 26 + static_cast<int>(flap), 3, 7 + static_cast<int>(flap), dark);
        c.Ellipse(15, 36, 9, 11, body);
        c.Ellipse(18, 38, 5, 8, belly);
        c.Polygon({16, 30, 20, 18, 24, 18, 22, 32}, body);
        c.Ellipse(24, 16, 6, 4.5, body);
        c.Polygon({26, 13, 31, 16, 30, 19, 25, 20}, body);
        c.Polygon({21, 12, 18, 6, 23, 11}, horn);
        c.Set(25, 14, eye);
        c.Set(30, 17, dark);
        // The far leg, drawn in the dark shade, moves with +step and the near leg with −step, so
        // they alternate.
        c.Rect(10 + static_cast<int>(step), 45, 13 + static_cast<int>(step), 52, dark);
        c.Rect(17 - static_cast<int>(step), 45, 20 - static_cast<int>(step), 52, body);
        c.Rect(17 - static_cast<int>(step), 52, 22 - static_cast<int>(step), 53, horn);
        c.Rect(10 + static_cast<int>(step), 52, 15 + static_cast<int>(step), 53, Scale(horn, 0.8));
        c.Polygon({18, 30, 24, 36, 22, 38, 17, 34}, body);
    } else {
        bool down = f == Facing::Down;
        // Wings spread to both sides.
        c.Polygon({9, 28, 0, 8 + flap, 3, 9 + flap, 6, 5 + flap, 10, 12 + flap, 13, 24}, wing);
        c.Polygon({23, 28, 32, 8 + flap, 29, 9 + flap, 26, 5 + flap, 22, 12 + flap, 19, 24}, wing);
        // The tail shows only from behind, and it is drawn before the body so the body covers its
        // root.
        if (!down) c.Polygon({13, 44, 19, 44, 17, 55, 15, 55}, dark);
        c.Ellipse(16, 36, 9, 12, body);
        if (down) c.Ellipse(16, 38, 5.5, 9, belly);
        c.Rect(14, 18, 18, 28, body);
        c.Ellipse(16, 16, 6, 5, body);
        c.Polygon({11, 13, 8, 5, 13, 11}, horn);
        c.Polygon({21, 13, 24, 5, 19, 11}, horn);
        if (down) {
            c.Ellipse(16, 20, 3.5, 2.5, body);
            c.Set(13, 15, eye);
            c.Set(19, 15, eye);
            c.Set(15, 21, dark);
            c.Set(17, 21, dark);
        }
        c.Rect(10, 45 + static_cast<int>(step), 13, 52 + static_cast<int>(step), body);
        c.Rect(19, 45 - static_cast<int>(step), 22, 52 - static_cast<int>(step), body);
        c.Rect(9, 52 + static_cast<int>(step), 13, 53 + static_cast<int>(step), horn);
        c.Rect(19, 52 - static_cast<int>(step), 23, 53 - static_cast<int>(step), horn);
    }
    c.Outline(kOutline);
    // The a sheet has taller cells: the figure stays centred so both sheets sit the same on screen.
    Image cell(32, cellH);
    // Centres vertically: a 72-row cell gets 8 rows above and below, and a 56-row cell none. Sheet
    // only passes 72 or 56.
    cell.Blit(c, 0, (cellH - 56) / 2);
    return cell;
}

// Turns every opaque pixel into a pale grey with a slight blue tint, keeping the shading as
// brightness. Fully transparent pixels stay as they are.
Image Silhouette(const Image& img) {
    Image out = img;
    for (int y = 0; y < img.h(); ++y)
        for (int x = 0; x < img.w(); ++x) {
            Rgb c = img.At(x, y);
            if (!c.a) continue;
            // Weighted luminance from 0 to 1. lum 0 gives v = 205, and 1 gives 255.
            double lum = (0.3 * c.r + 0.59 * c.g + 0.11 * c.b) / 255.0;
            uint8_t v = static_cast<uint8_t>(205 + 50 * lum);
            // Blue is v + 4, except that v above 250 goes straight to 255, because 252 + 4 would
            // wrap past a uint8_t. For example lum 0.5 gives (230, 230, 234).
            out.Ref(x, y) = {v, v, static_cast<uint8_t>(v > 250 ? 255 : v + 4), 255};
        }
    return out;
}

// One look per kind. Unnamed kinds are the ordinary soldiers of the realms, told apart by arms
// and headgear.
const Look kLooks[28] = {
    {Body::Slime, Head::Hair, Weapon::None, 0, 0, 0, 0, 0, 0, 0},
    // 1 goblin: green, big ears, a club
    {Body::Human, Head::Bald, Weapon::Club, 0x78B040, 0x405020, 0x806040, 0x6A5030, 0x4A3420, 0x909090, 0xB09040, false, false, false, false, true},
    // 2 ice giant
    {Body::Big, Head::Hair, Weapon::None, 0x78B0D8, 0xF4FAFF, 0x8A7A68, 0x6A5A4A, 0x4A4038, 0xC8E8FF, 0xE0F0FF, false, false, false, true},
    // 3 town militia: helmet and spear
    {Body::Human, Head::Helmet, Weapon::Spear, 0xF0C8A0, 0x603820, 0x8A6A48, 0x7A6A50, 0x4A3420, 0xA8A8B0, 0xD0B040},
    {Body::Human, Head::Hair, Weapon::None, 0, 0, 0, 0, 0, 0, 0},   // 4 dragon, drawn apart
    // 5 swordsman with shield (the player's front row)
    {Body::Human, Head::Helmet, Weapon::Sword, 0xF0C8A0, 0x503018, 0, 0x605848, 0x3A2A1A, 0xC8CCD8, 0xE0C040, true, true},
    // 6 spearman with crested helm (the player's back row)
    {Body::Human, Head::PlumedHelm, Weapon::Spear, 0xF0C8A0, 0x503018, 0, 0x504838, 0x3A2A1A, 0xB0B4C0, 0xE0C040, true},
    // 7 peasant levy: straw-coloured hair, pitchfork
    {Body::Human, Head::Hair, Weapon::Pitchfork, 0xE8B890, 0xC89848, 0, 0x8A7A50, 0x5A4020, 0x909090, 0xA08040, true},
    // 8 witch
    {Body::Robe, Head::WitchHat, Weapon::Staff, 0xF0D0B0, 0x302040, 0x402858, 0x302040, 0x201828, 0x808080, 0xE0C040, false, false, false, false, false, false, false, 0x60E0F0},
    // 9 heavy knight: full metal, great shield
    {Body::Human, Head::Kabuto, Weapon::Mace, 0xF0C8A0, 0x404040, 0, 0x8088A0, 0x505868, 0xB8C0D0, 0xE0C040, true, true},
    // 10 barbarian axeman
    {Body::Human, Head::Headband, Weapon::Axe, 0xD8A070, 0x803018, 0x8A6038, 0x6A4828, 0x4A3018, 0xA0A0A8, 0xC09040, false},
    // 11 ninja
    {Body::Human, Head::NinjaMask, Weapon::Dagger, 0xF0C8A0, 0x202028, 0x2A2A38, 0x2A2A38, 0x18181E, 0xC0C8D0, 0xA0A0B0},
    // 12 elf archer
    {Body::Human, Head::Hair, Weapon::Bow, 0xF8E0C8, 0xF0E070, 0x40A050, 0x306838, 0x5A4020, 0xC0C0C0, 0xE0D060, false, false, false, false, true},
    // 13 elf swordswoman: long silver hair
    {Body::Human, Head::LongHair, Weapon::Sword, 0xF8E0C8, 0xE0E8F0, 0x2E8A78, 0x287060, 0x5A4020, 0xD0D8E0, 0xE0D060, false, false, false, false, true},
    // 14 dwarf: beard, axe, horned helm
    {Body::Human, Head::Helmet, Weapon::Axe, 0xE8B090, 0xB06020, 0, 0x6A5030, 0x4A3018, 0xA0A0A8, 0xD0A040, true, false, false, true},
    // 15 skeleton soldier
    {Body::Human, Head::Skull, Weapon::Sword, 0xE8E4D0, 0xE8E4D0, 0x585060, 0x585060, 0x383040, 0xA0A0A0, 0x909090, false, true},
    // 16 guild warrior: big sword, red hair, headband
    {Body::Human, Head::Headband, Weapon::BigSword, 0xE8B890, 0xB83818, 0x9A7048, 0x5A4030, 0x3A2818, 0xD0D4DC, 0xE0C040},
    // 17 temple demon: purple skin, horns, wings, trident
    {Body::Human, Head::Horns, Weapon::Trident, 0x9050B0, 0x402050, 0x502860, 0x402050, 0x281830, 0xA0A0A8, 0xE8D8B0, false, false, false, false, false, true, true, 0xF0E040, true},
    // 18 lizardman of the dragon's mountain
    {Body::Human, Head::Snout, Weapon::Spear, 0x70A040, 0x70A040, 0x8A6038, 0x5A7A30, 0x3A4A20, 0xA0A0A8, 0xC0A040, false, false, false, false, false, true, false, 0xF0D020},
    // 19 abyss king: dark armour, horned crown, cape, scythe
    {Body::Human, Head::CrownHorns, Weapon::Scythe, 0xB8B0C8, 0x181018, 0x282038, 0x201828, 0x141018, 0x584878, 0xE8E0D0, false, false, true, false, false, false, false, 0x60FF90, true},
    // 20 fortress guard of the phoenix: plumed helm, red-gold armour, halberd
    {Body::Human, Head::PlumedHelm, Weapon::Spear, 0xF0C8A0, 0x402010, 0xD86020, 0x804020, 0x502010, 0xE8B040, 0xF8E070, false, true},
    // 21 sea palace guard: fin crest, trident
    {Body::Human, Head::FinCrest, Weapon::Trident, 0x60B8B0, 0x2878A0, 0x2890A0, 0x206878, 0x184858, 0xD0D8E0, 0x60D0F0},
    // 22 dragoon of the twin peaks: dragon helm and lance
    {Body::Human, Head::DragonHelm, Weapon::Spear, 0xF0C8A0, 0x302020, 0, 0x404858, 0x282830, 0x607088, 0xE0C040, true},
    // 23 small folk of the villages: pointed hat and dagger
    {Body::Human, Head::PointedHat, Weapon::Dagger, 0xF0C8A0, 0xA07040, 0x70A050, 0x6A5A40, 0x4A3420, 0xA0A0A0, 0xD0B040},
    // 24 king: crown, beard, royal cape
    {Body::Human, Head::Crown, Weapon::Sword, 0xF0C8A0, 0xA07030, 0x8A2040, 0xE8E0D0, 0x4A3018, 0xD0D4DC, 0xF0C830, false, false, true, true},
    // 25 elf chief: long hair, circlet, staff
    {Body::Robe, Head::LongHair, Weapon::Staff, 0xF8E0C8, 0xF0F0E0, 0x208050, 0x186040, 0x3A2A18, 0xC0C0C0, 0xF0D060, false, false, false, false, true, false, false, 0x40E0A0},
    // 26 officer: turban-like cap, sword, shield
    {Body::Human, Head::Turban, Weapon::Sword, 0xF0C8A0, 0x402818, 0, 0x3A3A48, 0x282018, 0xC8CCD8, 0xF0D8A0, true, true},
    // 27 cult priest: hooded robe, staff
    {Body::Robe, Head::Hood, Weapon::Staff, 0xE0C8B0, 0x281830, 0x482060, 0x381850, 0x201028, 0x808080, 0xC0A040, false, false, false, false, false, false, false, 0xF04060},
};

// kind indexes kLooks, 0 to 27. Rows are down, up and then two right-facing rows, with three
// frames each. The second row of the pair is mirrored, so it faces the other way. Ordinary sheets
// are 48 × 64.
Image Sheet(int kind, int side) {
    if (kind == 4) {
        // The dragon's player sheet uses 72-row cells (96 × 288) and the enemy sheet 56-row cells
        // (96 × 224).
        int cellH = side == 0 ? 72 : 56;
        Image sheet(96, 4 * cellH);
        for (int row = 0; row < 4; ++row)
            for (int frame = 0; frame < 3; ++frame) {
                Facing f = row == 0 ? Facing::Down : row == 1 ? Facing::Up : Facing::Right;
                Image cell = DrawDragonCell(f, frame, side, cellH);
                // Same mirroring as the ordinary sheets, applied to the padded cell.
                if (row == 2) cell = cell.Mirrored();
                sheet.Blit(cell, 32 * frame, cellH * row);
            }
        return sheet;
    }
    Image sheet(48, 64);
    for (int row = 0; row < 4; ++row)
        for (int frame = 0; frame < 3; ++frame) {
            Facing f = row == 0 ? Facing::Down : row == 1 ? Facing::Up : Facing::Right;
            // Only kind 0 has the slime body. Its Look colours are never read.
            Image cell = kLooks[kind].body == Body::Slime ? DrawSlimeCell(f, frame, side)
                                                           : DrawHumanCell(kLooks[kind], f, frame, side);
            // Row 2 faces smaller x: the mirror of row 3.
            if (row == 2) cell = cell.Mirrored();
            // Cells sit on a 16-pixel grid, frame across and row down.
            sheet.Blit(cell, 16 * frame, 16 * row);
        }
    return sheet;
}

}  // namespace

// Writes three bitmaps per kind, named with the kind in two digits: kind 7 gives unit/07a.bmp,
// unit/07b.bmp and unit/07s.bmp.
void MakeUnitSheets(Output& out, int kind) {
    Image a = Sheet(kind, 0), b = Sheet(kind, 1);
    // For the dragon, the silhouette is built from the enemy sheet's 56-row cells, not from sheet
    // a. For every other kind it is built from sheet a.
    Image s = Silhouette(kind == 4 ? Sheet(kind, 1) : a);
    // 32 bytes leave room for "unit/" + two digits + letter + ".bmp", which is 14 characters.
    char name[32];
    std::snprintf(name, sizeof name, "unit/%02da.bmp", kind);
    out.Bmp(name, a);
    std::snprintf(name, sizeof name, "unit/%02db.bmp", kind);
    out.Bmp(name, b);
    std::snprintf(name, sizeof name, "unit/%02ds.bmp", kind);
    out.Bmp(name, s);
}

}  // namespace kvassets
