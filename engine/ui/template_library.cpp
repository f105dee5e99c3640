/*
 * Turns JSON node trees into cached templates and builds live node trees from them. Loading goes
 * through Parse into the recursive ParseNode, which validates everything and runs each component
 * parser once, keeping the builder function it returns. Instantiating walks the stored
 * descriptions, creates the nodes, applies those builders and finally runs the links they
 * deferred. Successes and failures are both cached by path, so the first result for a path stands
 * for the library's lifetime, and component types must be registered before a template using them
 * is loaded.
 */
#include "engine/ui/template_library.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/log.h"
#include "engine/render/text.h"

namespace engine {

namespace {

struct AnchorPreset {
    const char* name;
    float minX, minY, maxX, maxY;
};

// An axis whose min and max are equal is pinned to that point; one where they differ is stretched.
// "top-stretch" spans x from 0 to 1 while y stays at 1, the top edge.
constexpr AnchorPreset kAnchorPresets[] = {
    {"center", 0.5f, 0.5f, 0.5f, 0.5f},   {"stretch", 0, 0, 1, 1},
    {"top", 0.5f, 1, 0.5f, 1},            {"bottom", 0.5f, 0, 0.5f, 0},
    {"left", 0, 0.5f, 0, 0.5f},           {"right", 1, 0.5f, 1, 0.5f},
    {"top-left", 0, 1, 0, 1},             {"top-right", 1, 1, 1, 1},
    {"bottom-left", 0, 0, 0, 0},          {"bottom-right", 1, 0, 1, 0},
    {"top-stretch", 0, 1, 1, 1},          {"bottom-stretch", 0, 0, 1, 0},
    {"left-stretch", 0, 0, 0, 1},         {"right-stretch", 1, 0, 1, 1},
    {"center-stretch-h", 0, 0.5f, 1, 0.5f}, {"center-stretch-v", 0.5f, 0, 0.5f, 1},
};

// Keys that ParseNode reads itself. Every other key is taken for a component type, so a new node
// key must be added here or templates using it fail to load.
const std::set<std::string, std::less<>> kNodeKeys = {"name", "active", "anchor", "pivot", "pos",
                                                       "size", "scale", "rot", "children"};

// A relative path names no parent folder and no absolute location.
bool IsSafeRelativePath(std::string_view path) {
    // A backslash is a folder separator on Windows, and an embedded null would cut the name short
    // in calls that take C strings.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return false;
    size_t start = 0;
    // The <= lets the loop see the empty part after a trailing slash: "Panels/" has size 7, start
    // becomes 7, and the empty part is refused. Only whole parts are compared, so "a..b" passes.
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

// Walks down by child name, one path part at a time. An empty path gives the starting node and
// empty parts are skipped, so "a//b" finds the same node as "a/b". There is no way up: ".." is
// looked up as a child's name.
const UiTemplate::NodeDescription* FindDescription(const UiTemplate::NodeDescription& from, std::string_view path) {
    const UiTemplate::NodeDescription* current = &from;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const UiTemplate::NodeDescription* next = nullptr;
        for (const auto& child : current->children)
            if (child.name == part) next = &child;
        if (!next) return nullptr;
        current = next;
    }
    return current;
}

std::unique_ptr<Node> Build(const UiTemplate::NodeDescription& d, InstantiateContext& context) {
    auto node = std::make_unique<Node>(d.name);
    node->SetActive(d.active);
    node->SetAnchors(d.anchorMin, d.anchorMax);
    node->SetPivot(d.pivot);
    node->SetAnchoredPosition(d.position);
    node->SetSizeDelta(d.sizeDelta);
    node->SetLocalScale(d.scale);
    node->SetRotation(d.rotation);
    // Each child is finished, its own components included, before it is attached. A builder
    // therefore cannot reach its node's parent or siblings yet; such links have to go through
    // Defer.
    for (const auto& child : d.children) node->AddChild(Build(child, context));
    // Components after the children, so builders may look their children up directly.
    for (const auto& component : d.components) component(*node, context);
    return node;
}

} // namespace

// Work runs in the order it was queued. Build applies children's components before their parent's,
// so a child's links are made first.
void InstantiateContext::RunDeferred() {
    for (size_t i = 0; i < m_deferred.size(); ++i) m_deferred[i]();
    m_deferred.clear();
}

void TemplateParseContext::Fail(const std::string& message) {
    // Getters carry on with fallbacks after an error, so later messages may only follow from the
    // first one. The prefix also keeps m_error non-empty, which is what Failed tests.
    if (m_error.empty()) m_error = "ui template \"" + m_templatePath + "\", node \"" + m_nodePath + "\": " + message;
}

SpritePtr TemplateParseContext::Sprite(const std::string& name) {
    if (name.empty()) return nullptr;
    SpritePtr sprite = m_library.Sprites() ? m_library.Sprites()->FindSprite(name) : nullptr;
    if (!sprite) Fail("no sprite \"" + name + "\"");
    return sprite;
}

void TemplateParseContext::CheckFont(const std::string& font) {
    // Unlike Sprite, this gives an empty name no exemption: it is looked up like any other.
    if (m_library.Fonts() && !m_library.Fonts()->HasFont(font)) Fail("no font \"" + font + "\"");
}

// Leaves the template unchanged. The builders are shared by all its instances, so anything a
// builder captures is shared too, while the deferred queue belongs to this one call. Deferred work
// sees the "(Clone)" name and a root that has no parent yet.
std::unique_ptr<Node> UiTemplate::Instantiate() const {
    InstantiateContext context;
    std::unique_ptr<Node> root = Build(m_root, context);
    root->SetName(m_root.name + "(Clone)");
    context.RunDeferred();
    return root;
}

TemplateLibrary::TemplateLibrary(std::filesystem::path root, SpriteSource* sprites, const TextRasterizer* fonts)
    : m_root(std::move(root)), m_sprites(sprites), m_fonts(fonts) {
    RegisterBuiltinComponents(*this);
}

TemplateLibrary::~TemplateLibrary() = default;

void TemplateLibrary::RegisterComponent(std::string key, ComponentParser parser) {
    // Replacing a parser does not touch templates already loaded, which keep the builders made by
    // the old one. A load that failed for want of this type also stays failed.
    m_parsers[std::move(key)] = std::move(parser);
}

bool TemplateLibrary::HasComponentType(std::string_view key) const { return m_parsers.find(key) != m_parsers.end(); }

bool TemplateLibrary::ReadJson(std::string_view relativePath, TemplateJson& out, std::string& error) const {
    if (!IsSafeRelativePath(relativePath)) {
        error = "not a plain relative path";
        return false;
    }
    // The extension is appended as text, so a dot in the name survives: "a.b" reads "a.b.json".
    const std::filesystem::path file = m_root / (std::string(relativePath) + ".json");
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    // With exceptions turned off, malformed text yields a discarded value instead of throwing. An
    // empty file ends up here too. In that case out holds the discarded value, whereas the earlier
    // failures leave it untouched.
    out = TemplateJson::parse(buffer.str(), nullptr, false);
    if (out.is_discarded()) {
        error = "malformed JSON in " + file.string();
        return false;
    }
    return true;
}

TemplateLoad TemplateLibrary::Load(std::string_view path) {
    if (auto it = m_loaded.find(path); it != m_loaded.end()) return {it->second.get(), {}};
    // A failed path is not read again, so correcting the file takes effect only in a new library.
    if (auto it = m_failed.find(path); it != m_failed.end()) return {nullptr, it->second};
    TemplateJson json;
    std::string error;
    if (!ReadJson(path, json, error)) {
        error = "ui template \"" + std::string(path) + "\": " + error;
        m_failed.emplace(std::string(path), error);
        return {nullptr, error};
    }
    return Parse(std::string(path), json);
}

// Here the path is just the cache key and the name used in errors; it is not checked as a file
// path. If the path is already cached, the text is ignored, and a later Load of the same path
// returns this result.
TemplateLoad TemplateLibrary::LoadFromText(std::string_view path, std::string_view text) {
    if (auto it = m_loaded.find(path); it != m_loaded.end()) return {it->second.get(), {}};
    if (auto it = m_failed.find(path); it != m_failed.end()) return {nullptr, it->second};
    const TemplateJson json = TemplateJson::parse(text, nullptr, false);
    if (json.is_discarded()) {
        const std::string error = "ui template \"" + std::string(path) + "\": malformed JSON";
        m_failed.emplace(std::string(path), error);
        return {nullptr, error};
    }
    return Parse(std::string(path), json);
}

// Callers must already have found the path in neither cache, since emplace does not replace an
// existing entry. On failure the half-filled template is dropped and only its error is kept.
TemplateLoad TemplateLibrary::Parse(const std::string& path, const TemplateJson& json) {
    auto result = std::make_unique<UiTemplate>();
    result->m_path = path;
    std::string error;
    int count = 0;
    if (!ParseNode(path, json, "", result->m_root, error, count, 0)) {
        m_failed.emplace(path, error);
        return {nullptr, error};
    }
    result->m_nodeCount = count;
    // m_loaded owns the template and its entries are not removed or replaced, so this pointer
    // stays valid as long as the library does.
    const UiTemplate* raw = result.get();
    m_loaded.emplace(path, std::move(result));
    return {raw, {}};
}

// Fills out step by step, so after a failure it is partly written and must be discarded. The name
// is read first because later errors quote it, components come before children, and required paths
// are checked last, when the subtree is complete.
bool TemplateLibrary::ParseNode(const std::string& templatePath, const TemplateJson& json,
                                const std::string& parentPath, UiTemplate::NodeDescription& out,
                                std::string& error, int& count, int depth) {
    const std::string where = "ui template \"" + templatePath + "\"";
    // Deeper trees are a damaged file, not a screen; refusing them keeps the recursion bounded.
    constexpr int kMaxDepth = 64;
    // The root has depth 0 and depth 64 is still accepted, so a tree may have 65 levels.
    if (depth > kMaxDepth) {
        error = where + ", under \"" + parentPath + "\": nodes nested deeper than " + std::to_string(kMaxDepth);
        return false;
    }
    if (!json.is_object()) {
        error = where + ", under \"" + parentPath + "\": a node must be a JSON object";
        return false;
    }
    const auto name = json.find("name");
    // The type test must come before get, which throws on a mismatch. A '/' would make the name
    // unreachable, because paths are split on it.
    if (name == json.end() || !name->is_string() || name->get<std::string>().empty() ||
        name->get<std::string>().find('/') != std::string::npos) {
        error = where + ", under \"" + parentPath + "\": a node needs a \"name\" without '/'";
        return false;
    }
    out.name = name->get<std::string>();
    ++count;
    // Used for error messages and includes the root's name, unlike component paths, which start
    // below their own node.
    const std::string nodePath = parentPath.empty() ? out.name : parentPath + "/" + out.name;
    auto fail = [&](const std::string& message) {
        error = where + ", node \"" + nodePath + "\": " + message;
        return false;
    };

    if (auto it = json.find("active"); it != json.end()) {
        if (!it->is_boolean()) return fail("\"active\" must be true or false");
        out.active = it->get<bool>();
    }
    bool stretched = false;
    if (auto it = json.find("anchor"); it != json.end()) {
        if (it->is_string()) {
            const std::string preset = it->get<std::string>();
            bool found = false;
            for (const AnchorPreset& p : kAnchorPresets)
                if (preset == p.name) {
                    out.anchorMin = {p.minX, p.minY};
                    out.anchorMax = {p.maxX, p.maxY};
                    found = true;
                }
            if (!found) return fail("unknown anchor preset \"" + preset + "\"");
        } else if (it->is_array() && it->size() == 4 && std::all_of(it->begin(), it->end(), [](const auto& v) { return v.is_number(); })) {
            out.anchorMin = {(*it)[0].get<float>(), (*it)[1].get<float>()};
            out.anchorMax = {(*it)[2].get<float>(), (*it)[3].get<float>()};
        } else {
            return fail("\"anchor\" must be a preset name or [minX, minY, maxX, maxY]");
        }
        stretched = out.anchorMin.x != out.anchorMax.x || out.anchorMin.y != out.anchorMax.y;
    }
    // A stretched node fills its anchors unless it says otherwise.
    if (stretched) {
        // Works per axis and must run before "size" is read, so that an explicit size wins. With
        // "top-stretch" only x is cleared, turning the default [100, 100] into [0, 100].
        if (out.anchorMin.x != out.anchorMax.x) out.sizeDelta.x = 0;
        if (out.anchorMin.y != out.anchorMax.y) out.sizeDelta.y = 0;
    }
    struct VecKey {
        const char* key;
        Vec2* target;
    };
    // An absent key leaves the default already held in out.
    for (const VecKey& k : {VecKey{"pivot", &out.pivot}, VecKey{"pos", &out.position}, VecKey{"size", &out.sizeDelta}})
        if (auto it = json.find(k.key); it != json.end() && !template_json::ReadVec2(*it, *k.target))
            return fail(std::string("\"") + k.key + "\" must be [x, y]");
    if (auto it = json.find("scale"); it != json.end()) {
        // A single number scales both axes: 2 becomes [2, 2].
        if (it->is_number()) out.scale = {it->get<float>(), it->get<float>()};
        else if (!template_json::ReadVec2(*it, out.scale)) return fail("\"scale\" must be a number or [x, y]");
    }
    if (auto it = json.find("rot"); it != json.end()) {
        if (!it->is_number()) return fail("\"rot\" must be a number of degrees");
        out.rotation = it->get<float>();
    }

    // One context serves all components of this node, collecting their required paths for the
    // check after the children.
    TemplateParseContext context(*this, templatePath, nodePath);
    // The ordered JSON type keeps the file's key order, so components are built on the node in the
    // order they are written.
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (kNodeKeys.count(it.key())) continue;
        auto parser = m_parsers.find(it.key());
        if (parser == m_parsers.end()) return fail("unknown component type \"" + it.key() + "\"");
        if (!it.value().is_object()) return fail("component \"" + it.key() + "\" must be a JSON object");
        ComponentBuilder builder = parser->second(it.value(), context);
        if (context.Failed()) {
            error = context.Error();
            return false;
        }
        // A parser may succeed without returning a builder. Storing the empty function would make
        // Build throw when it calls it.
        if (builder) out.components.push_back(std::move(builder));
    }

    if (auto it = json.find("children"); it != json.end()) {
        if (!it->is_array()) return fail("\"children\" must be an array");
        std::set<std::string> names;
        for (const auto& childJson : *it) {
            UiTemplate::NodeDescription child;
            if (!ParseNode(templatePath, childJson, nodePath, child, error, count, depth + 1)) return false;
            // Unique sibling names are what let a path point to exactly one node. The child has to
            // be parsed first to know its name, and the error names the parent.
            if (!names.insert(child.name).second) return fail("two children named \"" + child.name + "\"");
            out.children.push_back(std::move(child));
        }
    }
    // Paths are resolved from this node downwards, so one that leads to a parent or sibling fails
    // the load.
    for (const std::string& required : context.RequiredPaths())
        if (!FindDescription(out, required)) return fail("no child \"" + required + "\"");
    return true;
}

std::unique_ptr<Node> TemplateLibrary::Instantiate(std::string_view path) {
    const TemplateLoad load = Load(path);
    if (!load) {
        // The key contains the path, so different failing templates are logged under different
        // keys.
        Log::Once(LogLevel::Error, "ui.template:" + std::string(path), load.error);
        return nullptr;
    }
    return load.value->Instantiate();
}

Node* TemplateLibrary::Instantiate(std::string_view path, Node& parent) {
    std::unique_ptr<Node> node = Instantiate(path);
    // The instance is complete, deferred links included, before it joins the parent, which then
    // owns it.
    return node ? parent.AddChild(std::move(node)) : nullptr;
}

namespace template_json {

// Writes out only on success, so callers keep their default when the value is refused.
bool ReadVec2(const TemplateJson& value, Vec2& out) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) return false;
    out = {value[0].get<float>(), value[1].get<float>()};
    return true;
}

bool ReadColor(const TemplateJson& value, Color& out) {
    if (value.is_string()) {
        std::string hex = value.get<std::string>();
        if (!hex.empty() && hex[0] == '#') hex.erase(0, 1);
        if (hex.size() != 6 && hex.size() != 8) return false;
        // Needed before std::stoi, which would accept a sign, stop quietly at a bad second digit,
        // or throw when there is no digit at all.
        if (hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
        auto channel = [&](size_t i) { return static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)); };
        // "FF8000" gives 255, 128, 0 and, having no fourth pair, an opaque alpha of 255.
        out = Color::FromRgba8(channel(0), channel(2), channel(4), hex.size() == 8 ? channel(6) : 255);
        return true;
    }
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        for (const auto& v : value)
            if (!v.is_number()) return false;
        // Array numbers are stored as they stand, without the byte conversion hex strings get.
        // Three of them give an alpha of 1.
        out = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
               value.size() == 4 ? value[3].get<float>() : 1.f};
        return true;
    }
    return false;
}

bool ReadAlignment(const std::string& name, int& out) {
    // The index is the result, so the order matters: row times 3 plus column. "middle-right" is
    // row 1, column 2, giving 5. An unknown name leaves out unchanged.
    static const char* kNames[9] = {"upper-left", "upper-center", "upper-right", "middle-left", "middle-center",
                                    "middle-right", "lower-left", "lower-center", "lower-right"};
    for (int i = 0; i < 9; ++i)
        if (name == kNames[i]) {
            out = i;
            return true;
        }
    return false;
}

} // namespace template_json

} // namespace engine
