// program_invariants.h: what must hold of the running program after every input, and of the
// clip-level table when it has ended.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

// The clip-level table as a whole, to compare it with what it was.
struct ClipLevelTable {
    int16_t count = 0;
    std::vector<uint16_t> levels; // all MaxClipLevels entries
    std::vector<uint32_t> colors; // all MaxClipLevels entries
    static ClipLevelTable current();
    // Whether the program's table holds this, read in place: it is checked after every action.
    bool isCurrent() const;
    void restore() const;
    bool operator==(const ClipLevelTable&) const = default;
};

// The items of the dialog's list as the user sees them, with their colours.
struct ListContents {
    std::vector<std::string> texts;
    std::vector<uint32_t> colors;
};

// Checks the dialog, when it exists, and returns its list; aborts with a message naming the
// broken rule. While the dialog exists the table must be the one the program started with.
// Returns false when there is no dialog.
bool checkRunningProgram(const ClipLevelTable& atStart, ListContents& list);

} // namespace fuzz
