#include "app/dump_details.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/node.h"

void AddNodeDetails(const engine::Node& node, nlohmann::json& json) {
    json["scale"] = {node.LocalScale().x, node.LocalScale().y};
    json["rotation"] = node.Rotation();
    if (const auto* image = node.GetComponent<engine::Image>()) {
        const engine::Color c = image->GetColor();
        json["image"] = {{"sprite", image->GetSprite() ? image->GetSprite()->name : std::string()},
                         {"color", {c.r, c.g, c.b, c.a}}};
    }
    if (const auto* group = node.GetComponent<engine::CanvasGroup>())
        json["canvasGroup"] = {{"alpha", group->Alpha()}, {"interactable", group->Interactable()}};
}
