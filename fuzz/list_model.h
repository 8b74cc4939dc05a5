// list_model.h: what the colour list dialog must hold after each of the user's actions,
// worked out beside the program from the rules of the list alone.
//
// The model keeps the items (texts and colours, in the list's order), the selected item, the
// colour of the next level added (the swatch) and the table. Each action asks the model what
// must follow: the box the user must see, if any, and the state after it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fuzz {

struct ListModel {
    std::vector<std::string> texts;
    std::vector<uint32_t> colors;
    int selection = -1;
    uint32_t currentColor = 0x00FFFFFF;

    bool operator==(const ListModel&) const = default;
    int count() const { return static_cast<int>(texts.size()); }

    // The list as the program fills it from the table at start.
    static ListModel fromTable();

    // Add with what the edit box holds: the refusal the user must see, or none when the
    // level goes in at its place in the order, in the current colour.
    std::optional<std::string> add(const std::string& editText);
    // Delete: the question, or the refusal when nothing is selected; yes deletes.
    std::string deleteQuestion() const;
    void deleteSelected();
    // A click on an item's text, or the arrow keys, select it: the edit box shows its text
    // and the swatch its colour. Selecting the item that is selected already tells the
    // dialog nothing; false then.
    bool select(int index);
    // The chooser of an item's swatch: the item is selected, recoloured on OK.
    void recolor(int index, std::optional<uint32_t> chosen);
};

// The refusal box of the dialog: "ERROR" with an OK button.
inline constexpr char RefusalCaption[] = "ERROR";
inline constexpr char DeleteCaption[] = "DELETE CLIPLEVEL";
inline constexpr char NoSelectionMessage[] = "No ClipLevel Selected";

} // namespace fuzz
