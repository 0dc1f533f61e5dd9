#pragma once

// Puts a value that is no start-up value into every part of the full
// parameter block and of the preset file: bands of all five channels, the
// settings of blocks 1 to 3, both effect tables, the four cut words, and
// settings only the file carries (volumes, a power-on mode, the panel lock).
// Each field gets a value of its own, so that one landing in another
// field's bytes shows; every value is one a preset file may hold, and one
// the unit gives back unchanged from a full block. The values are listed,
// by part, in storevalues.cpp.
void setDistinctiveStore();
