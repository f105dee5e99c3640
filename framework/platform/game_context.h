#pragma once
// The engine services one game runs on, gathered in one place. The program's GameApp makes them
// and hands the context to each layer's install, in order; tests build a context of their own,
// with fakes where they need them. The services are not owned here.
//
// A layer takes what it needs through Need(): a service the context lacks stops start-up with a
// MissingServiceError that names it (there are no stand-ins).
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {
class Audio;
class Clock;
class Device;
class MainLoop;
class Preferences;
class Random;
class Renderer;
class Routines;
class Settings;
class SpriteLibrary;
class TemplateLibrary;
class TweenManager;
class UiRoot;
class ValueStore;
namespace sdk {
class AnalyticsSdk;
}
} // namespace engine

namespace WQ {

// A layer needed a service that the context does not have.
class MissingServiceError : public std::runtime_error {
public:
    explicit MissingServiceError(std::string service)
        : std::runtime_error("the game context has no " + service), m_service(std::move(service)) {}
    const std::string& Service() const { return m_service; }

private:
    std::string m_service;
};

struct GameContext {
    engine::MainLoop* loop = nullptr;            // "main loop": frame hooks
    engine::Clock* clock = nullptr;              // "clock"
    engine::Routines* routines = nullptr;        // "routines"
    engine::Random* random = nullptr;            // "random streams"
    engine::Preferences* preferences = nullptr;  // "preferences"
    engine::ValueStore* values = nullptr;        // "value store"
    engine::UiRoot* ui = nullptr;                // "UI root"
    engine::TemplateLibrary* templates = nullptr; // "templates"
    engine::SpriteLibrary* sprites = nullptr;    // "sprites"
    engine::TweenManager* tweens = nullptr;      // "tweens"
    engine::Audio* audio = nullptr;              // "audio"
    engine::Device* device = nullptr;            // "device"
    engine::sdk::AnalyticsSdk* analytics = nullptr; // "analytics SDK"
    engine::Settings* settings = nullptr;        // "settings"
    engine::Renderer* renderer = nullptr;        // "renderer"

    std::filesystem::path dataDir;    // "data folder": the player's files
    std::filesystem::path resources;  // "resources folder": built-in, read-only
    std::filesystem::path packaged;   // "packaged data folder": generated bundles
    bool headless = true;
    bool isDebug = false;

    // The service, or a MissingServiceError naming it.
    template <class T>
    static T& Need(T* service, std::string_view name) {
        if (!service) throw MissingServiceError(std::string(name));
        return *service;
    }
    const std::filesystem::path& NeedFolder(const std::filesystem::path& folder, std::string_view name) const {
        if (folder.empty()) throw MissingServiceError(std::string(name));
        return folder;
    }
};

} // namespace WQ
