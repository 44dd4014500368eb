// The catalogue of formations and tactics: names, uses per battle, descriptions and the small
// formation diagrams of the organising and research screens.
#include "campaign/catalogue.h"
#include "data/catalogue_state.h"
#include "data/resources.h"
#include "data/scene_state.h"
#include "data/work.h"
#include "platform/platform.h"
#include "shell/screen_kit.h"

namespace {

const int LAST_FORMATION_ID = 21;
const int LAST_TACTIC_ID = 67;

// The description drawers write one more bar than the name drawers for the empty entry.
const char* const kEmptyTitle = "――――――";

struct TacticEntry {
    const char* name;   // as the catalogue writes it, half-width where space was short
    int uses;           // per battle; 0 for no limit
    int rowTactic;      // acts on the front and back rows
    const char* line1;  // what it does
    const char* line2;  // its orders and their effect on morale
};

const TacticEntry kTactics[LAST_TACTIC_ID + 1] = {
    {"―――――", 0, 0, "",
     ""},   // 0
    {"全軍前進", 0, 0, "全軍で前進し、敵軍に攻撃をしかけます。",
     "全軍：弱攻撃／モラル低下中"},   // 1
    {"全軍後退", 0, 0, "全軍を後退させ、モラルを大きく回復します。",
     "全軍：無防備／モラル回復大"},   // 2
    {"全軍防御", 0, 0, "全軍がその場で守りを固めます。",
     "全軍：弱防御／モラル低下小"},   // 3
    {"全軍突撃", 1, 0, "モラルを回復して突撃、敵軍のモラルを激減させます。",
     "全軍：中突撃／モラル低下大"},   // 4
    {"全軍退却", 0, 0, "全軍が戦場から退却します。",
     "全軍：退却"},   // 5
    {"前列前進", 0, 1, "前列が前進して攻撃し、後列は守りを固めます。",
     "前列：中攻撃／モラル低下中　後列：弱防御／モラル低下小"},   // 6
    {"後列前進", 0, 1, "後列が前進して攻撃し、前列は守りを固めます。",
     "前列：弱防御／モラル低下小　後列：中攻撃／モラル低下中"},   // 7
    {"速攻前進", 4, 0, "前列がすばやく前進し、後列は休んで回復します。",
     "前列：中攻撃／モラル低下中　後列：無防備／モラル回復大"},   // 8
    {"強撃前進", 4, 0, "前列が強く攻撃しながら進み、後列は休みます。",
     "前列：強攻撃／モラル低下中　後列：無防備／モラル回復大"},   // 9
    {"後退攻撃", 3, 0, "敵と向き合ったまま、さがりながら攻撃します。",
     "全軍：中攻撃／モラル回復小"},   // 10
    {"上翼攻撃", 4, 0, "上翼が強く攻撃し、下翼は守りを固めます。",
     "上翼：強攻撃／モラル低下中　下翼：中防御／モラル低下小"},   // 11
    {"下翼攻撃", 4, 0, "下翼が強く攻撃し、上翼は守りを固めます。",
     "下翼：強攻撃／モラル低下中　上翼：中防御／モラル低下小"},   // 12
    {"前列突撃", 1, 1, "前列が突撃し、敵軍のモラルを下げます。",
     "前列：中突撃／モラル低下大　後列：弱防御／モラル低下小"},   // 13
    {"後列突撃", 1, 1, "後列が突撃し、敵軍のモラルを下げます。",
     "前列：弱防御／モラル低下小　後列：中突撃／モラル低下大"},   // 14
    {"上翼突撃", 1, 0, "上翼が突撃し、敵軍のモラルを下げます。",
     "上翼：強突撃／モラル低下大　下翼：中防御／モラル低下小"},   // 15
    {"下翼突撃", 1, 0, "下翼が突撃し、敵軍のモラルを下げます。",
     "下翼：強突撃／モラル低下大　上翼：中防御／モラル低下小"},   // 16
    {"前列防御", 0, 1, "前列が守りを固め、後列は休んで回復します。",
     "前列：中防御／モラル低下小　後列：無防備／モラル回復大"},   // 17
    {"全軍防御･強", 1, 0, "全軍がその場で強固な守りを敷きます。",
     "全軍：強防御／モラル低下小"},   // 18
    {"後退防御", 3, 0, "守りを固めたまま、ゆっくりさがります。",
     "全軍：中防御／モラル回復小"},   // 19
    {"速攻後退", 3, 0, "全軍がすばやく後退し、モラルを回復します。",
     "全軍：無防備／モラル回復大"},   // 20
    {"前列交代", 0, 1, "後列が前に出て、前列と入れ替わります。",
     ""},   // 21
    {"※交代用１", 0, 0, "",
     ""},   // 22
    {"※交代用２", 0, 0, "",
     ""},   // 23
    {"速攻交代", 3, 1, "前列と後列をすばやく入れ替えます。",
     ""},   // 24
    {"統率回復･弱", 3, 0, "しばらく後に、全軍のモラルと体力が回復します。",
     ""},   // 25
    {"※統率用", 0, 0, "",
     ""},   // 26
    {"陣形回復", 3, 0, "全軍が陣形を組み直し、モラルを全快します。",
     "全軍：無防備／モラル回復小"},   // 27
    {"※陣形回復用", 0, 0, "",
     ""},   // 28
    {"前列死守", 2, 1, "前列がその場を死守し、後列は休みます。",
     "前列：最強防御／モラル低下小　後列：無防備／モラル回復大"},   // 29
    {"統率回復･強", 1, 0, "しばらく後に、全軍のモラルと体力が大きく回復します。",
     ""},   // 30
    {"陣形回復･速", 2, 0, "全軍がすばやく陣形を組み直します。",
     "全軍：無防備／モラル回復小"},   // 31
    {"死んだフリ", 1, 1, "前列が倒れたふりをし、近づいた敵を驚かせます。",
     ""},   // 32
    {"※死にフリ用", 0, 0, "",
     ""},   // 33
    {"雨ごい", 1, 0, "雨を降らせて、戦場の火を消します。",
     ""},   // 34
    {"冬将軍", 1, 0, "雪を降らせて、戦場の火を消します。",
     ""},   // 35
    {"分断作戦", 1, 1, "前列が敵陣の中央へ跳び込み、敵軍を分断します。",
     ""},   // 36
    {"投石部隊", 1, 0, "しばらく後に、戦場の中央へ石を降らせます。",
     ""},   // 37
    {"※投石用", 0, 0, "",
     ""},   // 38
    {"指揮官突撃", 1, 0, "指揮官がただ一人で敵陣へ突撃します。",
     ""},   // 39
    {"爆裂部隊", 1, 0, "爆薬を抱えた兵が敵の前列へ跳び込みます。",
     ""},   // 40
    {"火攻め", 1, 0, "前線に火を放ち、敵軍へ向かわせます。",
     ""},   // 41
    {"おとり作戦", 1, 0, "指揮官が敵を挑発し、敵軍をやみくもに突撃させます。",
     ""},   // 42
    {"偽りの退却", 1, 0, "退却したふりをして、追ってきた敵軍を驚かせます。",
     ""},   // 43
    {"情報操作L1", 1, 0, "敵軍を混乱させ、命令を全軍前進にします。",
     ""},   // 44
    {"情報操作L2", 1, 0, "敵軍を混乱させ、命令を全軍防御にします。",
     ""},   // 45
    {"情報操作L3", 1, 0, "敵軍を混乱させ、命令を全軍休息にします。",
     ""},   // 46
    {"情報操作L4", 1, 0, "敵軍を混乱させ、命令を全軍後退にします。",
     ""},   // 47
    {"情報操作L5", 1, 0, "敵軍を混乱させ、命令を一切出せなくします。",
     ""},   // 48
    {"穴掘り作戦", 1, 1, "後列が落とし穴を掘り、敵兵を足止めします。",
     ""},   // 49
    {"防柵作戦", 1, 0, "前線の前に柵を立て、敵の突撃を防ぎます。",
     ""},   // 50
    {"水際作戦", 1, 0, "自陣の端に柵を立て、最後の守りとします。",
     ""},   // 51
    {"背火の計", 1, 0, "自軍の背後に火を放ち、敵軍へ向かわせます。",
     ""},   // 52
    {"投石攻撃西", 1, 0, "",
     ""},   // 53
    {"投石攻撃東", 1, 0, "",
     ""},   // 54
    {"速攻退却", 4, 0, "全軍が大急ぎで戦場から退却します。",
     ""},   // 55
    {"全軍前進･強", 1, 0, "全軍で前進し、強く攻撃します。",
     "全軍：強攻撃／モラル低下中"},   // 56
    {"全軍休息", 4, 0, "全軍がその場で休み、モラルを回復します。",
     "全軍：無防備／モラル回復大"},   // 57
    {"戦場の風", 1, 0, "風を起こし、戦場の火をすべて敵軍へ向かわせます。",
     ""},   // 58
    {"地割れ作戦", 1, 0, "大地を割り、前線に落とし穴を作ります。",
     ""},   // 59
    {"ｽﾗｲﾑﾌｨｰﾊﾞｰ", 1, 0, "倒れた兵がすべて起き上がります。",
     ""},   // 60
    {"信じる者達", 2, 0, "信者が敵陣へ跳び込み、爆発します。",
     ""},   // 61
    {"生命回復", 1, 0, "生き残った兵の生命力を回復します。",
     ""},   // 62
    {"ナラクの風", 1, 0, "突撃の強化版",
     ""},   // 63
    {"大熱波", 2, 0, "火攻めの強化版",
     ""},   // 64
    {"大あまごい", 2, 0, "雨ごいの強化版",
     ""},   // 65
    {"超高速デルタ", 2, 0, "戦場の風の強化版",
     ""},   // 66
    {"大地震", 2, 0, "地割れ作戦の強化版",
     ""},   // 67
};

struct FormationEntry {
    const char* line1;
    const char* line2;   // its bonuses
    int singleLine;      // stands in one line, so it has no rows
};

const FormationEntry kFormations[LAST_FORMATION_ID + 1] = {
    {"", "", 0},   // 0
    {"戦力を一列に並べた基本的な陣形。",
     "全軍：踏ん張り＋", 1},   // 1
    {"両端を前に張り出した二列の陣形。",
     "前列：防御力＋", 0},   // 2
    {"中央を前に突き出した二列の陣形。",
     "前列：攻撃力＋", 0},   // 3
    {"上翼の後ろに兵を集め、上から突破する陣形。",
     "後列：踏ん張り＋", 0},   // 4
    {"下翼の後ろに兵を集め、下から突破する陣形。",
     "後列：踏ん張り＋", 0},   // 5
    {"中央に三列の矛先を置き、中央を突破する陣形。",
     "前列：踏ん張り＋", 0},   // 6
    {"三本の列を重ねた、厚みのある陣形。",
     "最前列：防御力＋　中前列：攻撃力＋　後列：移動力＋", 0},   // 7
    {"中央を先頭にくさび形に並ぶ、素早い陣形。",
     "全軍：移動力＋", 1},   // 8
    {"後ろの一列と前の厚い部隊からなる攻めの陣形。",
     "全軍：攻撃力＋＋　移動力－－", 1},   // 9
    {"二列を密に並べた、攻撃に強い陣形。",
     "全軍：攻撃力＋　移動力－", 1},   // 10
    {"二重の列と後方の小部隊で守る陣形。",
     "前列：防御力＋　指揮官：防御力＋＋", 0},   // 11
    {"中央を引いて両端を前に出す、守りの陣形。",
     "全軍：防御力＋　移動力－", 1},   // 12
    {"上下に兵を分け、中央に指揮官が立つ陣形。",
     "指揮官：全能力＋＋", 1},   // 13
    {"二本の斜めの列を交差させた陣形。",
     "全軍：生命力＋", 1},   // 14
    {"ひし形に兵を並べた、粘り強い陣形。",
     "全軍：体力＋", 0},   // 15
    {"前列の後ろに三本の縦隊を置く陣形。",
     "後列：踏ん張り＋", 0},   // 16
    {"中央線に沿って一列に並ぶ陣形。",
     "全軍：踏ん張り＋", 1},   // 17
    {"三重のくさびを重ねた陣形。",
     "全軍：雨に強くなる", 0},   // 18
    {"兵が渦を巻いて並ぶ、竜の陣形。",
     "全軍：防御力＋　踏ん張り＋　移動力＋", 1},   // 19
    {"上下の翼に分かれた、天翔ける陣形。",
     "全軍：防御力＋＋　移動力＋", 0},   // 20
    {"深淵の軍勢が組む、冥界の陣形。",
     "全軍：攻撃力＋　踏ん張り＋", 0},   // 21
};

}  // namespace

void LookUpTacticUses() {
    gValue = 0;
    if (gShownId >= 0 && gShownId <= LAST_TACTIC_ID) gValue = kTactics[gShownId].uses;
}

void LookUpRowTactic() {
    gValue = 0;
    if (gShownId >= 0 && gShownId <= LAST_TACTIC_ID) gValue = kTactics[gShownId].rowTactic;
}

void LookUpSingleLineFormation() {
    gValue = 0;
    if (gShownId >= 0 && gShownId <= LAST_FORMATION_ID) gValue = kFormations[gShownId].singleLine;
}

namespace {
/// gMessage at (gTempA, gTempB) in the default font, over its shadow.
void DrawShadowedMessage() {
    DrawText(gTempA + 1, gTempB + 1, gMessage, gColorBlack);
    DrawText(gTempA, gTempB, gMessage, gTextColor);
}

/// The description panel: title, then the two lines, always in the lower left.
void DrawDescriptionTexts() {
    DrawMenuText(10, 360, gMessage);
    DrawText(11, 401, gChoiceText1, gColorBlack);
    DrawText(10, 400, gChoiceText1, gTextColor);
    DrawText(11, 436, gChoiceText2, gColorBlack);
    DrawText(10, 435, gChoiceText2, gTextColor);
}
}  // namespace

// An id out of range copies nothing: the drawer shows what the buffers already hold.

void DrawFormationName() {
    if (gShownId >= 0 && gShownId <= LAST_FORMATION_ID)
        strcpy_s(gMessage, sizeof gMessage, kFormationNames[gShownId]);
    DrawShadowedMessage();
}

void DrawTacticName() {
    LookUpTacticUses();
    if (gShownId >= 0 && gShownId <= LAST_TACTIC_ID)
        strcpy_s(gMessage, sizeof gMessage, kTactics[gShownId].name);
    DrawShadowedMessage();
}

void DrawFormationDescription() {
    int id = gShownId;
    if (id >= 0 && id <= LAST_FORMATION_ID) {
        strcpy_s(gMessage, sizeof gMessage, id == 0 ? kEmptyTitle : kFormationNames[id]);
        strcpy_s(gChoiceText1, sizeof gChoiceText1, kFormations[id].line1);
        strcpy_s(gChoiceText2, sizeof gChoiceText2, kFormations[id].line2);
    }
    DrawDescriptionTexts();
}

void DrawTacticDescription() {
    int id = gShownId;
    if (id >= 0 && id <= LAST_TACTIC_ID) {
        const char* title = kTactics[id].name;
        if (id == 0) title = kEmptyTitle;
        if (id == 32) title = "死んだふり";
        strcpy_s(gMessage, sizeof gMessage, title);
        strcpy_s(gChoiceText1, sizeof gChoiceText1, kTactics[id].line1);
        strcpy_s(gChoiceText2, sizeof gChoiceText2, kTactics[id].line2);
    }
    DrawDescriptionTexts();
}

namespace {

// A stroke of the diagram: count cells from (x, y), each the last moved by (dx, dy); dx itself
// changes by ddx from cell to cell, which bends the stroke into an arc. One cell of the stroke
// (markAt, counted from 1) may use markCell instead (-1: left out). A paired stroke is drawn
// cell by cell in turn with the stroke after it, so the two cover each other evenly.
struct DiagramStroke {
    int formation;
    int count;
    int x, y, dx, dy, ddx;
    int cell;
    int markAt, markCell;
    int paired;
};

// Arrangement cells: 0 commander, 1 front row, 2 back row; 3..5 the same for strokes that run
// down to the left.
const DiagramStroke kDiagram[] = {
    // formation, count, x, y, dx, dy, ddx, cell, markAt, markCell, paired
    {1, 17, 530, 50, 0, 16, 0, 1, 9, 0, 0},

    {2, 9, 460, 50, 6, 16, 0, 1, 0, 0, 0},
    {2, 8, 508, 194, -6, 16, 0, 4, 0, 0, 0},
    {2, 9, 560, 50, 6, 16, 0, 2, 4, 0, 0},
    {2, 8, 608, 194, -6, 16, 0, 5, 0, 0, 0},

    {3, 9, 508, 50, -6, 16, 0, 4, 0, 0, 0},
    {3, 8, 460, 194, 6, 16, 0, 1, 0, 0, 0},
    {3, 9, 608, 50, -6, 16, 0, 5, 0, 0, 0},
    {3, 8, 560, 194, 6, 16, 0, 2, 5, 0, 0},

    {4, 9, 460, 50, 6, 16, 0, 1, 0, 0, 0},
    {4, 8, 508, 194, -6, 16, 0, 4, 6, 3, 0},
    {4, 4, 516, 66, 6, 16, 0, 2, 0, 0, 0},
    {4, 4, 551, 66, 6, 16, 0, 2, 0, 0, 0},
    {4, 4, 586, 66, 6, 16, 0, 2, 0, 0, 0},

    {5, 9, 460, 50, 6, 16, 0, 1, 3, 0, 0},
    {5, 8, 508, 194, -6, 16, 0, 4, 0, 0, 0},
    {5, 4, 540, 242, -6, 16, 0, 5, 0, 0, 0},
    {5, 4, 575, 242, -6, 16, 0, 5, 0, 0, 0},
    {5, 4, 610, 242, -6, 16, 0, 5, 0, 0, 0},

    {6, 9, 560, 50, 6, 16, 0, 2, 0, 0, 0},
    {6, 8, 608, 194, -6, 16, 0, 5, 6, 3, 0},
    {6, 4, 532, 130, -24, 16, 0, 4, 0, 0, 0},
    {6, 4, 460, 194, 24, 16, 0, 1, 0, 0, 0},

    {7, 17, 480, 50, 0, 16, 0, 1, 0, 0, 0},
    {7, 17, 530, 50, 0, 16, 0, 2, 0, 0, 0},
    {7, 17, 580, 50, 0, 16, 0, 2, 2, 0, 0},

    {8, 9, 600, 50, -16, 16, 0, 4, 3, 3, 0},
    {8, 8, 472, 194, 16, 16, 0, 1, 0, 0, 0},

    {9, 17, 590, 50, 0, 16, 0, 1, 7, 0, 0},
    {9, 3, 480, 74, 30, -10, 0, 4, 0, 0, 0},
    {9, 3, 480, 114, 30, -10, 0, 4, 0, 0, 0},
    {9, 3, 480, 154, 30, -10, 0, 4, 0, 0, 0},
    {9, 3, 480, 222, 30, -10, 0, 4, 0, 0, 0},
    {9, 3, 480, 262, 30, -10, 0, 4, 0, 0, 0},
    {9, 3, 480, 302, 30, -10, 0, 4, 0, 0, 0},

    {10, 17, 530, 50, 0, 16, 0, 1, 0, 0, 0},
    {10, 1, 580, 178, 0, 0, 0, 0, 0, 0, 0},

    {11, 9, 460, 50, 6, 16, 0, 1, 0, 0, 0},
    {11, 8, 508, 194, -6, 16, 0, 4, 0, 0, 0},
    {11, 8, 516, 66, 6, 16, 0, 2, 0, 0, 0},
    {11, 7, 558, 194, -6, 16, 0, 5, 0, 0, 0},
    {11, 1, 606, 162, 0, 0, 0, 5, 0, 0, 0},
    {11, 1, 600, 178, 0, 0, 0, 5, 0, 0, 0},
    {11, 1, 612, 186, 0, 0, 0, 3, 0, 0, 0},
    {11, 1, 600, 194, 0, 0, 0, 2, 0, 0, 0},
    {11, 1, 606, 210, 0, 0, 0, 2, 0, 0, 0},

    {12, 9, 472, 50, 16, 16, 0, 1, 0, 0, 0},
    {12, 8, 600, 194, -16, 16, 0, 4, 6, 3, 0},

    {13, 6, 480, 50, 0, 16, 0, 1, 0, 0, 0},
    {13, 6, 480, 226, 0, 16, 0, 1, 0, 0, 0},
    {13, 6, 530, 50, 0, 16, 0, 1, 0, 0, 0},
    {13, 6, 530, 226, 0, 16, 0, 1, 0, 0, 0},
    {13, 6, 580, 50, 0, 16, 0, 1, 0, 0, 0},
    {13, 6, 580, 226, 0, 16, 0, 1, 0, 0, 0},
    {13, 1, 580, 178, 0, 0, 0, 0, 0, 0, 0},

    // The two diagonals cross at the commander, who stands alone at the crossing.
    {14, 17, 460, 50, 8, 16, 0, 1, 9, 0, 1},
    {14, 17, 588, 50, -8, 16, 0, 4, 9, -1, 0},

    {15, 9, 545, 50, 6, 16, 0, 2, 0, 0, 1},
    {15, 9, 518, 50, -6, 16, 0, 4, 0, 0, 0},
    {15, 8, 593, 194, -6, 16, 0, 5, 0, 0, 1},
    {15, 8, 470, 194, 6, 16, 0, 1, 0, 0, 0},
    {15, 1, 535, 178, 0, 0, 0, 0, 0, 0, 0},

    {16, 17, 480, 50, 0, 16, 0, 1, 0, 0, 0},
    {16, 3, 600, 82, 0, 96, 0, 2, 2, 0, 0},
    {16, 3, 580, 82, 0, 96, 0, 2, 0, 0, 0},
    {16, 3, 560, 82, 0, 96, 0, 2, 0, 0, 0},
    {16, 3, 540, 82, 0, 96, 0, 2, 0, 0, 0},
    {16, 3, 520, 82, 0, 96, 0, 2, 0, 0, 0},

    {17, 9, 610, 178, -20, 0, 0, 1, 5, 0, 0},

    {18, 9, 600, 50, -16, 16, 0, 4, 0, 0, 0},
    {18, 6, 592, 98, -16, 16, 0, 5, 0, 0, 0},
    {18, 3, 584, 146, -16, 16, 0, 5, 0, 0, 0},
    {18, 1, 610, 178, 0, 0, 0, 0, 0, 0, 0},
    {18, 2, 552, 194, 16, 16, 0, 2, 0, 0, 0},
    {18, 5, 512, 194, 16, 16, 0, 2, 0, 0, 0},
    {18, 8, 472, 194, 16, 16, 0, 1, 0, 0, 0},

    {19, 13, 530, 50, 24, 16, -4, 1, 0, 0, 0},
    {19, 13, 510, 118, -20, 16, 4, 1, 0, 0, 0},
    {19, 1, 534, 134, 0, 0, 0, 1, 0, 0, 0},
    {19, 1, 558, 150, 0, 0, 0, 1, 0, 0, 0},
    {19, 1, 530, 180, 0, 0, 0, 0, 0, 0, 0},
    {19, 1, 500, 210, 0, 0, 0, 1, 0, 0, 0},
    {19, 1, 520, 226, 0, 0, 0, 1, 0, 0, 0},

    {20, 4, 486, 50, -8, 16, 0, 4, 0, 0, 0},
    {20, 4, 460, 114, 8, 16, 0, 1, 0, 0, 0},
    {20, 4, 486, 194, -8, 16, 0, 4, 0, 0, 0},
    {20, 4, 460, 258, 8, 16, 0, 1, 0, 0, 0},
    {20, 1, 523, 178, 0, 0, 0, 0, 0, 0, 0},
    {20, 9, 608, 50, -6, 16, 0, 5, 0, 0, 0},
    {20, 8, 560, 194, 6, 16, 0, 2, 0, 0, 0},
};

const int DIAGRAM_STROKES = sizeof kDiagram / sizeof kDiagram[0];

/// Cell gJ of stroke gI.
void DrawDiagramCell() {
    const DiagramStroke& stroke = kDiagram[gI];
    int k = gJ;
    int cell = k + 1 == stroke.markAt ? stroke.markCell : stroke.cell;
    if (cell < 0) return;
    int x = stroke.x + k * stroke.dx + stroke.ddx * k * (k - 1) / 2;
    int y = stroke.y + k * stroke.dy;
    DrawImageRotated(x, y, 2.0, 0.0, gArrangementSprite[cell], 1, 0);
}

}  // namespace

void DrawFormationDiagram() {
    for (gI = 0; gI < DIAGRAM_STROKES; gI++) {
        if (kDiagram[gI].formation != gShownId) continue;
        for (gJ = 0; gJ < kDiagram[gI].count; gJ++) {
            DrawDiagramCell();
            if (!kDiagram[gI].paired) continue;
            gI++;
            DrawDiagramCell();
            gI--;
        }
        if (kDiagram[gI].paired) gI++;
    }
}
