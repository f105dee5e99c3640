#pragma once
// What `dump` adds to a node beyond names, flags, texts and rectangles: its local scale and
// rotation, its image's sprite name and colour, its canvas group's alpha and interactable flag.
#include <nlohmann/json.hpp>

namespace engine {
class Node;
}

void AddNodeDetails(const engine::Node& node, nlohmann::json& json);
