// The engine's component types in templates (see the format in template_library.h).
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/template_fields.h"
#include "engine/ui/template_library.h"
#include "engine/ui/text.h"
#include "engine/ui/text_effect.h"

namespace engine {

// Turns the JSON of a component into a builder that adds the configured component to a node. Each
// parser reads its fields through TemplateFields, reports problems to the parse context and
// returns an empty builder when Done() is false. Otherwise the builder keeps the parsed values by
// copy, so it can run for many instances without the JSON. Links to other nodes are made in
// callbacks given to ctx.Defer(), not while the component is being added.
// RegisterBuiltinComponents() ties the names used in templates to the parsers.
void RegisterControlComponents(TemplateLibrary& library);

namespace {

// An empty path means the node itself. The result can be null when the path finds nothing, so
// callers test it before use.
Node* Resolve(Node& node, const std::string& path) { return path.empty() ? &node : node.TryFind(path); }

ComponentBuilder ParseImage(const TemplateJson& json, TemplateParseContext& context) {
    TemplateFields f(json, context, "image");
    // The sprite is looked up while parsing, and the builder's copy of the pointer lets instances
    // share it.
    SpritePtr sprite = context.Sprite(f.String("sprite"));
    const Color color = f.ColorValue("color", Color::White());
    // Choice() gives the index of the word and the cast turns it into the enum, so the words must
    // stay in the enum's order. The last argument is the index used when the key is missing, here
    // 0 for "simple"; fillMethod below uses 2 for "radial".
    const auto type = static_cast<ImageType>(f.Choice("type", {"simple", "sliced", "filled"}, 0));
    const auto method = static_cast<FillMethod>(f.Choice("fillMethod", {"horizontal", "vertical", "radial"}, 2));
    const auto origin = static_cast<FillOrigin>(f.Choice("fillOrigin", {"bottom", "right", "top", "left"}, 0));
    const float amount = f.Float("fillAmount", 1);
    const bool clockwise = f.Bool("clockwise", true);
    const bool preserve = f.Bool("preserveAspect", false);
    const bool grey = f.Bool("grey", false);
    const std::string material = f.String("material");
    if (!material.empty() && !IsKnownMaterial(material)) context.Fail("image: unknown material \"" + material + "\"");
    const bool raycast = f.Bool("raycast", true);
    const bool nativeSize = f.Bool("nativeSize", false);
    const bool fillCenter = f.Bool("fillCenter", true);
    if (!f.Done()) return {};
    return [=](Node& node, InstantiateContext&) {
        auto* image = node.AddComponent<Image>(sprite);
        image->SetColor(color);
        image->SetType(type);
        image->SetFillMethod(method);
        image->SetFillOrigin(origin);
        image->SetFillAmount(amount);
        image->SetFillClockwise(clockwise);
        image->SetPreserveAspect(preserve);
        // The grey flag picks one of the two stock materials first. A named material is set after
        // it, so when both are given the name is the later call.
        image->SetMaterial(grey ? Material::Grey : Material::Normal);
        if (!material.empty()) image->SetMaterial(material); // each instance its own
        image->SetRaycastTarget(raycast);
        image->SetFillCenter(fillCenter);
        if (nativeSize) image->SetNativeSize();
    };
}

ComponentBuilder ParseText(const TemplateJson& json, TemplateParseContext& context) {
    TemplateFields f(json, context, "text");
    const std::string content = f.String("text");
    const std::string font = f.String("font", std::string(Text::kDefaultFont));
    // The default font goes through this check as well, and it happens during parsing, before any
    // instance exists.
    context.CheckFont(font);
    const int size = f.Int("fontSize", 28);
    const Color color = f.ColorValue("color", Color::Black());
    // Stays 0 when "align" is missing. ReadAlignment() runs only if the key is present, and its
    // number is cast to TextAlignment in the builder.
    int align = 0;
    if (f.Has("align") && !template_json::ReadAlignment(f.String("align"), align))
        context.Fail("component \"text\": unknown \"align\" (upper-left .. lower-right)");
    const auto overflow = static_cast<TextOverflow>(f.Choice("overflow", {"wrap", "truncate", "overflow"}, 0));
    const float spacing = f.Float("lineSpacing", 1);
    const bool raycast = f.Bool("raycast", true);
    if (!f.Done()) return {};
    return [=](Node& node, InstantiateContext&) {
        auto* text = node.AddComponent<Text>(content);
        text->SetFont(font);
        text->SetFontSize(size);
        text->SetColor(color);
        text->SetAlignment(static_cast<TextAlignment>(align));
        text->SetOverflow(overflow);
        text->SetLineSpacing(spacing);
        text->SetRaycastTarget(raycast);
    };
}

// Makes one parser for effects that share the same two fields; Effect is the component type added.
// The returned parser keeps the name pointer and not a copy of the text, so pass a string literal
// or something that lives as long as the parser.
template <class Effect>
ComponentParser EffectParser(const char* name) {
    return [name](const TemplateJson& json, TemplateParseContext& context) -> ComponentBuilder {
        TemplateFields f(json, context, name);
        // Without fields the effect is half-transparent black, offset one unit right and one down,
        // since y grows upward in node space.
        const Color color = f.ColorValue("color", Color{0, 0, 0, 0.5f});
        const Vec2 distance = f.Vec("distance", {1, -1});
        if (!f.Done()) return {};
        return [=](Node& node, InstantiateContext&) {
            auto* effect = node.AddComponent<Effect>();
            effect->SetEffectColor(color);
            effect->SetEffectDistance(distance);
        };
    };
}

ComponentBuilder ParseButton(const TemplateJson& json, TemplateParseContext& context) {
    TemplateFields f(json, context, "button");
    const bool interactable = f.Bool("interactable", true);
    // Kept apart from the path to tell a missing key from an empty one. Without the key
    // SetTargetGraphic() is not called, and the button goes on using the graphic of its own node.
    const bool hasTarget = f.Has("target");
    const std::string target = f.Path("target");
    ColorBlock colors;
    if (f.Has("colors")) {
        // Each colour falls back to the default already in the ColorBlock, so a block with only
        // "pressed" leaves the other three as they were.
        TemplateFields c(json["colors"], context, "button.colors");
        colors.normal = c.ColorValue("normal", colors.normal);
        colors.highlighted = c.ColorValue("highlighted", colors.highlighted);
        colors.pressed = c.ColorValue("pressed", colors.pressed);
        colors.disabled = c.ColorValue("disabled", colors.disabled);
        c.Done();
    }
    if (!f.Done()) return {};
    return [=](Node& node, InstantiateContext& ctx) {
        auto* button = node.AddComponent<Button>();
        button->SetInteractable(interactable);
        button->SetColors(colors);
        // The target may be a child that is not there yet when the button is added, so the lookup
        // waits. The callback holds a reference to the node, which must still exist when it runs.
        if (hasTarget)
            ctx.Defer([button, &node, target] {
                // A path that finds no node leaves the default target. A node without a Graphic
                // passes null, which switches the tint off.
                if (Node* t = Resolve(node, target)) button->SetTargetGraphic(t->GetComponent<Graphic>());
            });
    };
}

// The group's interactable flag is separate from that of the controls below it:
// Selectable::IsInteractable() needs both to be true.
ComponentBuilder ParseCanvasGroup(const TemplateJson& json, TemplateParseContext& context) {
    TemplateFields f(json, context, "canvasGroup");
    const float alpha = f.Float("alpha", 1);
    const bool interactable = f.Bool("interactable", true);
    const bool blocks = f.Bool("blocksRaycasts", true);
    const bool ignore = f.Bool("ignoreParentGroups", false);
    if (!f.Done()) return {};
    return [=](Node& node, InstantiateContext&) {
        auto* group = node.AddComponent<CanvasGroup>();
        group->SetAlpha(alpha);
        group->SetInteractable(interactable);
        group->SetBlocksRaycasts(blocks);
        group->SetIgnoreParentGroups(ignore);
    };
}

// There are no fields to read, but Done() is still asked, so the JSON gets the same final check as
// for other components.
ComponentBuilder ParseRectMask(const TemplateJson& json, TemplateParseContext& context) {
    TemplateFields f(json, context, "rectMask");
    if (!f.Done()) return {};
    return [](Node& node, InstantiateContext&) { node.AddComponent<RectMask>(); };
}

// Accepts one number for all four sides or an array in the order left, bottom, right, top: 8
// becomes {8, 8, 8, 8}. A missing key succeeds and leaves out as the caller set it. False means a
// wrong shape, again with out untouched, and the caller reports it.
bool ReadInsets(const TemplateJson& json, Insets& out) {
    auto it = json.find("padding");
    if (it == json.end()) return true;
    if (it->is_number()) {
        const float v = it->get<float>();
        out = {v, v, v, v};
        return true;
    }
    if (!it->is_array() || it->size() != 4) return false;
    // Tested before the conversions below, because get<float>() throws on a string or another
    // non-number.
    for (const auto& v : *it)
        if (!v.is_number()) return false;
    out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()};
    return true;
}

// Shared by the layout parsers. An unknown name is reported but does not stop the parser, so
// mistakes in later fields can be reported in the same run.
int ReadAlign(TemplateFields& f) {
    int align = 0;
    if (f.Has("align") && !template_json::ReadAlignment(f.String("align"), align))
        f.Context().Fail("unknown \"align\" (upper-left .. lower-right)");
    return align;
}

// One parser for the horizontal and vertical groups, which take the same fields and setters; Group
// decides which is added. As in EffectParser(), the name is held by pointer and must outlive the
// parser.
template <class Group>
ComponentParser LinearParser(const char* name) {
    return [name](const TemplateJson& json, TemplateParseContext& context) -> ComponentBuilder {
        TemplateFields f(json, context, name);
        Insets padding;
        // The result is not needed: ReadInsets() takes the key straight from the JSON, so this
        // call is the only mention of "padding" made to f.
        f.Has("padding");
        if (!ReadInsets(json, padding)) context.Fail(std::string("component \"") + name + "\": \"padding\" must be a number or [left, bottom, right, top]");
        const float spacing = f.Float("spacing", 0);
        const int align = ReadAlign(f);
        // Control and expand are separate pairs of width and height flags, and each pair goes to
        // its own setter in that order.
        const bool cw = f.Bool("controlWidth", false), ch = f.Bool("controlHeight", false);
        const bool ew = f.Bool("expandWidth", false), eh = f.Bool("expandHeight", false);
        if (!f.Done()) return {};
        return [=](Node& node, InstantiateContext&) {
            auto* group = node.AddComponent<Group>();
            group->SetPadding(padding);
            group->SetSpacing(spacing);
            group->SetChildAlignment(static_cast<TextAlignment>(align));
            group->SetControlChildSize(cw, ch);
            group->SetChildForceExpand(ew, eh);
        };
    };
}

ComponentBuilder ParseGrid(const TemplateJson& json, TemplateParseContext& context) {
    TemplateFields f(json, context, "gridLayout");
    Insets padding;
    // Asked for the same reason as in LinearParser(): the padding itself is read without going
    // through f.
    f.Has("padding");
    if (!ReadInsets(json, padding)) context.Fail("component \"gridLayout\": \"padding\" must be a number or [left, bottom, right, top]");
    const Vec2 cell = f.Vec("cellSize", {100, 100});
    const Vec2 spacing = f.Vec("spacing", {});
    const int align = ReadAlign(f);
    const auto constraint = static_cast<GridLayoutGroup::Constraint>(f.Choice("constraint", {"flexible", "columns", "rows"}, 0));
    // Read even for "flexible", since SetConstraint() takes the constraint and the count together.
    const int count = f.Int("count", 1);
    if (!f.Done()) return {};
    return [=](Node& node, InstantiateContext&) {
        auto* grid = node.AddComponent<GridLayoutGroup>();
        grid->SetPadding(padding);
        grid->SetCellSize(cell);
        grid->SetSpacing(spacing);
        grid->SetChildAlignment(static_cast<TextAlignment>(align));
        grid->SetConstraint(constraint, count);
    };
}

// The two axes are independent, so a node can keep its width and fit only its height. An axis that
// is not named stays unconstrained.
ComponentBuilder ParseFitter(const TemplateJson& json, TemplateParseContext& context) {
    TemplateFields f(json, context, "sizeFitter");
    const auto h = static_cast<FitMode>(f.Choice("horizontal", {"unconstrained", "min", "preferred"}, 0));
    const auto v = static_cast<FitMode>(f.Choice("vertical", {"unconstrained", "min", "preferred"}, 0));
    if (!f.Done()) return {};
    return [=](Node& node, InstantiateContext&) { node.AddComponent<ContentSizeFitter>()->SetFit(h, v); };
}

ComponentBuilder ParseLayoutElement(const TemplateJson& json, TemplateParseContext& context) {
    TemplateFields f(json, context, "layoutElement");
    const bool ignore = f.Bool("ignoreLayout", false);
    // A missing size is passed on as -1, which no real size uses, so an explicit 0 stays distinct
    // from no value.
    const float w = f.Float("preferredWidth", -1), h = f.Float("preferredHeight", -1);
    if (!f.Done()) return {};
    return [=](Node& node, InstantiateContext&) {
        auto* element = node.AddComponent<LayoutElement>();
        element->SetIgnoreLayout(ignore);
        element->SetPreferredWidth(w);
        element->SetPreferredHeight(h);
    };
}

ComponentBuilder ParseInputField(const TemplateJson& json, TemplateParseContext& context) {
    TemplateFields f(json, context, "inputField");
    const std::string textPath = f.Path("text");
    const std::string placeholderPath = f.Path("placeholder");
    const int limit = f.Int("characterLimit", 0);
    const auto lineType = static_cast<LineType>(f.Choice("lineType", {"single", "multi"}, 0));
    const std::string value = f.String("value");
    const bool interactable = f.Bool("interactable", true);
    if (!f.Done()) return {};
    // The limit and line type are set at once, the text and its nodes later, so the initial value
    // meets a field whose rules are already in place.
    return [=](Node& node, InstantiateContext& ctx) {
        auto* field = node.AddComponent<InputField>();
        field->SetCharacterLimit(limit);
        field->SetLineType(lineType);
        field->SetInteractable(interactable);
        ctx.Defer([field, &node, textPath, placeholderPath, value] {
            // Here an empty path means that no node was named, unlike in Resolve(), where it means
            // the node itself.
            if (!textPath.empty())
                if (Node* t = node.TryFind(textPath)) field->SetTextComponent(t->GetComponent<Text>());
            if (!placeholderPath.empty()) field->SetPlaceholder(node.TryFind(placeholderPath));
            // Comes last, after the text and placeholder nodes are attached, so that the initial
            // text has its nodes to show in.
            field->SetText(value);
        });
    };
}

} // namespace

// The first argument is the type name looked up in templates. EffectParser() and LinearParser()
// take the name again for their messages; keep the two equal, or errors will speak of a type that
// the template does not contain.
void RegisterBuiltinComponents(TemplateLibrary& library) {
    library.RegisterComponent("image", ParseImage);
    library.RegisterComponent("text", ParseText);
    library.RegisterComponent("button", ParseButton);
    library.RegisterComponent("outline", EffectParser<Outline>("outline"));
    library.RegisterComponent("shadow", EffectParser<Shadow>("shadow"));
    library.RegisterComponent("canvasGroup", ParseCanvasGroup);
    library.RegisterComponent("rectMask", ParseRectMask);
    library.RegisterComponent("horizontalLayout", LinearParser<HorizontalLayoutGroup>("horizontalLayout"));
    library.RegisterComponent("verticalLayout", LinearParser<VerticalLayoutGroup>("verticalLayout"));
    library.RegisterComponent("gridLayout", ParseGrid);
    library.RegisterComponent("sizeFitter", ParseFitter);
    library.RegisterComponent("layoutElement", ParseLayoutElement);
    library.RegisterComponent("inputField", ParseInputField);
    // Adds the composite controls too, so one call to this function registers both groups.
    RegisterControlComponents(library);
}

} // namespace engine
