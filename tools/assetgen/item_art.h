#pragma once
// The dress catalogue's art: for each wearable category eight items drawn to fit the base body,
// each an own skeleton (parts over the rig's bones), plus the face sets and skin tints. The ids
// follow resources/Table/CATALOGUE.md: category * 10000 + n (n from 1); face sets 190001 on.
#include <string>
#include <vector>

#include "tools/assetgen/rig.h"

namespace assetgen {

struct CategoryInfo {
    int value;         // BigEquipType
    const char* name;  // its enumerator name
};
// The 19 dress categories in value order (Anim 0 to Neck 18).
const std::vector<CategoryInfo>& Categories();
// The thumbnail group of a category ("Dress" + its name), the `path` of its Table/filepath row.
std::string ThumbGroup(int category);

struct ItemArt {
    int id = 0;
    int category = 0;
    std::vector<Part> parts; // the slots it fills, in the order its attachment list names them
    bool hairTinted = false; // drawn in near-white for the hair tint
};

inline constexpr int kItemsPerCategory = 8;
inline constexpr int kFaceSets = 6;
// Every wearable item, categories FrontHair (2) to Neck (18), eight each, and 110009, a second
// colour of the dress 110005.
std::vector<ItemArt> WearableItems();
// The face sets (eye, brow and mouth together), ids 190001 to 190006.
std::vector<ItemArt> FaceSets();
// The skin tints of the Body items 10101.. (RRGGBB, the colours 101.. of Table/total_color).
const std::vector<const char*>& SkinTints();

} // namespace assetgen
