// Unlocking in the dress-up editor, in the real game headless on the simulated ad network (which
// answers at once, from its own thread): an item for a rewarded ad, an item for gold, a category
// tab for an ad, an ad that finds no fill, and the badges after reopening.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/game_host.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_root.h"
#include "framework/events/event_center.h"
#include "framework/events/event_type.h"
#include "framework/panels/panel_controller.h"
#include "home/dress_data_new.h"
#include "home/dress_panel_new.h"
#include "state/game_data.h"
#include "state/maker_common_data.h"
#include "state/rig/spine_item.h"
#include "state/rig/spine_manager.h"
#include "headless_game.h"
#include "temp_folder.h"

namespace {

using nlohmann::json;

constexpr int kAdHair = 20003;   // front hair for a rewarded ad
constexpr int kGoldHair = 20006; // front hair for 120 gold

// Start has to come first in each test, because most helpers read the running host or the
// singletons it fills. State is then checked from two sides: the live nodes and game data, and the
// jsonl records written under the data folder.
class DressUnlockE2E : public ::testing::Test {
protected:
    // A rewardedFill of 1.0 gives every rewarded request an ad and 0.0 gives none; interstitials
    // and banners never fill, so the rewarded ad is the only one that can show. The wait adds up
    // loaded and load_failed records, so it ends at either rate. The function returns void because
    // the ASSERT macros need that.
    void Start(double rewardedFill) {
        HeadlessGame game;
        game.width = 960;
        game.height = 540;
        game.settings = json{{"ads",
                              {{"rewarded", {{"fillRate", rewardedFill}, {"loadDelaySeconds", 0.0}, {"closeDelaySeconds", 0.0}}},
                               {"interstitial", {{"fillRate", 0.0}, {"loadDelaySeconds", 0.0}}},
                               {"banner", {{"fillRate", 0.0}}}}},
                        {"network", {{"reachability", "local"}}}}
                            .dump();
        host = game.Start(m_folder.Path());
        ASSERT_NE(host, nullptr);
        // The first loads are asked for and answered before the editor opens.
        RunUntil([this] { return Count("ads.jsonl", "loaded") + Count("ads.jsonl", "load_failed") >= 2; });
        WQ::PanelController::Instance().Open<DressPanelNew>({PanelOpenType::Create, {}});
        Script("wait 1.2\nexpect-panel DressPanelNew\n");
    }
    void Script(const std::string& script) { ::Run(*host, script); }
    bool RunUntil(const std::function<bool()>& condition) { return ::RunUntil(*host, condition); }
    // Reads the whole file again on each call, so a polling condition sees records added since the
    // last one. A file that does not exist yet gives an empty list, which makes Count 0 instead of
    // an error.
    std::vector<json> Records(const char* file) const {
        std::vector<json> lines;
        std::ifstream in(m_folder / "data" / file);
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) lines.push_back(json::parse(line));
        return lines;
    }
    int Count(const char* file, const std::string& kind) const {
        int count = 0;
        // The comparison adds 1 or 0. A record without a kind falls back to the empty string and
        // so matches none of the kinds asked for here.
        for (const json& line : Records(file)) count += line.value("kind", "") == kind;
        return count;
    }
    std::vector<json> Analytics(const std::string& name) const {
        std::vector<json> found;
        // Only the properties object of a matching record is kept, so callers index straight into
        // it, as in unlocks[0]["dressID"]. A matching record must have that key, since a const
        // json cannot add it on access.
        for (const json& line : Records("analytics.jsonl"))
            if (line.value("name", "") == name) found.push_back(line["properties"]);
        return found;
    }
    int PartnerEvents(const std::string& id) const {
        int count = 0;
        for (const json& call : Records("native.jsonl"))
            count += call.value("method", "") == "onNewEvent" && call["args"][0] == id;
        return count;
    }
    // Looks the cell up afresh each time, since closing and reopening the editor replaces the
    // panel. Id 20003 resolves to the node DressItem_20003; a closed panel or an id outside the
    // current list gives null.
    static engine::Node* Cell(int id) {
        auto* panel = WQ::PanelController::Instance().Find<DressPanelNew>();
        return panel ? panel->Root()->TryFind("UI/List/ItemGroup/DressVerticalGroupItem(Clone)/Viewport/Content/DressItem_" +
                                              std::to_string(id))
                     : nullptr;
    }
    // A null node, a missing child and a switched-off child all give false, so a true result is
    // the stronger statement: the cell exists and its badge is on.
    static bool Shown(engine::Node* node, const char* child) {
        engine::Node* found = node ? node->TryFind(child) : nullptr;
        return found && found->ActiveSelf();
    }
    // The map lookup uses at, so a category without a tab throws instead of adding an empty entry.
    static engine::Node* Tab(BigEquipType category) { return DressDataNew::Instance().DressHorizontal.at(category).Get(); }
    void TapCell(int id) {
        engine::Node* cell = Cell(id);
        ASSERT_NE(cell, nullptr) << id;
        ASSERT_TRUE(host->Ui().TapNode(*cell));
        // The tap is followed by two frames so that the game has handled it before the caller
        // looks at the result.
        Script("frames 2\n");
    }
    // Watches the ad the simulated network shows through to its reward.
    void WatchAd() {
        // The ad is answered from another thread, so the number of frames until its overlay
        // appears is not fixed; the close button's presence is the signal to go on.
        ASSERT_TRUE(RunUntil([this] { return host->Ui().Find("CanvasTips/AdOverlay/Close") != nullptr; }));
        Script("frames 2\ntap AdOverlay/Close\n");
    }
    static bool Owns(int id) {
        // The list is held in a local so that begin and end belong to the same vector even if the
        // getter returns a copy.
        const std::vector<int> owned = GameData::Instance().GetDressItem();
        return std::find(owned.begin(), owned.end(), id) != owned.end();
    }
    // Wearing is read from the character's save data and owning from the game data, so a test can
    // tell an item that was merely granted from one that was put on.
    static bool Wears(int id) {
        const std::vector<int> worn = SpineManager::Instance().DressRole->SaveData.Keys();
        return std::find(worn.begin(), worn.end(), id) != worn.end();
    }
    static int NewCount(BigEquipType category) {
        const std::vector<int>& counts = GameData::Instance().newGetDressBigType;
        const size_t index = static_cast<size_t>(category);
        // The list is indexed by the category's enum value and may be shorter than the enum; a
        // category past its end counts as having no new items.
        return index < counts.size() ? counts[index] : 0;
    }

    // Declared before the host, so it is destroyed after it: the game can still write to its
    // folder while it shuts down.
    TempFolder m_folder;
    std::unique_ptr<GameHost> host;
};

TEST_F(DressUnlockE2E, AnAdUnlocksTheItemWithAPopupAndBadgesThatTheFirstWearClears) {
    Start(1.0);
    ASSERT_TRUE(Shown(Cell(kAdHair), "ads"));
    TapCell(kAdHair);
    WatchAd();
    // The reward arrives some frames after the ad is closed, so the popup is polled for before the
    // script checks its text.
    ASSERT_TRUE(RunUntil([] { return WQ::PanelController::Instance().Find("RewardPanel") != nullptr; }));
    Script("wait 0.6\nexpect-text RewardPanel/Ani/BG/DesBg/Des \"A gift for you!\"\n");
    auto* popup = WQ::PanelController::Instance().Find("RewardPanel");
    const engine::Image* thumbnail = popup->Root()->TryFind("Ani/BG/itemBg/show")->GetComponent<engine::Image>();
    const engine::SpritePtr expected = MakerCommonData::Instance().GetThumbByID(kAdHair);
    ASSERT_NE(thumbnail->GetSprite(), nullptr);
    ASSERT_NE(expected, nullptr);
    // Two sprites count as the same picture when they share the texture and the rectangle's
    // corner; the pointers themselves may differ.
    EXPECT_EQ(thumbnail->GetSprite()->texture, expected->texture);
    EXPECT_EQ(thumbnail->GetSprite()->rect.x, expected->rect.x);
    EXPECT_EQ(thumbnail->GetSprite()->rect.y, expected->rect.y);
    // One unlock has to be entered in three separate lists: the owned items, those unlocked by ads
    // and the new ones from ads.
    for (const std::vector<int>& list : {GameData::Instance().GetDressItem(), GameData::Instance().GetAdsUnlcokItem(),
                                         GameData::Instance().GetNewGetDressAdsItem()})
        EXPECT_NE(std::find(list.begin(), list.end(), kAdHair), list.end());
    const std::vector<json> unlocks = Analytics("lumo_unlockitems");
    ASSERT_EQ(unlocks.size(), 1u);
    EXPECT_EQ(unlocks[0]["dressID"], kAdHair);
    // The grant alone does not dress the character, which is why the new badge and the count of 1
    // are still there to be cleared by the next tap.
    EXPECT_FALSE(Wears(kAdHair));
    EXPECT_FALSE(Shown(Cell(kAdHair), "ads"));
    EXPECT_TRUE(Shown(Cell(kAdHair), "new"));
    EXPECT_EQ(NewCount(BigEquipType::FrontHair), 1);
    EXPECT_TRUE(Shown(Tab(BigEquipType::FrontHair), "new"));

    Script("tap RewardPanel/Ani/BG/OK\nwait 0.5\nexpect-no-panel RewardPanel\n");
    TapCell(kAdHair);
    EXPECT_TRUE(Wears(kAdHair));
    EXPECT_FALSE(Shown(Cell(kAdHair), "new"));
    EXPECT_EQ(NewCount(BigEquipType::FrontHair), 0);
    EXPECT_FALSE(Shown(Tab(BigEquipType::FrontHair), "new"));
    TapCell(kAdHair); // off and on again: the badge count stays where it is
    TapCell(kAdHair);
    EXPECT_EQ(NewCount(BigEquipType::FrontHair), 0);
    // The item was tapped three times since its unlock, yet it is listed once.
    EXPECT_EQ(GameData::Instance().GetNewGetDressTouchedItem(), (std::vector<int>{kAdHair}));

    // Reopened: the item shows neither its ad nor a new badge, and the tab no dot.
    Script("tap DressPanelNew/UI/Close\nwait 0.5\ntap AskPanel/BG/NoButton\nwait 0.5\nexpect-no-panel DressPanelNew\n");
    WQ::PanelController::Instance().Open<DressPanelNew>({PanelOpenType::Create, {}});
    Script("wait 1.2\n");
    for (const char* badge : {"ads", "gold", "new"}) EXPECT_FALSE(Shown(Cell(kAdHair), badge)) << badge;
    EXPECT_FALSE(Shown(Tab(BigEquipType::FrontHair), "new"));
}

TEST_F(DressUnlockE2E, GoldUnlocksAfterTheGrantAndAnAdLockedTabOpensWhenItsAdPaysOut) {
    Start(1.0);
    // The gold is given before the listener is added, so the list below holds only what the
    // purchase raises.
    GameData::Instance().Gold(500);
    std::vector<std::string> order;
    // The callback is identified by the owner and the number 1, which is how the later removal
    // finds it with an empty function. It captures a local list by reference and so must be
    // removed before the test ends.
    WQ::EventCenter::AddListener<EventType::OnGoldChange>(WQ::Callback<int>::Make(this, 1, [&](int gold) {
        order.push_back(std::to_string(gold) + (Owns(kGoldHair) ? " after the grant" : " before the grant"));
    }));
    ASSERT_TRUE(Shown(Cell(kGoldHair), "gold"));
    TapCell(kGoldHair);
    Script("wait 0.5\nexpect-panel GoldUnlockPanel\ntap GoldUnlockPanel/BG/YesButton\nwait 0.5\nexpect-panel RewardPanel\n");
    // 500 less the price of 120 leaves 380. The single entry shows that the event came once and
    // that the item was already owned by then; the other order would read "380 before the grant".
    EXPECT_EQ(order, (std::vector<std::string>{"380 after the grant"}));
    EXPECT_EQ(GameData::Instance().SpendGold_Item(), 120);
    EXPECT_FALSE(Shown(Cell(kGoldHair), "gold"));
    WQ::EventCenter::RemoveListener<EventType::OnGoldChange>(WQ::Callback<int>::Make(this, 1, {}));
    Script("wait 0.6\ntap RewardPanel/Ani/BG/OK\nwait 0.5\n");

    // The brow tab asks for an ad; its reward opens the tab for good.
    engine::Node* brow = Tab(BigEquipType::Brow);
    ASSERT_TRUE(Shown(brow, "ads"));
    brow->GetComponent<engine::Button>()->InvokeClick();
    WatchAd();
    // The tab opens only once the reward has come in, so the current group is polled instead of
    // read right after the ad closes.
    ASSERT_TRUE(RunUntil([] { return DressDataNew::Instance().currentOpenGroup == BigEquipType::Brow; }));
    EXPECT_EQ(GameData::Instance().GetUnlockBigTypeList(), (std::vector<int>{static_cast<int>(BigEquipType::Brow)}));
    EXPECT_EQ(PartnerEvents("item_get"), 2); // the gold item's and the tab's
    EXPECT_FALSE(Shown(brow, "ads"));
    EXPECT_TRUE(Shown(brow, "Select"));
}

TEST_F(DressUnlockE2E, AnAdWithoutFillGrantsNothing) {
    Start(0.0);
    TapCell(kAdHair);
    // An unlock would need time to show up, so the game runs on for a while before its absence is
    // checked.
    Script("wait 2\nexpect-no-panel RewardPanel\n");
    EXPECT_FALSE(Owns(kAdHair));
    EXPECT_TRUE(Shown(Cell(kAdHair), "ads"));
    EXPECT_TRUE(Analytics("lumo_unlockitems").empty());
    DressDataNew::Instance().DressHorizontal.at(BigEquipType::Brow).Get()->GetComponent<engine::Button>()->InvokeClick();
    Script("wait 2\n");
    EXPECT_TRUE(GameData::Instance().GetUnlockBigTypeList().empty());
    // The click on the locked tab must leave the front hair group open.
    EXPECT_EQ(DressDataNew::Instance().currentOpenGroup, BigEquipType::FrontHair);
}

} // namespace
