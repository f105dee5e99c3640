/*
 * Turns two template keys into components on a node. Each parser reads its paths while the
 * template is parsed and returns a builder that adds the component at instantiation. The
 * component's Awake is deferred, because it looks up child nodes that must exist by then.
 */
#include "home/color_widgets.h"

#include "engine/ui/template_fields.h"
#include "engine/ui/template_library.h"
#include "home/custom_color_panel.h"
#include "home/more_color_panel.h"

namespace {

// A path part with its default; an explicit path must exist in the template.
std::string Part(engine::TemplateFields& f, const char* key, const std::string& fallback) {
    // Without the key, the default is registered as a required path and used as it stands.
    if (!f.Has(key)) {
        f.Context().RequirePath(fallback);
        return fallback;
    }
    return f.Path(key);
}

engine::ComponentBuilder ParseMoreColorPanel(const engine::TemplateJson& json, engine::TemplateParseContext& context) {
    engine::TemplateFields f(json, context, "moreColorPanel");
    const std::string content = Part(f, "content", MoreColorPanel::kContent);
    // When the fields do not pass, an empty builder is returned and no component is set up.
    if (!f.Done()) return {};
    // The path is captured by value because the builder runs after this function's locals are
    // gone.
    return [content](engine::Node& node, engine::InstantiateContext& ctx) {
        auto* bar = node.AddComponent<MoreColorPanel>();
        ctx.Defer([bar, &node, content] { bar->Awake(node.TryFind(content)); });
    };
}

engine::ComponentBuilder ParseCustomColorPanel(const engine::TemplateJson& json, engine::TemplateParseContext& context) {
    engine::TemplateFields f(json, context, "customColorPanel");
    CustomColorPanel::Parts parts;
    // The struct's own defaults serve as fallbacks: without a "grid" key the path stays "BG/Grid".
    parts.grid = Part(f, "grid", parts.grid);
    parts.role = Part(f, "role", parts.role);
    parts.colorTransform = Part(f, "colorTransform", parts.colorTransform);
    parts.hue = Part(f, "hue", parts.hue);
    parts.saturation = Part(f, "saturation", parts.saturation);
    parts.value = Part(f, "value", parts.value);
    parts.yes = Part(f, "yes", parts.yes);
    parts.no = Part(f, "no", parts.no);
    if (!f.Done()) return {};
    return [parts](engine::Node& node, engine::InstantiateContext& ctx) {
        auto* editor = node.AddComponent<CustomColorPanel>();
        ctx.Defer([editor, parts] { editor->Awake(parts); });
    };
}

} // namespace

void ColorWidgets::Register(engine::TemplateLibrary& library) {
    library.RegisterComponent("moreColorPanel", ParseMoreColorPanel);
    library.RegisterComponent("customColorPanel", ParseCustomColorPanel);
}
