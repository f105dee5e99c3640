/*
 * Adds keys to a node's JSON object according to the components found on it. AddNodeDetails writes
 * the transform for whatever node it gets and leaves the nested image and rig objects to two
 * helpers. A key is left out when its component is absent, so a missing "image" differs from an
 * image whose sprite name is empty.
 */
#include "app/dump_details.h"

#include "engine/anim/skeleton_graphic.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/node.h"
#include "engine/ui/toggle.h"
#include "state/rig/spine_item.h"

namespace {

// Four numbers in braces become a JSON array, so a colour reads [r, g, b, a].
nlohmann::json ColorJson(engine::Color c) { return {c.r, c.g, c.b, c.a}; }

nlohmann::json ImageJson(const engine::Image& image) {
    nlohmann::json json = {{"sprite", image.GetSprite() ? image.GetSprite()->name : std::string()},
                           {"color", ColorJson(image.GetColor())},
                           {"grey", image.GreyAmount()}};
    // A named material takes precedence over the built-in grey one. With neither, "material" is
    // left out; grey gets an empty "floats" object so that both forms have the same shape.
    if (const engine::UiMaterialPtr& material = image.NamedMaterial()) {
        nlohmann::json floats = nlohmann::json::object();
        for (const auto& [name, value] : material->Floats()) floats[name] = value;
        json["material"] = {{"name", material->Name()}, {"floats", std::move(floats)}};
    } else if (image.GetMaterial() == engine::Material::Grey) {
        json["material"] = {{"name", "Grey"}, {"floats", nlohmann::json::object()}};
    }
    return json;
}

// Track 0 of the node's skeleton graphic, and the character's worn ids and colours when it is one.
nlohmann::json RigJson(engine::SkeletonGraphic& graphic, const engine::Node& node) {
    nlohmann::json json = nlohmann::json::object();
    const engine::TrackEntry track = graphic.GetAnimationState().GetCurrent(0);
    // An empty track gives a null animation, and the loop flag below is then false.
    json["animation"] = track ? nlohmann::json(track.AnimationName()) : nlohmann::json(nullptr);
    json["loop"] = track && track.Loop();
    if (const SpineItem* character = SpineItem::OnNode(node)) {
        json["worn"] = character->SaveData.Keys();
        const auto colour = [](const std::optional<std::string>& id) {
            return id ? nlohmann::json(*id) : nlohmann::json(nullptr);
        };
        // A colour that isn't set is written as null, so the key is there for any character.
        json["hairColor"] = colour(character->HairColorID());
        json["bodyColor"] = colour(character->BodyColorID());
    }
    return json;
}

} // namespace

void AddNodeDetails(const engine::Node& node, nlohmann::json& json) {
    json["anchoredPosition"] = {node.AnchoredPosition().x, node.AnchoredPosition().y};
    json["scale"] = {node.LocalScale().x, node.LocalScale().y};
    json["rotation"] = node.Rotation();
    if (const auto* image = node.GetComponent<engine::Image>()) json["image"] = ImageJson(*image);
    if (const auto* group = node.GetComponent<engine::CanvasGroup>())
        json["canvasGroup"] = {{"alpha", group->Alpha()}, {"interactable", group->Interactable()}};
    // The control's own flag, at the top level; the canvas group's flag is nested under
    // "canvasGroup" and may differ.
    if (const auto* selectable = node.GetComponent<engine::Selectable>()) json["interactable"] = selectable->Interactable();
    if (const auto* toggle = node.GetComponent<engine::Toggle>()) json["isOn"] = toggle->IsOn();
    if (auto* graphic = node.GetComponent<engine::SkeletonGraphic>()) json["rig"] = RigJson(*graphic, node);
}
