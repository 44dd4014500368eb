#include "tests/support/invariants.h"

#include <sstream>

#include "data/battle_link.h"
#include "data/battle_state.h"
#include "data/campaign_state.h"
#include "data/field_state.h"
#include "data/tactic_state.h"
#include "platform/testmode.h"

namespace kvtest {
namespace {

const int kPopupLifetime = 50;   // a damage popup is born with 50 steps to live
const int kNationalPowerTop = 1000;
const int kLastPitKind = 2;      // a pit is dug by side 0 or 1 as kind 2 - side

// Writes "name[index] = value not in lo..hi" into `out` when the value leaves its range.
bool OutOfRange(std::ostringstream& out, const char* name, int index, int value, int lo, int hi) {
    if (value >= lo && value <= hi) return false;
    out << name;
    if (index >= 0) out << "[" << index << "]";
    out << " = " << value << " not in " << lo << ".." << hi;
    return true;
}

}  // namespace

std::string BrokenInvariant() {
    std::ostringstream out;
    for (int t = 0; t < TERRITORY_COUNT; t++) {
        if (OutOfRange(out, "gTerritoryState", t, gTerritoryState[t], TERRITORY_UNKNOWN, TERRITORY_HOSTILE) ||
            OutOfRange(out, "gTerritoryUnitType", t, gTerritoryUnitType[t], 0, UNIT_KIND_COUNT - 1))
            return out.str();
    }
    // A lost campaign may take the funds and the power below zero until its end clamps them;
    // beyond the bound a slot stores they may never go.
    const struct {
        const char* name;
        int value;
        int lo, hi;
    } values[] = {
        {"gFunds", gFunds, -NATIONAL_VALUE_LIMIT, NATIONAL_VALUE_LIMIT},
        {"gPeople", gPeople, -NATIONAL_VALUE_LIMIT, NATIONAL_VALUE_LIMIT},
        {"gIndustry", gIndustry, -NATIONAL_VALUE_LIMIT, NATIONAL_VALUE_LIMIT},
        {"gNationalPower", gNationalPower, -NATIONAL_VALUE_LIMIT, kNationalPowerTop},
        {"gTacticTraceCount", gTacticTraceCount, 0, TACTIC_TRACE_SIZE},
    };
    for (const auto& v : values)
        if (OutOfRange(out, v.name, -1, v.value, v.lo, v.hi)) return out.str();
    for (int s = 0; s < 2; s++) {
        if (OutOfRange(out, "gCommanderIndex", s, gCommanderIndex[s], 0, MAX_TROOPS - 1) ||
            OutOfRange(out, "gAliveCount", s, gAliveCount[s], 0, MAX_TROOPS))
            return out.str();
    }
    for (int k = 0; k < POPUP_COUNT; k++)
        if (OutOfRange(out, "gPopupLife", k, gPopupLife[k], 0, kPopupLifetime)) return out.str();
    for (int k = 0; k < FIELD_OBJECT_COUNT; k++) {
        if (OutOfRange(out, "gPitKind", k, gPitKind[k], 0, kLastPitKind)) return out.str();
        // A side's objects live in its own half of each pool.
        const int side = k / FIELD_OBJECTS_PER_SIDE;
        if (gPitKind[k] > 0 && gPitKind[k] != 2 - side) {
            out << "gPitKind[" << k << "] = " << gPitKind[k] << " in the half of side " << side;
            return out.str();
        }
    }
    return {};
}

InvariantWatch::InvariantWatch(bool takeFrameHook) : ownsHook_(takeFrameHook) {
    if (ownsHook_) testmode::SetFrameHook([this] { Check(); });
}

InvariantWatch::~InvariantWatch() {
    if (ownsHook_) testmode::SetFrameHook({});
}

void InvariantWatch::Check() {
    frames_++;
    if (!breach_.empty()) return;
    const std::string broken = BrokenInvariant();
    if (!broken.empty()) breach_ = "frame " + std::to_string(testmode::FramesPresented()) + ": " + broken;
}

}  // namespace kvtest
