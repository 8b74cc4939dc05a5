// list_model.cpp: the rules of Add, Delete, selection and recolouring on the model.
#include "list_model.h"

#include "cliplevel/cliplevel.h"
#include "windows.h"

namespace fuzz {

ListModel ListModel::fromTable() {
    ListModel model;
    for (int i = 0; i < ClipLevelCount && i < MaxClipLevels; ++i) {
        const std::string text = FormatClipLevel(ClipLevels[i]);
        // The list keeps its own order whatever the table's was; an equal text is left out.
        size_t at = 0;
        bool equal = false;
        while (at < model.texts.size()) {
            const int order = lstrcmpi(text.c_str(), model.texts[at].c_str());
            if (order == 0) equal = true;
            if (order >= 0) break;
            ++at;
        }
        if (equal) continue;
        model.texts.insert(model.texts.begin() + static_cast<ptrdiff_t>(at), text);
        model.colors.insert(model.colors.begin() + static_cast<ptrdiff_t>(at), ClipLevelColors[i]);
    }
    return model;
}

// Only the first five characters count; refusals come in the order the user meets them.
std::optional<std::string> ListModel::add(const std::string& editText) {
    const NormalizedClipLevel level = NormalizeClipLevel(editText.substr(0, 5));
    if (!level.Accepted()) return std::string(level.Refusal);
    if (const char* outOfRange = CheckClipLevelRange(level.Text)) return std::string(outOfRange);
    for (const std::string& text : texts)
        if (text == level.Text) return std::string(DuplicateClipLevelMessage);
    if (count() >= MaxClipLevels) return std::string(TooManyClipLevelsMessage);
    size_t at = 0;
    while (at < texts.size()) {
        const int order = lstrcmpi(level.Text.c_str(), texts[at].c_str());
        if (order == 0) return std::nullopt; // declined silently: equal but for letter case
        if (order > 0) break;
        ++at;
    }
    texts.insert(texts.begin() + static_cast<ptrdiff_t>(at), level.Text);
    colors.insert(colors.begin() + static_cast<ptrdiff_t>(at), currentColor);
    if (selection >= static_cast<int>(at)) ++selection;
    return std::nullopt;
}

std::string ListModel::deleteQuestion() const {
    if (selection < 0) return NoSelectionMessage;
    return "Delete " + texts[static_cast<size_t>(selection)] + " ClipLevel";
}

void ListModel::deleteSelected() {
    if (selection < 0) return;
    texts.erase(texts.begin() + selection);
    colors.erase(colors.begin() + selection);
    selection = -1;
}

bool ListModel::select(int index) {
    if (selection == index) return false;
    selection = index;
    currentColor = colors[static_cast<size_t>(index)];
    return true;
}

void ListModel::recolor(int index, std::optional<uint32_t> chosen) {
    if (chosen) colors[static_cast<size_t>(index)] = *chosen;
    selection = index;
}

} // namespace fuzz
