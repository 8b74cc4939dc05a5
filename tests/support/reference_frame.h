// reference_frame.h: a frame of what the user sees, compared pixel for pixel with the
// reference image of that state kept under tests/references/<state>.png.
//
// On a difference the frame that came and a picture of the difference (changed pixels in
// magenta over a faded copy of the reference) are written to test-output/references/, and
// the failure names both. The references were drawn with the system font built from one
// font file, whose checksum is recorded beside them in font.sha256: when the build's font
// file differs, the failure says so, since every text then looks different.
//
// With QV_WRITE_REFERENCES=1 in the environment the frame becomes the new reference
// instead (and the font's checksum is recorded), and the test is reported as skipped, since
// it compared nothing: that is what `make references` does after an intended change of the
// look.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "gdi/surface.h"

// The state names the file: "dialog_at_start" is tests/references/dialog_at_start.png.
::testing::AssertionResult matchesReference(const gdi::Surface& frame, const std::string& state);

// Where a test leaves the files a person looks at: <build>/test-output/<name>, with the
// folders made on the way; empty when they cannot be made.
std::string testOutputPath(const std::string& name);
