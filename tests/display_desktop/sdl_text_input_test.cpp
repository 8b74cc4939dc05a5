// What SDL queues for text: the character of the key before it, or characters of their own.
#include <gtest/gtest.h>

#include <SDL.h>

#include "desktop_fixture.h"
#include "key_events.h"

namespace display_desktop_test {
namespace {

SDL_Event keyDown(SDL_Keycode sym, SDL_Scancode scancode) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = scancode;
    return e;
}

SDL_Event text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    return e;
}

// What SDL queues when an input method commits text, or a key types several characters.
TEST_F(SdlDesktop, TextIsTheCharacterOfTheKeyBeforeItOrACharacterOfItsOwn) {
    struct Case {
        const char* name;
        std::vector<SDL_Event> queued;
        std::vector<Key> expected;
    };
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    const Case cases[] = {
        {"text alone",
         {text("\xC3\xA9\xE2\x82\xAC\xC5\x82x")},
         {{Down, 0, 0xE9, 0}, {Down, 0, 0x80, 0}, {Down, 0, 'x', 0}}},
        {"a key that types two characters",
         {keyDown(SDLK_a, SDL_SCANCODE_A), text("ab")},
         {{Down, 'A', 'a', 0}, {Down, 0, 'b', 0}}},
        {"a key whose only character is outside the code page",
         {keyDown(SDLK_a, SDL_SCANCODE_A), text("\xC5\x82")},
         {{Down, 'A', 0, 0}}},
        {"text after another event is not the key's",
         {keyDown(SDLK_a, SDL_SCANCODE_A), motion, text("q")},
         {{Down, 'A', 0, 0}, {Down, 0, 'q', 0}}},
        {"text wholly outside the code page", {text("\xE4\xB8\xAD")}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        drain();
        for (SDL_Event e : c.queued) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        EXPECT_EQ(describeKeys(keysOf(eventsUntilQuiet(100))), describeKeys(c.expected));
    }
}

} // namespace
} // namespace display_desktop_test
