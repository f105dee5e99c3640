#pragma once
// The backgrounds of the scene catalogue, 2400x1080 (wide enough to cover a 20:9 screen at its
// height), each plainly its place and leaving the floor clear for props. The studio's repeats
// seamlessly from side to side, as its row asks for tiling.
#include <cairo.h>

#include <vector>

namespace assetgen {

constexpr int kBackgroundWidth = 2400;
constexpr int kBackgroundHeight = 1080;

struct BackgroundArt {
    int category = 0;  // 1 to 19
    int id = 0;        // catalogue id (Table/CATALOGUE.md)
    const char* what;  // for the contact sheet
    void (*draw)(cairo_t*, double w, double h) = nullptr;
};

// Every background, by category, the first of a category before its second.
const std::vector<BackgroundArt>& SceneBackgrounds();

// Halves of the set, drawn in two files: the indoor rooms, and the grounds, town and stages.
std::vector<BackgroundArt> IndoorBackgrounds();
std::vector<BackgroundArt> OutdoorBackgrounds();

} // namespace assetgen
