#pragma once
// The engine services one game owns (tweens, device, audio, sprites, templates, value store,
// the SDK stand-ins: analytics, ad mediation with its on-screen overlay, attribution, collection,
// review), made from the host's settings and folders, and the game context that lists
// them together with the host's own (main loop, clock, random streams, preferences, UI root,
// renderer, settings).
#include <memory>
#include <set>

#include "framework/platform/game_context.h"

class GameHost;
struct GameHostPaths;

namespace engine {
namespace sdk {
class AdMediationSdk;
class AnalyticsSdk;
class AttributionSdk;
class CollectionSdk;
class ReviewSdk;
class UiAdOverlay;
} // namespace sdk
} // namespace engine

class GameServices {
public:
    // Makes every service but those left out.
    GameServices(GameHost& host, const GameHostPaths& paths, const std::set<WQ::Service>& leaveOut = {});
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    WQ::GameContext& Context() { return m_context; }

private:
    std::unique_ptr<engine::TweenManager> m_tweens;
    std::unique_ptr<engine::Device> m_device;
    std::unique_ptr<engine::Audio> m_audio;
    std::unique_ptr<engine::SpriteLibrary> m_sprites;
    std::unique_ptr<engine::TemplateLibrary> m_templates;
    std::unique_ptr<engine::ValueStore> m_values;
    std::unique_ptr<engine::sdk::AnalyticsSdk> m_analytics;
    // The overlay goes after the ad SDK whose ads it shows.
    std::unique_ptr<engine::sdk::UiAdOverlay> m_adOverlay;
    std::unique_ptr<engine::sdk::AdMediationSdk> m_adMediation;
    std::unique_ptr<engine::sdk::AttributionSdk> m_attribution;
    std::unique_ptr<engine::sdk::CollectionSdk> m_collection;
    std::unique_ptr<engine::sdk::ReviewSdk> m_review;
    WQ::GameContext m_context;
};
