// Template component types of the composite controls (toggles, sliders, scroll views, clips).
#include "engine/ui/clip_player.h"
#include "engine/ui/graphic.h"
#include "engine/ui/particle_system.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/ui/template_fields.h"
#include "engine/ui/template_library.h"
#include "engine/ui/toggle.h"

namespace engine {

namespace {

// Builds the composite controls from template JSON, in three stages. Parsing reads and checks the
// fields, the returned builder adds the component with its plain settings, and a deferred callback
// finds other nodes by path and links them. Start values of sliders and scroll bars are set in
// that last stage, once range, direction and nodes are known. Paths start at the component's node,
// except a toggle's group, which is sought from the top node.
Node* Resolve(Node& node, const std::string& path) { return path.empty() ? &node : node.TryFind(path); }

ComponentBuilder ParseToggle(const TemplateJson& json, TemplateParseContext& context) {
    TemplateFields f(json, context, "toggle");
    const bool isOn = f.Bool("isOn", false);
    const bool interactable = f.Bool("interactable", true);
    // Two different roles: the graphic is the node handed to SetGraphicNode(), while the target is
    // what Selectable tints by state.
    const std::string graphic = f.Path("graphic");
    const std::string target = f.Path("target");
    // The group may be anywhere in the template: a path from the template's root.
    const std::string group = f.String("group");
    if (!f.Done()) return {};
    return [=](Node& node, InstantiateContext& ctx) {
        auto* toggle = node.AddComponent<Toggle>();
        toggle->SetInteractable(interactable);
        // Set without notifying, as this is the starting state and not a change made by the user.
        // The toggle joins its group later, in the deferred step.
        toggle->SetIsOnWithoutNotify(isOn);
        ctx.Defer([toggle, &node, graphic, target, group] {
            if (!graphic.empty()) toggle->SetGraphicNode(node.TryFind(graphic));
            if (!target.empty())
                if (Node* t = node.TryFind(target)) toggle->SetTargetGraphic(t->GetComponent<Graphic>());
            if (!group.empty()) {
                Node* top = node.TopNode();
                // "/" stands for the top node itself; other paths are looked up beneath it. If
                // there is no such node, or it has no ToggleGroup, the toggle stays without a
                // group.
                Node* groupNode = group == "/" ? top : top->TryFind(group);
                if (groupNode)
                    if (auto* g = groupNode->GetComponent<ToggleGroup>()) toggle->SetGroup(g);
            }
        });
    };
}

// The group is not told its members here. Toggles attach themselves in their own deferred step, so
// a toggle may be built before its group.
ComponentBuilder ParseToggleGroup(const TemplateJson& json, TemplateParseContext& context) {
    TemplateFields f(json, context, "toggleGroup");
    const bool allowOff = f.Bool("allowSwitchOff", false);
    if (!f.Done()) return {};
    return [=](Node& node, InstantiateContext&) { node.AddComponent<ToggleGroup>()->SetAllowSwitchOff(allowOff); };
}

ComponentBuilder ParseSlider(const TemplateJson& json, TemplateParseContext& context) {
    TemplateFields f(json, context, "slider");
    const float min = f.Float("min", 0), max = f.Float("max", 1), value = f.Float("value", 0);
    const bool whole = f.Bool("wholeNumbers", false);
    const bool interactable = f.Bool("interactable", true);
    const auto direction = static_cast<SliderDirection>(
        f.Choice("direction", {"left-to-right", "right-to-left", "bottom-to-top", "top-to-bottom"}, 0));
    const std::string fill = f.Path("fill");
    const std::string handle = f.Path("handle");
    // Reported here because Slider::SetRange() would accept it quietly: min 5 and max 2 would
    // become the range 5..5.
    if (min > max) context.Fail("component \"slider\": \"min\" is above \"max\"");
    if (!f.Done()) return {};
    return [=](Node& node, InstantiateContext& ctx) {
        auto* slider = node.AddComponent<Slider>();
        slider->SetInteractable(interactable);
        // The range must come before the value. With min 1 and max 10, a value of 7 set against
        // the default range 0..1 would be clamped to 1 and stay there.
        slider->SetRange(min, max);
        slider->SetWholeNumbers(whole);
        slider->SetDirection(direction);
        ctx.Defer([slider, &node, fill, handle, value] {
            if (!fill.empty()) slider->SetFillNode(node.TryFind(fill));
            if (!handle.empty()) slider->SetHandleNode(node.TryFind(handle));
            // Also places the fill and handle, since Slider::Set() updates them even when the
            // value is unchanged.
            slider->SetValueWithoutNotify(value);
        });
    };
}

ComponentBuilder ParseScrollbar(const TemplateJson& json, TemplateParseContext& context) {
    TemplateFields f(json, context, "scrollbar");
    // Value 1 together with the default direction, index 2 or "bottom-to-top", starts the handle
    // at the top of its track.
    const float value = f.Float("value", 1), size = f.Float("size", 0.2f);
    const bool interactable = f.Bool("interactable", true);
    const auto direction = static_cast<ScrollbarDirection>(
        f.Choice("direction", {"left-to-right", "right-to-left", "bottom-to-top", "top-to-bottom"}, 2));
    const std::string handle = f.Path("handle");
    if (!f.Done()) return {};
    return [=](Node& node, InstantiateContext& ctx) {
        auto* bar = node.AddComponent<Scrollbar>();
        bar->SetInteractable(interactable);
        bar->SetDirection(direction);
        // The size and direction are set before the handle is attached and the value given, so the
        // handle is first placed with its final settings.
        bar->SetSize(size);
        ctx.Defer([bar, &node, handle, value] {
            if (!handle.empty()) bar->SetHandleNode(node.TryFind(handle));
            bar->SetValueWithoutNotify(value);
        });
    };
}

ComponentBuilder ParseScrollView(const TemplateJson& json, TemplateParseContext& context) {
    TemplateFields f(json, context, "scrollView");
    const std::string content = f.Path("content");
    const std::string viewport = f.Path("viewport");
    // Content is the one required path. Reading continues after the report, so mistakes in the
    // remaining fields can be reported too.
    if (content.empty()) context.Fail("component \"scrollView\": needs \"content\"");
    const bool horizontal = f.Bool("horizontal", false), vertical = f.Bool("vertical", true);
    const auto movement = static_cast<MovementType>(f.Choice("movement", {"unrestricted", "elastic", "clamped"}, 1));
    const float elasticity = f.Float("elasticity", 0.1f);
    const bool inertia = f.Bool("inertia", true);
    const float deceleration = f.Float("decelerationRate", 0.135f);
    const std::string verticalBar = f.Path("verticalScrollbar");
    if (!f.Done()) return {};
    return [=](Node& node, InstantiateContext& ctx) {
        auto* scroll = node.AddComponent<ScrollView>();
        scroll->SetAxes(horizontal, vertical);
        scroll->SetMovement(movement);
        scroll->SetElasticity(elasticity);
        scroll->SetInertia(inertia);
        scroll->SetDecelerationRate(deceleration);
        ctx.Defer([scroll, &node, content, viewport, verticalBar] {
            scroll->SetContent(Resolve(node, content));
            // Without a "viewport" key the setter is not called, and the scroll view keeps its own
            // default.
            if (!viewport.empty()) scroll->SetViewport(Resolve(node, viewport));
            // The bar is a component on another node that may be built after this one, which is
            // why it is fetched in the deferred step. A path that finds no node leaves the view
            // without this link.
            if (!verticalBar.empty())
                if (Node* bar = node.TryFind(verticalBar)) scroll->SetVerticalScrollbar(bar->GetComponent<Scrollbar>());
        });
    };
}

ComponentBuilder ParseParticles(const TemplateJson& json, TemplateParseContext& context) {
    TemplateFields f(json, context, "particles");
    ParticleSettings settings;
    settings.sprite = context.Sprite(f.String("sprite"));
    settings.duration = f.Float("duration", 1);
    settings.loop = f.Bool("loop", false);
    settings.rate = f.Float("rate", 0);
    // Reads a [min, max] pair as a vector, x for min and y for max, so [0.5, 2] becomes min 0.5
    // and max 2. The fallback passed in is the setting's current value, so a missing key keeps the
    // default of ParticleSettings.
    auto range = [&f](const char* key, ParticleRange fallback) {
        const Vec2 v = f.Vec(key, {fallback.min, fallback.max});
        return ParticleRange{v.x, v.y};
    };
    settings.lifetime = range("lifetime", settings.lifetime);
    settings.speed = range("speed", settings.speed);
    settings.angle = range("angle", settings.angle);
    settings.size = range("size", settings.size);
    settings.gravity = f.Float("gravity", 0);
    settings.endSize = f.Float("endSize", 1);
    settings.startColor = f.ColorValue("color", Color::White());
    // Must follow the start colour, which is its fallback: with only "color" given, particles
    // begin and end in the same colour.
    settings.endColor = f.ColorValue("endColor", settings.startColor);
    settings.maxParticles = f.Int("max", 200);
    settings.space = static_cast<ParticleSpace>(f.Choice("space", {"world", "local"}, 0));
    // Instances of one template share this seed. A negative number wraps around in the cast, so -1
    // becomes the largest 64-bit value.
    settings.seed = static_cast<uint64_t>(f.Int("seed", 1));
    const bool playOnAwake = f.Bool("playOnAwake", false);
    if (f.Has("bursts")) {
        const TemplateJson& bursts = json["bursts"];
        // Starts false for anything but an array, and the loop can only turn it to false, so a
        // wrong outer type is reported whatever the loop finds.
        bool valid = bursts.is_array();
        for (const auto& burst : bursts) {
            // The array and size tests come first because the indexing after them relies on both.
            // The time may be a fraction but the count must be whole: [0.5, 20] passes and [0.5,
            // 2.5] does not.
            if (!burst.is_array() || burst.size() != 2 || !burst[0].is_number() || !burst[1].is_number_integer()) {
                valid = false;
                break;
            }
            settings.bursts.push_back({burst[0].get<float>(), burst[1].get<int>()});
        }
        if (!valid) context.Fail("component \"particles\": \"bursts\" must be [[time, count], ...]");
    }
    if (!f.Done()) return {};
    return [=](Node& node, InstantiateContext&) {
        auto* particles = node.AddComponent<ParticleSystem>();
        // Particles are decoration, so they must not catch presses meant for the controls beneath
        // them.
        particles->SetRaycastTarget(false);
        particles->SetSettings(settings);
        // Started after SetSettings(), so playback begins with the template's values and not the
        // defaults.
        if (playOnAwake) particles->Play();
    };
}

// Each entry is either a clip written in place or a string naming a JSON file to load. The first
// bad entry ends the parse with an empty builder, while an absent list gives a player without
// clips.
ComponentBuilder ParseClips(const TemplateJson& json, TemplateParseContext& context) {
    TemplateFields f(json, context, "clips");
    const std::string play = f.String("play");
    std::vector<Clip> clips;
    if (f.Has("clips")) {
        const TemplateJson& list = json["clips"];
        if (!list.is_array()) {
            context.Fail("component \"clips\": \"clips\" must be an array");
            return {};
        }
        for (const auto& item : list) {
            // Declared outside the if block because source may point to it, and it has to live
            // until ParseClip() has read it.
            TemplateJson loaded;
            const TemplateJson* source = &item;
            std::string error;
            if (item.is_string()) {
                if (!context.Library().ReadJson(item.get<std::string>(), loaded, error)) {
                    context.Fail("clip file \"" + item.get<std::string>() + "\": " + error);
                    return {};
                }
                source = &loaded;
            }
            Clip clip;
            if (!ParseClip(*source, clip, error)) {
                context.Fail(error);
                return {};
            }
            // Registers the nodes that the tracks animate as required paths, so that a clip and
            // its template can be checked against each other. Tracks with an empty path are left
            // out.
            for (const ClipTrack& track : clip.tracks)
                if (!track.path.empty()) context.RequirePath(track.path);
            // The move comes after the tracks have been walked, since it may leave clip empty.
            clips.push_back(std::move(clip));
        }
    }
    // With no clips at all none_of() is true, so naming a clip to play without listing any is
    // reported as well.
    if (!play.empty() && std::none_of(clips.begin(), clips.end(), [&](const Clip& c) { return c.name == play; }))
        context.Fail("component \"clips\": \"play\" names no clip \"" + play + "\"");
    if (!f.Done()) return {};
    return [=](Node& node, InstantiateContext& ctx) {
        auto* player = node.AddComponent<ClipPlayer>();
        for (const Clip& clip : clips) player->AddClip(clip);
        // Playback waits for the deferred step, as the tracks may move nodes that do not exist
        // when the player is added.
        if (!play.empty()) ctx.Defer([player, play] { player->Play(play); });
    };
}

} // namespace

// RegisterBuiltinComponents() calls this, so code that uses that function need not call it again.
void RegisterControlComponents(TemplateLibrary& library) {
    library.RegisterComponent("toggle", ParseToggle);
    library.RegisterComponent("toggleGroup", ParseToggleGroup);
    library.RegisterComponent("slider", ParseSlider);
    library.RegisterComponent("scrollView", ParseScrollView);
    library.RegisterComponent("scrollbar", ParseScrollbar);
    library.RegisterComponent("clips", ParseClips);
    library.RegisterComponent("particles", ParseParticles);
}

} // namespace engine
