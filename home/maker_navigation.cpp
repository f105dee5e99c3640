// The home screen's ways out: the buttons to other screens, the queue of automatic event popups,
// the rating prompt and the dormant tutorial and gold-for-an-ad pieces.
#include <any>

#include "ads/ads_controller.h"
#include "ads/ads_insert.h"
#include "ads/app_review.h"
#include "engine/core/log.h"
#include "framework/events/event_center.h"
#include "framework/panels/panel_controller.h"
#include "framework/tables/common_data.h"
#include "framework/tables/tools.h"
#include "home/home_features.h"
#include "home/maker_data.h"
#include "home/maker_hosts.h"
#include "home/maker_panel.h"
#include "home/panel_open_type.h"
#include "rewards/ask_panel.h"
#include "rewards/reward_panel.h"
#include "rewards/reward_support.h"
#include "state/event_keys.h"
#include "state/game_data.h"
#include "state/prefs_data.h"

namespace {

WQ::PanelController& Panels() { return WQ::PanelController::Instance(); }

// Wraps the type in a std::string so the panel receives a string and not a bare char pointer
// inside its parameters.
void OpenEventPanel(const char* name, const char* type) { Panels().Open(name, {std::string(type)}); }

// The queued notices: one shared object each, appended again whenever its condition holds. They
// reach only the controller and the event state, never the home screen that queued them.
const std::function<void()>& ChristmasAction() {
    static const std::function<void()> action = [] {
        // The first-time mark is cleared before the panel opens, so a ShowSomething that runs
        // meanwhile does not queue the notice again.
        HomeFeatures::Get().ChristmasIsFirst(false);
        OpenEventPanel("ChristmasCelebationPanel", "non-manual");
    };
    return action;
}

const std::function<void()>& SnowManAction() {
    static const std::function<void()> action = [] {
        // Show type 2 is set before opening, the same order Inited uses when it opens this panel
        // directly.
        HomeFeatures::Get().SnowManIsShowType(2);
        OpenEventPanel("SnowManPanel", "non-manual");
    };
    return action;
}

template <class T>
std::any OrNone(std::optional<T> value) {
    // An absent list becomes an empty std::any, so the parameter keeps its position and the
    // receiver can test has_value.
    return value ? std::any(std::move(*value)) : std::any();
}

} // namespace

// The location is set before the call so that it is already in place when the interstitial is
// requested.
void MakerPanel::HomeInterstitial() {
    AdsInsert& insert = AdsInsert::Instance();
    insert._InsertLocation = InsertLocation::home;
    insert.HomePlayInsert({}, "home");
}

void MakerPanel::AdsAddGold() {
    AdsInsert::Instance()._AdCoinTransForm = AdCoinTransForm::HomePanel;
    Panels().Open("GetGoldPanel");
}

void MakerPanel::OnTaskBtnClick() {
    MarkButtonClick(WQ::MarkButtonType::TASK);
    Panels().Open("TaskPanel");
}

// The studio takes four parameters by position: background id, scene objects, characters and
// whether a task sent the player. They are evaluated after Close and come from GameData and the
// save files through static readers, so the closing panel is not needed for them.
void MakerPanel::OpenStudio(bool fromTask) {
    HomeInterstitial();
    Close();
    Panels().Open("StudioPanel", {MakerData::GetMakerBGID(), OrNone(MakerData::GetMakerItemDatas()),
                                  OrNone(MakerData::GetMakerRoleDatas()), fromTask});
    TpEntryAdScene::Instance().EntryRewardAdScenario(RewardScene::StudioReward);
}

void MakerPanel::OnCapsuleBtnClick() {
    MarkButtonClick(WQ::MarkButtonType::GACHA);
    Close();
    Panels().Open("GachaPanel");
}

void MakerPanel::OnSetBtnClick() {
    MarkButtonClick(WQ::MarkButtonType::SET);
    HomeInterstitial();
    Panels().Open("SetPanel");
}

void MakerPanel::OnContactBtnClick() {
    MarkButtonClick(WQ::MarkButtonType::SOCIAL);
    HomeInterstitial();
    Panels().Open("ContactPanel");
}

void MakerPanel::OnRoleAddBtnClick() {
    MarkButtonClick(WQ::MarkButtonType::CREATE_ROLE);
    Close();
    Panels().Open("DressPanelNew", {PanelOpenType::Create});
}

// The editor is opened through the card host because that one also counts a panel still loading as
// opened; a plain null test on Open would bring the home screen back behind the loading screen.
void MakerPanel::OnBgAddBtnClick() {
    MarkButtonClick(WQ::MarkButtonType::CREATE_SCENE);
    Close();
    // A refused editor leaves the player on the scene tab rather than on no screen at all.
    if (!m_cardHost->OpenPanel("RoomPanel", {PanelOpenType::Create})) Panels().Open("MakerPanel", {1});
}

void MakerPanel::OnFriendBtnClick() {
    MarkButtonClick(WQ::MarkButtonType::PARTNER);
    Close();
    Panels().Open("FriendPanel");
}

// The "manual" type tells a press of the button from the "non-manual" opening by the queue.
void MakerPanel::OnChristmasCelebrationBtnClick() { OpenEventPanel("ChristmasCelebationPanel", "manual"); }

void MakerPanel::OpenSnowMan(const std::string& type) { Panels().Open("SnowManPanel", {type}); }

void MakerPanel::OnShopBtnClick() {
    MarkButtonClick(WQ::MarkButtonType::SHOP);
    Panels().Open("ShopPanel");
}

void MakerPanel::OnSevenDayBtnClick() { OpenEventPanel("SevenDayPanel", "manual"); }

void MakerPanel::OpenDrawAction(const std::string& from) { Panels().Open("DrawAction", {from}); }

// ---- Automatic popups ----

void MakerPanel::ShowSomething() {
    // Queues each notice whose condition holds, then shows at most one; the others wait for later
    // showOtherPanel calls. With both conditions true and an empty queue, Christmas opens now and
    // the snowman on the next UpdateMakerPanelShow event. The queue lives in GameData, so waiting
    // notices outlast this panel.
    HomeFeatures& features = HomeFeatures::Get();
    features.SnowManIsShowType(0);
    std::vector<std::function<void()>>& queue = GameData::Instance().makerPanelShowActions;
    if (!features.ChristmasIsGetAllReward() && features.ChristmasIsFirst()) queue.push_back(ChristmasAction());
    if (features.SnowManCheckTime() && features.SnowManIsOpen()) queue.push_back(SnowManAction());
    showOtherPanel();
}

void MakerPanel::showOtherPanel() {
    std::vector<std::function<void()>>& queue = GameData::Instance().makerPanelShowActions;
    if (queue.empty()) return;
    // The entry leaves the queue before it runs, so if opening its panel leads back here, the next
    // entry is taken and not this one again.
    std::function<void()> first = std::move(queue.front());
    queue.erase(queue.begin());
    if (first) first();
}

// ---- Rating prompt ----

void MakerPanel::CheckAppraise() {
    // Asks for a rating once per installation's saved preferences. A closed gate only opens itself
    // for the next visit: with IsOpenAppraise false the first call sets it and returns, and the
    // second call prompts. Once the prompt has been raised, IsAppraiseCom stops later ones.
    WQ::CommonData& common = WQ::CommonData::Instance();
    const bool done = WQ::PrefsData::GetBool("IsAppraiseCom", false);
    engine::Log::Debug("CheckAppraise 1 :" + std::string(done ? "True" : "False"));
    engine::Log::Debug("CheckAppraise 2 :" + std::string(common.IsOpenAppraise ? "True" : "False"));
    engine::Log::Debug("CheckAppraise 3 :" + std::string(common.IsOrganicUser ? "True" : "False"));
    if (done || !common.IsOpenAppraise) {
        common.IsOpenAppraise = true;
        return;
    }
    if (common.IsOrganicUser) {
        AppReview::Instance().OpenReview();
        // This panel listens to GuideOver itself and answers with ShowSomething, so the call must
        // come after the nodes are bound.
        WQ::EventCenter::Broadcast<EventType::GuideOver>();
    } else {
        Panels().Open("AppraisePanel");
    }
    // Recorded as soon as the prompt is raised, whatever the player then does with it.
    WQ::PrefsData::SetBool("IsAppraiseCom", true);
}

// ---- Tutorial and gold for an ad (dormant) ----

void MakerPanel::UpdateGuideStep() {
    // Finds the node that the current tutorial step points at and hands it to the guide. Steps not
    // listed are ignored, and so is a listed step whose node cannot be found, for instance a card
    // step with no card in the row.
    HomeFeatures& features = HomeFeatures::Get();
    const int step = features.GuideTargetStep();
    engine::Node* root = Root();
    if (!root) return;
    engine::Node* target = nullptr;
    // The role row is read from child 1 on, so a row holding a single child has no first card.
    engine::Node* firstRoleCard = m_roleContent->ChildCount() > 1 ? m_roleContent->Child(1) : nullptr;
    switch (step) {
    case 3: target = firstRoleCard ? firstRoleCard->Find("RoleBG/mask/RoleButton") : nullptr; break;
    case 4: target = firstRoleCard ? firstRoleCard->Find("RoleBG/mask/Edit") : nullptr; break;
    case 9: target = root->Find("UI/Vertical/Tabbar/BGButton"); break;
    case 10: target = m_bgContent->ChildCount() > 0 ? m_bgContent->Child(0) : nullptr; break;
    case 14: target = root->Find("UI/Vertical/WatchBtnOn"); break;
    case 15: target = root->Find("UI/Vertical/PhotoBtn"); break;
    case 18: target = root->Find("UI/Vertical/WatchBtnOff"); break;
    default: return;
    }
    if (target) features.GuideSetStep(*target, step);
}

void MakerPanel::CheckIsNeedUnlockModule(int id) {
    using WQ::EventCenter;
    // Everything is hidden first and then shown by progress, so the result does not depend on the
    // earlier state. An id of 12 shows nothing, 13 shows the capsule button only, and 18 or 0
    // shows all three.
    EventCenter::Broadcast<EventType::GuideSetCapsuleActive>(false);
    EventCenter::Broadcast<EventType::GuideSetGachaFriendActive>(false);
    EventCenter::Broadcast<EventType::GuideSetMakerFriendActive>(false);
    if (id == 0 || id > 12) EventCenter::Broadcast<EventType::GuideSetCapsuleActive>(true);
    if (id == 0 || id > 17) {
        EventCenter::Broadcast<EventType::GuideSetGachaFriendActive>(true);
        EventCenter::Broadcast<EventType::GuideSetMakerFriendActive>(true);
    }
}

// Refusing just closes the question. Accepting closes it only when the ad was started; with no ad
// service, or when the ad does not start, the question stays open and the player can try again or
// refuse.
void MakerPanel::AskCallBack(bool yes) {
    if (yes) {
        AdsInsert::Instance()._RewardLocation = RewardLocation::adstranscoin;
        GameData::Instance().SetFirstRewardID(888);
        const std::unique_ptr<WQ::IAds>& ads = WQ::AdsController::Instance().AdsInstance;
        // The ad may finish after the home screen is gone, so the reward callback checks the
        // panel's lifetime before touching it.
        const engine::LifetimeRef life = Lifetime();
        auto onReward = [this, life] {
            if (!life.Expired()) AdsCallBack();
        };
        if (!ads || !ads->PlayStimulateAds(onReward, "GetGoldReward", WQ::DontRequireLocation::CoinAds)) return;
    }
    Panels().Close(AskPanel::kTypeName);
}

void MakerPanel::AdsCallBack() {
    // Read once, so the amount granted and the amount shown on the reward panel are the same.
    const int amount = rewards::GlobalInt("AdsCoins");
    rewards::GrantGold(amount);
    RewardPanelPtr record;
    record.show = rewards::IconSprite("Gold3");
    record.num = amount;
    record.Des = WQ::Tools::GetLanguage(10046);
    Panels().Open<RewardPanel>({record, {}});
}
