// dialog_template_test.cpp: modules and their named templates, dialog units in pixels.
#include <gtest/gtest.h>

#include "dialog_fixture.h"

// A name is a string or a small number from MAKEINTRESOURCE, and "#7" is the string form of the
// number 7. Either form finds an entry made with the other. Otherwise the whole name must match,
// apart from case: a missing letter or a trailing space finds nothing.
TEST(Modules, FindATemplateByItsNameInAnyCase) {
    // The copy has an address of its own, so comparing pointers tells which entry was found even
    // though the contents are equal.
    const user::DialogTemplate other = kSampleDialog;
    const user::ResourceEntry entries[] = {
        {"SAMPLE", &kSampleDialog}, {"#7", &other}, {MAKEINTRESOURCE(9), &other}};
    const HINSTANCE module = user::createModule("TEST", entries);
    ASSERT_NE(module, 0);
    struct Case {
        LPCSTR name;
        const user::DialogTemplate* expected;
    };
    const Case cases[] = {
        {"SAMPLE", &kSampleDialog},
        {"sample", &kSampleDialog},
        {"SaMpLe", &kSampleDialog},
        {MAKEINTRESOURCE(7), &other},
        {"#9", &other},
        {"SAMPL", nullptr},
        {"SAMPLE ", nullptr},
        {"", nullptr},
        {nullptr, nullptr},
        {MAKEINTRESOURCE(8), nullptr},
    };
    for (const Case& c : cases) {
        // A numeric name is not a pointer to text and must not be read as a string. Values up to
        // 0xFFFF are printed as numbers, which also covers nullptr, shown as "#0".
        SCOPED_TRACE(reinterpret_cast<uintptr_t>(c.name) <= 0xFFFF
                         ? "#" + std::to_string(reinterpret_cast<uintptr_t>(c.name))
                         : std::string(c.name));
        EXPECT_EQ(user::findDialogTemplate(module, c.name), c.expected);
    }
    EXPECT_EQ(user::findDialogTemplate(0, "SAMPLE"), nullptr);
    // A handle next to a valid one must not be taken for the module.
    EXPECT_EQ(user::findDialogTemplate(static_cast<HINSTANCE>(module + 1), "SAMPLE"), nullptr);
    user::destroyModule(module);
    EXPECT_EQ(user::findDialogTemplate(module, "SAMPLE"), nullptr) << "a destroyed module";
}

// Both entries point to the same template, so only the pair of module and name can tell them
// apart. Destroying one module leaves the other's names in place.
TEST(Modules, EachModuleHasItsOwnResources) {
    const user::ResourceEntry first[] = {{"ONE", &kSampleDialog}};
    const user::ResourceEntry second[] = {{"TWO", &kSampleDialog}};
    const HINSTANCE a = user::createModule("A", first);
    const HINSTANCE b = user::createModule("B", second);
    ASSERT_NE(a, 0);
    ASSERT_NE(b, 0);
    EXPECT_NE(a, b);
    EXPECT_NE(user::findDialogTemplate(a, "ONE"), nullptr);
    EXPECT_EQ(user::findDialogTemplate(a, "TWO"), nullptr);
    EXPECT_NE(user::findDialogTemplate(b, "TWO"), nullptr);
    user::destroyModule(a);
    EXPECT_NE(user::findDialogTemplate(b, "TWO"), nullptr);
    user::destroyModule(b);
    const user::ResourceEntry broken[] = {{"NONE", nullptr}};
    EXPECT_EQ(user::createModule("C", broken), 0) << "an entry without a template";
}

// A horizontal unit is a quarter of the base width and a vertical one an eighth of the base
// height. With 8 by 16 that is 8 / 4 = 2 and 16 / 8 = 2 pixels, so a right edge of 201 becomes
// 402. Negative edges scale alike.
TEST(DialogUnits, MapDialogRectConvertsEachEdgeWithTheSystemFontsBaseUnits) {
    TestDesktop desk;
    EXPECT_EQ(GetDialogBaseUnits(), MAKELONG(8, 16));
    const HWND window = CreateWindow(WC_DIALOG, "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
    ASSERT_NE(window, 0);
    struct Case {
        RECT units;
        RECT pixels;
    };
    // Two pixels per unit both ways; the right edge follows from the right edge in units, so
    // controls that touch in units touch in pixels.
    const Case cases[] = {
        {{4, 15, 201, 146}, {8, 30, 402, 292}},
        {{35, 113, 67, 127}, {70, 226, 134, 254}},
        {{-3, -1, 0, 0}, {-6, -2, 0, 0}},
        {{0, 0, 1, 1}, {0, 0, 2, 2}},
    };
    for (const Case& c : cases) {
        // The rectangle is converted in place, so the constant table entry is copied first.
        RECT r = c.units;
        EXPECT_TRUE(MapDialogRect(window, &r));
        EXPECT_EQ(r.left, c.pixels.left);
        EXPECT_EQ(r.top, c.pixels.top);
        EXPECT_EQ(r.right, c.pixels.right);
        EXPECT_EQ(r.bottom, c.pixels.bottom);
    }
    RECT r{1, 2, 3, 4};
    EXPECT_FALSE(MapDialogRect(window, nullptr));
    EXPECT_FALSE(MapDialogRect(0xBEEF, &r));
    EXPECT_EQ(r.left, 1) << "a refused call changes nothing";
}
