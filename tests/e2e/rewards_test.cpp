// The reward popups and the gold flows in the real game, headless, driven by scripts as a player
// would: free daily gold in the shop, unlocking an item with gold, gold for a rewarded ad through
// the real ad facade and the simulated ad network, the rating reward's queue, and every popup's
// screenshot in English and Chinese.
#include <gtest/gtest.h>

#include <algorithm>

#include "ads/ads_insert.h"
#include "app/game_host.h"
#include "engine/store/preferences.h"
#include "engine/store/value_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/node.h"
#include "framework/events/event_center.h"
#include "framework/events/event_type.h"
#include "framework/panels/panel_controller.h"
#include "png_info.h"
#include "rewards/gold_unlock_panel.h"
#include "state/rig/spine_item.h"
#include "state/game_data.h"
#include "state/maker_common_data.h"
#include "temp_folder.h"

namespace {

// Script commands take this whole path, panel name first. Find takes the panel and the path below
// its root separately, so calls to it spell out the rest.
constexpr const char* kRow = "ShopPanel/GroupBG/GoldScroll/Viewport/Content/Gold1";

// Start may be called more than once in a test. The game is then rebuilt over the same data
// folder, so what was saved meets a new clock; changing m_data first gives a fresh folder instead.
class RewardsE2E : public ::testing::Test {
protected:
    // realtime: frames paced to real time, for the simulated ad network, which answers in real time.
    void Start(const engine::DateTime& clock, uint64_t seed = 1, bool realtime = false) {
        // The old game must be gone before a new one opens the same data folder. The assignment
        // below would destroy it only after Create had returned.
        m_host.reset();
        ProgramOptions options;
        options.dataDir = m_folder / m_data;
        options.headless = true;
        options.width = 960;
        options.height = 540;
        options.seed = seed;
        options.clock = clock;
        options.realtime = realtime;
        GameHostError error;
        m_host = GameHost::Create(options, error);
        ASSERT_NE(m_host, nullptr) << error.message;
        Script("frames 3\n");
    }
    void Script(std::string_view script) {
        ScriptOutcome outcome = m_host->RunScriptText(script);
        ASSERT_EQ(outcome.exitCode, 0) << outcome.message;
    }
    // Gives null when the panel is not open, has no root or has no node at that path.
    engine::Node* Find(const std::string& panel, std::string_view path) {
        WQ::PanelBase* open = WQ::PanelController::Instance().Find(panel);
        return open && open->Root() ? open->Root()->TryFind(path) : nullptr;
    }
    // The dot is judged by whether its Image is enabled, not by whether its node is active. A
    // missing node counts as not shown.
    bool DotShown(const std::string& panel, std::string_view path) {
        engine::Node* node = Find(panel, path);
        return node && node->GetComponent<engine::Image>()->Enabled();
    }
    // Needs ShopPanel to be open, since the found node is used directly.
    bool BuyWorks() { return Find("ShopPanel", "GroupBG/GoldScroll/Viewport/Content/Gold1/Buy")->GetComponent<engine::Button>()->Interactable(); }

    TempFolder m_folder;
    std::string m_data = "data";
    std::unique_ptr<GameHost> m_host;
};

// The amounts add up as 100 base gold plus 20 bonus, which gives the 120 on the reward popup.
TEST_F(RewardsE2E, FreeGoldIsClaimedOncePerCalendarDay) {
    Start({2025, 1, 5, 10, 0, 0});
    Script(std::string("open-panel ShopPanel\nwait 0.5\n") + "expect-text " + kRow + "/goldBase 100\n" +
           "expect-text " + kRow + "/extraGold/Text +20\n" + "expect-text " + kRow + "/extraGold/tip Bonus\n" +
           "expect-text " + kRow + "/Buy/Text Claim\n" + "expect-text " + kRow + "/Free/Text \"Free today\"\n");
    EXPECT_TRUE(DotShown("ShopPanel", "GroupBG/GoldButton/New"));
    EXPECT_TRUE(DotShown("ShopPanel", "GroupBG/GoldScroll/Viewport/Content/Gold1/new"));
    const int before = GameData::Instance().Gold();
    Script(std::string("tap ") + kRow + "/Buy\n" + "expect-text RewardPanel/Ani/BG/NumText X120\n" +
           "expect-text ToastTip/Text \"Gold received!\"\n");
    EXPECT_EQ(GameData::Instance().Gold(), before + 120);
    // The saved balance is 320, the 120 claimed on top of a starting 200.
    EXPECT_EQ(m_host->GetPreferences().GetInt("Gold"), 320);
    EXPECT_FALSE(DotShown("ShopPanel", "GroupBG/GoldButton/New"));
    EXPECT_FALSE(DotShown("ShopPanel", "GroupBG/GoldScroll/Viewport/Content/Gold1/new"));
    // OK waits for the opening clip's event, then pulses.
    engine::Node* ok = Find("RewardPanel", "Ani/BG/OK");
    ASSERT_NE(ok, nullptr);
    EXPECT_FALSE(ok->ActiveSelf());
    Script("wait 0.5\n");
    EXPECT_TRUE(ok->ActiveSelf());
    float smallest = 1;
    // The pulse's low point falls on no fixed frame, so the smallest scale over 60 frames is
    // taken. Below 0.95 means that the button really shrank from 1.
    for (int frame = 0; frame < 60; ++frame) {
        m_host->RunFrame();
        smallest = std::min(smallest, ok->LocalScale().x);
    }
    EXPECT_LT(smallest, 0.95f);
    Script("tap RewardPanel/Ani/BG/OK\nexpect-no-panel RewardPanel\n" + std::string("tap ") + kRow + "/Buy\nframes 2\n");
    EXPECT_EQ(GameData::Instance().Gold(), before + 120) << "a second tap does nothing";

    struct Case {
        engine::DateTime when;
        bool claimable;
    };
    // The calendar date decides, not the hours passed. At 22:00 on the day of the claim the gold
    // is still refused, while 08:00 the next morning is allowed, although that is only 22 hours
    // after the claim at 10:00.
    for (const Case& c : {Case{{2025, 1, 5, 22, 0, 0}, false}, Case{{2025, 1, 6, 8, 0, 0}, true}}) {
        Start(c.when);
        Script("open-panel ShopPanel\nframes 2\n");
        EXPECT_EQ(BuyWorks(), c.claimable) << c.when.Format();
        EXPECT_EQ(DotShown("ShopPanel", "GroupBG/GoldButton/New"), c.claimable) << c.when.Format();
    }
    // Claims on 6 January, so that going back to the 5th gives a date before the last claim. An
    // earlier date must not count as a new day.
    Script(std::string("tap ") + kRow + "/Buy\nframes 2\n");
    Start({2025, 1, 5, 9, 0, 0}); // the clock set back
    Script("open-panel ShopPanel\nframes 2\n");
    EXPECT_FALSE(BuyWorks());
}

TEST_F(RewardsE2E, UnlockWithGoldThenEarnTheRestWithARewardedAd) {
    Start({2025, 1, 5, 10, 0, 0}, 1, true);
    // Sets the balance to exactly the price of item 20008, so the purchase leaves 0. It comes
    // before the listener is added and is therefore not recorded in order.
    GameData::Instance().Gold(200);
    std::vector<std::string> order;
    // Notes at the moment of the gold event whether the item is already owned. The single expected
    // entry, "0 after the grant", means that the item is granted before the change is announced,
    // so a listener that reads the owned items sees the new one, and that one purchase raises one
    // event.
    WQ::EventCenter::AddListener<EventType::OnGoldChange>(WQ::Callback<int>::Make(this, 9, [&](int gold) {
        const std::vector<int> owned = GameData::Instance().GetDressItem();
        const bool has = std::find(owned.begin(), owned.end(), 20008) != owned.end();
        order.push_back(std::to_string(gold) + (has ? " after the grant" : " before the grant"));
    }));
    Script("open-panel GoldUnlockPanel 20008\nwait 0.3\n"
           "expect-text GoldUnlockPanel/BG/Des \"Unlock this item for 200 gold?\"\n"
           "expect-text GoldUnlockPanel/BG/Gold/Text 200\n");
    auto* dialog = WQ::PanelController::Instance().Find<GoldUnlockPanel>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->Preview(), nullptr);
    EXPECT_EQ(dialog->Preview()->SaveData.Keys(), (std::vector<int>{20008})) << "the preview wears only the item";
    Script("tap GoldUnlockPanel/BG/YesButton\nexpect-no-panel GoldUnlockPanel\nexpect-panel RewardPanel\n"
           "wait 0.6\ntap RewardPanel/Ani/BG/OK\n");
    const std::vector<int> owned = GameData::Instance().GetDressItem();
    EXPECT_NE(std::find(owned.begin(), owned.end(), 20008), owned.end());
    EXPECT_EQ(GameData::Instance().SpendGold_Item(), 200);
    EXPECT_EQ(GameData::Instance().Gold(), 0);
    EXPECT_EQ(order, (std::vector<std::string>{"0 after the grant"}));

    // 20006 costs 120: the gold dialog opens over the unlock dialog.
    Script("open-panel GoldUnlockPanel 20006\nwait 0.3\ntap GoldUnlockPanel/BG/YesButton\nwait 0.5\n"
           "expect-panel GoldUnlockPanel\nexpect-panel GetGoldPanel\nexpect-text GetGoldPanel/BG/Des \"X 40\"\n"
           "expect-text GetGoldPanel/BG/AGroup/num \"X 50\"\n");
    EXPECT_EQ(AdsInsert::Instance()._AdCoinTransForm, AdCoinTransForm::RoomPanel);
    // The simulated network loads an ad within a few seconds; the ad shows its countdown, then Close.
    Script("wait 6\ntap GetGoldPanel/BG/OK\nwait 6\ntap AdOverlay/Close\nwait 0.3\n"
           "expect-no-panel GetGoldPanel\nexpect-text RewardPanel/Ani/BG/NumText X40\n"
           "expect-text \"RewardPanel/Ani/BG/DesBg/Des\" \"A gift for you!\"\n"
           "expect-text GoldUnlockPanel/BG/Gold/Text 40\n");
    EXPECT_EQ(GameData::Instance().Gold(), 40);
    engine::ValueStore values(m_folder / "data", "unused");
    EXPECT_EQ(values.Load("getGoldTimes").value, 1.0);
    // The day is stored as year * 10000 + month * 100 + day: 20250000 + 100 + 5 = 20250105.
    EXPECT_EQ(values.Load("getGoldDay").value, 20250105);
    // After one claim the offer has risen from 40 to 50. Opening the dialog alone must not pay
    // anything, so the balance is still 40 afterwards.
    Script("wait 0.6\ntap RewardPanel/Ani/BG/OK\ntap GoldUnlockPanel/BG/NoButton\nexpect-no-panel GoldUnlockPanel\n"
           "open-panel GetGoldPanel HomePanel\nwait 0.3\nexpect-text GetGoldPanel/BG/Des \"X 50\"\n");
    EXPECT_EQ(GameData::Instance().Gold(), 40);

    // A return on the same day of the next month starts again; the clock set back keeps the count.
    Start({2025, 1, 4, 10, 0, 0});
    // 4 January lies before the stored 20250105, so the count of one claim stays and the offer is
    // still 50.
    Script("open-panel GetGoldPanel\nwait 0.3\nexpect-text GetGoldPanel/BG/Des \"X 50\"\n");
    // 5 February has the same day number as the stored date. Comparing the day of the month alone
    // would keep the offer at 50; the expected 40 needs the whole date.
    Start({2025, 2, 5, 10, 0, 0});
    Script("open-panel GetGoldPanel\nwait 0.3\nexpect-text GetGoldPanel/BG/Des \"X 40\"\n");
}

TEST_F(RewardsE2E, ReturningFromTheRatingShowsTheRewardedItems) {
    Start({2025, 1, 5, 10, 0, 0});
    // Set by hand in place of really leaving for the rating. The script then plays the absence in
    // order: focus lost, pause, 6 s away, resume, focus back.
    MakerCommonData::Instance().ExitGameID = 6;
    Script("focus-out\npause\nwait 6\nresume\nfocus-in\nwait 0.7\nexpect-panel QueueRewardPanel\n"
           "expect-text QueueRewardPanel/Ani/BG/DesBg/Des \"A gift for you!\"\n");
    engine::Node* show = Find("QueueRewardPanel", "Ani/BG/itemBg/show");
    ASSERT_NE(show, nullptr);
    EXPECT_NE(show->GetComponent<engine::Image>()->GetSprite(), nullptr);
    // Two taps on OK, with a wait between them, have to see the popup through to its end.
    // ExitGameID back at 0 then shows that the return has been used up.
    Script("tap QueueRewardPanel/Ani/BG/OK\nwait 0.9\ntap QueueRewardPanel/Ani/BG/OK\nexpect-no-panel QueueRewardPanel\n");
    EXPECT_EQ(MakerCommonData::Instance().ExitGameID, 0);
}

TEST_F(RewardsE2E, ScriptWordsAreCheckedBeforeTheScriptStarts) {
    Start({2025, 1, 5, 10, 0, 0});
    // The lines cover an argument that is not a number, a missing one, an unknown second word, an
    // unknown id, an unknown name, a surplus word and an unknown panel. A valid command stands
    // before each, and the exit code must be 2, the one for a refused script, not the 1 of a check
    // that fails while running.
    for (const char* line : {"open-panel GoldUnlockPanel abc", "open-panel GoldUnlockPanel", "open-panel AskPanel 10261 other", "open-panel AskPanel 99999",
                             "open-panel GetGoldPanel Nowhere", "open-panel ShopPanel extra", "open-panel NoSuchPanel"}) {
        ScriptOutcome outcome = m_host->RunScriptText(std::string("frames 1\n") + line + "\n");
        EXPECT_EQ(outcome.exitCode, 2) << line;
    }
    // The accepted counterpart: the same id 10261 with a known second word opens the panel, so
    // "other" was what made the line above fail.
    Script("open-panel AskPanel 10261 hideBuyGoldPanel\nframes 2\nexpect-panel AskPanel\ntap AskPanel/BG/YesButton\n"
           "expect-no-panel AskPanel\n");
}

TEST_F(RewardsE2E, EveryPopupDrawsInEnglishAndChinese) {
    for (int language : {10, 40}) {
        // A folder for each language keeps the day's free gold unclaimed for the second round,
        // which the tap on Buy needs to bring up the reward popup.
        m_data = "data" + std::to_string(language);
        Start({2025, 1, 5, 10, 0, 0});
        m_host->GetPreferences().SetInt("Language", language);
        // The first start creates the preferences so that the language can be written to them;
        // this second one brings the game up with that language already saved.
        Start({2025, 1, 5, 10, 0, 0});
        const std::string suffix = language == 10 ? "_en.png" : "_zh.png";
        Script("open-panel ShopPanel\nwait 0.5\nshot shop" + suffix + "\ntap " + kRow + "/Buy\nwait 0.7\nshot reward" +
               suffix + "\ntap RewardPanel/Ani/BG/OK\ntap ShopPanel/Close\nframes 2\n" +
               "open-panel AskPanel 10261 hideBuyGoldPanel\nwait 0.5\nshot ask" + suffix + "\ntap AskPanel/BG/NoButton\n" +
               "open-panel GoldUnlockPanel 20008\nwait 0.5\nshot unlock" + suffix + "\n" +
               "open-panel GetGoldPanel\nwait 0.5\nshot getgold" + suffix + "\n" +
               "open-panel QueueRewardPanel 110003 150002\nwait 0.7\nshot queue" + suffix + "\n");
        for (const char* shot : {"shop", "reward", "ask", "unlock", "getgold", "queue"}) {
            const auto size = PngSize(m_folder / m_data / (std::string(shot) + suffix));
            // Must be an ASSERT, because the size is dereferenced on the next line and is empty
            // when the shot is missing or not a PNG.
            ASSERT_TRUE(size) << shot << suffix;
            EXPECT_EQ(size->first, 960) << shot << suffix;
        }
    }
}

} // namespace
