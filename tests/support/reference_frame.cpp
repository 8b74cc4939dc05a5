// reference_frame.cpp: loading, comparing and rewriting the reference frames.
#include "reference_frame.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "display/png_file.h"

namespace {

constexpr gdi::Pixel Marked = 0x00FF00FF;

bool writingReferences() {
    const char* value = std::getenv("QV_WRITE_REFERENCES");
    return value != nullptr && std::string(value) == "1";
}

std::filesystem::path referencePath(const std::string& state) {
    return std::filesystem::path(QV_REFERENCE_DIR) / (state + ".png");
}

std::filesystem::path fontChecksumPath() {
    return std::filesystem::path(QV_REFERENCE_DIR) / "font.sha256";
}

std::string recordedFontChecksum() {
    std::ifstream in(fontChecksumPath());
    std::string checksum;
    in >> checksum;
    return checksum;
}

// Written beside the final file and renamed onto it, so tests that rewrite their
// references in parallel never leave half a file.
bool writeFontChecksum() {
    if (recordedFontChecksum() == QV_FONT_SHA256) return true;
    const std::filesystem::path path = fontChecksumPath();
    const std::filesystem::path part = path.string() + "." + std::to_string(::getpid()) + ".part";
    {
        std::ofstream out(part);
        out << QV_FONT_SHA256 << "\n";
        if (!out) return false;
    }
    std::error_code error;
    std::filesystem::rename(part, path, error);
    return !error;
}

std::string fontNote() {
    const std::string recorded = recordedFontChecksum();
    if (recorded == QV_FONT_SHA256) return {};
    return "\nNote: the references were made with the font file of checksum " +
           (recorded.empty() ? std::string("(none recorded)") : recorded) +
           ", this build's font file (" QV_FONT_FILE ") has " QV_FONT_SHA256
           ": every text looks different. If that is the only change, run `make references`.";
}

gdi::Pixel faded(gdi::Pixel p) {
    const auto fade = [](gdi::Pixel channel) { return 0xC0 + (channel >> 2); };
    return (fade((p >> 16) & 0xFF) << 16) | (fade((p >> 8) & 0xFF) << 8) | fade(p & 0xFF);
}

struct Difference {
    gdi::Surface picture;
    long changed = 0;
    int left = 0, top = 0, right = 0, bottom = 0; // round the changed pixels
};

// Marks every pixel that differs, and every pixel that only one of the two has.
Difference compare(const gdi::Surface& reference, const gdi::Surface& frame) {
    Difference d;
    const int width = std::max(reference.width, frame.width);
    const int height = std::max(reference.height, frame.height);
    d.picture.resize(width, height, Marked);
    d.left = width;
    d.top = height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool inReference = x < reference.width && y < reference.height;
            const bool inFrame = x < frame.width && y < frame.height;
            if (inReference && inFrame && reference.at(x, y) == frame.at(x, y)) {
                d.picture.row(y)[x] = faded(reference.at(x, y));
                continue;
            }
            ++d.changed;
            d.left = std::min(d.left, x);
            d.top = std::min(d.top, y);
            d.right = std::max(d.right, x + 1);
            d.bottom = std::max(d.bottom, y + 1);
        }
    }
    return d;
}

// A run that writes the references has compared nothing, so the test reports itself as
// skipped rather than passed; it goes on, so that every frame it shows is written.
void skipAsWritten(const std::filesystem::path& reference) {
    GTEST_SKIP() << "wrote the reference " << reference.string()
                 << " instead of comparing (QV_WRITE_REFERENCES=1)";
}

} // namespace

std::string testOutputPath(const std::string& name) {
    const std::filesystem::path path = std::filesystem::path(QV_TEST_OUTPUT_DIR) / name;
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    return error ? std::string() : path.string();
}

::testing::AssertionResult matchesReference(const gdi::Surface& frame, const std::string& state) {
    if (frame.width <= 0 || frame.height <= 0)
        return ::testing::AssertionFailure() << "no frame of " << state << " to compare";
    const std::filesystem::path reference = referencePath(state);

    if (writingReferences()) {
        if (!display::savePng(frame, reference.string()) || !writeFontChecksum())
            return ::testing::AssertionFailure() << "could not write the reference " << reference;
        skipAsWritten(reference);
        return ::testing::AssertionSuccess() << "wrote the reference " << reference;
    }

    gdi::Surface expected;
    const std::string got = testOutputPath("references/" + state + ".got.png");
    if (!display::loadPng(reference.string(), expected)) {
        display::savePng(frame, got);
        return ::testing::AssertionFailure() << "there is no reference " << reference << " for "
                                             << state << "; the frame that came is " << got
                                             << ". Run `make references` if this state is new.";
    }
    const Difference d = compare(expected, frame);
    if (d.changed == 0) return ::testing::AssertionSuccess();

    const std::string diff = testOutputPath("references/" + state + ".diff.png");
    display::savePng(frame, got);
    display::savePng(d.picture, diff);
    std::ostringstream message;
    message << state << " differs from its reference " << reference << ": ";
    if (expected.width != frame.width || expected.height != frame.height)
        message << "the frame is " << frame.width << " x " << frame.height << ", the reference "
                << expected.width << " x " << expected.height << "; ";
    message << d.changed << " pixels differ within (" << d.left << ", " << d.top << ") - ("
            << d.right << ", " << d.bottom << ").\nThe frame that came: " << got
            << "\nThe difference, marked in magenta: " << diff << fontNote();
    return ::testing::AssertionFailure() << message.str();
}
