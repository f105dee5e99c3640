/*
 * Gives each test the reward panels on newly built state and lets it play the user. Tests open
 * panels through the controller, press buttons with Click and read the outcome with Text and Node,
 * so a tap runs the panel's own handler. An ad request stops in FakeAds until the test calls
 * Reward and lets frames run. The services receive plain pointers to members of the fixture, so
 * SetUp drops old state before it sets them, and TearDown drops the state and resets the services
 * before the members are destroyed.
 */
#pragma once
// The reward panels over a headless UI: the real templates (any sprite name resolves), the real
// tables and English texts, the game state on fake preferences and dates, a value store in a temp
// folder, and a fake ad provider behind the real facade.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/ads_controller.h"
#include "ads/ads_insert.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/routine_steps.h"
#include "engine/store/value_store.h"
#include "engine/ui/button.h"
#include "engine/ui/node.h"
#include "engine/ui/text.h"
#include "framework/widgets/widget_components.h"
#include "rewards/ask_panel.h"
#include "rewards/get_gold_panel.h"
#include "rewards/gold_unlock_panel.h"
#include "rewards/queue_reward_panel.h"
#include "rewards/reward_panel.h"
#include "rewards/reward_support.h"
#include "rewards/shop_panel.h"
#include "state/gacha_data.h"
#include "state/game_data.h"
#include "state/maker_common_data.h"
#include "state/partner_data.h"
#include "state/state_services.h"
#include "state/wq_game_data.h"
#include "tests/framework/panel_fixture.h"
#include "tests/support/temp_dir.h"

namespace rewards_test {

// Records rewarded requests. Reward() runs the waiting callback on the next frame, as the facade
// delivers a report; refuse makes requests fail; otherwise a request waits silently.
class FakeAds final : public WQ::IAds {
public:
    struct Request {
        std::string stimulateID;
        WQ::DontRequireLocation location;
    };
    explicit FakeAds(engine::Routines& routines) : m_routines(routines) {}
    void InitAds() override {}
    // The request is recorded before the refusal is decided, so refused requests appear in the
    // list too. A refusal leaves an earlier waiting callback in place, while an accepted request
    // replaces it.
    bool PlayStimulateAds(std::function<void()> callBack, const std::string& stimulateID,
                          WQ::DontRequireLocation location) override {
        requests.push_back({stimulateID, location});
        if (refuse) return false;
        waiting = std::move(callBack);
        return true;
    }
    void PlayInsertAds(std::function<void()>, const std::string&) override {}
    void ShowBanner(int) override {}
    void HideBanner() override {}
    void JumpToPrivacyPolicyView() override {}
    void JumpToUserAgreementView() override {}
    void RequestAds() override {}

    // The waiting callback is looked up when the frame comes, not when Reward is called, so frames
    // must run before a test checks the result. It is moved out before it is called, which lets it
    // ask for another ad without overwriting the function that is running. With no request
    // waiting, nothing is called.
    void Reward() {
        m_routines.Start(engine::RoutineSteps().WaitFrames(1).Call([this] {
            if (auto callBack = std::move(waiting)) callBack();
        }));
    }

    std::vector<Request> requests;
    std::function<void()> waiting;
    bool refuse = false;

private:
    // Held by reference, so the loop's routines must outlive the provider.
    engine::Routines& m_routines;
};

class RewardsTest : public framework_test::PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        WQ::Services::SetResourceReader({});
        WQ::Services::SetResourceRoot(DRESSUP_RESOURCE_DIR);
        WQ::Services::SetRoutines(&loop.GetRoutines());
        WQ::Services::SetTweens(&tweens);
        WQ::WidgetComponents::Register(*templates);
        // Clears singletons left by earlier code before the paths and the store change, so that
        // nothing built on the old services is used with the new ones.
        DropState();
        StateServices::SetPersistentDataPath(dir.Path());
        StateServices::SetStreamingAssetsPath(std::filesystem::path(DRESSUP_TEST_DIR) / "state" / "fixtures" / "packaged");
        values = std::make_unique<engine::ValueStore>(dir.Path(), "test-password", 1000);
        StateServices::SetValueStore(values.get());
        WQ::CommonData::Instance().InitCommonTable();
        WQ::LanguageManager::Instance().Init();
        {
            // The capture lasts for this block alone, so what the table loading logs stays out of
            // a test's own capture.
            engine::LogCapture quiet;
            MakerCommonData::Instance().InitCommonTable();
        }
        WQ::PanelController::RegisterPanelType<RewardPanel>();
        WQ::PanelController::RegisterPanelType<QueueRewardPanel>();
        WQ::PanelController::RegisterPanelType<AskPanel>();
        WQ::PanelController::RegisterPanelType<ShopPanel>();
        WQ::PanelController::RegisterPanelType<GoldUnlockPanel>();
        WQ::PanelController::RegisterPanelType<GetGoldPanel>();
        // The controller takes ownership; the plain pointer is kept so that tests can read
        // requests and set refuse. It is valid until DropState releases the controller in
        // TearDown.
        auto provider = std::make_unique<FakeAds>(loop.GetRoutines());
        ads = provider.get();
        WQ::AdsController::Instance().Init(std::move(provider));
        // A fixed seed makes the panels' draws the same for every test. A test that needs other
        // draws reseeds this same stream.
        random.Reseed(7);
        rewards::SetGameplayRandom(&random);
    }
    // Panel types and the controller go first, while the state and services that open panels may
    // use are still there. The random stream is withdrawn because it is a member of this fixture,
    // and the base class is torn down last.
    void TearDown() override {
        for (const char* name : {RewardPanel::kTypeName, QueueRewardPanel::kTypeName, AskPanel::kTypeName,
                                 ShopPanel::kTypeName, GoldUnlockPanel::kTypeName, GetGoldPanel::kTypeName})
            WQ::PanelController::UnregisterPanelType(name);
        WQ::PanelController::SetInstance(nullptr);
        rewards::SetGameplayRandom(nullptr);
        DropState();
        StateServices::Reset();
        PanelTest::TearDown();
    }
    // Runs at both ends of a test, so neither state from before nor state from this test carries
    // over. Any new singleton that the reward panels use has to be added here.
    static void DropState() {
        WQ::AdsController::SetInstance(nullptr);
        AdsInsert::SetInstance(nullptr);
        TpEntryAdScene::SetInstance(nullptr);
        GameData::SetInstance(nullptr);
        WQ::GameData::SetInstance(nullptr);
        MakerCommonData::SetInstance(nullptr);
        GachaData::SetInstance(nullptr);
        PartnerData::SetInstance(nullptr);
    }

    // The root node of an open panel, or null.
    engine::Node* Root(const char* panel) {
        WQ::PanelBase* open = Controller().Find(panel);
        return open ? open->Root() : nullptr;
    }
    engine::Node& Node(const char* panel, std::string_view path) {
        engine::Node* root = Root(panel);
        EXPECT_NE(root, nullptr) << panel << " is not open";
        engine::Node* node = root ? root->TryFind(path) : nullptr;
        EXPECT_NE(node, nullptr) << panel << "/" << path;
        return *node;
    }
    std::string Text(const char* panel, std::string_view path) {
        return Node(panel, path).GetComponent<engine::Text>()->GetText();
    }
    // Calls the button directly, without a screen position, so a panel lying on top does not block
    // it. The node must carry a button.
    void Click(const char* panel, std::string_view path) {
        Node(panel, path).GetComponent<engine::Button>()->InvokeClick();
    }
    // A sprite without image data; its size is all that the layout checks need.
    static engine::SpritePtr Picture(float w, float h) {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->rect = {0, 0, w, h};
        return sprite;
    }
    // Goes through the game's own setter, so open panels that follow the balance are told of the
    // change.
    void Gold(int gold) { GameData::Instance().Gold(gold); }

    // Declared before the store because members are destroyed in reverse order: the store goes
    // first, while its folder still exists.
    test_support::TempDir dir{"dressup-rewards"};
    std::unique_ptr<engine::ValueStore> values;
    FakeAds* ads = nullptr;
    engine::RandomStream random;
};

} // namespace rewards_test
