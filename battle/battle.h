// The battle: one call fights one battle from set-up to the result screen.
#pragma once

void RunBattle();
