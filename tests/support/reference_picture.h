#pragma once
// Compares a picture with a reference PNG kept beside the tests, channel by channel within a
// tolerance. The references hold what the drawing code produced when they were made, so a change
// to a drawing path that should not change pictures is checked against them. With the environment
// variable DRESSUP_UPDATE_REFERENCES set, the picture is written as the new reference instead.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace test {

struct PictureDifference {
    bool loaded = false;     // the reference exists, is a PNG and has the picture's size
    std::string problem;     // why it could not be compared (empty when it could)
    int largest = 0;         // largest difference of one channel, 0..255
    long differingPixels = 0; // pixels with any channel beyond the tolerance
    int firstX = -1, firstY = -1; // the first of them, in reading order
    std::string Describe() const; // "N pixels differ, by up to D, the first at (x, y)"
};

// pixels: straight RGBA8, rows top to bottom.
PictureDifference CompareWithReference(const std::vector<uint8_t>& pixels, int width, int height,
                                       const std::filesystem::path& reference, int tolerance);

} // namespace test
