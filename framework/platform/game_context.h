#pragma once
// The engine services one game runs on, gathered in one place. The program's GameApp makes them
// and hands the context to each layer's install, in order; tests build a context of their own,
// with fakes where they need them. The services are not owned here.
//
// Each layer states the services it needs once, in its GameLayer; InstallLayer checks them before
// the install runs, so an install may use them freely. A service the context lacks stops start-up
// with a MissingServiceError that names it (there are no stand-ins).
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/registrations.h"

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
class AdMediationSdk;
class AnalyticsSdk;
class AttributionSdk;
class CollectionSdk;
class ReviewSdk;
} // namespace sdk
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

enum class Service {
    MainLoop, Clock, Routines, Random, Preferences, ValueStore, UiRoot, Templates, Sprites, Tweens, Audio,
    Device, AnalyticsSdk, Settings, Renderer, DataFolder, ResourcesFolder, PackagedFolder,
    AdMediationSdk, AttributionSdk, CollectionSdk, ReviewSdk,
};
constexpr int kServiceCount = static_cast<int>(Service::ReviewSdk) + 1;
// "value store", "data folder", ...: the names errors and logs use.
std::string_view ServiceName(Service service);

struct GameContext {
    engine::MainLoop* loop = nullptr;
    engine::Clock* clock = nullptr;
    engine::Routines* routines = nullptr;
    engine::Random* random = nullptr;
    engine::Preferences* preferences = nullptr;
    engine::ValueStore* values = nullptr;
    engine::UiRoot* ui = nullptr;
    engine::TemplateLibrary* templates = nullptr;
    engine::SpriteLibrary* sprites = nullptr;
    engine::TweenManager* tweens = nullptr;
    engine::Audio* audio = nullptr;
    engine::Device* device = nullptr;
    engine::sdk::AnalyticsSdk* analytics = nullptr;
    engine::sdk::AdMediationSdk* adMediation = nullptr;
    engine::sdk::AttributionSdk* attribution = nullptr;
    engine::sdk::CollectionSdk* collection = nullptr;
    engine::sdk::ReviewSdk* review = nullptr;
    engine::Settings* settings = nullptr;
    engine::Renderer* renderer = nullptr;
    std::filesystem::path dataDir;   // the player's files
    std::filesystem::path resources; // built-in, read-only
    std::filesystem::path packaged;  // generated bundles, read-only
    bool headless = true;
    bool isDebug = false;

    bool Has(Service service) const;
};

// One layer's part of a game: its name, the services it needs, and its install, which returns
// what the layer registered (undone when destroyed).
struct GameLayer {
    std::string name;
    std::vector<Service> needs;
    std::function<engine::Registrations(const GameContext&)> install;
};

// Throws MissingServiceError for the first need that `has` does not answer.
void CheckNeeds(const GameLayer& layer, const std::function<bool(Service)>& has);
// Checks the layer's needs against the context, then installs it.
engine::Registrations InstallLayer(const GameLayer& layer, const GameContext& context);

} // namespace WQ
