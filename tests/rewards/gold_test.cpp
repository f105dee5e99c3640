// The yes/no dialog, the gold shop, the unlock with gold and the gold for an ad.
#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "framework/events/event_center.h"
#include "framework/events/event_type.h"
#include "framework/tables/helper.h"
#include "rewards/reward_flows.h"
#include "rewards_fixture.h"

namespace rewards_test {
namespace {

// Stand-ins for the capsule screen and the home screen, which the shop button closes.
class FakeGacha : public WQ::PanelBase {
public:
    // Panels are registered and found by this string, so the fake stands in under the name of the
    // screen that the shop button closes.
    static constexpr const char* kTypeName = "GachaPanel";
    // Both fakes share one template path, and a test has to register that template before it opens
    // either of them.
    void OnInit() override { PanelPath = "Panel/Fake"; }
};
class FakeMaker : public WQ::PanelBase {
public:
    static constexpr const char* kTypeName = "MakerPanel";
    void OnInit() override { PanelPath = "Panel/Fake"; }
};

using Ask = RewardsTest;

// With a handler set, the dialog leaves closing to the caller: two answers in a row reach the
// handler from the same open dialog. The empty third argument keeps the gold shop part hidden.
TEST_F(Ask, AnswersGoToTheHandlerAndNeverCloseTheDialog) {
    std::vector<bool> answers;
    Controller().Open<AskPanel>({AnswerAction([&](bool yes) { answers.push_back(yes); }), "Delete?", {}});
    EXPECT_EQ(Text("AskPanel", "BG/toast"), "Delete?");
    EXPECT_FALSE(Node("AskPanel", "BG/BuyGold").ActiveSelf());
    Click("AskPanel", "BG/YesButton");
    Click("AskPanel", "BG/NoButton");
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_NE(Controller().Find("AskPanel"), nullptr);
}

// The first argument is a string where an AnswerAction is expected. The dialog must still open,
// log that it has no handler, and close itself on either button.
TEST_F(Ask, WithoutAHandlerEitherAnswerCloses) {
    for (const char* button : {"BG/YesButton", "BG/NoButton"}) {
        engine::LogCapture log;
        ASSERT_NE(Controller().Open("AskPanel", {std::string("not a callback"), std::string("Sure?")}), nullptr);
        EXPECT_TRUE(log.Contains("without an answer handler"));
        Click("AskPanel", button);
        EXPECT_EQ(Controller().Find("AskPanel"), nullptr) << button;
        RunSeconds(0.05);
    }
}

TEST_F(Ask, TheTipsShopButtonClosesTheScreensOpensTheGoldListThenAnnouncesIt) {
    Template("Panel/Fake", R"({"name": "Fake"})");
    WQ::PanelController::RegisterPanelType<FakeGacha>();
    WQ::PanelController::RegisterPanelType<FakeMaker>();
    Controller().Open<FakeGacha>();
    Controller().Open<FakeMaker>();
    // The third argument decides whether the gold shop part shows: this string makes BG/BuyGold
    // active, while the empty value used in the first test leaves it hidden.
    Controller().Open<AskPanel>({AnswerAction([](bool) {}), "Buy?", std::string("hideBuyGoldPanel")});
    ASSERT_TRUE(Node("AskPanel", "BG/BuyGold").ActiveSelf());
    std::vector<std::string> seen;
    // The listener notes which panels exist at the moment of the event. A result of ShopPanel
    // alone proves that the dialog and both screens were already gone and the shop already open;
    // an event sent too early would list other names or leave the shop out.
    WQ::EventCenter::AddListener<EventType::OnSelectShopGoldCanvas>(WQ::Callback<>::Make(this, 17, [&] {
        for (const char* name : {"GachaPanel", "MakerPanel", "ShopPanel", "AskPanel"})
            if (Controller().Find(name)) seen.push_back(name);
    }));
    Click("AskPanel", "BG/BuyGold/ShopButton");
    EXPECT_EQ(seen, (std::vector<std::string>{"ShopPanel"}));
    EXPECT_EQ(Node("ShopPanel", "GroupBG/GoldScroll").GetComponent<engine::CanvasGroup>()->Alpha(), 1.0f);
    // The fixture's TearDown unregisters its own six panel types, so these two have to be removed
    // here or they would stay registered for later tests.
    WQ::PanelController::UnregisterPanelType(FakeGacha::kTypeName);
    WQ::PanelController::UnregisterPanelType(FakeMaker::kTypeName);
}

// ---- shop ----

using Shop = RewardsTest;

// Both listeners are added before the shop opens, because the row refreshes during opening. One
// listed row must give exactly one pair of events, 71 and then 72.
TEST_F(Shop, ListsTheFreeRowsAndEachRowRefreshAnnouncesTheHomeDotBeforeTheTabDot) {
    std::vector<int> events;
    WQ::EventCenter::AddListener<EventType::RefreshMakerShopNewTag>(WQ::Callback<>::Make(this, 71, [&] { events.push_back(71); }));
    WQ::EventCenter::AddListener<EventType::RefreshShopTabNewTag>(WQ::Callback<>::Make(this, 72, [&] { events.push_back(72); }));
    ShopPanel* shop = Controller().Open<ShopPanel>();
    ASSERT_NE(shop, nullptr);
    ASSERT_EQ(shop->Rows().size(), 1u) << "only the free pack is listed";
    EXPECT_EQ(events, (std::vector<int>{71, 72}));
    // The row shows the base amount and the extra apart. A claim pays their sum, 100 + 20 = 120,
    // which the next test relies on.
    EXPECT_EQ(Text("ShopPanel", "GroupBG/GoldScroll/Viewport/Content/Gold1/goldBase"), "100");
    EXPECT_EQ(Text("ShopPanel", "GroupBG/GoldScroll/Viewport/Content/Gold1/extraGold/Text"), "+20");
    EXPECT_TRUE(Node("ShopPanel", "GroupBG/GoldButton/New").GetComponent<engine::Image>()->Enabled());
}

// A claim takes 200 gold to 200 + 120 = 320, shows X120 in the reward popup and turns the tab's
// dot off. A second click on the same row must leave the balance at 320.
TEST_F(Shop, TheFreePackIsClaimedOncePerCalendarDayAndNotAfterTheClockGoesBack) {
    dates.now = {2025, 1, 5, 10, 0, 0};
    Gold(200);
    Controller().Open<ShopPanel>();
    const char* buy = "GroupBG/GoldScroll/Viewport/Content/Gold1/Buy";
    Click("ShopPanel", buy);
    EXPECT_EQ(GameData::Instance().Gold(), 320);
    EXPECT_NE(Controller().Find("RewardPanel"), nullptr);
    EXPECT_EQ(Text("RewardPanel", "Ani/BG/NumText"), "X120");
    EXPECT_FALSE(Node("ShopPanel", "GroupBG/GoldButton/New").GetComponent<engine::Image>()->Enabled());
    Click("ShopPanel", buy);
    EXPECT_EQ(GameData::Instance().Gold(), 320) << "a claimed row is inert";

    struct Case {
        engine::DateTime when;
        bool claimable;
    };
    // The claim was made on 5 January at 10:00. Later the same day is refused, and so is 4
    // January, so setting the clock back wins nothing. One minute past midnight on 6 January is
    // enough although 24 hours have not passed, since dates are compared and not durations.
    for (const Case& c : {Case{{2025, 1, 5, 23, 59, 0}, false}, Case{{2025, 1, 4, 9, 0, 0}, false},
                          Case{{2025, 1, 6, 0, 1, 0}, true}}) {
        // The shop is closed and opened again for each case so that the row works out its state
        // from the new date.
        Controller().Close("ShopPanel");
        RunSeconds(0.05);
        dates.now = c.when;
        Controller().Open<ShopPanel>();
        EXPECT_EQ(Node("ShopPanel", buy).GetComponent<engine::Button>()->Interactable(), c.claimable) << c.when.Format();
    }
}

// The row is claimable when the shop opens, then the day is marked as used behind its back through
// the same key. The click has to check the day again instead of trusting the state the row was
// drawn with, or the pack would be paid twice.
TEST_F(Shop, ARowOpenAcrossAClaimElsewhereGrantsNothing) {
    Controller().Open<ShopPanel>();
    WQ::Helper::SetNewDay(GoldShopItem::kFreeDayKey);
    Gold(0);
    Click("ShopPanel", "GroupBG/GoldScroll/Viewport/Content/Gold1/Buy");
    EXPECT_EQ(GameData::Instance().Gold(), 0);
    EXPECT_EQ(Controller().Find("RewardPanel"), nullptr);
}

// ---- unlock with gold ----

using Unlock = RewardsTest;

// Builds the record for unlocking a scene item at the given price. An empty unlock function is
// allowed, and the tests use it for the case without an action.
UnlockDressGoldPtr SceneItem(int price, std::function<void()> unlock) {
    UnlockDressGoldPtr record;
    record.isRole = false;
    record.GoldNum = price;
    record.roomShow = std::make_shared<engine::Sprite>();
    record.callBack = std::move(unlock);
    return record;
}

// The price may equal the balance: 200 - 200 = 0 is a valid purchase. The shared list shows that
// the unlock runs before the gold is taken, so an unlock that fails can still leave the balance
// alone.
TEST_F(Unlock, EqualGoldUnlocksBeforeTheDeductionAndTheBalanceFollows) {
    Gold(200);
    std::vector<std::string> order;
    GoldUnlockPanel* panel = Controller().Open<GoldUnlockPanel>({SceneItem(200, [&] { order.push_back("unlock"); })});
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Preview(), nullptr);
    EXPECT_TRUE(Node("GoldUnlockPanel", "BG/RoomShow").ActiveSelf());
    EXPECT_EQ(Text("GoldUnlockPanel", "BG/Des"), "Unlock this item for 200 gold?");
    EXPECT_EQ(Text("GoldUnlockPanel", "BG/Gold/Text"), "200");
    // The listener is added after the panel opens and after the starting balance is set, so the
    // list holds just what the click causes.
    WQ::EventCenter::AddListener<EventType::OnGoldChange>(WQ::Callback<int>::Make(this, 9, [&](int gold) {
        order.push_back("gold " + std::to_string(gold));
    }));
    Click("GoldUnlockPanel", "BG/YesButton");
    EXPECT_EQ(order, (std::vector<std::string>{"unlock", "gold 0"}));
    EXPECT_EQ(Controller().Find("GoldUnlockPanel"), nullptr);
}

// One gold short, 199 against 200: the unlock must not run, and the panel stays open beneath the
// dialog that offers more gold. Even with isRole set, the ad's origin is recorded as RoomPanel,
// the same as for scene items.
TEST_F(Unlock, TooLittleGoldOpensTheGoldDialogOverItAndCharactersCountAsTheSceneEditor) {
    Gold(199);
    int unlocks = 0;
    UnlockDressGoldPtr record = SceneItem(200, [&] { ++unlocks; });
    record.isRole = true;
    record.wearID = "999999"; // no such item: no preview
    GoldUnlockPanel* panel = Controller().Open<GoldUnlockPanel>({record});
    EXPECT_EQ(panel->Preview(), nullptr);
    Click("GoldUnlockPanel", "BG/YesButton");
    EXPECT_EQ(unlocks, 0);
    EXPECT_NE(Controller().Find("GoldUnlockPanel"), nullptr);
    EXPECT_NE(Controller().Find("GetGoldPanel"), nullptr);
    EXPECT_EQ(AdsInsert::Instance()._AdCoinTransForm, AdCoinTransForm::RoomPanel);
    // Gold that arrives while the unlock panel is still open must show in its balance text at
    // once, without reopening.
    Gold(240);
    EXPECT_EQ(Text("GoldUnlockPanel", "BG/Gold/Text"), "240");
}

// The balance of 500 is checked once at the end and covers three answers: yes without an action,
// yes with an action that throws, and no. An empty action still closes the panel.
TEST_F(Unlock, NoActionOrAThrowingOneChargesNothingAndNoChangesNothing) {
    Gold(500);
    Controller().Open<GoldUnlockPanel>({SceneItem(100, {})});
    Click("GoldUnlockPanel", "BG/YesButton");
    EXPECT_EQ(Controller().Find("GoldUnlockPanel"), nullptr);
    RunSeconds(0.05);
    Controller().Open<GoldUnlockPanel>({SceneItem(100, [] { throw std::runtime_error("no such item"); })});
    {
        engine::LogCapture log;
        // The exception must not escape the click. It is logged and the panel stays open, which
        // the click on No below needs.
        Click("GoldUnlockPanel", "BG/YesButton");
        EXPECT_TRUE(log.Contains("no such item"));
    }
    Click("GoldUnlockPanel", "BG/NoButton");
    EXPECT_EQ(Controller().Find("GoldUnlockPanel"), nullptr);
    EXPECT_EQ(GameData::Instance().Gold(), 500);
}

TEST_F(Unlock, AMissingAdGoldParameterReadsAsZero) {
    // The row is erased before the panel opens, so the panel meets the gap while it sets itself
    // up. It must still open, with a reward of 0 and the key named in the log.
    MakerCommonData::Instance().GlobalTable.erase("GachaAdsCoins");
    engine::LogCapture log;
    GoldUnlockPanel* panel = Controller().Open<GoldUnlockPanel>({SceneItem(1, {})});
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->RewardGold(), 0);
    EXPECT_TRUE(log.Contains("GachaAdsCoins"));
}

// ---- gold for an ad ----

using GoldAd = RewardsTest;

// Each ad watched today adds 10 to the offer: 40 now, 50 after one ad, 60 after two. The reward
// pays the 40 that was on screen at the tap, although the count has risen to 1 by the end and a
// newly opened panel offers 50.
TEST_F(GoldAd, TheOfferGrowsPerAdTodayAndTheRewardGrantsWhatWasShownAtTheTap) {
    dates.now = {2025, 1, 5, 9, 0, 0};
    Gold(0);
    GetGoldPanel* panel = Controller().Open<GetGoldPanel>();
    EXPECT_EQ(Text("GetGoldPanel", "BG/Des"), "X 40");
    EXPECT_EQ(Text("GetGoldPanel", "BG/AGroup/num"), "X 50");
    ASSERT_EQ(panel->Offer(), 40);
    Click("GetGoldPanel", "BG/OK");
    ASSERT_EQ(ads->requests.size(), 1u);
    // These values are set by the tap itself, before any reward arrives. The first reward ID
    // belongs to them, so it marks the request and not the payment.
    EXPECT_EQ(ads->requests[0].stimulateID, "GetGoldReward");
    EXPECT_EQ(ads->requests[0].location, WQ::DontRequireLocation::CoinAds);
    EXPECT_EQ(AdsInsert::Instance()._RewardLocation, RewardLocation::adstranscoin);
    EXPECT_EQ(GameData::Instance().FirstRewardID(), 888);
    // The fake delivers on a later frame, so the frames run next are what make the payment happen.
    ads->Reward();
    RunSeconds(0.05);
    EXPECT_EQ(GameData::Instance().Gold(), 40);
    EXPECT_EQ(Controller().Find("GetGoldPanel"), nullptr);
    EXPECT_EQ(Text("RewardPanel", "Ani/BG/NumText"), "X40");
    EXPECT_EQ(Text("RewardPanel", "Ani/BG/DesBg/Des"), "A gift for you!");
    EXPECT_EQ(values->Load(GetGoldPanel::kTimesKey).value, 1.0);
    // The day is stored as one number, year * 10000 + month * 100 + day: 2025, 1 and 5 give
    // 20250105. Later dates therefore compare as larger numbers.
    EXPECT_EQ(values->Load(GetGoldPanel::kDayKey).value, 20250105);
    Controller().Open<GetGoldPanel>();
    EXPECT_EQ(Text("GetGoldPanel", "BG/Des"), "X 50");
}

// A refused ad must keep the panel open for another try and leave the balance at 10. The accepted
// one then pays after its panel has been closed: 10 + 40 = 50, with the count at 1, so the refused
// try was not counted.
TEST_F(GoldAd, ARefusedAdChangesNothingAndALateRewardStillPays) {
    Gold(10);
    ads->refuse = true;
    Controller().Open<GetGoldPanel>();
    Click("GetGoldPanel", "BG/OK");
    EXPECT_NE(Controller().Find("GetGoldPanel"), nullptr);
    EXPECT_EQ(GameData::Instance().Gold(), 10);
    ads->refuse = false;
    Click("GetGoldPanel", "BG/OK");
    Controller().Close("GetGoldPanel");
    RunSeconds(0.05);
    // The panel that asked for this ad is already closed, so the callback must work without it.
    ads->Reward();
    RunSeconds(0.05);
    EXPECT_EQ(GameData::Instance().Gold(), 50);
    EXPECT_NE(Controller().Find("RewardPanel"), nullptr);
    EXPECT_EQ(values->Load(GetGoldPanel::kTimesKey).value, 1.0);
}

// With the first-reward flag off, the tap must leave the stored ID at 5; the earlier test, where
// the flag is left as it starts, sees 888.
TEST_F(GoldAd, TheFirstRewardIdIsOnlyRecordedWhileTheFirstRewardIsPending) {
    GameData::Instance().IsFirstPlayReward(false);
    GameData::Instance().FirstRewardID(5);
    Controller().Open<GetGoldPanel>();
    Click("GetGoldPanel", "BG/OK");
    EXPECT_EQ(GameData::Instance().FirstRewardID(), 5);
}

TEST_F(GoldAd, TheCountStartsAgainOnALaterDateAndSurvivesTheClockGoingBack) {
    struct Case {
        engine::DateTime when;
        const char* offer;
    };
    // The stored state is two ads on 5 January, so the offer starts at 40 + 2 * 10 = 60.
    values->Save(GetGoldPanel::kDayKey, 20250105);
    values->Save(GetGoldPanel::kTimesKey, 2.0f);
    // The same day and an earlier day both keep the count, so turning the clock back does not
    // reset it. The last case is also the 5th, but of February: a check on the day of the month
    // alone would miss the change. There the offer falls back to 40 and the stored day moves to
    // 20250205.
    for (const Case& c : {Case{{2025, 1, 5, 20, 0, 0}, "X 60"}, Case{{2025, 1, 4, 20, 0, 0}, "X 60"},
                          Case{{2025, 2, 5, 8, 0, 0}, "X 40"}}) {
        dates.now = c.when;
        Controller().Open<GetGoldPanel>();
        EXPECT_EQ(Text("GetGoldPanel", "BG/Des"), c.offer) << c.when.Format();
        Controller().Close("GetGoldPanel");
        RunSeconds(0.05);
    }
    EXPECT_EQ(values->Load(GetGoldPanel::kDayKey).value, 20250205);
}

TEST_F(GoldAd, ADamagedCountReadsAsZero) {
    // One value for each way the count can be unusable: negative, not whole, above the limit of
    // 10000, text, null and infinite. All must read as 0 instead of reaching the offer's
    // arithmetic.
    const engine::ValueJson cases[] = {-1, 2.5, 10001, "3", nullptr, std::numeric_limits<double>::infinity()};
    for (const engine::ValueJson& stored : cases) {
        values->Save(GetGoldPanel::kTimesKey, stored);
        EXPECT_EQ(GetGoldPanel::ReadTimes(*values), 0) << stored.dump();
    }
    // The limit itself is still valid, so 10000 reads back unchanged.
    values->Save(GetGoldPanel::kTimesKey, 10000);
    EXPECT_EQ(GetGoldPanel::ReadTimes(*values), 10000);
    // The stored day must be today's, or opening the panel would reset the count. With a count of
    // 10000 and a table value at the largest 32-bit integer, the plain sum would overflow; the
    // offer has to stop at 2147483647.
    values->Save(GetGoldPanel::kDayKey, GetGoldPanel::Today());
    MakerCommonData::Instance().GlobalTable["coinAdd"].param1 = "2147483647";
    Controller().Open<GetGoldPanel>();
    EXPECT_EQ(Text("GetGoldPanel", "BG/Des"), "X 2147483647") << "offers are capped";
}

// MaxClick is the number of taps the close button swallows, so 0 closes on the first tap and 1 on
// the second. The panel must still be open after MaxClick taps and gone after one more.
TEST_F(GoldAd, TheCloseButtonNeedsOneOrTwoTapsAsTheSeedDraws) {
    int one = 0, two = 0;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        // Seeding before each opening fixes the draw, so the twelve results are the same on every
        // run. The two counters then prove that both outcomes occur among them.
        random.Reseed(seed);
        GetGoldPanel* panel = Controller().Open<GetGoldPanel>();
        const int taps = panel->MaxClick() + 1;
        for (int tap = 1; tap < taps; ++tap) Click("GetGoldPanel", "BG/CloseBtn");
        EXPECT_NE(Controller().Find("GetGoldPanel"), nullptr) << "seed " << seed;
        Click("GetGoldPanel", "BG/CloseBtn");
        EXPECT_EQ(Controller().Find("GetGoldPanel"), nullptr) << "seed " << seed;
        (taps == 1 ? one : two)++;
        RunSeconds(0.05);
    }
    EXPECT_GT(one, 0);
    EXPECT_GT(two, 0);
}

} // namespace
} // namespace rewards_test
