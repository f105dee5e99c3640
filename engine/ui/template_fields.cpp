/*
 * Reads one component's JSON object key by key, giving the caller's fallback when a key is absent
 * or has the wrong type. The getters go through Get, which notes each key asked for; Done compares
 * those with the object's real keys, so it must run after the last getter. Type errors go to the
 * shared parse context, so a parser can read straight through and test once at the end.
 */
#include "engine/ui/template_fields.h"

namespace engine {

// Marks the key before the lookup, so a key with a wrong type still counts as known. The result
// points into m_json.
const TemplateJson* TemplateFields::Get(const char* key) {
    m_used.insert(key);
    auto it = m_json.find(key);
    return it == m_json.end() ? nullptr : &*it;
}

void TemplateFields::Wrong(const char* key, const char* what) {
    m_context.Fail("component \"" + m_component + "\": \"" + key + "\" must be " + what);
}

bool TemplateFields::Bool(const char* key, bool fallback) {
    const TemplateJson* v = Get(key);
    if (!v) return fallback;
    if (!v->is_boolean()) {
        Wrong(key, "true or false");
        return fallback;
    }
    return v->get<bool>();
}

float TemplateFields::Float(const char* key, float fallback) {
    const TemplateJson* v = Get(key);
    if (!v) return fallback;
    if (!v->is_number()) {
        Wrong(key, "a number");
        return fallback;
    }
    return v->get<float>();
}

int TemplateFields::Int(const char* key, int fallback) {
    const TemplateJson* v = Get(key);
    if (!v) return fallback;
    // A number written as 3.0 is a float to the JSON library and is refused here.
    if (!v->is_number_integer()) {
        Wrong(key, "an integer");
        return fallback;
    }
    return v->get<int>();
}

std::string TemplateFields::String(const char* key, const std::string& fallback) {
    const TemplateJson* v = Get(key);
    if (!v) return fallback;
    if (!v->is_string()) {
        Wrong(key, "a string");
        return fallback;
    }
    return v->get<std::string>();
}

Color TemplateFields::ColorValue(const char* key, Color fallback) {
    const TemplateJson* v = Get(key);
    if (!v) return fallback;
    Color c;
    if (!template_json::ReadColor(*v, c)) {
        Wrong(key, "a colour (\"RRGGBB\", \"RRGGBBAA\" or [r, g, b, a])");
        return fallback;
    }
    return c;
}

Vec2 TemplateFields::Vec(const char* key, Vec2 fallback) {
    const TemplateJson* v = Get(key);
    if (!v) return fallback;
    Vec2 out;
    if (!template_json::ReadVec2(*v, out)) {
        Wrong(key, "[x, y]");
        return fallback;
    }
    return out;
}

int TemplateFields::Choice(const char* key, std::initializer_list<const char*> names, int fallback) {
    const TemplateJson* v = Get(key);
    if (!v) return fallback;
    // A non-string value skips the search and gets the same message as an unknown name. With names
    // simple, sliced and filled, "sliced" returns 1.
    if (v->is_string()) {
        int i = 0;
        for (const char* name : names) {
            if (v->get<std::string>() == name) return i;
            ++i;
        }
    }
    std::string allowed;
    for (const char* name : names) {
        if (!allowed.empty()) allowed += '|';
        allowed += name;
    }
    m_context.Fail("component \"" + m_component + "\": \"" + key + "\" must be one of " + allowed);
    return fallback;
}

std::string TemplateFields::Path(const char* key) {
    std::string path = String(key);
    // The node's children are not parsed yet, so the path is only queued. An empty one means the
    // node itself and needs no check.
    if (!path.empty()) m_context.RequirePath(path);
    return path;
}

bool TemplateFields::Done() {
    // Must precede the loop, because it.key() throws on anything but an object.
    if (!m_json.is_object()) {
        m_context.Fail("component \"" + m_component + "\" must be a JSON object");
        return false;
    }
    for (auto it = m_json.begin(); it != m_json.end(); ++it)
        if (!m_used.count(it.key())) m_context.Fail("component \"" + m_component + "\": unknown key \"" + it.key() + "\"");
    return !m_context.Failed();
}

} // namespace engine
