/*
 * Teaches a template library to build the shared widgets from JSON. Each parser reads its fields
 * once and returns a builder, which adds the component to every node made from the template.
 * Settings that need no other node are applied at once, while references to other nodes are filled
 * in by a deferred step.
 */
#include "framework/widgets/widget_components.h"

#include "engine/ui/template_fields.h"
#include "engine/ui/template_library.h"
#include "engine/ui/text.h"
#include "framework/widgets/ani_event.h"
#include "framework/widgets/button_scale.h"
#include "framework/widgets/under_line.h"
#include "framework/widgets/x2_input_field.h"

namespace WQ {
namespace {

// For components without settings: no field is read, and the builder only adds a T. The key is
// kept as a plain pointer, so it must outlive the parser, as a string literal does.
template <typename T>
engine::ComponentParser PlainParser(const char* key) {
    return [key](const engine::TemplateJson& json, engine::TemplateParseContext& context) -> engine::ComponentBuilder {
        engine::TemplateFields f(json, context, key);
        if (!f.Done()) return {};
        return [](engine::Node& node, engine::InstantiateContext&) { node.AddComponent<T>(); };
    };
}

engine::ComponentBuilder ParseUnderLine(const engine::TemplateJson& json, engine::TemplateParseContext& context) {
    engine::TemplateFields f(json, context, "underLine");
    const std::string url = f.Path("url");
    const std::string underline = f.Path("underline");
    const std::string line = f.Path("line");
    const int type = f.Int("type", 0);
    // An empty builder tells the caller that the fields were not accepted.
    if (!f.Done()) return {};
    // Captures by value, because the builder runs after this function has returned and its locals
    // are gone.
    return [=](engine::Node& node, engine::InstantiateContext& ctx) {
        auto* widget = node.AddComponent<UnderLine>();
        widget->Type = type;
        // The paths lead to other nodes of the template, so they are looked up in the deferred
        // step and not while this node is being set up.
        ctx.Defer([widget, &node, url, underline, line] {
            auto find = [&node](const std::string& path) {
                // An empty or unknown path gives an empty handle, and UnderLine leaves out the
                // work that needs it.
                engine::Node* found = path.empty() ? nullptr : node.TryFind(path);
                return found ? found->Handle() : engine::NodeHandle();
            };
            widget->URL = find(url);
            widget->URL_UderLine = find(underline);
            widget->Line_Image = find(line);
        });
    };
}

engine::ComponentBuilder ParseX2InputField(const engine::TemplateJson& json, engine::TemplateParseContext& context) {
    engine::TemplateFields f(json, context, "x2InputField");
    const std::string textPath = f.Path("text");
    const std::string placeholderPath = f.Path("placeholder");
    const int limit = f.Int("characterLimit", 0);
    // The chosen entry is cast straight to LineType, so the order of the names here must match the
    // order of that enum.
    const auto lineType = static_cast<engine::LineType>(f.Choice("lineType", {"single", "multi"}, 0));
    const std::string value = f.String("value");
    const bool interactable = f.Bool("interactable", true);
    if (!f.Done()) return {};
    return [=](engine::Node& node, engine::InstantiateContext& ctx) {
        auto* field = node.AddComponent<X2InputField>();
        field->SetCharacterLimit(limit);
        field->SetLineType(lineType);
        field->SetInteractable(interactable);
        ctx.Defer([field, &node, textPath, placeholderPath, value] {
            if (!textPath.empty())
                if (engine::Node* t = node.TryFind(textPath)) field->SetTextComponent(t->GetComponent<engine::Text>());
            if (!placeholderPath.empty()) field->SetPlaceholder(node.TryFind(placeholderPath));
            // The value goes in last, once the limit, the line type and the text component are in
            // place.
            field->SetText(value);
        });
    };
}

} // namespace

void WidgetComponents::Register(engine::TemplateLibrary& library) {
    library.RegisterComponent("buttonScale", PlainParser<ButtonScale>("buttonScale"));
    library.RegisterComponent("aniEvent", PlainParser<AniEvent>("aniEvent"));
    library.RegisterComponent("underLine", ParseUnderLine);
    library.RegisterComponent("x2InputField", ParseX2InputField);
}

} // namespace WQ
