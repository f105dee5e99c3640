#pragma once
// The launcher: drives start-up, is the frame hook of the whole app and hosts the routines of every
// subsystem (GameLanuch::_instance->Routines()).
//
// Start-up: the constructor does the wake-up work (tablet test, the six FrameWorkInit listeners in
// order); Start() raises FrameWorkInit, then FrameWorkLanuch one frame later, then sends
// "entertime". A FrameWorkInit listener that throws stops the chain: the failure is logged with
// the step's name and an error message is shown on screen, never a blank window.
//
// Each frame (Update, in the per-frame phase): a press raises OnMouseClickDown; a completed rewarded
// video is delivered once; the W key opens the house video ad unless an input field has focus.
// Focus and pause come in through HandleInput.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/input.h"
#include "engine/core/lifetime.h"
#include "engine/core/routines.h"
#include "engine/device/network_reachability.h"
#include "engine/ui/node.h"
#include "framework/events/frame_event_type.h"
#include "framework/launch/i_game.h"

namespace engine {
class Device;
class MainLoop;
class Random;
class UiRoot;
class ValueStore;
} // namespace engine

namespace WQ {

// The completed-rewarded-video report of the ad layer. The ad SDK sets isRewardCom from any thread;
// the launcher clears it on the main thread and then delivers, so one report gives one delivery.
class RewardVideoReport {
public:
    static inline std::atomic<bool> isRewardCom{false};
    // AdsController.RewadVideoComplete, installed by the ad layer; until then a delivery is logged.
    static void SetDelivery(std::function<void()> delivery);
    static void Deliver();
};

struct GameLanuchEngine {
    engine::MainLoop* loop = nullptr;     // required: clock and routines
    engine::UiRoot* ui = nullptr;         // required: layers, input focus, error message
    engine::Device* device = nullptr;     // optional: display density, Android API level
    engine::ValueStore* values = nullptr; // optional: the A/B group
    engine::Random* random = nullptr;     // optional: the A/B draw
    bool forceTablet = false;             // tablet layout whatever the screen
    bool isDebug = false;
};

class GameLanuch {
public:
    static inline GameLanuch* _instance = nullptr;
    static constexpr const char* kNoGameError = "未检测到IGame启动实例!";
    static constexpr int kInsertSeconds = 60;

    using GameFactory = std::function<std::unique_ptr<IGame>()>;
    // The IGame implementation GameStart creates; the last one registered wins.
    static void RegisterGame(GameFactory factory);
    // The fifth start-up step (SDKManager.Init: analytics and the ad provider), installed at
    // start-up; until then the step is skipped and said once in the log.
    static void SetSdkInit(std::function<void()> init);

    explicit GameLanuch(const GameLanuchEngine& engine);
    ~GameLanuch();
    GameLanuch(const GameLanuch&) = delete;
    GameLanuch& operator=(const GameLanuch&) = delete;

    // Runs the start routine (FrameWorkInit, one frame, FrameWorkLanuch, "entertime").
    void Start();
    // The per-frame hook (see the header comment).
    void Update();
    // Presses, keys, focus and pause of the frame's input.
    void HandleInput(const engine::InputEvent& event);
    void OnApplicationFocus(bool focus);
    void OnApplicationPause(bool pause);

    // The sixth FrameWorkInit listener.
    void GameStart();
    // The delayed interstitial clock: 60 s, then canPlayInsert and the one-second clock.
    void StartInserAdsTimer();
    // The storage permission for photos (granted from API level 30 on).
    bool HasUserAuthorizedPermission();

    // Subscribes onNetConnectionStatusChanged to the device's reachability (done at wake-up).
    void startCheckNetStatus();
    void stopCheckNetStatus();
    // Logs the status; on a change to connected, logs "请求广告" and asks the ad provider to
    // (re)load (every such change, not only the first).
    void onNetConnectionStatusChanged(engine::Reachability status);

    // The tablet rule: diagonal in pixels / (3 x dpi) >= 7; a density of 0 or less is a phone.
    static bool IsTabletScreen(int widthPixels, int heightPixels, float dpi);

    engine::Routines& Routines();
    engine::LifetimeRef Lifetime() const { return m_lifetime.Ref(); }
    // Whether start-up stopped at a failed step (its message is on screen).
    bool StartFailed() const { return !m_failedStep.empty(); }
    const std::string& FailedStep() const { return m_failedStep; }
    IGame* Game() const { return m_game.get(); }

    bool IsPad = false;
    float beforeTime = 0;
    float exitTime = 0;
    float CanvasWidth = 0;
    float CanvasHeight = 0;
    bool isDebug = false;
    bool isAddInGameDebugConsole = false;
    float startTime = 0;
    int AndroidSDKVersion = 0;

private:
    void PadMode();
    void Regist();
    void RunInitStep(const char* step, const std::function<void()>& work);
    // Raises a start-up key; a failure that no start-up step reported is logged and shown here.
    template <FrameEventType Key>
    void BroadcastStartKey();
    void ShowStartupError(const std::string& message);
    void StartTimer();
    float Now() const;

    GameLanuchEngine m_engine;
    std::unique_ptr<IGame> m_game;
    bool m_pointerDown = false;
    bool m_wKeyDown = false;
    std::string m_failedStep;
    engine::NodeHandle m_errorNode;
    int m_netListener = 0;
    engine::Lifetime m_lifetime;
};

} // namespace WQ
