#pragma once
// The scene props of categories 1 to 19: one drawing per catalogue row, each plainly of its place
// and standing on the bottom edge of its box. Ids follow Table/CATALOGUE.md.
#include <cairo.h>

#include <vector>

namespace assetgen {

struct PropArt {
    int category = 0;   // 1 to 19
    const char* what;   // what it shows, for the contact sheet
    int width = 0;
    int height = 0;
    void (*draw)(cairo_t*, double w, double h) = nullptr;
};

// Every prop, by category, then in id order within it (n = 1, 2, ...).
const std::vector<PropArt>& SceneProps();

// The catalogue id of each prop of SceneProps(), in the same order: 700000 + category * 100 + n.
std::vector<int> ScenePropIds();

// The props of the schoolrooms (classroom, laboratory, library, music room, infirmary, office,
// corridor), of the sports grounds and roof, and of the rest of the town.
std::vector<PropArt> SchoolProps();
std::vector<PropArt> SportsProps();
std::vector<PropArt> TownProps();

} // namespace assetgen
