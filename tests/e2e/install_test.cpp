// Installing puts the program where a desktop finds it: the binary, the menu entry and the
// icon drawn at build time.
#include <gtest/gtest.h>
#include <png.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>
#include <vector>

#include "program_desktop.h"
#include "scratch_folder.h"

namespace e2e_test {
namespace {

namespace fs = std::filesystem;

// The keys of the [Desktop Entry] group.
std::map<std::string, std::string> desktopEntry(const fs::path& file) {
    // A file that cannot be opened fails the first getline, so the map comes back empty and the
    // caller reports each key as missing.
    std::ifstream in(file);
    std::map<std::string, std::string> keys;
    std::string line;
    // Keys count only while this is true. A later group such as [Desktop Action x] turns it off
    // again, so its Name cannot overwrite the entry's own.
    bool inEntry = false;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            inEntry = line == "[Desktop Entry]";
            continue;
        }
        // The split is at the first equals sign, so "Exec=a=b" gives the key Exec and the value
        // "a=b". Nothing is trimmed: "Name = X" would be stored under "Name " with its blank, and
        // a lookup of "Name" would miss it.
        const size_t equals = line.find('=');
        if (inEntry && equals != std::string::npos)
            keys[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return keys;
}

// Pixels lie row by row from the top, four bytes each, with no padding between rows. A picture
// that could not be read stays 0 x 0 with no bytes, and the accessors do not check their
// arguments, so check the size before asking for a pixel.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    uint32_t rgbAt(int x, int y) const {
        // In a picture 48 wide, (3, 24) starts at byte (24 * 48 + 3) * 4 = 4620.
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
    }
    int alphaAt(int x, int y) const { return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3]; }
};

// Each failure returns a picture of width 0, which the caller's size check turns into a test
// failure. libpng wants the version set before the first call, and the rest of the struct zeroed.
Picture readPng(const fs::path& file) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    Picture picture;
    if (!png_image_begin_read_from_file(&image, file.c_str())) return picture;
    // This asks libpng to convert whatever the file holds to 8-bit RGBA. It has to come before
    // PNG_IMAGE_SIZE, which works from the format: 48 x 48 pixels need 9216 bytes.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows packed without gaps, which the index arithmetic in Picture
    // relies on.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return picture;
    }
    // The size is filled in only after decoding succeeded, so a width above 0 means that rgba is
    // complete.
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.rgba = std::move(pixels);
    return picture;
}

TEST(ProgramInstall, PutsTheBinaryTheMenuEntryAndTheIconsIntoPlace) {
    ScratchFolder destination("e2e_install");
    ASSERT_FALSE(destination.path().empty());
    int status = 0;
    // DESTDIR is put in front of the install prefix, so /usr lands in the scratch folder and the
    // system's own /usr stays untouched.
    const std::string output =
        x11_test::run("DESTDIR=" + destination.path().string() + " " + CMAKE_COMMAND +
                          " --install " + BUILD_DIR + " --prefix /usr 2>&1",
                      &status);
    ASSERT_EQ(status, 0) << output;
    const fs::path usr = destination.path() / "usr";

    // The installed copy runs on its own, reading nothing from the build: without a desktop
    // it says so and ends with status 1.
    const fs::path binary = usr / "bin" / "quorvalent";
    EXPECT_TRUE(fs::is_regular_file(binary)) << output;
    x11_test::ProgramProcess installed;
    std::string error;
    EXPECT_TRUE(installed.start(binary, {.environment = privateDesktopEnvironment("")}, error))
        << error;
    const auto ended = installed.waitForExit(kPatienceMs);
    EXPECT_TRUE(ended && ended->exited && ended->code == 1)
        << (ended ? ended->describe() : "still running") << ": " << installed.stderrText();

    // On a desktop the installed copy shows its dialog through either backend: the SDL2 one
    // is a module that it finds in its own library folder.
    x11_test::PrivateXServer server;
    ASSERT_TRUE(server.start(error)) << error;
    for (const char* backend : {"x11", "sdl"}) {
        SCOPED_TRACE(backend);
        std::vector<x11_test::EnvironmentChange> environment =
            privateDesktopEnvironment(server.name());
        // The list already names the backend of the variant under test; replacing that value makes
        // both backends run here whatever the variant.
        for (x11_test::EnvironmentChange& change : environment)
            if (change.name == "QUORVALENT_DISPLAY") change.value = backend;
        x11_test::ProgramProcess program;
        ASSERT_TRUE(program.start(binary, {.environment = environment}, error)) << error;
        bool shown = false;
        int waited = 0;
        // The command carries its own DISPLAY because this test has no fixture that sets it.
        // xdotool takes the name as a regular expression, so ^ and $ keep longer titles from
        // matching.
        const std::string search = "DISPLAY=" + server.name() +
                                   " xdotool search --onlyvisible --name '^" + kDialogTitle +
                                   "$' 2>/dev/null";
        // The loop also ends when the program does, so a crash at start does not cost the whole
        // wait. Only the sleeps are counted, not the time the searches take.
        while (!shown && program.running() && waited < kPatienceMs) {
            shown = !x11_test::run(search).empty();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            waited += 20;
        }
        EXPECT_TRUE(shown) << "no dialog on the screen; " << program.stderrText();
        EXPECT_EQ(program.stop(), 0) << program.stderrText();
    }

    const fs::path entry = usr / "share" / "applications" / "quorvalent.desktop";
    ASSERT_TRUE(fs::is_regular_file(entry)) << output;
    const auto keys = desktopEntry(entry);
    // Values are compared whole, so the semicolon after Utility counts. Exec and Icon hold bare
    // names, not paths: a desktop looks them up in PATH and in the icon theme, where the binary
    // and the PNG files are installed.
    const std::pair<const char*, const char*> expected[] = {
        {"Type", "Application"}, {"Name", "Quorvalent"}, {"Exec", "quorvalent"},
        {"Icon", "quorvalent"},  {"Terminal", "false"},  {"Categories", "Utility;"},
    };
    for (const auto& [key, value] : expected) {
        const auto found = keys.find(key);
        EXPECT_TRUE(found != keys.end() && found->second == value)
            << key << " should be " << value << ", is "
            << (found == keys.end() ? "missing" : found->second);
    }
    // The wording is free, but the key must be there and not empty. The count comes first because
    // at() throws for a missing key.
    EXPECT_FALSE(keys.count("Comment") == 0 || keys.at("Comment").empty()) << "no Comment";
    // The desktop's own check, where it is installed.
    if (!x11_test::run("command -v desktop-file-validate").empty()) {
        const std::string verdict =
            x11_test::run("desktop-file-validate " + entry.string() + " 2>&1", &status);
        EXPECT_EQ(status, 0) << verdict;
        // The validator can print warnings and still exit with 0, so its output has to be empty
        // too.
        EXPECT_EQ(verdict, "");
    }

    // The icon is a picture of the list: four framed swatches, red, yellow, green and cyan
    // from the top, on a white list with a black border, transparent around it.
    for (const int size : {48, 256}) {
        SCOPED_TRACE(std::to_string(size) + " pixels");
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        const fs::path file =
            usr / "share" / "icons" / "hicolor" / folder / "apps" / "quorvalent.png";
        const Picture icon = readPng(file);
        // These two must stop the test: an unread icon has no bytes, and the pixel checks below
        // would index past its end.
        ASSERT_EQ(icon.width, size) << file;
        ASSERT_EQ(icon.height, size) << file;
        // Positions are given on a 48-unit grid and scaled with integer division: at size 256,
        // at(3) is 16 and at(24) is 128.
        const auto at = [size](int units) { return units * size / 48; };
        EXPECT_EQ(icon.alphaAt(0, 0), 0) << "the corner is not transparent";
        EXPECT_EQ(icon.rgbAt(at(3), at(24)), 0x000000u) << "no border at the list's left";
        const uint32_t colours[] = {0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF};
        for (int row = 0; row < 4; ++row) {
            // Swatch middles are 9 units apart, at 10, 19, 28 and 37; at size 256 these become
            // rows 53, 101, 149 and 197.
            const int middle = at(10 + 9 * row);
            EXPECT_EQ(icon.rgbAt(at(15), middle), colours[row]) << "swatch " << row;
            EXPECT_EQ(icon.alphaAt(at(15), middle), 255) << "swatch " << row;
            EXPECT_EQ(icon.rgbAt(at(6), middle), 0x000000u) << "swatch " << row << "'s frame";
            EXPECT_EQ(icon.rgbAt(at(25), middle), 0xFFFFFFu) << "the list between the halves";
        }
    }
}

} // namespace
} // namespace e2e_test
