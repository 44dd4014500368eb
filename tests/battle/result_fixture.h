// A finished battle ready for its result: both armies of ten troops (slots 0..9, the commander
// in 9), every lesson already learned unless a test opens one, and the drawn frames kept.
#pragma once

#include <string>
#include <ostream>
#include <vector>

#include "battle/battle.h"
#include "data/battle_state.h"
#include "data/campaign_state.h"
#include "data/resources.h"
#include "data/work.h"
#include "platform/platform.h"
#include "tests/support/battle_fixture.h"
#include "tests/support/kvtest.h"

class ResultTest : public kvtest::GameTest {
protected:
    static constexpr int kLast = 9;

    void SetUp() override {
        kvtest::GameTest::SetUp();
        if (IsSkipped()) return;
        testmode::SetFrameHistory(0);
        kvtest::BattleFixture::ResetBattle();
        for (int side = 0; side < 2; side++) {
            gCommanderIndex[side] = kLast;
            for (int i = 0; i < MAX_TROOPS; i++) {
                gTroopHp[side][i] = i <= kLast ? 50 : 0;
                gTroopDeathTimer[side][i] = i <= kLast ? 0 : 999;
                gTroopBrokeThrough[side][i] = 0;
                gTroopGone[side][i] = 0;
                gTroopX[side][i] = 320000;
                gTroopY[side][i] = 150000;
                gTroopAnimCounter[side][i] = 0;
            }
        }
        for (int e = 0; e < RESEARCH_ENTRY_COUNT; e++) gResearchDone[e] = 1;
        for (int& owned : gFormationOwned) owned = 1;
        gSideFormation[SIDE_ENEMY] = 1;
        strcpy_s(gArmyName[0], sizeof gArmyName[0], testmode::ToSjis("王国軍").c_str());
        strcpy_s(gArmyName[1], sizeof gArmyName[1], testmode::ToSjis("魔王軍").c_str());
    }

    /// Troops 0..count-1 of a side keep their hit points; the rest of 0..9 fell (or left) some
    /// time before.
    static void Survive(int side, int count, bool restLeft = false) {
        for (int i = 0; i <= kLast; i++) {
            if (i < count) continue;
            gTroopHp[side][i] = 0;
            gTroopGone[side][i] = restLeft ? 1 : 0;
            // Fallen well before the result: no dying words or fading left to draw.
            gTroopDeathTimer[side][i] = restLeft ? 1000 : 100;
        }
    }

    /// Runs the result with no input beyond `script` and returns how many frames it presented.
    static int RunResult(std::vector<testmode::InputFrame> script = {}) {
        script.resize(4000, kvtest::At(0, 0));
        testmode::SetScript(script);
        auto run = testmode::Run([] { RunBattleResult(); });
        EXPECT_TRUE(run.returned);
        return run.framesPresented;
    }

    /// The white copy of a menu-font text at (x, y) in a frame, or nullptr.
    static const testmode::DrawRecord* TextAt(int frame, int x, int y) {
        for (const auto& d : testmode::Frames()[frame].draws)
            if (d.kind == testmode::DrawRecord::TEXT && d.x == x && d.y == y && d.color == gColorWhite)
                return &d;
        return nullptr;
    }

public:
    struct Popup {
        std::string category, text;
        int startFrame;   // 0 when it opened with the exclamation, 120 when it announced at once
        bool operator==(const Popup& o) const {
            return category == o.category && text == o.text && startFrame == o.startFrame;
        }
    };

protected:
    /// The announcements shown, in order.
    static std::vector<Popup> Popups() {
        std::vector<Popup> popups;
        bool exclaimed = false;
        std::string previous;
        for (size_t f = 0; f < testmode::Frames().size(); f++) {
            if (TextAt(static_cast<int>(f), 122, 132)) {
                exclaimed = true;
                previous.clear();
                continue;
            }
            const auto* text = TextAt(static_cast<int>(f), 122, 152);
            if (!text) {
                previous.clear();
                continue;
            }
            if (text->text != previous) {
                const auto* category = TextAt(static_cast<int>(f), 122, 108);
                popups.push_back({category ? category->text : "", text->text, exclaimed ? 0 : 120});
            }
            previous = text->text;
            exclaimed = false;
        }
        return popups;
    }
};

inline std::ostream& operator<<(std::ostream& out, const ResultTest::Popup& p) {
    return out << p.category << " / " << p.text << " @" << p.startFrame;
}
