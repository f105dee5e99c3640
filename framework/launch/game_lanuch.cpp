/*
 * Runs the game's start-up, its per-frame work and its reactions to focus, pause and network
 * changes. The constructor puts six start-up steps on the bus; Start broadcasts FrameWorkInit,
 * which runs them in order and ends with the creation of the registered game, and one frame later
 * broadcasts FrameWorkLanuch. A failing step fills m_failedStep, which stops the rest of the
 * sequence. Afterwards HandleInput only notes presses, and Update acts on them once per frame. The
 * game factory and the SDK start must be registered before Start, or their steps find nothing to
 * run.
 */
#include "framework/launch/game_lanuch.h"

#include <cmath>
#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/main_loop.h"
#include "engine/core/random.h"
#include "engine/core/routine_steps.h"
#include "engine/device/device.h"
#include "engine/store/value_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_root.h"
#include "framework/widgets/click_effect.h"
#include "framework/tables/common_data.h"
#include "framework/analytics/event_analytics.h"
#include "framework/analytics/i_ads.h"
#include "framework/events/event_center.h"
#include "framework/events/frame_event_type.h"
#include "framework/tables/language_manager.h"
#include "framework/panels/panel_controller.h"
#include "framework/platform/services.h"
#include "framework/launch/startup_failure.h"

namespace WQ {

namespace {

// This and the two holders below are function-local statics, so they can be filled before a
// GameLanuch exists.
GameLanuch::GameFactory& RegisteredGame() {
    static GameLanuch::GameFactory factory;
    return factory;
}

std::function<void()>& RewardDelivery() {
    static std::function<void()> delivery;
    return delivery;
}

// The analytics and ad provider start (SDKManager.Init), filled by the ad layer.
std::function<void()>& SdkInit() {
    static std::function<void()> init;
    return init;
}

} // namespace

void RewardVideoReport::SetDelivery(std::function<void()> delivery) { RewardDelivery() = std::move(delivery); }

void RewardVideoReport::Deliver() {
    if (RewardDelivery()) {
        RewardDelivery()();
        return;
    }
    engine::Log::Once(engine::LogLevel::Info, "WQ.RewardVideoReport", "no ad layer registered; a reward report was dropped");
}

void GameLanuch::RegisterGame(GameFactory factory) { RegisteredGame() = std::move(factory); }

void GameLanuch::SetSdkInit(std::function<void()> init) { SdkInit() = std::move(init); }

// The listeners must be registered here, before Start broadcasts to them. analyzeCountry is
// likewise set before CommonData.Init runs as the first step.
GameLanuch::GameLanuch(const GameLanuchEngine& engine) : isDebug(engine.isDebug), m_engine(engine) {
    startTime = Now();
    CommonData::Instance().analyzeCountry = true;
    _instance = this;
    PadMode();
    Regist();
    startCheckNetStatus();
}

GameLanuch::~GameLanuch() {
    stopCheckNetStatus();
    // A newer object may already have taken over _instance; then it stays current.
    if (_instance == this) _instance = nullptr;
}

float GameLanuch::Now() const {
    // Unscaled time, so slowing or pausing the game's time scale does not distort the measured
    // seconds. Without a loop every reading is 0, and so is every difference.
    return m_engine.loop ? static_cast<float>(m_engine.loop->GetClock().UnscaledTime()) : 0.f;
}

engine::Routines& GameLanuch::Routines() { return m_engine.loop->GetRoutines(); }

bool GameLanuch::IsTabletScreen(int widthPixels, int heightPixels, float dpi) {
    // Written as a negation so that NaN is refused along with zero and negative values; a zero dpi
    // would otherwise divide to infinity and count as a tablet.
    if (!(dpi > 0)) return false;
    // Widened before multiplying, so large pixel sizes cannot overflow int.
    const long long sum = static_cast<long long>(widthPixels) * widthPixels + static_cast<long long>(heightPixels) * heightPixels;
    const float diagonal = std::sqrt(static_cast<float>(sum));
    // 2048 x 1536 has a diagonal of 2560 pixels: at 120 dpi that is 2560 / 360 = 7.1, a tablet; at
    // 160 dpi it is 2560 / 480 = 5.3, not one.
    return diagonal / (3 * dpi) >= 7;
}

void GameLanuch::PadMode() {
    // Both tests only ever set IsPad, so a forced tablet stays one whatever the screen measures.
    // The flag must be settled before the canvas scalers below read it.
    if (m_engine.forceTablet) IsPad = true;
    if (m_engine.ui && m_engine.device &&
        IsTabletScreen(m_engine.ui->ScreenWidth(), m_engine.ui->ScreenHeight(), m_engine.device->DisplayDpi()))
        IsPad = true;
    if (m_engine.ui) {
        for (auto layer : {engine::CanvasLayer::Canvas, engine::CanvasLayer::CanvasEffect,
                           engine::CanvasLayer::CanvasWindows, engine::CanvasLayer::CanvasTips})
            m_engine.ui->GetCanvasComponent(layer).Scaler().match = IsPad ? 0.f : 1.f;
    }
    if (m_engine.device) AndroidSDKVersion = m_engine.device->AppNative().GetAndroidVersion();
}

void GameLanuch::RunInitStep(const char* step, const std::function<void()>& work) {
    // Once a step has failed, a later one returns at once, so the recorded and displayed error
    // remains that of the first.
    if (!m_failedStep.empty()) return;
    try {
        work();
    } catch (const std::exception& error) {
        m_failedStep = step;
        engine::Log::Error(std::string("start-up step ") + step + " failed: " + error.what());
        ShowStartupError(std::string(step) + ": " + error.what());
        // Ends the broadcast: the later steps need this one.
        throw;
    }
}

void GameLanuch::Regist() {
    const engine::LifetimeRef life = m_lifetime.Ref();
    // The tag tells the six callbacks of this one object apart. The lambda keeps the pointer
    // `step`, not a copy of the text, so step names must be string literals.
    const auto add = [&](std::uintptr_t tag, const char* step, std::function<void()> work) {
        EventCenter::AddListener<FrameEventType::FrameWorkInit>(
            Callback<>::Make(this, tag, [this, step, work] { RunInitStep(step, work); }, life));
    };
    add(1, "CommonData.Init", [] { CommonData::Instance().Init(); });
    add(2, "LanguageManager.Init", [] { LanguageManager::Instance().Init(); });
    add(3, "PanelController.Init", [] { PanelController::Instance().Init(); });
    add(4, "ClickEffect.Init", [] { ClickEffect::Instance().Init(); });
    add(5, "SDKManager.Init", [] {
        if (SdkInit()) SdkInit()();
        else engine::Log::Once(engine::LogLevel::Info, "WQ.SDKManager.Init", "no SDK manager registered yet; skipped: SDKManager.Init");
    });
    // Last on purpose: GameStart reads the panel controller's canvas and writes to CommonData,
    // which the earlier steps initialise.
    add(6, "GameLanuch.GameStart", [this] { GameStart(); });
}

// Keeps a listener's std::exception from leaving Start or the launch routine. If
// LanguageManager.Init throws, RunInitStep reports and rethrows it, and it ends here with
// m_failedStep already set, so it is not reported twice.
template <FrameEventType Key>
void GameLanuch::BroadcastStartKey() {
    try {
        EventCenter::Broadcast<Key>();
    } catch (const std::exception& error) {
        // Logged and shown by RunInitStep when a start-up step failed; anything else here.
        if (m_failedStep.empty()) {
            m_failedStep = EnumName(Key);
            engine::Log::Error(std::string("start-up: ") + std::string(EnumName(Key)) + " failed: " + error.what());
            ShowStartupError(std::string(EnumName(Key)) + ": " + error.what());
        }
    }
}

void GameLanuch::Start() {
    const engine::LifetimeRef life = m_lifetime.Ref();
    BroadcastStartKey<FrameEventType::FrameWorkInit>();
    Routines().Start(engine::RoutineSteps()
                         .WaitFrames(1)
                         .Call([this] {
                             // The routine is started even after a failed init, so the check
                             // belongs here: without it the launch key would reach a game that was
                             // never fully set up.
                             if (!m_failedStep.empty()) return;
                             BroadcastStartKey<FrameEventType::FrameWorkLanuch>();
                             // Counted from the constructor, so it covers the init steps, the
                             // waited frame and the launch listeners.
                             EventAnalytics::Instance().EventTrack("entertime", "time", Now() - startTime);
                         }),
                     life);
}

void GameLanuch::GameStart() {
    if (RegisteredGame()) m_game = RegisteredGame()();
    // Without a game the error is logged, but the canvas size, timer and test group below are
    // still set up.
    if (m_game)
        m_game->InitGame();
    else
        engine::Log::Error(kNoGameError);

    if (engine::Node* canvas = PanelController::Instance().Layer(PanelOrder::Canvas)) {
        CanvasWidth = canvas->Size().x;
        CanvasHeight = canvas->Size().y;
    }
    PreferenceStore& preferences = Services::Preferences();
    // On a first run neither key exists, and the defaults fail both tests (-1 > 0, 0 > 1), so the
    // ad timer does not start here. StartInserAdsTimer is the other way to start it.
    if (preferences.GetInt("GuideCurID", -1) > 0 || preferences.GetInt("guideStepIndex", 0) > 1) StartTimer();

    CommonData& data = CommonData::Instance();
    bool known = false;
    if (engine::ValueStore* values = m_engine.values) {
        engine::ValueLoadResult stored = values->Load("abkey");
        if (stored.Ok() && stored.value.is_number_integer()) {
            data.ABTest = stored.value.get<int>();
            known = true;
        }
    }
    // The group is drawn only when no integer is stored, then saved, so later starts load the same
    // value. Without a random source it is 0.
    if (!known) {
        data.ABTest = m_engine.random ? m_engine.random->Gameplay().Range(0, 2) : 0;
        if (m_engine.values) m_engine.values->Save("abkey", data.ABTest);
    }
    EventAnalytics::Instance().SetProperty("abkey", data.ABTest, PropertyType::Once);
}

void GameLanuch::StartTimer() {
    Routines().Start(engine::RoutineSteps()
                         .Wait(1)
                         .Call([] {
                             CommonData& data = CommonData::Instance();
                             data.insertTimer += 1;
                             // Each repetition adds one second. On reaching kInsertSeconds the
                             // count restarts from 0 and the permission is raised; if nobody has
                             // used it by the next round, it simply stays true.
                             if (data.insertTimer >= kInsertSeconds) {
                                 data.insertTimer = 0;
                                 data.canPlayInsert = true;
                             }
                         })
                         .Repeat(engine::RoutineSteps::kInfinite),
                     m_lifetime.Ref());
}

// The first permission comes after one full wait that does not touch insertTimer; from then on
// StartTimer's one-second count takes over.
void GameLanuch::StartInserAdsTimer() {
    Routines().Start(engine::RoutineSteps().Wait(kInsertSeconds).Call([this] {
        CommonData::Instance().canPlayInsert = true;
        StartTimer();
    }),
                     m_lifetime.Ref());
}

// From version 30 on no permission is requested; the version is the one PadMode read. Below that,
// a missing permission is requested and false returned without looking at the answer, so the
// caller has to ask again later.
bool GameLanuch::HasUserAuthorizedPermission() {
    if (AndroidSDKVersion >= 30) return true;
    if (!m_engine.device) return false;
    engine::StoragePermission& permission = m_engine.device->Permission();
    if (permission.IsGranted()) return true;
    permission.Request();
    return false;
}

void GameLanuch::HandleInput(const engine::InputEvent& event) {
    if (const auto* pointer = std::get_if<engine::PointerEvent>(&event)) {
        // Only pointer 0 counts, so further fingers are ignored. Being a flag, it merges several
        // presses between two updates into one broadcast.
        if (pointer->action == engine::PointerAction::Down && pointer->pointerId == 0) m_pointerDown = true;
    } else if (const auto* key = std::get_if<engine::KeyEvent>(&event)) {
        if (key->down && (key->key == "W" || key->key == "w")) m_wKeyDown = true;
    } else if (const auto* app = std::get_if<engine::AppEvent>(&event)) {
        switch (app->kind) {
        case engine::AppEventKind::FocusLost: OnApplicationFocus(false); break;
        case engine::AppEventKind::FocusGained: OnApplicationFocus(true); break;
        case engine::AppEventKind::Paused: OnApplicationPause(true); break;
        case engine::AppEventKind::Resumed: OnApplicationPause(false); break;
        case engine::AppEventKind::Quit: break;
        }
    }
}

void GameLanuch::Update() {
    const bool pressed = std::exchange(m_pointerDown, false);
    // Cleared even if the key is then ignored because a field has focus; otherwise a typed W would
    // open the panel once typing ends.
    const bool wKey = std::exchange(m_wKeyDown, false);
    if (pressed) EventCenter::Broadcast<FrameEventType::OnMouseClickDown>();
    // Read and cleared in one step before delivering, so a report set during delivery waits for
    // the next frame. Several set before one update are delivered as one.
    if (RewardVideoReport::isRewardCom.exchange(false)) RewardVideoReport::Deliver();
    // Typing a name must not open an ad.
    const bool typing = m_engine.ui && m_engine.ui->Focused() != nullptr;
    if (wKey && !typing) PanelController::Instance().Open("FakerVideoPanel");
}

void GameLanuch::OnApplicationFocus(bool focus) {
    CommonData& data = CommonData::Instance();
    if (!focus) {
        beforeTime = Now();
        EventCenter::Broadcast<FrameEventType::OnAppHome>();
        // MarkGameFocus
        if (!data.IsPlayingInsertAd && !data.IsPlayingSimulateAd &&
            std::find(data.AllowFocusPanelNames.begin(), data.AllowFocusPanelNames.end(), data.CurOpenPanelName) !=
                data.AllowFocusPanelNames.end())
            EventAnalytics::Instance().EventTrack("LoseFocus", "scene", "LoseFocus_" + data.CurOpenPanelName);
        return;
    }
    // Focus lost at 100 s and regained at 130 s passes 30 to the OnAppBack listeners.
    exitTime = Now() - beforeTime;
    EventCenter::Broadcast<FrameEventType::OnAppBack>(exitTime);
    // Reset after the broadcast, so its listeners can still see that the player returns from an
    // ad.
    data.IsPlayingInsertAd = false;
    data.IsPlayingSimulateAd = false;
}

void GameLanuch::OnApplicationPause(bool pause) {
    // Each pause overwrites the property, so the last one stands as the quit time; HandleInput
    // does nothing on Quit itself.
    if (!pause || !m_engine.loop) return;
    EventAnalytics::Instance().SetProperty("lastquittime", AnalyticsValue(m_engine.loop->GetClock().LocalNow().Format()),
                                           PropertyType::Replace);
}

void GameLanuch::startCheckNetStatus() {
    // m_netListener is 0 while not listening, which makes repeated start and stop calls harmless.
    // The listener captures a bare `this`, so the destructor has to remove it.
    if (!m_engine.device || m_netListener != 0) return;
    m_netListener = m_engine.device->Reachability().AddListener(
        [this](engine::Reachability status) { onNetConnectionStatusChanged(status); });
}

void GameLanuch::stopCheckNetStatus() {
    if (!m_engine.device || m_netListener == 0) return;
    m_engine.device->Reachability().RemoveListener(m_netListener);
    m_netListener = 0;
}

void GameLanuch::onNetConnectionStatusChanged(engine::Reachability status) {
    const bool connected = status != engine::Reachability::None;
    engine::Log::Info(std::string("当前设备网络状态: ") + (connected ? "connected" : "disconnected") + " (" +
                      engine::NetworkReachability::Name(status) + ")");
    if (!connected) return;
    engine::Log::Info("请求广告");
    // Ads are requested again on each change to a connected state, as requests made while offline
    // may have failed.
    if (IAds* provider = AdsProviderLink::Get()) provider->RequestAds();
}

void GameLanuch::ShowStartupError(const std::string& message) {
    // The first message stays on screen; later ones are not shown. Without a UI nothing is
    // displayed, but the callers have already logged the error.
    if (!m_engine.ui || m_errorNode) return;
    m_errorNode = ShowStartupFailure(*m_engine.ui, message);
}

} // namespace WQ
