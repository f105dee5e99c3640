#pragma once
// UI templates: node trees described in JSON files under a root folder (resources/ui/ in the
// game), loaded once by exact, case-sensitive path ("Panels/StartPanel" reads
// <root>/Panels/StartPanel.json), cached, and instantiated any number of times. An instance's
// root is named as the template's root with "(Clone)" appended.
//
// Format. A node is an object; every key is optional except "name"; defaults are omitted:
//   "name": "Close"                      unique among its siblings
//   "active": false                      default true
//   "anchor": "stretch" | [minX, minY, maxX, maxY]
//             presets: center, stretch, top, bottom, left, right, top-left, top-right,
//             bottom-left, bottom-right, top-stretch, bottom-stretch, left-stretch, right-stretch,
//             center-stretch-h (centre row, full width), center-stretch-v (centre column, full height)
//   "pivot": [x, y]                      default [0.5, 0.5]
//   "pos": [x, y]                        anchored position, default [0, 0]
//   "size": [w, h]                       size delta, default [100, 100] ([0, 0] when stretched)
//   "scale": s | [x, y]                  default 1
//   "rot": degrees                       counter-clockwise, default 0
//   "children": [ nodes ]                in drawing order (later on top)
// and one key per component (the component types):
//   "image":  {"sprite": "name", "color": "RRGGBB[AA]" | [r, g, b, a], "type": "simple|sliced|filled",
//              "fillMethod": "horizontal|vertical|radial", "fillOrigin": "bottom|right|top|left",
//              "fillAmount": 1, "clockwise": true, "preserveAspect": false, "grey": false,
//              "material": "BtnGrayMat" (a named material, ui_material.h; each instance its own), "raycast": true, "nativeSize": false, "fillCenter": true}
//   "text":   {"text": "", "font": "Rounded", "fontSize": 28, "color": "000000", "align": "upper-left" ...
//              "lower-right" (also "middle-center"), "overflow": "wrap|truncate|overflow",
//              "lineSpacing": 1, "raycast": true}
//   "outline" / "shadow": {"color": "00000080", "distance": [1, -1]}   (under the node's text)
//   "button": {"interactable": true, "target": "path", "colors": {"normal": c, "highlighted": c,
//              "pressed": c, "disabled": c}}
//   "toggle": {"isOn": false, "group": "path from the template's root", "graphic": "path",
//              "interactable": true, "target": "path"}
//   "toggleGroup": {"allowSwitchOff": false}
//   "slider": {"min": 0, "max": 1, "value": 0, "wholeNumbers": false, "direction":
//              "left-to-right|right-to-left|bottom-to-top|top-to-bottom", "fill": "path", "handle": "path"}
//   "scrollView": {"content": "path", "viewport": "path", "horizontal": false, "vertical": true,
//              "movement": "elastic|clamped|unrestricted", "elasticity": 0.1, "inertia": true,
//              "decelerationRate": 0.135, "verticalScrollbar": "path"}
//   "scrollbar": {"handle": "path", "direction": "bottom-to-top|top-to-bottom|left-to-right|right-to-left",
//              "value": 1, "size": 0.2, "interactable": true}
//   "inputField": {"text": "path", "placeholder": "path", "characterLimit": 0, "lineType":
//              "single|multi", "value": ""}
//   "canvasGroup": {"alpha": 1, "interactable": true, "blocksRaycasts": true, "ignoreParentGroups": false}
//   "rectMask": {}
//   "horizontalLayout" / "verticalLayout": {"padding": [left, bottom, right, top], "spacing": 0,
//              "align": "upper-left", "controlWidth": false, "controlHeight": false,
//              "expandWidth": false, "expandHeight": false}
//   "gridLayout": {"padding": ..., "cellSize": [w, h], "spacing": [x, y], "align": ...,
//              "constraint": "flexible|columns|rows", "count": 1}
//   "sizeFitter": {"horizontal": "unconstrained|min|preferred", "vertical": ...}
//   "layoutElement": {"ignoreLayout": false, "preferredWidth": w, "preferredHeight": h}
//   "particles": {"sprite": "name", "duration": 1, "loop": false, "playOnAwake": false, "rate": 0,
//              "bursts": [[time, count], ...], "lifetime": [min, max], "speed": [min, max],
//              "angle": [min, max] (degrees, 90 = up), "gravity": 0, "size": [min, max], "endSize": 1,
//              "color": c, "endColor": c, "max": 200, "space": "world|local", "seed": 1}
//   "clips": {"clips": [clip, ...] | ["Anim/Name", ...], "play": "name"}  (see clip_player.h)
// Paths inside components ("target", "content", ...) are relative to the node that has the
// component ("" = the node itself). A template that names a missing sprite, font, path or
// component type fails to load, with an error naming the template and the node.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/node.h"
#include "engine/ui/sprite_source.h"

namespace engine {

class TextRasterizer;
class TemplateLibrary;

using TemplateJson = nlohmann::ordered_json;

// Links made after a whole instance exists (component references to other nodes).
class InstantiateContext {
public:
    // Queues work to run once every node of the instance exists.
    void Defer(std::function<void()> work) { m_deferred.push_back(std::move(work)); }
    void RunDeferred();

private:
    std::vector<std::function<void()>> m_deferred;
};

// Applies one parsed component to a new node.
using ComponentBuilder = std::function<void(Node&, InstantiateContext&)>;

// What a component parser may use while a template loads.
class TemplateParseContext {
public:
    TemplateParseContext(TemplateLibrary& library, std::string templatePath, std::string nodePath)
        : m_library(library), m_templatePath(std::move(templatePath)), m_nodePath(std::move(nodePath)) {}
    TemplateLibrary& Library() { return m_library; }
    // Sets the load error (naming the template and node); the first error wins.
    void Fail(const std::string& message);
    bool Failed() const { return !m_error.empty(); }
    const std::string& Error() const { return m_error; }
    // Checks that a path relative to the current node exists once the tree is parsed.
    void RequirePath(std::string path) { m_requiredPaths.push_back(std::move(path)); }
    const std::vector<std::string>& RequiredPaths() const { return m_requiredPaths; }
    // Sprite by name; fails the load when missing. An empty name gives nullptr without failing.
    SpritePtr Sprite(const std::string& name);
    // Fails the load when the rasterizer (if any) lacks the font.
    void CheckFont(const std::string& font);

private:
    TemplateLibrary& m_library;
    std::string m_templatePath;
    std::string m_nodePath;
    std::string m_error;
    std::vector<std::string> m_requiredPaths;
};

// Reads a component's JSON; returns its builder, or calls context.Fail and returns nothing.
using ComponentParser = std::function<ComponentBuilder(const TemplateJson&, TemplateParseContext&)>;

// A parsed, validated template.
class UiTemplate {
public:
    struct NodeDescription {
        std::string name;
        bool active = true;
        Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
        Vec2 position{}, sizeDelta{100, 100}, scale{1, 1};
        float rotation = 0;
        std::vector<ComponentBuilder> components;
        std::vector<NodeDescription> children;
    };
    const std::string& Path() const { return m_path; }
    const NodeDescription& Root() const { return m_root; }
    int NodeCount() const { return m_nodeCount; }
    // A new instance; its root is named "<root name>(Clone)".
    std::unique_ptr<Node> Instantiate() const;

private:
    friend class TemplateLibrary;
    std::string m_path;
    NodeDescription m_root;
    int m_nodeCount = 0;
};

struct TemplateLoad {
    const UiTemplate* value = nullptr; // null on failure
    std::string error;                 // names the template (and the node) on failure
    explicit operator bool() const { return value != nullptr; }
};

class TemplateLibrary {
public:
    // sprites and fonts may be null (then sprite names fail to resolve / fonts are not checked).
    TemplateLibrary(std::filesystem::path root, SpriteSource* sprites, const TextRasterizer* fonts);
    ~TemplateLibrary();

    // Loads (once; later calls return the cached result, failures included).
    TemplateLoad Load(std::string_view path);
    // Parses a template from text (tests, generated screens); cached under path like a file.
    TemplateLoad LoadFromText(std::string_view path, std::string_view json);
    // An instance, or nullptr after logging the load error.
    std::unique_ptr<Node> Instantiate(std::string_view path);
    // An instance added as the last child of parent; nullptr after logging the load error.
    Node* Instantiate(std::string_view path, Node& parent);

    // Adds (or replaces) a component type under its JSON key.
    void RegisterComponent(std::string key, ComponentParser parser);
    bool HasComponentType(std::string_view key) const;

    SpriteSource* Sprites() const { return m_sprites; }
    const TextRasterizer* Fonts() const { return m_fonts; }
    const std::filesystem::path& RootFolder() const { return m_root; }
    // Reads a JSON file under the root by relative path (no "..", no absolute paths); error text
    // on failure. Used for templates and clip files.
    bool ReadJson(std::string_view relativePath, TemplateJson& out, std::string& error) const;

private:
    TemplateLoad Parse(const std::string& path, const TemplateJson& json);
    bool ParseNode(const std::string& templatePath, const TemplateJson& json, const std::string& parentPath,
                   UiTemplate::NodeDescription& out, std::string& error, int& count, int depth);

    std::filesystem::path m_root;
    SpriteSource* m_sprites;
    const TextRasterizer* m_fonts;
    std::map<std::string, ComponentParser, std::less<>> m_parsers;
    std::map<std::string, std::unique_ptr<UiTemplate>, std::less<>> m_loaded;
    std::map<std::string, std::string, std::less<>> m_failed;
};

// Registers the engine's own component types (done by the TemplateLibrary constructor).
void RegisterBuiltinComponents(TemplateLibrary& library);

// Helpers for component parsers.
namespace template_json {
bool ReadColor(const TemplateJson& value, Color& out);
bool ReadVec2(const TemplateJson& value, Vec2& out);
bool ReadAlignment(const std::string& name, int& out);
} // namespace template_json

} // namespace engine
