#pragma once
// Typed, checked reading of one component's JSON object for template parsers. A wrong type or
// an unknown key fails the load through the parse context, naming the component and the key.
#include <set>
#include <string>

#include "engine/ui/template_library.h"

namespace engine {

class TemplateFields {
public:
    TemplateFields(const TemplateJson& json, TemplateParseContext& context, std::string component)
        : m_json(json), m_context(context), m_component(std::move(component)) {}

    bool Has(const char* key) {
        m_used.insert(key);
        return m_json.contains(key);
    }
    bool Bool(const char* key, bool fallback);
    float Float(const char* key, float fallback);
    int Int(const char* key, int fallback);
    std::string String(const char* key, const std::string& fallback = {});
    Color ColorValue(const char* key, Color fallback);
    Vec2 Vec(const char* key, Vec2 fallback);
    // One of names (index), or fallback; an unknown name fails.
    int Choice(const char* key, std::initializer_list<const char*> names, int fallback);
    // A path to a child node (relative to this node), checked once the tree is parsed.
    std::string Path(const char* key);
    // Fails on keys no getter asked for. Returns true when nothing failed.
    bool Done();

    TemplateParseContext& Context() { return m_context; }

private:
    const TemplateJson* Get(const char* key);
    void Wrong(const char* key, const char* what);

    const TemplateJson& m_json;
    TemplateParseContext& m_context;
    std::string m_component;
    std::set<std::string> m_used;
};

} // namespace engine
