/*
 * Implements the ad provider on top of the mediation SDK and learns a price floor from past
 * impressions. InitAds restores the stored prices, registers listeners and starts repeating loads;
 * the rewarded and interstitial loads send the current floor. Impressions come back through
 * OnGlobalAdImpression, which reports revenue and passes the price on to the list that later loads
 * read. The play methods check their gates, show a ready ad and report to AdsController. Price
 * updates and the interstitial's click and close handling go through Post, which drops them once
 * the provider is gone.
 */
#include "ads/ads_mediation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "ads/ads_controller.h"
#include "ads/attribution_events.h"
#include "ads/partner_event.h"
#include "engine/core/log.h"
#include "engine/core/routine_steps.h"
#include "engine/sdk/ad_mediation_sdk.h"
#include "engine/settings/settings.h"
#include "framework/analytics/event_analytics.h"
#include "framework/events/event_center.h"
#include "framework/events/frame_event_type.h"
#include "framework/launch/game_lanuch.h"
#include "framework/tables/common_data.h"
#include "framework/tables/tools.h"
#include "state/game_data.h"
#include "state/prefs_data.h"

namespace {

using engine::sdk::AdInfo;
using engine::sdk::AdKind;

// A float parsed from the whole text, in the C locale; nothing when the text is not one number.
std::optional<float> ParseWhole(std::string_view text) {
    float value = 0;
    // from_chars stops at the first character it cannot use, so "1.5x" parses to 1.5 and is
    // refused by the end test. A leading space or plus sign is refused as well, and so is a value
    // out of float range.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The shortest text of the single-precision value, read back as a double: 0.02f goes out as 0.02.
double ShortestFloat(float value) {
    // Widening 0.02f directly gives about 0.0199999996, so the value takes a detour through its
    // shortest decimal text. to_chars writes no terminating zero, hence the std::string built from
    // the pointer range before strtod.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::strtod(std::string(text, result.ptr).c_str(), nullptr);
}

} // namespace

MediationUnits MediationUnits::FromSettings(const engine::Settings& settings) {
    return {settings.GetString("ads.rewarded.unitId"), settings.GetString("ads.interstitial.unitId"),
            settings.GetString("ads.banner.unitId"), settings.GetString("ads.splashUnitId"),
            settings.GetString("ads.appKey")};
}

ADS_Mediation::ADS_Mediation(engine::sdk::AdMediationSdk& sdk, MediationUnits units, MainThreadPost post)
    : m_sdk(sdk), m_units(std::move(units)), m_post(std::move(post)) {}

ADS_Mediation::~ADS_Mediation() {
    // Ended first, so work already posted and a timer callback still to come find the reference
    // expired and do not touch this object.
    m_lifetime.End();
    m_rewardTimer.Kill();
    m_interstitialTimer.Kill();
}

void ADS_Mediation::Post(std::function<void()> work) {
    if (!m_post) return;
    // The test runs when the work is executed, not when it is posted, because the provider may be
    // destroyed in between. Without a post function the work is dropped.
    m_post([alive = m_lifetime.Ref(), work = std::move(work)] {
        if (!alive.Expired()) work();
    });
}

void ADS_Mediation::InitAds() {
    RequestAds();
    DelayDuplicates();
}

// Reopens the gate that a failed rewarded request closes. A closed gate makes the next tick raise
// startTime from 0 to 1, and the same tick then sees a value above 0, sets IsCanRequireRewardAd
// and returns startTime to 0. The refusal therefore lasts until the next one-second tick.
void ADS_Mediation::DelayDuplicates() {
    if (!WQ::GameLanuch::_instance) return;
    WQ::GameLanuch::_instance->Routines().Start(engine::RoutineSteps()
                                                    .Wait(1)
                                                    .Call([this] {
                                                        if (!IsCanRequireRewardAd) startTime += 1;
                                                        if (startTime > 0) {
                                                            IsCanRequireRewardAd = true;
                                                            startTime = 0;
                                                        }
                                                    })
                                                    .Repeat(engine::RoutineSteps::kInfinite),
                                                m_lifetime.Ref());
}

void ADS_Mediation::RequestAds() {
    // The stored prices come first, because the loads started below ask GetEcpm for their floor.
    InitEcpm();
    SetUpBanner();
    SetUpRewardVideo();
    SetUpInterstitial();
    if (!m_impressionListener) {
        m_impressionListener = true;
        m_sdk.SetImpressionListener([this](const engine::sdk::Properties& impression) { OnGlobalAdImpression(&impression); });
    }
}

void ADS_Mediation::SetUpBanner() {
    if (!m_bannerListeners) {
        m_bannerListeners = true;
        engine::sdk::AdListener listener;
        listener.onLoaded = [this](const AdInfo&) {
            engine::Log::Info("ads: banner loaded");
            isLoaded = true;
            if (!isAutoShow) HideBanner();
        };
        listener.onLoadFailed = [](const AdInfo&, const engine::sdk::AdError& error) {
            engine::Log::Info("ads: banner load failed: " + error.message);
        };
        listener.onShown = [](const AdInfo&) { engine::Log::Info("ads: banner impression"); };
        listener.onClicked = [](const AdInfo&) { engine::Log::Info("ads: banner clicked"); };
        listener.onClosed = [](const AdInfo&) { engine::Log::Info("ads: banner closed"); };
        m_sdk.SetListener(AdKind::Banner, std::move(listener));
    }
    m_sdk.Load(AdKind::Banner, m_units.BannerID, {{}, true, engine::sdk::BannerPosition::TopLeft});
}

void ADS_Mediation::SetUpRewardVideo() {
    if (!m_rewardListeners) {
        m_rewardListeners = true;
        engine::sdk::AdListener listener;
        listener.onLoaded = [](const AdInfo&) { engine::Log::Info("ads: rewarded video loaded"); };
        listener.onLoadFailed = [](const AdInfo&, const engine::sdk::AdError& error) {
            engine::Log::Info("ads: rewarded video load failed: " + error.message);
        };
        listener.onShown = [](const AdInfo&) {
            engine::Log::Info("ads: rewarded video impression");
            WQ::EventAnalytics::Instance().EventTrack("rwdimp", "rwdimp_state", 1);
        };
        listener.onShowFailed = [](const AdInfo&, const engine::sdk::AdError& error) {
            engine::Log::Info("ads: rewarded video show failed: " + error.message);
            WQ::EventAnalytics::Instance().EventTrack("rwdimp", "rwdimp_state", 0);
        };
        listener.onClicked = [](const AdInfo&) { engine::Log::Info("ads: rewarded video clicked"); };
        listener.onClosed = [](const AdInfo&) {
            engine::Log::Info("ads: rewarded video closed");
            WQ::AdsController::Instance().OnCloseRewardVideo();
        };
        listener.onReward = [](const AdInfo&) {
            engine::Log::Info("ads: rewarded video reward");
            WQ::AdsController::isRewardCom = true;
        };
        m_sdk.SetListener(AdKind::RewardedVideo, std::move(listener));
    }
    m_rewardTimer.Kill();
    m_rewardTimer = WQ::Tools::Instance().RepeatInterval(1, 1.0f, [this, alive = m_lifetime.Ref()] {
        if (!alive.Expired()) LoadRewardVideo();
    });
}

// The floor is computed anew for each load, so a price recorded since the last one takes effect
// here. It goes out as text under "custom_ecpm".
void ADS_Mediation::LoadRewardVideo() {
    engine::Log::Info("initRewardVideo22222");
    m_sdk.Load(AdKind::RewardedVideo, m_units.InstanceID,
               {{{"custom_ecpm", std::to_string(GetEcpm("RewardVideo"))}}, true, engine::sdk::BannerPosition::Bottom});
}

void ADS_Mediation::SetUpInterstitial() {
    m_interstitialTimer.Kill();
    m_interstitialTimer = WQ::Tools::Instance().RepeatInterval(1, 5.0f, [this, alive = m_lifetime.Ref()] {
        if (!alive.Expired()) LoadInterstitial();
    });
}

void ADS_Mediation::LoadInterstitial() {
    if (!m_interstitialListeners) {
        m_interstitialListeners = true;
        engine::sdk::AdListener listener;
        listener.onLoaded = [](const AdInfo&) { engine::Log::Info("ads: interstitial loaded"); };
        listener.onLoadFailed = [](const AdInfo&, const engine::sdk::AdError& error) {
            engine::Log::Info("ads: interstitial load failed: " + error.message);
        };
        listener.onShown = [](const AdInfo&) {
            engine::Log::Info("ads: interstitial impression");
            WQ::EventAnalytics::Instance().EventTrack("InsertAdsSuc");
        };
        listener.onShowFailed = [](const AdInfo&, const engine::sdk::AdError& error) {
            engine::Log::Info("ads: interstitial show failed: " + error.message);
        };
        listener.onClicked = [this](const AdInfo&) {
            engine::Log::Info("ads: interstitial clicked");
            Post([] { WQ::AttributionEvents::Instance().ClickAds(WQ::AttributionEvents::AdsType::inters_click); });
        };
        // Closing changes counters, broadcasts events and runs the caller's callback, so it is
        // posted instead of being done inside the SDK's call.
        listener.onClosed = [this](const AdInfo&) {
            engine::Log::Info("ads: interstitial closed");
            Post([this] { OnInterstitialClosed(); });
        };
        m_sdk.SetListener(AdKind::Interstitial, std::move(listener));
    }
    const int floor = GetEcpm("Interstitial");
    engine::Log::Info("WTECPM    Interstitial:" + std::to_string(floor));
    m_sdk.Load(AdKind::Interstitial, m_units.InterstitialID,
               {{{"custom_ecpm", std::to_string(floor)}}, true, engine::sdk::BannerPosition::Bottom});
}

bool ADS_Mediation::PlayStimulateAds(std::function<void()> callBack, const std::string& stimulateID,
                                     WQ::DontRequireLocation) {
    WQ::AdsController& controller = WQ::AdsController::Instance();
    // Closed by an earlier request that found no video; until DelayDuplicates reopens it, repeated
    // taps get the toast without asking the SDK.
    if (!IsCanRequireRewardAd) {
        controller.ShowLoading(stimulateID);
        return false;
    }
    if (m_sdk.IsReady(m_units.InstanceID)) {
        // Only a video that starts takes the waiting place: a refused request leaves the callback
        // of a video on screen alone.
        controller.SetRewardVideoCallBack(std::move(callBack));
        WQ::CommonData::Instance().IsPlayingSimulateAd = true;
        controller.StartPlayStimulate(stimulateID);
        m_sdk.Show(m_units.InstanceID, "rwd");
        controller.PlayingAds(true);
        controller.RewardADSReady();
        return true;
    }
    controller.ShowLoading(stimulateID);
    // Closes the gate, so that quick repeats do not send "video_noAds" again before the next tick.
    IsCanRequireRewardAd = false;
    WQ::SendPartnerGameName("video_noAds", stimulateID);
    return false;
}

void ADS_Mediation::PlayInsertAds(std::function<void()> callBack, const std::string& insertID) {
    WQ::CommonData& common = WQ::CommonData::Instance();
    // PlayDirectInsert grants this permission for its request, and showing or closing an
    // interstitial takes it away. A request that finds no ad leaves it granted.
    if (!common.canPlayInsert) return;
    const int enabled = GameData::Instance().GetSwitchInsertAD();
    engine::Log::Info("使用插屏开关：" + std::to_string(enabled));
    if (enabled <= 0) return;
    engine::Log::Info("播放插屏");
    InterstitialcallBack = std::move(callBack);
    WQ::AdsController& controller = WQ::AdsController::Instance();
    const bool ready = m_sdk.IsReady(m_units.InterstitialID);
    if (ready) {
        common.IsPlayingInsertAd = true;
        common.canPlayInsert = false;
        TargetInsertID = insertID;
        WQ::SendPartnerGameName("insert_show", insertID);
        m_sdk.Show(m_units.InterstitialID, insertID);
        controller.PlayingAds(true);
    } else {
        WQ::SendPartnerGameName("insert_nonet", insertID);
    }
    controller.PlayInsertSucceed(insertID, ready);
}

// Runs as posted work after the interstitial closes. The timer, the permission and the pacing
// listeners are brought up to date before InterstitialcallBack runs, so the callback sees a state
// in which the ad is over.
void ADS_Mediation::OnInterstitialClosed() {
    WQ::CommonData& common = WQ::CommonData::Instance();
    common.insertTimer = 0;
    common.canPlayInsert = false;
    WQ::AdsController::Instance().OnCloseInterVideo();
    WQ::EventCenter::Broadcast<AdInsertEventType::HomeInsert>();
    WQ::EventCenter::Broadcast<AdInsertEventType::DressOrDiyPanelInsert>();
    WQ::SendPartnerGameName("jux_ad_showFail", TargetInsertID);
    GameData& data = GameData::Instance();
    data.Age_InsertADS(data.Age_InsertADS() + 1);
    if (InterstitialcallBack) InterstitialcallBack();
}

void ADS_Mediation::ShowBanner(int) {
    // Before the banner has loaded this only records the wish; onLoaded then leaves the banner
    // alone instead of hiding it.
    isAutoShow = true;
    if (isLoaded) m_sdk.ShowBanner(m_units.BannerID);
}

void ADS_Mediation::HideBanner() {
    isAutoShow = false;
    m_sdk.HideBanner(m_units.BannerID);
}

// Names the kind by comparing unit ids in order, so an id configured for two kinds counts as the
// first. "RewardVideo" and "Interstitial" must stay equal to the words UpdateEcpm compares with,
// or prices are no longer recorded.
std::string ADS_Mediation::GetAdType(const std::string& unitId) const {
    if (unitId == m_units.InstanceID) return "RewardVideo";
    if (unitId == m_units.InterstitialID) return "Interstitial";
    if (unitId == m_units.BannerID) return "Banner";
    if (unitId == m_units.SpId) return "Splash";
    return "Null";
}

// Reduces an SDK property to a finite float, with 0 for a missing value or an unhandled type. Text
// that is not one whole number falls back to its leading digits: "12abc" gives 12 and "1.5x" gives
// 1, while "abc" and "-5x" give 0 because no digit comes first.
float ADS_Mediation::ObjectToFloat(const engine::sdk::PropertyValue* value) {
    if (!value) return 0;
    float result = 0;
    if (const auto* number = std::get_if<double>(value)) result = static_cast<float>(*number);
    else if (const auto* integer = std::get_if<std::int64_t>(value)) result = static_cast<float>(*integer);
    else if (const auto* text = std::get_if<std::string>(value)) {
        if (std::optional<float> whole = ParseWhole(*text)) {
            result = *whole;
        } else {
            const auto digits = std::find_if(text->begin(), text->end(), [](char c) { return c < '0' || c > '9'; });
            const std::string_view leading(text->data(), static_cast<std::size_t>(digits - text->begin()));
            result = leading.empty() ? 0.f : ParseWhole(leading).value_or(0.f);
        }
    }
    // Text such as "inf" or "nan" parses successfully, so the result is tested here to keep it out
    // of the revenue and the stored prices.
    return std::isfinite(result) ? result : 0.f;
}

void ADS_Mediation::OnGlobalAdImpression(const engine::sdk::Properties* impression) {
    if (!impression) return;
    const auto find = [impression](std::string_view name) -> const engine::sdk::PropertyValue* {
        for (const auto& [key, value] : *impression)
            if (key == name) return &value;
        return nullptr;
    };
    std::string type;
    if (const engine::sdk::PropertyValue* unit = find("tpAdUnitId"))
        if (const auto* text = std::get_if<std::string>(unit)) type = GetAdType(*text);
    const float price = ObjectToFloat(find("ecpm"));
    // An eCPM is a price per thousand impressions, so one impression earns a thousandth of it: 20
    // is reported as 0.02.
    WQ::SendPartnerEvent("ads_revenue", {{"revenue", ShortestFloat(price / 1000.f)}, {"adzcode", type}});
    UpdateEcpm(type, price);
}

void ADS_Mediation::UpdateEcpm(const std::string& type, float price) {
    if (type != "RewardVideo" && type != "Interstitial") return;
    // Clamped before the cast, because converting a float outside int's range is undefined. The
    // cast drops the fraction: 12.9 is stored as 12, and a negative price as 0.
    const int value = std::isfinite(price) ? static_cast<int>(std::clamp(price, 0.f, kMaxEcpm)) : 0;
    Post([this, type, value] {
        const bool rewarded = type == "RewardVideo";
        std::vector<int>& list = rewarded ? RewardEcpmList : InterstitialEcpmList;
        // Keeps the newest three, oldest first: 40 added to 10, 20, 30 leaves 20, 30, 40.
        if (list.size() > 2) list.erase(list.begin());
        list.push_back(value);
        SetIntList(rewarded ? kRewardKey : kInterstitialKey, list);
    });
}

// Derives the floor from up to three recent prices: none gives 0, one or two give the oldest, and
// three give the mean of the two closest, so a single outlier is ignored. For 10, 20, 28 the gaps
// are 10, 18 and 8, and the result is (20 + 28) / 2 = 24.
int ADS_Mediation::EcpmFloor(const std::vector<int>& list) {
    if (list.empty()) return 0;
    if (list.size() < 3) return list.front();
    // Held in 64 bits, since the difference or sum of two ints can overflow an int.
    const std::int64_t a = list[0], b = list[1], c = list[2];
    const std::int64_t ab = std::llabs(a - b), ac = std::llabs(a - c), bc = std::llabs(b - c);
    const std::int64_t closest = std::min({ab, ac, bc});
    // On equal gaps the earlier pair wins: 10, 20, 30 gives 15, not 25.
    if (ab == closest) return static_cast<int>((a + b) / 2);
    if (ac == closest) return static_cast<int>((a + c) / 2);
    return static_cast<int>((b + c) / 2);
}

int ADS_Mediation::GetEcpm(const std::string& type) const {
    return EcpmFloor(type == "RewardVideo" ? RewardEcpmList : InterstitialEcpmList);
}

void ADS_Mediation::InitEcpm() {
    RewardEcpmList = GetIntList(kRewardKey);
    InterstitialEcpmList = GetIntList(kInterstitialKey);
}

std::vector<int> ADS_Mediation::GetIntList(const std::string& key) {
    if (!WQ::PrefsData::HasKey(key)) return {};
    const std::string text = WQ::PrefsData::GetString(key, "");
    // With exceptions turned off, malformed text yields a discarded value; that is not an array,
    // so it takes the warning path below.
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    std::vector<int> list;
    const bool ints = parsed.is_array() && std::all_of(parsed.begin(), parsed.end(), [](const nlohmann::json& entry) {
                          // The range is tested on the 64-bit value, because get<int> would narrow
                          // a larger number silently. A number written as 1.0 is a float to the
                          // parser and makes the whole list read as empty.
                          return entry.is_number_integer() && entry.get<std::int64_t>() >= INT32_MIN &&
                                 entry.get<std::int64_t>() <= INT32_MAX;
                      });
    if (!ints) {
        engine::Log::Warning("ads: the stored eCPM list \"" + key + "\" is not a JSON array of ints; read as empty");
        return {};
    }
    for (const nlohmann::json& entry : parsed) list.push_back(entry.get<int>());
    // At most the last three count.
    if (list.size() > 3) list.erase(list.begin(), list.end() - 3);
    return list;
}

void ADS_Mediation::SetIntList(const std::string& key, const std::vector<int>& list) {
    WQ::PrefsData::SetString(key, nlohmann::json(list).dump());
    engine::Log::Info("WTECPM    SetIntList:key" + key + "V" + (list.empty() ? std::string() : std::to_string(list.front())));
}

// Tracks "PlayAds" with the open panel's name when it is in the fixed list, otherwise with an
// empty scene. MarkFilter can suppress the event.
void ADS_Mediation::MarkPlayAds(int) {
    if (!WQ::Tools::Instance().MarkFilter()) return;
    static const char* const kScreens[] = {"DressPanel", "RoomPanel", "GachaPanel", "MakerPanel", "SignPanel", "FriendPanel"};
    const std::string& open = WQ::CommonData::Instance().CurOpenPanelName;
    const bool known = std::any_of(std::begin(kScreens), std::end(kScreens), [&open](const char* name) { return open == name; });
    WQ::EventAnalytics::Instance().EventTrack("PlayAds", "scene", known ? open : std::string());
}
