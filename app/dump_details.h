#pragma once
// What `dump` adds to a node beyond names, flags, texts and rectangles: its anchored position,
// local scale and rotation; its image's sprite name, colour, grey amount and named material with
// its floats; its canvas group's alpha and interactable flag; a button's or toggle's interactable
// flag and a toggle's isOn; and for a skeleton, track 0's animation and loop flag with, for a
// character, its worn ids and hair and skin colours.
#include <nlohmann/json.hpp>

namespace engine {
class Node;
}

void AddNodeDetails(const engine::Node& node, nlohmann::json& json);
