/*
 * Connects the game's start-up to the framework: InitGame comes first and registers the handlers,
 * and the remaining work waits for events. The launch event leads to Start, which prepares
 * folders, catalogue and language flag before the first panel opens. Later events for leaving and
 * returning switch the music, send user properties and may grant a reward, depending on the exit
 * game id kept in the game state.
 */
#include "app/game_init.h"

#include <system_error>

#include "engine/core/log.h"
#include "framework/tables/common_data.h"
#include "framework/widgets/common_object.h"
#include "framework/analytics/event_analytics.h"
#include "framework/events/event_center.h"
#include "framework/events/event_type.h"
#include "framework/events/frame_event_type.h"
#include "framework/assets/loader_manager.h"
#include "framework/panels/panel_controller.h"
#include "framework/tables/table_manager.h"

void NullGameInitState::Skip(const char* what) {
    // The step name is part of the key, so one skipped step does not silence another.
    engine::Log::Once(engine::LogLevel::Info, std::string("GameInit.") + what,
                      std::string("the game state is not built yet; skipped: ") + what);
}

GameInit::GameInit(GameInitState& state, std::filesystem::path dataDir, int systemLanguage, LoaderFactory makeLoader)
    : m_state(state), m_dataDir(std::move(dataDir)), m_systemLanguage(systemLanguage), m_makeLoader(std::move(makeLoader)) {}

GameInit::~GameInit() = default;

void GameInit::InitGame() {
    m_state.AddOpenGameCount();
    // An empty factory is skipped, because calling an empty std::function throws.
    if (m_makeLoader) WQ::LoaderManager::Instance().Init(m_makeLoader());
    // The handlers are bound to a bare this pointer, so the lifetime reference goes with them to
    // tie them to this instance.
    const engine::LifetimeRef life = m_lifetime.Ref();
    WQ::EventCenter::AddListener<WQ::FrameEventType::FrameWorkLanuch>(WQ::Bind(this, &GameInit::Start, life));
    WQ::EventCenter::AddListener<WQ::FrameEventType::OnAppBack>(WQ::Bind(this, &GameInit::OnAppBack, life));
    WQ::EventCenter::AddListener<WQ::FrameEventType::OnAppHome>(WQ::Bind(this, &GameInit::OnAppHome, life));
    WQ::EventCenter::AddListener<EventTpyeAge::openAgePanel>(WQ::Bind(this, &GameInit::AgeSelect, life));
    MarkGamePlatform();
}

void GameInit::Start() {
    for (const char* folder : {"RoomSave", "BodySave", "StudioSave", "StudioSlide"}) {
        std::error_code error;
        // This overload reports failure instead of throwing, so one bad folder is logged and the
        // others are still tried. A folder that already exists is no error.
        std::filesystem::create_directories(m_dataDir / folder, error);
        if (error) engine::Log::Error("cannot create the save folder " + (m_dataDir / folder).string() + ": " + error.message());
    }
    m_state.InitCatalogue();
    m_state.SetIsChina(m_systemLanguage == 6 || m_systemLanguage == 40 || m_systemLanguage == 41);
    WQ::PanelController::Instance().Open("StartPanel");
}

void GameInit::OnAppBack(float exitTime) {
    // The comparison is strict: 5.0 seconds away grants nothing, 5.5 does.
    if (m_state.ExitGameID() == 6 && exitTime > kRewardAwaySeconds) UnlockRewardDress();
    if (m_state.SoundState())
        if (CommonObject* music = CommonObject::_instance) music->SetBGSwitch(true);
}

void GameInit::OnAppHome() {
    if (WQ::CommonData::Instance().analyzeCountry) {
        engine::sdk::Properties properties = m_state.HomeProperties();
        if (!properties.empty())
            for (const auto& [key, value] : properties)
                WQ::EventAnalytics::Instance().SetProperty(key, value, WQ::PropertyType::Replace);
    }
    // The music goes off whatever the sound setting is; OnAppBack turns it on again only if
    // SoundState is true.
    if (CommonObject* music = CommonObject::_instance) music->SetBGSwitch(false);
}

void GameInit::UnlockRewardDress() {
    // Ids are gathered in full before the first grant, so a malformed list grants nothing.
    std::vector<int> ids;
    try {
        const std::string& reward = WQ::CommonData::Instance().GetGlobalParam("PraiseReward");
        size_t start = 0;
        // For "12#7", start 0 and end 2 give 12, then start 3 and end 4 give 7, and start 5 ends
        // the loop. The min turns "no more separators" into the text's length; without it end + 1
        // would wrap to 0 and the loop would never finish.
        while (start <= reward.size()) {
            const size_t end = std::min(reward.find('#', start), reward.size());
            const std::string piece = reward.substr(start, end - start);
            // Empty pieces, as in "12##7", are skipped, since stoi throws on them and that would
            // cancel the whole grant.
            if (!piece.empty()) ids.push_back(std::stoi(piece));
            start = end + 1;
        }
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("GameInit.UnlockRewardDress: ") + error.what());
        // The exit game id stays as it was, so a later return can try again.
        return;
    }
    // Set before anything else, so that leaving and returning again cannot grant twice.
    m_state.SetExitGameID(0);
    for (int id : ids) m_state.SetDressItem(id);
    m_state.ShowRewardQueue(ids);
}

void GameInit::MarkGamePlatform() {
    WQ::EventAnalytics::Instance().SetProperty("platform", "Google", WQ::PropertyType::Once);
}
