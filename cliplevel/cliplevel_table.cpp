// cliplevel_table.cpp: the clip-level table with its four built-in entries.
#include "cliplevel/cliplevel.h"

// Constant initialisers: no code runs at start-up to fill the table, and entries past the
// count start as zeros.
int16_t ClipLevelCount = 4;
uint16_t ClipLevels[MaxClipLevels] = {607, 500, 368, 135};
uint32_t ClipLevelColors[MaxClipLevels] = {0x000000FF, 0x0000FFFF, 0x0000FF00, 0x00FFFF00};
