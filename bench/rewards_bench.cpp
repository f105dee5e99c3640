// Reward popups and gold dialogs on a headless UI with the real templates (any sprite name gives
// an untextured picture): the reward popup from open to destroyed, the gold shop listing 10 rows
// of a 50-row table, and the gold dialog's show on a day it has already stored.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/main_loop.h"
#include "engine/store/value_store.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/sprite_source.h"
#include "engine/ui/template_library.h"
#include "engine/ui/ui_root.h"
#include "framework/panels/panel_controller.h"
#include "framework/platform/services.h"
#include "framework/tables/common_data.h"
#include "framework/tables/language_manager.h"
#include "framework/widgets/widget_components.h"
#include "rewards/get_gold_panel.h"
#include "rewards/reward_panel.h"
#include "rewards/shop_panel.h"
#include "state/gacha_data.h"
#include "state/game_data.h"
#include "state/maker_common_data.h"
#include "state/partner_data.h"
#include "state/state_services.h"
#include "tests/support/fake_dates.h"
#include "tests/support/fake_preferences.h"
#include "tests/support/temp_dir.h"

namespace {

// Answers each lookup with a new 64x64 sprite that has no texture, and never with null, so the
// templates find a picture for whatever name they ask for without a bundle being loaded.
class AnySprites final : public engine::SpriteSource {
public:
    engine::SpritePtr FindSprite(std::string_view) override {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->rect = {0, 0, 64, 64};
        return sprite;
    }
};

// The surroundings a panel needs, set up without a window. The services and the panel controller
// are process-wide and receive pointers to this object's members, so only one Game may exist at a
// time, and the destructor has to detach them before the members go.
struct Game {
    Game() {
        WQ::Services::SetPreferences(&preferences);
        WQ::Services::SetDateSource(&dates);
        WQ::Services::SetResourceRoot(DRESSUP_RESOURCE_DIR);
        WQ::Services::SetTweens(&tweens);
        WQ::Services::SetRoutines(&loop.GetRoutines());
        StateServices::SetPersistentDataPath(dir.Path());
        StateServices::SetStreamingAssetsPath(DRESSUP_PACKAGED_DIR);
        StateServices::SetValueStore(&values);
        // Holds back log output from here until the constructor returns, which covers the table
        // loading and the controller's setup.
        engine::LogCapture quiet;
        WQ::CommonData::Instance().InitCommonTable();
        WQ::LanguageManager::Instance().Init();
        MakerCommonData::Instance().InitCommonTable();
        ui = std::make_unique<engine::UiRoot>(1920, 1080, nullptr);
        templates = std::make_unique<engine::TemplateLibrary>(std::filesystem::path(DRESSUP_RESOURCE_DIR) / "ui", &sprites, nullptr);
        // The widget components are registered before a panel is opened, so that templates naming
        // them can be built.
        WQ::WidgetComponents::Register(*templates);
        tweens.AttachTo(loop);
        WQ::PanelController::SetEngine({ui.get(), templates.get(), &loop.GetRoutines(), &tweens});
        WQ::PanelController::Instance().Init();
    }
    ~Game() {
        // The controller goes first, while the data, the services and the UI its panels use are
        // still there; the services are reset last. Clearing the instances also lets the next
        // benchmark's Game start from fresh tables.
        WQ::PanelController::SetInstance(nullptr);
        WQ::PanelController::SetEngine({});
        GameData::SetInstance(nullptr);
        MakerCommonData::SetInstance(nullptr);
        GachaData::SetInstance(nullptr);
        PartnerData::SetInstance(nullptr);
        WQ::LanguageManager::SetInstance(nullptr);
        WQ::CommonData::SetInstance(nullptr);
        StateServices::Reset();
        WQ::Services::Reset();
    }
    // The end of a frame: destroyed nodes and panels are freed.
    void Flush() {
        ui->FlushDestroyed();
        WQ::PanelController::Instance().FlushDestroyed();
    }

    // The directory comes first because the value store's initialiser reads its path. The
    // templates come last because they point to the sprites, and so are destroyed before them.
    test_support::TempDir dir{"dressup-rewards-bench"};
    test_support::FakePreferences preferences;
    test_support::FakeDates dates;
    engine::ValueStore values{dir.Path(), "bench-password", 1000};
    AnySprites sprites;
    engine::MainLoop loop;
    engine::TweenManager tweens;
    std::unique_ptr<engine::UiRoot> ui;
    std::unique_ptr<engine::TemplateLibrary> templates;
};

void BM_RewardPanelOpenToDestroy(benchmark::State& state) {
    Game game;
    RewardPanelPtr record;
    record.show = std::make_shared<engine::Sprite>();
    record.num = 120;
    WQ::PanelController& controller = WQ::PanelController::Instance();
    for (auto _ : state) {
        RewardPanel* panel = controller.Open<RewardPanel>({record, {}});
        if (!panel) {
            state.SkipWithError("the popup did not open");
            break;
        }
        panel->OnOkBtnClick();
        // Without this the closed popups and their nodes would pile up over the iterations, and
        // the cost of freeing them would be missing from the timing.
        game.Flush();
    }
}
BENCHMARK(BM_RewardPanelOpenToDestroy)->Unit(benchmark::kMicrosecond);

void BM_ShopPanelTenRowsOfFifty(benchmark::State& state) {
    Game game;
    auto& table = MakerCommonData::Instance().GoldShopTable;
    // A copy, not a reference, because the next line empties the table it comes from.
    const ShopGoldTable free = table.at(1);
    table.clear();
    for (int id = 1; id <= 50; ++id) {
        ShopGoldTable row = free;
        // Ids 5, 10 and so on up to 50 get type 0, the other 40 get type 1; the ten of type 0
        // match the ten rows the shop lists.
        row.goldType = id % 5 == 0 ? 0 : 1;
        table[id] = row;
    }
    WQ::PanelController& controller = WQ::PanelController::Instance();
    size_t rows = 0;
    for (auto _ : state) {
        ShopPanel* shop = controller.Open<ShopPanel>();
        // Read before Close and Flush, which free the panel.
        rows = shop->Rows().size();
        controller.Close(ShopPanel::kTypeName);
        game.Flush();
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_ShopPanelTenRowsOfFifty)->Unit(benchmark::kMicrosecond);

void BM_GetGoldPanelShowWithoutWrite(benchmark::State& state) {
    Game game;
    // Opened once outside the timing, so this first show does the storing for the day. The loop
    // never changes the date, so each later OnShow finds that day already stored.
    GetGoldPanel* panel = WQ::PanelController::Instance().Open<GetGoldPanel>();
    for (auto _ : state) {
        panel->OnShow();
        benchmark::DoNotOptimize(panel->Offer());
    }
}
BENCHMARK(BM_GetGoldPanelShowWithoutWrite)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
