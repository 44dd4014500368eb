// Helpers the title, the name entry and the save screens share.
#pragma once

/// Fills the slot header cache from the three slot files. A slot whose file cannot be opened
/// keeps its header; one whose record is damaged shows as empty.
void ReadSlotHeaders();

/// Adds the time since gPlayClockStart to gPlayTimeMs and restarts the clock there.
void FoldPlayTime();

/// Makes a name read from a file end inside its buffer of `size` bytes and never on the first
/// byte of a two-byte character.
void EndNameCleanly(char* name, int size);
