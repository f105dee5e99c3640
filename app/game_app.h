#pragma once
// The game's pieces on top of the host: the framework's services over the engine (tweens, sound,
// UI sprites and templates, the value store, the analytics stand-in, the launcher), the panel
// types of every subsystem, and the panel directory that scripts see. Made by the game host once
// its engine exists; the launcher's start-up runs before the first frame.
#include <filesystem>
#include <memory>

class GameHost;
class GameInitState;
class StatePlatform;
struct GameHostPaths;

namespace engine {
class Audio;
class Device;
class SpriteLibrary;
class TemplateLibrary;
class TweenManager;
class ValueStore;
namespace sdk {
class AnalyticsSdk;
}
} // namespace engine

namespace WQ {
class FrameworkPlatform;
class GameLanuch;
} // namespace WQ

class AudioCtr;
class CommonObject;

class GameApp {
public:
    GameApp(GameHost& host, const GameHostPaths& paths);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    WQ::GameLanuch& Launcher() { return *m_launcher; }
    engine::Audio* GetAudio() { return m_audio.get(); }
    engine::ValueStore& Values() { return *m_values; }

private:
    GameHost& m_host;
    std::unique_ptr<engine::TweenManager> m_tweens;
    std::unique_ptr<engine::Device> m_device;
    std::unique_ptr<engine::Audio> m_audio;
    std::unique_ptr<engine::SpriteLibrary> m_sprites;
    std::unique_ptr<engine::TemplateLibrary> m_templates;
    std::unique_ptr<engine::ValueStore> m_values;
    std::unique_ptr<engine::sdk::AnalyticsSdk> m_analytics;
    std::unique_ptr<WQ::FrameworkPlatform> m_platform;
    std::unique_ptr<StatePlatform> m_statePlatform;
    std::unique_ptr<GameInitState> m_gameState;
    std::unique_ptr<AudioCtr> m_audioCtr;
    std::unique_ptr<CommonObject> m_commonObject;
    std::unique_ptr<WQ::GameLanuch> m_launcher;
};
