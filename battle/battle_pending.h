// Temporary until the battle engine lands: the stand-in battle and the seam through which
// tests script the battles of a campaign.
#pragma once

/// When set, the stand-in RunBattle calls this instead of winning by default. Tests only.
extern void (*gScriptedBattle)();
