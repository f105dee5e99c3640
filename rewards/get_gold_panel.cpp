/*
 * Offers gold for watching an ad. OnShow reads day and count from the value store, restarts them
 * on a later date and works out goldNum; OnWatchClick passes that amount to the ad request, and
 * GrantReward pays it and adds one to the stored count. The count is kept in the store, not in the
 * panel, so the static GrantReward works without a live dialog.
 */
#include "rewards/get_gold_panel.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/store/value_store.h"
#include "engine/tween/node_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/node.h"
#include "engine/ui/text.h"
#include "framework/panels/panel_controller.h"
#include "framework/platform/services.h"
#include "framework/tables/common_data.h"
#include "framework/tables/helper.h"
#include "framework/tables/tools.h"
#include "rewards/reward_ads.h"
#include "rewards/reward_panel.h"
#include "rewards/reward_support.h"
#include "state/state_services.h"

namespace {

engine::ValueStore& Store() { return *StateServices::ValueStore("GetGoldPanel"); }

// An unreadable or non-integer day becomes 0, which is below any yyyymmdd value, so OnShow takes
// it for an old date and restarts the count.
int ReadDay(engine::ValueStore& store) {
    const engine::ValueLoadResult day = store.Load(GetGoldPanel::kDayKey, {}, 0);
    return day.Ok() && day.value.is_number_integer() ? day.value.get<int>() : 0;
}

void SaveTimes(engine::ValueStore& store, int times) {
    const engine::FileResult saved = store.Save(GetGoldPanel::kTimesKey, static_cast<float>(times));
    if (!saved.ok) engine::Log::Error("GetGoldPanel: cannot store the ad count: " + saved.error);
}

} // namespace

// Month and day together add at most 1231, less than the 10000 that one year is worth, so
// comparing two results as integers orders them by date.
int GetGoldPanel::Today() {
    const engine::DateTime now = WQ::Services::Dates().LocalNow();
    return now.year * 10000 + now.month * 100 + now.day;
}

int GetGoldPanel::ReadTimes(engine::ValueStore& store) {
    const engine::ValueLoadResult loaded = store.Load(kTimesKey, {}, 0);
    if (!loaded.Ok()) return 0;
    // SaveTimes writes a float, so any numeric type is accepted here and tested for wholeness
    // below: 3.0 gives 3, 2.5 gives 0. A non-number becomes -1 and fails the range test.
    const double times = loaded.value.is_number() ? loaded.value.get<double>() : -1;
    if (std::isfinite(times) && times >= 0 && times <= kMaxTimes && std::floor(times) == times)
        return static_cast<int>(times);
    engine::Log::Once(engine::LogLevel::Warning, "GetGoldPanel:times",
                      "GetGoldPanel: the stored ad count " + loaded.value.dump() + " is not a count; 0 is used");
    return 0;
}

void GetGoldPanel::OnInit() {
    PanelPath = "Windows/GetGoldPanel";
    panelOrder = WQ::PanelOrder::Canvas;
    cacheType = WQ::CacheType::RealTime;
}

void GetGoldPanel::Inited() {
    const engine::LifetimeRef life = Lifetime();
    AGroup = &Bind<engine::CanvasGroup>("BG/AGroup");
    BGroup = &Bind<engine::CanvasGroup>("BG/BGroup");
    goldNumTxt = &Bind<engine::Text>("BG/Des");
    nextNumTxt = &Bind<engine::Text>("BG/AGroup/num");
    SetLanguageText("BG/title/Text", 10160);
    // The pouch of the reward popup, when the icons are loaded.
    if (engine::SpritePtr pouch = rewards::IconSprite("Gold3")) Bind<engine::Image>("BG/Pouch").SetSprite(pouch);
    Bind<engine::Button>("BG/CloseBtn").OnClicked().AddListener([this] { checkClose(); }, life);
    maxClick = rewards::DrawCloseTaps();
    okButton = &BindNode("BG/OK");
    Bind<engine::Button>("BG/OK").OnClicked().AddListener([this] { OnWatchClick(); }, life);
    SetLanguageText("BG/AGroup/desc", 10176);
    SetLanguageText("BG/BGroup/desc", 10175);
    WQ::CommonData::Instance().CurOpenPanelName = kTypeName;
}

void GetGoldPanel::OnShow() {
    PanelBase::OnShow();
    WQ::Helper::SetActive(AGroup, true);
    WQ::Helper::SetActive(BGroup, false);
    engine::ValueStore& store = Store();
    const int day = ReadDay(store);
    int times = ReadTimes(store);
    // Whole dates: a later calendar day starts the count again; a stored date after today (the
    // clock was set back) keeps both.
    const int today = Today();
    if (today > day) {
        times = 0;
        const engine::FileResult saved = store.Save(kDayKey, today);
        if (!saved.ok) engine::Log::Error("GetGoldPanel: cannot store the day: " + saved.error);
        SaveTimes(store, 0);
    }
    const int64_t coinAdd = rewards::GlobalInt("coinAdd");
    // With adGetCoin 100, coinAdd 20 and 3 ads counted, the offer is 100 + 20 * 3 = 160 and the
    // following one 180. coinAdd is held in 64 bits so that the product is not computed in int.
    goldNum = rewards::SaturatedAdd(rewards::GlobalInt("adGetCoin"), coinAdd * times);
    goldNumTxt->SetText("X " + std::to_string(goldNum));
    nextNumTxt->SetText("X " + std::to_string(rewards::SaturatedAdd(goldNum, coinAdd)));
    okButton->SetActive(true);
    okTw.Kill();
    // The pulse of an earlier OnShow is stopped first, so two sequences do not drive the same
    // button.
    okTw = rewards::StartOkPulse(*okButton, Lifetime());
    rewards::ReportGoldAdEntry();
}

// Grows the root to 1.1 in 0.2 s, then settles it at 1.0 in 0.1 s. Without a tween manager only
// the base animation runs.
void GetGoldPanel::OpenAnimation() {
    PanelBase::OpenAnimation();
    engine::TweenManager* tweens = WQ::PanelController::Instance().Tweens();
    if (!tweens) return;
    m_openTw.Kill();
    m_openTw = tweens->CreateSequence();
    m_openTw.Append(engine::TweenLocalScale(*tweens, *Root(), 1.1f, 0.2).SetEase(engine::Ease::Linear));
    m_openTw.Append(engine::TweenLocalScale(*tweens, *Root(), 1.0f, 0.1));
    m_openTw.SetOwner(Lifetime());
}

void GetGoldPanel::OnWatchClick() {
    const int offer = goldNum;
    const engine::LifetimeRef dialog = Lifetime();
    // The callback holds copies of the offer and the lifetime, not this, because the reward may
    // arrive after the panel is gone.
    rewards::RequestGoldAd([offer, dialog] { GrantReward(offer, dialog); });
}

void GetGoldPanel::GrantReward(int offer, engine::LifetimeRef dialog) {
    rewards::GrantGold(offer);
    engine::ValueStore& store = Store();
    SaveTimes(store, ReadTimes(store) + 1);
    WQ::PanelController& controller = WQ::PanelController::Instance();
    // Once the asking dialog has expired, closing by name could shut a newer GetGoldPanel.
    if (!dialog.Expired()) controller.Close(kTypeName);
    RewardPanelPtr record;
    record.show = rewards::IconSprite("Gold3");
    record.num = offer;
    record.Des = WQ::Tools::GetLanguage(10046);
    controller.Open<RewardPanel>({record, RewardTextAction([](const std::string&) {})});
}

// The tap is counted before the test, so a maxClick of 0 closes on the first tap and 1 on the
// second.
void GetGoldPanel::checkClose() {
    ++targetClick;
    if (targetClick > maxClick) WQ::PanelController::Instance().Close(kTypeName);
}

void GetGoldPanel::Destroy(const std::string& name) {
    PanelBase::Destroy(name);
    okTw.Kill();
}
