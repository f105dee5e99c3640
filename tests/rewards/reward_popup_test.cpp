// The single and the queued reward popups.
#include <stdexcept>

#include "engine/ui/image.h"
#include "framework/events/event_center.h"
#include "framework/events/event_type.h"
#include "rewards_fixture.h"

namespace rewards_test {
namespace {

using Popup = RewardsTest;

// The text action is put into the arguments only when it holds a function. An empty one leaves
// mCallback at its default, so the panel sees no callback at all instead of an empty one.
RewardPanel* OpenReward(RewardPanelPtr record, RewardTextAction action = {}) {
    RewardPanel::Args args{std::move(record), {}};
    if (action) args.mCallback = action;
    return WQ::PanelController::Instance().Open<RewardPanel>(args);
}

// The picture keeps its own size and the backing adds 50 each way: 100 x 60 becomes 150 x 110.
TEST_F(Popup, CountShowsAboveOneAndTheBackingGrowsAroundThePicture) {
    struct Case {
        int num;
        bool shown;
        std::string text;
    };
    // The popup is not closed between the cases, so each round also checks that the count is set
    // again for the new record. 1 is the edge: a single item shows no count, and 2 is the first
    // that does.
    for (const Case& c : {Case{0, false, ""}, Case{1, false, ""}, Case{2, true, "X2"}}) {
        RewardPanelPtr record;
        record.show = Picture(100, 60);
        record.num = c.num;
        ASSERT_NE(OpenReward(record), nullptr);
        engine::Node& num = Node("RewardPanel", "Ani/BG/NumText");
        EXPECT_EQ(num.ActiveSelf(), c.shown) << c.num;
        if (c.shown) {
            EXPECT_EQ(Text("RewardPanel", "Ani/BG/NumText"), c.text);
        }
        EXPECT_EQ(Node("RewardPanel", "Ani/BG/itemBg/show").SizeDelta(), (engine::Vec2{100, 60}));
        EXPECT_EQ(Node("RewardPanel", "Ani/BG/itemBg").SizeDelta(), (engine::Vec2{150, 110}));
    }
}

TEST_F(Popup, OkWaitsForTheClipThenRunsCallbackCloseEventsAndTextActionInOrder) {
    std::vector<std::string> order;
    // Besides the ID, this notes whether the popup can still be found, which places the event
    // before or after the close.
    WQ::EventCenter::AddListener<EventType::UnlockRoleAnim>(WQ::Callback<int>::Make(this, 23, [&](int id) {
        order.push_back("23:" + std::to_string(id) + (Controller().Find("RewardPanel") ? " open" : " gone"));
    }));
    WQ::EventCenter::AddListener<EventType::ShowNoticePartnerPanel>(
        WQ::Callback<>::Make(this, 25, [&] { order.push_back("25"); }));
    RewardPanelPtr record;
    record.show = Picture(64, 64);
    record.isShowRoleAnim = true;
    record.roleAnimID = 41;
    record.isCallBySignPanel = true;
    record.callBack = [&] { order.push_back("callBack"); };
    OpenReward(record, [&](const std::string& text) { order.push_back("text:" + text); });
    // OK appears on an event inside the opening clip: still hidden after 0.3 s and visible by 0.7
    // s. Other tests run 0.7 s before clicking for this reason.
    EXPECT_FALSE(Node("RewardPanel", "Ani/BG/OK").ActiveSelf());
    RunSeconds(0.3);
    EXPECT_FALSE(Node("RewardPanel", "Ani/BG/OK").ActiveSelf()) << "OK before the clip's event";
    RunSeconds(0.4);
    EXPECT_TRUE(Node("RewardPanel", "Ani/BG/OK").ActiveSelf());
    Click("RewardPanel", "Ani/BG/OK");
    // The record's own callback comes first, then the close, so the role event already finds the
    // popup gone. The notice event and the text action follow.
    EXPECT_EQ(order, (std::vector<std::string>{"callBack", "23:41 gone", "25", "text:name"}));
}

// The clip has already started the pulse by 0.7 s. Two more broadcasts of the same event must not
// add tweens, and closing must stop all of them, or a tween would go on working on a card that is
// gone.
TEST_F(Popup, OnePulseWhateverTheEventsAndNoneAfterClose) {
    RewardPanel* panel = OpenReward({});
    RunSeconds(0.7);
    const size_t running = tweens.ActiveCount();
    WQ::EventCenter::Broadcast<EventType::ShowRewardOkBtn>();
    WQ::EventCenter::Broadcast<EventType::ShowRewardOkBtn>();
    EXPECT_EQ(tweens.ActiveCount(), running);
    EXPECT_TRUE(panel->Card().PulseRunning());
    Click("RewardPanel", "Ani/BG/OK");
    RunSeconds(0.1);
    EXPECT_EQ(Controller().Find("RewardPanel"), nullptr);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

// A second open reuses the popup instead of stacking another one. The count goes from 5 to 1 and
// is hidden again, but the second record has no callback, so the first one's must survive and run
// once at OK.
TEST_F(Popup, ReopeningShowsTheNewRecordOnTheSamePopupAndKeepsTheCallback) {
    int first = 0;
    RewardPanelPtr record;
    record.num = 5;
    record.callBack = [&] { ++first; };
    RewardPanel* panel = OpenReward(record);
    RewardPanelPtr second;
    second.num = 1;
    EXPECT_EQ(OpenReward(second), panel);
    EXPECT_FALSE(Node("RewardPanel", "Ani/BG/NumText").ActiveSelf());
    RunSeconds(0.7);
    Click("RewardPanel", "Ani/BG/OK");
    EXPECT_EQ(first, 1);
}

// The callback throws in the middle of the OK sequence. The error is logged, the popup still
// closes and the callback is not tried again, so a failing grant cannot leave the player stuck
// behind it.
TEST_F(Popup, AThrowingCallbackRunsOnceAndThePopupStillCloses) {
    int runs = 0;
    RewardPanelPtr record;
    record.callBack = [&] {
        ++runs;
        throw std::runtime_error("grant failed");
    };
    OpenReward(record);
    RunSeconds(0.7);
    engine::LogCapture log;
    Click("RewardPanel", "Ani/BG/OK");
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(Controller().Find("RewardPanel"), nullptr);
    EXPECT_TRUE(log.Contains("grant failed"));
}

TEST_F(Popup, AClipWithoutTheOkEventShowsOkAtOnce) {
    // This replaces the real template with one that has the nodes but no animation, so nothing
    // would ever send the event that shows OK. The button must be visible right after opening,
    // before a frame has run, and the log must name the template.
    Template("Windows/RewardPanel", R"({"name": "RewardPanel", "children": [{"name": "Ani", "children": [
        {"name": "BG", "children": [
          {"name": "itemBg", "children": [{"name": "show", "image": {}}]},
          {"name": "DesBg", "image": {}, "children": [{"name": "Des", "text": {}}]},
          {"name": "NumText", "text": {}}, {"name": "ef"}, {"name": "animEffect"},
          {"name": "OK", "image": {}, "button": {}},
          {"name": "title", "children": [{"name": "Text", "text": {}}, {"name": "cn"}, {"name": "en"}]}]}]}]})");
    engine::LogCapture log;
    OpenReward({});
    EXPECT_TRUE(Node("RewardPanel", "Ani/BG/OK").ActiveSelf());
    EXPECT_TRUE(log.Contains("Windows/RewardPanel"));
}

// ---- queued popup ----

using Queue = RewardsTest;

// Builds a queue with one card per number, each with its number in the description so that a test
// can tell which card is on screen. An empty list gives a record without cards, which is a
// different case from a null record.
QueueRewardPanelRecord Cards(std::vector<int> nums) {
    auto record = std::make_shared<QueueRewardPanelPtr>();
    for (int num : nums) {
        RewardPanelPtr card;
        card.num = num;
        card.Des = "card " + std::to_string(num);
        record->ptrs.push_back(card);
    }
    return record;
}

void OpenQueue(QueueRewardPanel::Args args) { WQ::PanelController::Instance().Open<QueueRewardPanel>(std::move(args)); }

// Callbacks belong to the whole queue, not to a card: the list of calls stays empty until OK on
// the third card. The round is played with ExitGameID at 6 and at -1, and both must end at 0.
TEST_F(Queue, ShowsCardsInOrderWithAGapAndRunsTheCallbacksOnceAfterTheLast) {
    for (int before : {6, -1}) {
        MakerCommonData::Instance().ExitGameID = before;
        std::vector<std::string> calls;
        OpenQueue({Cards({3, 0, 2}), RewardTextAction([&](const std::string& t) { calls.push_back(t); }),
                   std::function<void()>([&] { calls.push_back("received"); })});
        std::vector<std::string> shown;
        for (int card = 0; card < 3; ++card) {
            RunSeconds(0.7);
            shown.push_back(Text("QueueRewardPanel", "Ani/BG/DesBg/Des") +
                            (Node("QueueRewardPanel", "Ani/BG/NumText").ActiveSelf() ? " counted" : ""));
            EXPECT_TRUE(calls.empty());
            Click("QueueRewardPanel", "Ani/BG/OK");
            // The gap between cards is 0.2 s: the card is still hidden after 0.1 s and back after
            // 0.1 + 0.12 = 0.22 s. No gap follows the last card, since its OK closes the panel.
            if (card < 2) {
                EXPECT_FALSE(Node("QueueRewardPanel", "Ani/BG").ActiveSelf());
                RunSeconds(0.1);
                EXPECT_FALSE(Node("QueueRewardPanel", "Ani/BG").ActiveSelf()) << "hidden for 0.2 s";
                RunSeconds(0.12);
                EXPECT_TRUE(Node("QueueRewardPanel", "Ani/BG").ActiveSelf());
            }
        }
        // The middle card has a count of 0 and so shows no number, which also proves that the
        // visible count of the card before it is cleared.
        EXPECT_EQ(shown, (std::vector<std::string>{"card 3 counted", "card 0", "card 2 counted"}));
        EXPECT_EQ(calls, (std::vector<std::string>{"name", "received"}));
        EXPECT_EQ(Controller().Find("QueueRewardPanel"), nullptr);
        EXPECT_EQ(MakerCommonData::Instance().ExitGameID, 0);
        EXPECT_TRUE(MakerCommonData::Instance().isPlayFriendAni);
        RunSeconds(0.1);
    }
}

TEST_F(Queue, NullActionsRunNothingAndAnEmptyQueueClosesAsAfterTheLastCard) {
    // Neither action holds a function here, and the end of the queue must skip both without
    // calling them.
    OpenQueue({Cards({2}), {}, {}});
    RunSeconds(0.7);
    Click("QueueRewardPanel", "Ani/BG/OK");
    EXPECT_EQ(Controller().Find("QueueRewardPanel"), nullptr);
    // A null record and a record without cards take the same path: a logged warning, then the
    // normal ending. The text action still runs once and ExitGameID goes from 6 to 0, so a caller
    // that waits for the end is not left hanging.
    for (QueueRewardPanelRecord record : {QueueRewardPanelRecord(), Cards({})}) {
        MakerCommonData::Instance().ExitGameID = 6;
        int texts = 0;
        engine::LogCapture log;
        OpenQueue({record, RewardTextAction([&](const std::string&) { ++texts; }), {}});
        RunSeconds(0.1);
        EXPECT_EQ(Controller().Find("QueueRewardPanel"), nullptr);
        EXPECT_EQ(texts, 1);
        EXPECT_EQ(MakerCommonData::Instance().ExitGameID, 0);
        EXPECT_TRUE(log.Contains("without rewards"));
    }
}

// The second open arrives while the first card is showing. Its card goes behind the first and does
// not replace it, and both text actions wait for the common end, where they run in the order of
// opening.
TEST_F(Queue, ASecondOpenJoinsTheQueueAndBothCallersAreCalledInOrder) {
    std::vector<std::string> calls;
    QueueRewardPanelRecord first = Cards({2});
    OpenQueue({first, RewardTextAction([&](const std::string&) { calls.push_back("first"); }), {}});
    // Opening takes the cards out of the caller's shared record, so a record cannot be opened
    // again to show the same cards.
    EXPECT_TRUE(first->ptrs.empty()) << "the caller's queue is consumed";
    OpenQueue({Cards({3}), RewardTextAction([&](const std::string&) { calls.push_back("second"); }), {}});
    RunSeconds(0.7);
    EXPECT_EQ(Text("QueueRewardPanel", "Ani/BG/DesBg/Des"), "card 2");
    Click("QueueRewardPanel", "Ani/BG/OK");
    // 0.9 s covers the 0.2 s gap and the 0.7 s the next card needs before its OK button can be
    // used.
    RunSeconds(0.9);
    EXPECT_EQ(Text("QueueRewardPanel", "Ani/BG/DesBg/Des"), "card 3");
    EXPECT_TRUE(calls.empty());
    Click("QueueRewardPanel", "Ani/BG/OK");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

} // namespace
} // namespace rewards_test
