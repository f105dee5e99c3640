// One game context per game: a game's end undoes everything its layers registered, so a second
// game in the same process starts from nothing; a layer missing a service stops start-up and says
// which.
#include <gtest/gtest.h>

#include <numeric>

#include "app/game_app.h"
#include "app/game_host.h"
#include "engine/core/log.h"
#include "engine/store/preferences.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_root.h"
#include "framework/base/singleton_ledger.h"
#include "framework/events/event_center.h"
#include "framework/panels/panel_controller.h"
#include "framework/platform/services.h"
#include "state/rig/spine_manager.h"
#include "state/state_services.h"
#include "headless_options.h"
#include "temp_folder.h"

namespace {

// Sums the hooks over every frame phase. The host's own hooks are included, so the result means
// something only next to the total of a bare host.
size_t HookTotal(engine::MainLoop& loop) {
    size_t total = 0;
    for (size_t phase = 0; phase < engine::kFramePhaseCount; ++phase)
        total += loop.HookCount(static_cast<engine::FramePhase>(phase));
    return total;
}

// What a game registers in the process and on its host.
struct Registered {
    std::vector<std::string> singletons;
    int listeners = 0;
    size_t panelTypes = 0;
    size_t hooks = 0;
    size_t inputListeners = 0;
    // True while the panel controller holds a UI pointer, which stands here for the engine
    // services being handed over.
    bool servicesSet = false;
};

// Singletons, event listeners, panel types and the services flag are process-wide and could leak
// from one game into the next; hooks and input listeners belong to the host, which must therefore
// still exist when this is called.
Registered Count(GameHost& host) {
    Registered count;
    count.singletons = WQ::SingletonLedger::Live();
    count.listeners = WQ::EventCenter::TotalListenerCount();
    count.panelTypes = WQ::PanelController::PanelTypeCount();
    count.hooks = HookTotal(host.Loop());
    count.inputListeners = host.InputListenerCount();
    count.servicesSet = WQ::PanelController::Engine().ui != nullptr;
    return count;
}

// Names a and b give "a;b;" and an empty list gives an empty string, so comparing with "" makes a
// failed check print the names left over.
std::string Joined(const std::vector<std::string>& names) {
    return std::accumulate(names.begin(), names.end(), std::string(),
                           [](std::string all, const std::string& name) { return all + name + ";"; });
}

TEST(GameContextE2E, TwoGamesInOneProcessTheSecondStartsFromNothing) {
    TempFolder folder;
    GameHostError error;
    // A bare host: what the host registers by itself.
    std::unique_ptr<GameHost> bare =
        GameHost::Create(HeadlessOptions(folder / "bare", 11), error, GameHostPaths::BuildDefaults(), GameHostMode::Bare);
    ASSERT_NE(bare, nullptr) << error.message;
    // The baseline for the checks below: a running game must have more hooks than this, and a
    // stopped one exactly as many.
    const size_t hostHooks = HookTotal(bare->Loop());
    // The bare host is destroyed before the first game is created, so the two never overlap.
    bare.reset();

    std::unique_ptr<GameHost> first = GameHost::Create(HeadlessOptions(folder / "first", 11), error);
    ASSERT_NE(first, nullptr) << error.message;
    ASSERT_EQ(first->RunScriptText("frames 3\nexpect-panel StartPanel\n").exitCode, 0);
    // Asking for the instance creates it, so that stopping the game has this singleton to take
    // down too.
    SpineManager::Instance(); // the rig's skeleton cache
    const Registered running = Count(*first);
    EXPECT_FALSE(running.singletons.empty());
    EXPECT_GT(running.listeners, 0);
    EXPECT_GE(running.panelTypes, 2u);
    EXPECT_GT(running.hooks, hostHooks);
    EXPECT_GT(running.inputListeners, 0u);

    // Ends the game but keeps its host, so the host's hooks and input listeners can still be
    // counted afterwards.
    first->StopGame();
    const Registered stopped = Count(*first);
    EXPECT_EQ(Joined(stopped.singletons), "");
    EXPECT_EQ(stopped.listeners, 0);
    EXPECT_EQ(stopped.panelTypes, 0u);
    EXPECT_EQ(stopped.hooks, hostHooks);
    EXPECT_EQ(stopped.inputListeners, 0u);
    EXPECT_FALSE(stopped.servicesSet);
    // The service getters must throw once the game has ended, instead of handing out objects of
    // the game that is gone.
    EXPECT_THROW(WQ::Services::Preferences(), WQ::MissingServiceError);
    EXPECT_THROW(StateServices::PersistentDataPath(), WQ::MissingServiceError);
    first.reset();

    // The second game, on a fresh folder, is a first start there.
    const std::filesystem::path second = folder / "second";
    std::unique_ptr<GameHost> host = GameHost::Create(HeadlessOptions(second, 11), error);
    ASSERT_NE(host, nullptr) << error.message;
    ASSERT_EQ(host->RunScriptText("frames 3\nexpect-panel StartPanel\n").exitCode, 0);
    // A value of 2 would mean that the first game's counter had carried over, and -1 that the
    // count was never stored.
    EXPECT_EQ(host->GetPreferences().GetInt("TotalOpenGameCount", -1), 1);
    EXPECT_EQ(Count(*host).panelTypes, running.panelTypes);
    EXPECT_EQ(Count(*host).listeners, running.listeners - 0) << "the second game registers what the first did";
    EXPECT_TRUE(std::filesystem::exists(second / "BodySave"));
}

TEST(GameContextE2E, AMissingServiceStopsStartUpWithItsNameAndWritesNothing) {
    TempFolder folder;
    const std::filesystem::path data = folder / "data";
    // The capture has to exist before the host is created, since the message is logged during
    // creation.
    engine::LogCapture log;
    GameHostError error;
    // The last argument names the service to withhold. Creation still returns a host with a game
    // object; the failure is kept in the game, where StartupFailure reports it.
    std::unique_ptr<GameHost> host =
        GameHost::Create(HeadlessOptions(data, 11), error, GameHostPaths::BuildDefaults(), GameHostMode::Game,
                         {WQ::Service::ValueStore});
    ASSERT_NE(host, nullptr) << error.message;
    ASSERT_NE(host->Game(), nullptr);
    EXPECT_EQ(host->Game()->StartupFailure(), "the game context has no value store (needed by state)");
    EXPECT_TRUE(log.Contains("start-up stopped: the game context has no value store (needed by state)"));
    // Frames can still be run after the stopped start-up, and the message node is looked up after
    // them.
    host->RunScriptText("frames 2\n");

    engine::Node* message = host->Ui().GetCanvas(engine::CanvasLayer::CanvasTips).TryFind("StartupError/Text");
    ASSERT_NE(message, nullptr);
    EXPECT_NE(message->GetComponent<engine::Text>()->GetText().find("value store"), std::string::npos);
    EXPECT_TRUE(host->OpenPanels().empty());
    EXPECT_EQ(Count(*host).panelTypes, 0u);

    std::vector<std::string> written;
    // Lists only the top level of the data folder, which must exist even though nothing may be in
    // it. The host is still alive here, so this covers start-up and the two frames.
    for (const auto& entry : std::filesystem::directory_iterator(data)) written.push_back(entry.path().filename());
    EXPECT_EQ(Joined(written), "");
}

} // namespace
