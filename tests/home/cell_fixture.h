/*
 * Gives each test a fresh UI and fresh shared singletons, with hooks that log into vectors instead
 * of reaching a real ad or shop. SetUp hands the panel controller, the pools and the state
 * services pointers into this fixture's own members, and TearDown takes them back before those
 * members are destroyed. A test takes a cell from the pool, taps it, checks what was logged, and
 * then calls pendingReward itself to play the moment an ad or a gold payment completes. Code
 * between the tap and that call stands for whatever the player does meanwhile.
 */
#pragma once
// The dress world of DressTest with the real cell templates (any sprite resolves), the pools' park
// parents, a value store, the colour widgets and fake ad and reward hooks that record what was
// asked ("location", "rewarded <id>", "gold <price> <id>", "interstitial") and keep the pending
// reward for the test to pay out.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/value_store.h"
#include "engine/ui/button.h"
#include "engine/ui/template_library.h"
#include "engine/ui/ui_root.h"
#include "framework/events/event_center.h"
#include "framework/panels/panel_controller.h"
#include "framework/tables/common_data.h"
#include "home/color_widgets.h"
#include "home/dress_circle_panel.h"
#include "home/dress_item_pool.h"
#include "home/dress_select_item_pool.h"
#include "home/editor_hooks.h"
#include "stage/room_data.h"
#include "stage/slide_data.h"
#include "stage/stage_cells.h"
#include "state/event_keys.h"
#include "state/state_services.h"
#include "tests/home/dress_fixture.h"
#include "tests/support/any_sprites.h"
#include "tests/support/temp_dir.h"

using test_support::AnySprites;

class CellTest : public DressTest {
protected:
    void SetUp() override {
        DressTest::SetUp();
        DropStageSingletons();
        // Filled only after DropStageSingletons, because a CommonData dropped later would take
        // these texts with it.
        for (auto [id, text] : {std::pair{10105, "Watch to unlock"}, std::pair{10043, "Yes"}, std::pair{10044, "No"}})
            WQ::CommonData::Instance().LanguageData[id].text = text;
        WQ::PanelController::SetInstance(nullptr);
        WQ::PanelController::SetEngine({&ui, &templates, nullptr, nullptr});
        WQ::PanelController::Instance().Init();
        // Registered before a test instantiates a template, so that Panel/DressPanel comes out
        // with its components already bound.
        ColorWidgets::Register(templates);
        DressCirclePanel::RegisterTemplateKey(templates);
        values = std::make_unique<engine::ValueStore>(folder.Path(), "abcde", 1000);
        StateServices::SetValueStore(values.get());
        grid = ui.GetCanvas(engine::CanvasLayer::Canvas).CreateChild("Grid");
        bar = ui.GetCanvas(engine::CanvasLayer::Canvas).CreateChild("Tabs");
        // Both pools need their parents before the first Get, since cells and tabs handed out are
        // placed under them.
        DressItemPool::Instance().SetParent(*grid);
        DressSelectItemPool::Instance().SetParent(*bar);
        EditorHooks hooks;
        hooks.hasAdProvider = [] { return true; };
        hooks.setRewardLocation = [this](EditorAdPlace place) {
            calls.push_back("location");
            places.push_back(place);
        };
        // The reward is kept even when fill is false. Only the return value tells the caller that
        // no ad plays, so a test of a refused ad must leave pendingReward uncalled.
        hooks.playRewarded = [this](std::function<void()> reward, const std::string& id, EditorAdPlace) {
            calls.push_back("rewarded " + id);
            pendingReward = std::move(reward);
            return fill;
        };
        hooks.intervalInsert = [this] { calls.push_back("interstitial"); };
        hooks.showReward = [this](const EditorReward& reward) { rewards.push_back(reward); };
        // Shares the pendingReward slot with the ads, so a later request replaces an earlier one
        // that was not paid out.
        hooks.openGoldUnlock = [this](int price, const std::string& id, std::function<void()> pay) {
            calls.push_back("gold " + std::to_string(price) + " " + id);
            pendingReward = std::move(pay);
        };
        EditorServices::SetHooks(hooks);
        // Listeners on this fixture carry distinct numbers: 1 and 2 here, 3 to 5 in the tests.
        WQ::EventCenter::AddListener<EventType::OnDressTouchNewItem>(WQ::Callback<BigEquipType, int>::Make(
            this, 1, [this](BigEquipType, int change) { touches.push_back(change); }));
        WQ::EventCenter::AddListener<EventType::OnDressTypeSelect>(
            WQ::Callback<BigEquipType>::Make(this, 2, [this](BigEquipType k) { opened.push_back(k); }));
    }
    void TearDown() override {
        DressSelectItemPool::SetInstance(nullptr);
        DressItemPool::SetInstance(nullptr);
        EditorServices::Reset();
        WQ::PanelController::SetInstance(nullptr);
        WQ::PanelController::SetEngine({});
        DropStageSingletons();
        StateServices::SetValueStore(nullptr);
        DressTest::TearDown();
    }
    static void DropStageSingletons() {
        WQ::CommonData::SetInstance(nullptr);
        RoomData::SetInstance(nullptr);
        SlideData::SetInstance(nullptr);
        StageCells::SetInstance(nullptr);
    }
    // Each call asks the pool for a cell, so keep the returned reference instead of calling again
    // to find the same cell.
    DressItem& Cell(int id) { return *DressItemPool::Instance().Get(Entry(id)); }
    // A missing child reads as not shown, the same as an inactive one.
    static bool Shown(DressItem& cell, const char* child) {
        engine::Node* node = cell.Child(child);
        return node && node->ActiveSelf();
    }
    // The node itself must carry the Button, as the result is used without a null check.
    void Tap(engine::Node& node) { node.GetComponent<engine::Button>()->InvokeClick(); }

    // Declared before templates, which keeps a pointer to it; members are destroyed in reverse
    // order.
    AnySprites sprites;
    engine::UiRoot ui{1920, 1080, nullptr};
    engine::TemplateLibrary templates{std::filesystem::path(DRESSUP_RESOURCE_DIR) / "ui", &sprites, nullptr};
    test_support::TempDir folder{"dressup-cells"};
    // Declared after folder, so the store is gone before its directory is.
    std::unique_ptr<engine::ValueStore> values;
    engine::Node* grid = nullptr;
    engine::Node* bar = nullptr;
    bool fill = true;
    std::function<void()> pendingReward;
    // One list for several hooks, so the order between them can be checked too.
    std::vector<std::string> calls;
    std::vector<EditorAdPlace> places;
    std::vector<EditorReward> rewards;
    // The change sent with each event: 1 when a grant adds a new badge, -1 when a tap clears one.
    std::vector<int> touches;
    std::vector<BigEquipType> opened;
    engine::LogCapture quiet;
};
