// order_test.cpp: where AddItem puts a text (descending text order, as lstrcmpi compares)
// and which texts it refuses; every colour goes where its text goes.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "colorlist_fixture.h"

namespace {

// Feeds texts one by one to a list and checks, before each add, the index GetInsertIndex foretells
// and then the one AddItem returns. Each add carries a colour made from its position in the case,
// and the accepted ones are remembered by text. At the end the expected list is built from the
// case's final order and those colours, and compared with what the list holds.
struct Add {
    const char* text;
    int16_t insertIndex; // GetInsertIndex before the add
    int16_t result;      // AddItem
};

struct OrderCase {
    const char* name;
    std::vector<Add> adds;
    std::vector<std::string> order; // the texts afterwards
};

// Gives each add of a case its own colour. The channels stay within 0 to 255 for k up to 12, where
// the result is (250, 20, 114); a longer case would need another formula.
COLORREF colorOfAdd(size_t k) {
    return RGB(10 + 20 * k, 200 - 15 * k, 30 + 7 * k);
}

TEST(ColorListOrder, AddItemKeepsDescendingTextOrderAndRefusesEqualTexts) {
    const std::vector<Add> builtIns = {
        {"60.7%", 0, 0}, {"50.0%", 1, 1}, {"36.8%", 2, 2}, {"13.5%", 3, 3}};
    // Appends to a copy of the four built-in adds, so the first add of a case's own is number 4.
    auto withBuiltIns = [&](std::vector<Add> more) {
        std::vector<Add> adds = builtIns;
        adds.insert(adds.end(), more.begin(), more.end());
        return adds;
    };
    // Texts are compared character by character. "5.0%" and "50.0%" part at the second character,
    // where '.' sorts below '0', so "5.0%" comes after "50.0%". "100.0%" and "13.5%" part at '0'
    // against '3', which puts "100.0%" last.
    const OrderCase cases[] = {
        {"an empty list takes the text at its end", {{"50.0%", 0, 0}}, {"50.0%"}},
        {"a greater text goes first", {{"50.0%", 0, 0}, {"60.7%", 0, 0}}, {"60.7%", "50.0%"}},
        {"a smaller text goes second", {{"50.0%", 0, 0}, {"36.8%", 1, 1}}, {"50.0%", "36.8%"}},
        {"an equal text is refused", {{"50.0%", 0, 0}, {"50.0%", -1, -1}}, {"50.0%"}},
        {"the built-in texts stay in the order they come in",
         builtIns,
         {"60.7%", "50.0%", "36.8%", "13.5%"}},
        {"the built-in texts given smallest first end up in the same order",
         {{"13.5%", 0, 0}, {"36.8%", 0, 0}, {"50.0%", 0, 0}, {"60.7%", 0, 0}},
         {"60.7%", "50.0%", "36.8%", "13.5%"}},
        {"20.0% goes between 36.8% and 13.5%",
         withBuiltIns({{"20.0%", 3, 3}}),
         {"60.7%", "50.0%", "36.8%", "20.0%", "13.5%"}},
        {"text order, not value order: 5.0% between 50.0% and 36.8%",
         withBuiltIns({{"5.0%", 2, 2}}),
         {"60.7%", "50.0%", "5.0%", "36.8%", "13.5%"}},
        {"text order, not value order: 100.0% below 13.5%",
         withBuiltIns({{"100.0%", 4, 4}}),
         {"60.7%", "50.0%", "36.8%", "13.5%", "100.0%"}},
        {"a text equal to the last item is refused",
         withBuiltIns({{"13.5%", -1, -1}}),
         {"60.7%", "50.0%", "36.8%", "13.5%"}},
        {"a text equal to the first item is refused",
         withBuiltIns({{"60.7%", -1, -1}}),
         {"60.7%", "50.0%", "36.8%", "13.5%"}},
        {"the decimal point sorts before every digit",
         {{"5.5%", 0, 0}, {"50%", 0, 0}, {"5.0%", 2, 2}},
         {"50%", "5.5%", "5.0%"}},
        {"a text differing only in letter case is refused",
         {{"Bc", 0, 0}, {"ab", 1, 1}, {"bC", -1, -1}, {"AB", -1, -1}, {"b", 1, 1}},
         {"Bc", "b", "ab"}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        ListDesk w;
        std::map<std::string, COLORREF> colorOf;
        for (size_t k = 0; k < c.adds.size(); ++k) {
            const Add& add = c.adds[k];
            SCOPED_TRACE(add.text);
            // Has to be asked before the add: once the text is in the list, it would count as a
            // duplicate and the answer would be -1.
            EXPECT_EQ(w.list().GetInsertIndex(add.text), add.insertIndex);
            EXPECT_EQ(w.list().AddItem(colorOfAdd(k), add.text), add.result);
            // A refused add leaves no colour here. When "50.0%" is added twice, the item has to
            // keep the colour of add 0, not that of add 1.
            if (add.result >= 0) colorOf[add.text] = colorOfAdd(k);
        }
        std::vector<ColoredText> expected;
        for (const std::string& text : c.order) expected.push_back({text, colorOf[text]});
        EXPECT_EQ(w.items(), expected);
    }
}

} // namespace
