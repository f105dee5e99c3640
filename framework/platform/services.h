#pragma once
// The platform pieces the framework's services use, registered at start-up by the framework's install
// (FrameworkPlatform, from the game context) and by tests, with fakes named as fakes. There are no
// stand-ins: the preferences and the clock throw WQ::MissingServiceError until registered; the
// device, tweens and routines are null (callers skip their work and log once); without a language
// source the system language is English; resources are read from the folder set by SetResourceRoot.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "framework/platform/date_source.h"
#include "framework/platform/preference_store.h"

namespace engine {
class Device;
class Routines;
class TweenManager;
} // namespace engine

namespace WQ {

class Services {
public:
    using ResourceReader = std::function<std::optional<std::string>(std::string_view path)>;

    // The pointers are not owned; they must outlive their registration (pass nullptr to unregister).
    static void SetPreferences(PreferenceStore* preferences);
    static PreferenceStore& Preferences();

    static void SetDateSource(const DateSource* dates);
    static const DateSource& Dates();

    // The device's language as a language number (0..42, English 10).
    static void SetSystemLanguage(std::function<int()> source);
    static int SystemLanguage();

    // Built-in text resources by relative path ("Table/global"). The default reader takes files under
    // the resource root; a reader may be set in its place (the engine's resource access, tests).
    static void SetResourceRoot(std::string root);
    static void SetResourceReader(ResourceReader reader);
    // The text, or nothing when the resource is missing, unreadable, or the path would leave the
    // resource folder (absolute, "..", backslashes).
    static std::optional<std::string> ReadResourceText(std::string_view path);

    // Whether a relative resource path stays inside the resource folder.
    static bool IsSafeResourcePath(std::string_view path);

    // The device services (clipboard, links, store page, share, media scan) and the tween manager;
    // not owned. Null until registered: callers skip their work and log once.
    static void SetDevice(engine::Device* device);
    static engine::Device* Device(std::string_view what);
    static void SetTweens(engine::TweenManager* tweens);
    static engine::TweenManager* Tweens(std::string_view what);
    // The main loop's routine host; null until registered (callers skip their work and log once).
    static void SetRoutines(engine::Routines* routines);
    static engine::Routines* Routines(std::string_view what);

    // Back to the stand-ins (tests).
    static void Reset();
};

} // namespace WQ
