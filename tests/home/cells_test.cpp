// Grid cells, category tabs and their pools on the real templates (any sprite resolves).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/log.h"
#include "engine/store/value_store.h"
#include "engine/ui/button.h"
#include "engine/ui/template_library.h"
#include "engine/ui/ui_root.h"
#include "framework/base/const_class.h"
#include "framework/events/event_center.h"
#include "framework/panels/panel_controller.h"
#include "framework/tables/common_data.h"
#include "engine/ui/image.h"
#include "home/color_item.h"
#include "home/color_widgets.h"
#include "home/dress_circle_panel.h"
#include "home/dress_data_new.h"
#include "home/dress_item_pool.h"
#include "home/dress_select_item_pool.h"
#include "home/editor_hooks.h"
#include "home/more_color_panel.h"
#include "state/event_keys.h"
#include "state/game_data.h"
#include "state/maker_common_data.h"
#include "state/prefs_data.h"
#include "state/rig/html_color.h"
#include "state/rig/spine_manager.h"
#include "state/state_services.h"
#include "tests/home/cell_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/any_sprites.h"

namespace {

TEST_F(CellTest, BadgesFollowTheRowAndARebindClearsThem) {
    Row(150002, BigEquipType::HeadDress, 15).unlockType = unlockType::Ads;
    Row(150003, BigEquipType::HeadDress, 15).unlockType = unlockType::Gold;
    // A capsule item shows neither a lock nor a badge: the 150004 case expects a plain, visible
    // cell.
    Row(150004, BigEquipType::HeadDress, 15).unlockType = unlockType::Gacha;
    Row(150005, BigEquipType::HeadDress, 15).hasColor = true;
    // An inactive row hides the whole cell node, not just a badge.
    Row(150006, BigEquipType::HeadDress, 15).isActive = false;
    struct Case {
        int id;
        bool locked, ads, gold, color, shown;
    };
    const Case cases[] = {
        {150001, false, false, false, false, true}, {150002, true, true, false, false, true},
        {150003, true, false, true, false, true},   {150004, false, false, false, false, true},
        {150005, false, false, false, true, true},  {150006, false, false, false, false, false},
    };
    // Starts on the row with the colour badge, so the first case, the plain 150001, already fails
    // if InitItem leaves an old badge on. Each later case has to clear what the one before it
    // switched on.
    DressItem& cell = Cell(150005);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        cell.InitItem(cell.GetNode(), Entry(c.id)); // rebound in place, as a tab switch does
        EXPECT_EQ(cell.GetNode().Name(), "DressItem_" + std::to_string(c.id));
        EXPECT_EQ(cell.isLockItem, c.locked);
        EXPECT_EQ(Shown(cell, "ads"), c.ads);
        EXPECT_EQ(Shown(cell, "gold"), c.gold);
        EXPECT_EQ(Shown(cell, "color"), c.color);
        EXPECT_EQ(cell.GetNode().ActiveSelf(), c.shown);
    }
}

TEST_F(CellTest, ATapWearsAndTheNewBadgeCountsDownOnce) {
    MakeDressRole();
    // Listing the id here before the cell is built is what makes it show the new badge.
    GameData::Instance().ShowGetDressItem = {150001};
    int changes = 0;
    WQ::EventCenter::AddListener<EventType::OnDressChange>(WQ::Callback<>::Make(this, 3, [&] { ++changes; }));
    DressItem& cell = Cell(150001);
    EXPECT_TRUE(Shown(cell, "new"));
    Tap(cell.GetNode());
    EXPECT_TRUE(SpineManager::Instance().DressRole->SaveData.Contains(150001));
    // The select mark is refreshed by hand before it is read.
    cell.checkSelectState();
    EXPECT_TRUE(Shown(cell, "SelectBG"));
    Tap(cell.GetNode());
    // Both taps report a dress change, but only the first finds a new badge to clear. So changes
    // reaches 2 while touches holds a single -1 and the touched list names the item once.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(touches, (std::vector<int>{-1}));
    EXPECT_EQ(GameData::Instance().GetNewGetDressTouchedItem(), (std::vector<int>{150001}));
}

// The reward arrives after the tab switched: the tapped item is granted, the rebound cell untouched.
TEST_F(CellTest, AnAdGrantGoesToTheEntryTappedEvenAfterARebind) {
    Row(150002, BigEquipType::HeadDress, 15).unlockType = unlockType::Ads;
    Row(150007, BigEquipType::HeadDress, 15).unlockType = unlockType::Ads;
    DressItem& cell = Cell(150002);
    Tap(cell.GetNode());
    EXPECT_EQ(calls, (std::vector<std::string>{"location", "rewarded DressPanelReward"})); // location first
    // Rebinding between the tap and the payout is the point of the test: the reward has to
    // remember entry 150002 by itself, because the cell now stands for 150007.
    cell.InitItem(cell.GetNode(), Entry(150007));
    pendingReward();
    EXPECT_EQ(GameData::Instance().GetDressItem(), (std::vector<int>{150002}));
    EXPECT_EQ(GameData::Instance().GetAdsUnlcokItem(), (std::vector<int>{150002}));
    EXPECT_FALSE(Entry(150002).isLockItem);
    EXPECT_TRUE(cell.isLockItem); // still shows the other, locked item
    EXPECT_TRUE(Shown(cell, "ads"));
    EXPECT_FALSE(Shown(cell, "new"));
    // The grant still counts one new item, although the cell on screen does not show its badge.
    EXPECT_EQ(touches, (std::vector<int>{1}));
    EXPECT_EQ(rewards.size(), 1u);
    // MakeDressRole is not called in this test, so a role that is still null shows that the payout
    // neither needed nor built one.
    EXPECT_FALSE(SpineManager::Instance().DressRole); // granted, not worn
}

TEST_F(CellTest, AGrantOnTheCellStillShowingItUnlocksItAndARefusedAdGrantsNothing) {
    Row(150002, BigEquipType::HeadDress, 15).unlockType = unlockType::Ads;
    Row(150003, BigEquipType::HeadDress, 15).unlockType = unlockType::Gold;
    Row(150003, BigEquipType::HeadDress, 15).productPrice = 120;
    DressItem& gold = Cell(150003);
    Tap(gold.GetNode());
    EXPECT_EQ(calls.back(), "gold 120 150003");
    // Paying unlocks the item, swaps the gold badge for the new badge and adds the price to the
    // spent total, which goes from 0 to 120.
    pendingReward();
    EXPECT_FALSE(gold.isLockItem);
    EXPECT_FALSE(Shown(gold, "gold"));
    EXPECT_TRUE(Shown(gold, "new"));
    EXPECT_EQ(GameData::Instance().SpendGold_Item(), 120);
    EXPECT_EQ(GameData::Instance().GetNewGetDressAdsItem(), (std::vector<int>{150003}));

    // With fill false the hook still stores the reward but reports that no ad plays. The test does
    // not run it, so the cell must stay locked and the owned list must still hold only 150003.
    fill = false;
    pendingReward = nullptr;
    DressItem& ad = Cell(150002);
    Tap(ad.GetNode());
    EXPECT_TRUE(ad.isLockItem);
    EXPECT_EQ(GameData::Instance().GetDressItem(), (std::vector<int>{150003}));

    // A destroyed cell still gets its entry granted.
    fill = true;
    // The reward is captured first, then the cell is destroyed and flushed, so the payout runs
    // with no cell left to update. It must work from the entry alone; the list then reads in order
    // of granting, 150003 before 150002.
    Tap(ad.GetNode());
    ad.GetNode().Destroy();
    ui.FlushDestroyed();
    pendingReward();
    EXPECT_EQ(GameData::Instance().GetDressItem(), (std::vector<int>{150003, 150002}));
}

TEST_F(CellTest, ThePoolReusesParkedCellsAndDestroysPastItsLimit) {
    DressItem& first = Cell(150001);
    engine::Node* node = &first.GetNode();
    DressItemPool::Instance().Remove(first);
    DressItemPool::Instance().Remove(first); // already parked: ignored
    EXPECT_EQ(DressItemPool::Instance().Pool().m_queue.size(), 1u);
    EXPECT_FALSE(node->ActiveSelf());
    EXPECT_NE(node->Parent(), grid);
    // A different item gets the parked node back: the pool reuses any waiting cell and does not
    // look for one that showed the same id. Taking it out also moves it under the grid and
    // activates it.
    DressItem& again = Cell(130001);
    EXPECT_EQ(&again.GetNode(), node);
    EXPECT_EQ(node->Parent(), grid);
    EXPECT_TRUE(node->ActiveSelf());

    // A limit of 1 lets two cells wait, because a cell is destroyed only when more than the limit
    // are already parked. The queue is empty here, so a finds 0 waiting and is kept, again finds 1
    // and is kept, and b finds 2 and is destroyed.
    DressItemPool::Instance().Pool().maxCount(1);
    DressItem& a = Cell(130002);
    DressItem& b = Cell(130003);
    DressItemPool::Instance().Remove(a);
    DressItemPool::Instance().Remove(again);
    DressItemPool::Instance().Remove(b); // two already wait: destroyed
    EXPECT_EQ(DressItemPool::Instance().Pool().m_queue.size(), 2u);
    // Checked without a FlushDestroyed in between, as the node has to be there still to answer.
    EXPECT_TRUE(b.GetNode().IsDestroyed());
}

TEST_F(CellTest, ActionCellsKeepTheirUnlockListAndStoreNewBadgesEncrypted) {
    Row(1, BigEquipType::Anim, 0);
    Row(2, BigEquipType::Anim, 0);
    // Action rows are matched to the animation table by id: row 1 goes with 516001 and row 2 with
    // 516002. Only twirl is unlocked from the start.
    RoleAnimationTable& twirl = MakerCommonData::Instance().RoleAnimationTable[516001];
    twirl.ID = 516001;
    twirl.aminName = "twirl";
    twirl.isUnlock = true;
    RoleAnimationTable& bow = MakerCommonData::Instance().RoleAnimationTable[516002];
    bow.ID = 516002;
    bow.aminName = "bow";
    // Building the cell of an unlocked action is enough to append its id to the stored list, with
    // no tap needed.
    DressItem& free = Cell(1);
    EXPECT_TRUE(free.IsAnimObject());
    EXPECT_EQ(GameData::Instance().GetUnlockRoleAnimItemList2(), (std::vector<int>{516001}));
    free.InitItem(free.GetNode(), Entry(1)); // rebuilt: not appended again
    EXPECT_EQ(GameData::Instance().GetUnlockRoleAnimItemList2(), (std::vector<int>{516001}));
    DressItem& locked = Cell(2);
    EXPECT_TRUE(locked.isLockItem);
    EXPECT_TRUE(Shown(locked, "animAdsIcon"));
    Tap(locked.GetNode());
    // The payout reaches three places: the table row becomes unlocked, the reward is flagged as a
    // role animation, and 516002 is appended to the stored list after 516001.
    pendingReward();
    EXPECT_TRUE(bow.isUnlock);
    EXPECT_FALSE(Shown(locked, "animAdsIcon"));
    EXPECT_TRUE(rewards.back().isRoleAnim);
    EXPECT_EQ(GameData::Instance().GetUnlockRoleAnimItemList2(), (std::vector<int>{516001, 516002}));
    // Destroying the store forces the write. StateServices keeps the old pointer until TearDown,
    // so nothing below may read or write stored values.
    values.reset(); // written out; the list is not plain text in the file
    std::string text;
    // Joins the contents of every file in the folder, so the check does not depend on how the
    // store names its file.
    for (const auto& file : std::filesystem::directory_iterator(folder.Path())) {
        std::ifstream in(file.path());
        std::stringstream all;
        all << in.rdbuf();
        text += all.str();
    }
    // Finding the key in plain text proves that the list was written. Without this, the next check
    // would pass on an empty folder as well.
    EXPECT_NE(text.find("RoleAnimNewKey2"), std::string::npos);
    EXPECT_EQ(text.find("516002"), std::string::npos);
}

TEST_F(CellTest, TabsOpenOnceAreReusedAndAnAdLockedTabOpensWhenItsAdPaysOut) {
    for (BigEquipType k : {BigEquipType::Anim, BigEquipType::FrontHair, BigEquipType::Brow})
        DressSelectItemPool::Instance().Get(k);
    DressDataNew& data = DressDataNew::Instance();
    // Get has entered each tab in DressHorizontal under its category, which is how the test finds
    // the nodes.
    engine::Node* hair = data.DressHorizontal.at(BigEquipType::FrontHair).Get();
    engine::Node* anim = data.DressHorizontal.at(BigEquipType::Anim).Get();
    EXPECT_TRUE(anim->Find("animNoSelect")->ActiveSelf());
    Tap(*hair);
    Tap(*hair); // the open tab again: no second opening, still an interstitial ask
    EXPECT_EQ(opened, (std::vector<BigEquipType>{BigEquipType::FrontHair}));
    EXPECT_EQ(calls, (std::vector<std::string>{"interstitial", "interstitial"}));
    EXPECT_TRUE(hair->Find("Select")->ActiveSelf());

    // Back into the pool and out again in another order: the same nodes, one handler each.
    for (auto& [category, tab] : std::map(data.DressHorizontal))
        DressSelectItemPool::Instance().Remove(*tab->GetComponent<DressSelectItem>());
    // Hair was the open group. Moving it to Anim makes the next hair tap count as an opening
    // again, not as a tap on the open tab.
    data.currentOpenGroup = BigEquipType::Anim;
    for (BigEquipType k : {BigEquipType::FrontHair, BigEquipType::Anim, BigEquipType::Brow})
        DressSelectItemPool::Instance().Get(k);
    // Three children mean that the parked tabs came back under the bar and no extra ones were
    // built beside them.
    EXPECT_EQ(bar->ChildCount(), 3);
    opened.clear();
    calls.clear();
    engine::Node* hairAgain = data.DressHorizontal.at(BigEquipType::FrontHair).Get();
    Tap(*hairAgain);
    EXPECT_EQ(opened, (std::vector<BigEquipType>{BigEquipType::FrontHair}));
    // This is the check that catches a doubled handler: a second run would find the tab already
    // open and add nothing to opened, but it would ask for another interstitial.
    EXPECT_EQ(calls, (std::vector<std::string>{"interstitial"}));

    engine::Node* brow = data.DressHorizontal.at(BigEquipType::Brow).Get();
    EXPECT_TRUE(brow->Find("ads")->ActiveSelf());
    calls.clear();
    Tap(*brow);
    // A locked tab asks for a rewarded ad in place of the interstitial and does not open yet; the
    // one entry in opened is still the hair tap.
    EXPECT_EQ(calls, (std::vector<std::string>{"location", "rewarded "}));
    EXPECT_EQ(opened.size(), 1u);
    // The payout hides the badge, stores the category as its number (5 for Brow) and opens the tab
    // at once, without a second tap.
    pendingReward();
    EXPECT_FALSE(brow->Find("ads")->ActiveSelf());
    EXPECT_EQ(GameData::Instance().GetUnlockBigTypeList(), (std::vector<int>{5}));
    EXPECT_EQ(opened.back(), BigEquipType::Brow);
    EXPECT_EQ(data.currentOpenGroup, BigEquipType::Brow);
}

} // namespace

namespace {

// The bar's fixture colours: 1 "FFCC99", 2 "8D5524" (type 0 both), plus presets added per case.
TEST_F(CellTest, TheRandomPresetIsNeverTheLastAndASinglePresetIsIt) {
    // Replaces the whole colour table with count presets. Adding 10 keeps the label at six digits,
    // so id 1 becomes "000011" and id 4 becomes "000014".
    auto presets = [](int count) {
        auto& colours = MakerCommonData::Instance().BodyColor;
        colours.clear();
        for (int id = 1; id <= count; ++id) {
            colours[id].ID = id;
            colours[id].colorLabel = "0000" + std::to_string(10 + id);
        }
    };
    struct Case {
        int presets;
        std::set<int> drawn;
    };
    // The result is an index from 0, or -1 when there are no presets. With two or more the last
    // index is left out: 2 presets allow only 0, and 4 allow 0, 1 and 2.
    const Case cases[] = {{0, {-1}}, {1, {0}}, {2, {0}}, {4, {0, 1, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.presets);
        presets(c.presets);
        engine::Node* node = ui.GetCanvas(engine::CanvasLayer::Canvas).CreateChild("Bar" + std::to_string(c.presets));
        auto* bar = node->AddComponent<MoreColorPanel>();
        // Called by hand, because this bar is added to a bare node and not built from the
        // template. The presets are put in place first.
        bar->Awake(nullptr);
        std::set<int> drawn;
        // With three possible values, 200 even draws practically cannot miss one, so the
        // comparison with the full set is stable.
        for (int i = 0; i < 200; ++i) drawn.insert(bar->radomColor());
        EXPECT_EQ(drawn, c.drawn);
    }
}

TEST_F(CellTest, TheBarAppliesARandomPresetQuietlyAndMarksThePlayersPick) {
    SpineItem& role = MakeDressRole();
    int edits = 0;
    WQ::EventCenter::AddListener<EventType::OnDressChange>(WQ::Callback<>::Make(this, 4, [&] { ++edits; }));
    engine::Node* node = templates.Instantiate("Panel/DressPanel", ui.GetCanvas(engine::CanvasLayer::Canvas));
    auto* bar = node->Find("UI/ColorPanel")->GetComponent<MoreColorPanel>();
    ASSERT_NE(bar, nullptr); // bound by the template
    ASSERT_EQ(bar->Presets().size(), 2u);
    // Two presets leave index 0 as the only possible draw, which makes the random step
    // predictable. The label "FFCC99" is applied with full alpha as "FFCC99FF".
    bar->ShowFrontHairPanel();
    EXPECT_EQ(role.HairColorID(), "FFCC99FF"); // the first of two: never the last
    EXPECT_EQ(bar->Selected(), 0);
    EXPECT_EQ(edits, 0);
    // The random colour does not count as the player's choice, and no change event was sent for
    // it. The click below does both.
    EXPECT_FALSE(role.isSettedHairColor);

    bar->CellNode(1)->GetComponent<engine::Button>()->InvokeClick();
    EXPECT_EQ(role.HairColorID(), "8D5524FF");
    EXPECT_EQ(edits, 1);
    EXPECT_TRUE(role.isSettedHairColor);
    EXPECT_FALSE(bar->CellNode(0)->Find("selected")->ActiveSelf());
    EXPECT_TRUE(bar->CellNode(1)->Find("selected")->ActiveSelf());

    bar->setSelectItem(0); // marks drift; reopening marks the player's pick again, quietly
    bar->DisActive();
    // With the player's flag set, reopening draws no random preset. It looks up the worn colour
    // instead and moves the mark from 0 back to 1, sending no event.
    bar->ShowFrontHairPanel();
    EXPECT_EQ(bar->Selected(), 1);
    EXPECT_EQ(role.HairColorID(), "8D5524FF");
    EXPECT_EQ(edits, 1);
}

} // namespace

namespace {

TEST_F(CellTest, BackHairOnlySlidesTheBarInAndAColourOfNoCellMarksNothingNew) {
    SpineItem& role = MakeDressRole();
    engine::Node* node = templates.Instantiate("Panel/DressPanel", ui.GetCanvas(engine::CanvasLayer::Canvas));
    auto* bar = node->Find("UI/ColorPanel")->GetComponent<MoreColorPanel>();
    ASSERT_NE(bar, nullptr);
    // Unlike the front hair call, this one applies no preset: the role still has no hair colour at
    // all and no cell is marked.
    bar->ShowBackHairPanel();
    EXPECT_TRUE(bar->isShow);
    EXPECT_FALSE(role.HairColorID().has_value());
    EXPECT_EQ(bar->Selected(), -1);

    role.SetHairColorID("123456FF"); // the player's own pick from the colour editor
    role.isSettedHairColor = true;
    // Puts a mark on cell 1 beforehand, so the test can tell whether reopening moves it or clears
    // it.
    bar->setSelectItem(1);
    bar->DisActive();
    bar->ShowFrontHairPanel();
    EXPECT_EQ(role.HairColorID(), "123456FF");
    // No preset matches 123456, so the old mark stays where it was and the role keeps its own
    // colour.
    EXPECT_EQ(bar->Selected(), 1);
}

} // namespace

namespace {

// Builds the row that the colour event carries. The row's own ID is 130001 whatever the list
// holds; each pair gives a swatch colour and the item id that the swatch wears.
GachaTable Variants(std::vector<std::pair<const char*, int>> variants) {
    GachaTable table;
    table.ID = 130001;
    table.hasColor = true;
    table.hasGroup = true;
    for (auto [colour, id] : variants) table.group.push_back({colour, id});
    return table;
}

TEST_F(CellTest, TheBarShowsAnItemsColourVariantsAndATapWearsAnUnlockedOne) {
    SpineItem& role = MakeDressRole();
    // The three variants cover three states: 130001 is worn, 130002 is owned but not worn, and
    // 130003 is neither, so only that one shows as locked.
    role.WearOn("130001");
    GameData::Instance().SetDressColorItem(130002); // won from a capsule
    int edits = 0;
    WQ::EventCenter::AddListener<EventType::OnDressChange>(WQ::Callback<>::Make(this, 5, [&] { ++edits; }));
    // Created before the broadcast, since it is the bar inside this screen that reacts to the
    // event.
    engine::Node* screen = templates.Instantiate("Panel/DressPanel", ui.GetCanvas(engine::CanvasLayer::Canvas));
    auto* bar = screen->Find("UI/ColorPanel")->GetComponent<MoreColorPanel>();
    engine::Node* content = screen->Find("UI/ColorPanel/Color/Viewport/Content");
    const auto& swatches = DressDataNew::Instance().DressColorDict;

    WQ::EventCenter::Broadcast<EventType::OnClickDressColorItem>(
        Variants({{"FF0000", 130001}, {"00FF00", 130002}, {"0000FF", 130003}}));
    EXPECT_TRUE(bar->isShow);
    EXPECT_TRUE(role.HairColorID().has_value()); // the bar's own colour step ran, quietly
    EXPECT_EQ(edits, 0);
    // The bar keeps eight swatches whatever the number of variants. Here keys 0 to 2 are filled
    // and keys 3 to 7 stay under the content node, inactive.
    ASSERT_EQ(swatches.size(), 8u);
    struct Expect {
        bool shown, locked, marked;
        const char* colour;
    };
    const Expect first[] = {{true, false, true, "FF0000FF"}, {true, false, false, "00FF00FF"}, {true, true, false, "0000FFFF"}};
    for (int key = 0; key < 8; ++key) {
        SCOPED_TRACE(key);
        const ColorItem& swatch = *swatches.at(key);
        EXPECT_EQ(swatch.transform.Get()->Parent(), content);
        EXPECT_EQ(swatch.transform.Get()->ActiveSelf(), key < 3);
        if (key >= 3) continue;
        EXPECT_EQ(swatch.Locked(), first[key].locked);
        EXPECT_EQ(swatch.Selected(), first[key].marked);
        EXPECT_EQ(ToHtmlStringRGBA(swatch.color.Get()->GetComponent<engine::Image>()->GetColor()), first[key].colour);
    }

    Tap(*swatches.at(2)->transform.Get()); // locked: nothing
    EXPECT_TRUE(role.SaveData.Contains(130001));
    EXPECT_EQ(edits, 0);
    // Wearing a variant replaces the one worn before: 130001 leaves the save data, 130002 enters
    // it, one change is reported and the mark moves from swatch 0 to swatch 1.
    Tap(*swatches.at(1)->transform.Get());
    EXPECT_FALSE(role.SaveData.Contains(130001));
    EXPECT_TRUE(role.SaveData.Contains(130002));
    EXPECT_EQ(edits, 1);
    EXPECT_EQ((std::vector<bool>{swatches.at(0)->Selected(), swatches.at(1)->Selected()}), (std::vector<bool>{false, true}));

    // Reopening for another item reuses the same swatches; the worn variant is marked again.
    const ColorItem* reused = swatches.at(1).get();
    const int children = content->ChildCount();
    // Called directly this time, with two variants instead of three, so swatch 2 has to be hidden
    // again. Swatch 1 is marked because 130002 is still worn.
    bar->ShowColorPanel(Variants({{"FFFFFF", 130001}, {"000000", 130002}}));
    EXPECT_EQ(swatches.at(1).get(), reused);
    EXPECT_EQ(content->ChildCount(), children);
    EXPECT_TRUE(swatches.at(1)->Selected());
    EXPECT_FALSE(swatches.at(2)->transform.Get()->ActiveSelf());

    // Once the screen is gone the event reaches nothing and a stale swatch does nothing.
    screen->Destroy();
    // After the flush the nodes are gone, but the swatch objects live on in DressColorDict.
    // OnSelect on swatch 0 must therefore notice that its screen is missing; if it still wore
    // 130001, edits would reach 2.
    ui.FlushDestroyed();
    WQ::EventCenter::Broadcast<EventType::OnClickDressColorItem>(Variants({{"FF0000", 130001}}));
    swatches.at(0)->OnSelect();
    EXPECT_EQ(edits, 1);
}

} // namespace
