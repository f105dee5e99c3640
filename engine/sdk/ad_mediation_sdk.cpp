/*
 * Takes ad units from idle through loading to ready and, for full-screen ads, on to showing and
 * back to idle. Requests change a unit under one mutex and post delayed tasks to a worker, which
 * calls the listeners with the mutex released. Work for the overlay is queued instead and run by
 * Update; the overlay's callbacks then change the unit and post their reports to the same worker.
 * A generation number, raised by every started load, tells late tasks and callbacks that their ad
 * is gone. After a close or a failed show the unit can load again by itself, which starts the
 * cycle anew.
 */
#include "engine/sdk/ad_mediation_sdk.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/log.h"

namespace engine::sdk {
namespace {

// Takes an int because UnitState is private to the class and cannot be named here. The table is
// indexed by the enumerator's value, so it must keep the order Idle, Loading, Ready, Showing.
std::string_view StateName(int state) {
    static constexpr std::string_view kNames[] = {"idle", "loading", "ready", "showing"};
    return kNames[state];
}

std::string_view ErrorCodeName(AdErrorCode code) {
    switch (code) {
    case AdErrorCode::NoFill: return "no_fill";
    case AdErrorCode::NetworkError: return "network_error";
    case AdErrorCode::NotReady: return "not_ready";
    case AdErrorCode::ShowFailed: return "show_failed";
    }
    // Reached only by a value outside the enumerators; the switch has no default, so compilers can
    // warn when a new code is not handled.
    return "unknown";
}

// The position's numeric value is the index, so the table has to follow the order of the
// BannerPosition enumerators and grow with them.
std::string_view BannerPositionName(BannerPosition position) {
    static constexpr std::string_view kNames[] = {"top", "bottom", "top_left"};
    return kNames[static_cast<int>(position)];
}

std::string KindText(AdKind kind) { return std::string(AdKindName(kind)); }

// Negative times become zero and the rest is rounded to the nearest millisecond: 0.0004 s gives
// 0.4 + 0.5 = 0.9, cut to 0 ms, while 0.0006 s gives 1.1, cut to 1 ms.
std::chrono::milliseconds Milliseconds(double seconds) {
    return std::chrono::milliseconds(static_cast<long long>(std::max(0.0, seconds) * 1000.0 + 0.5));
}

} // namespace

// The reference points into this config, so it is valid only as long as the config is.
const AdUnitSimulation& AdNetworkConfig::Of(AdKind kind) const {
    switch (kind) {
    case AdKind::RewardedVideo: return rewarded;
    case AdKind::Interstitial: return interstitial;
    case AdKind::Banner: return banner;
    }
    return rewarded;
}

// The config is moved into m_config first, so the other members are initialised from m_config and
// not from the emptied parameter. This relies on m_config being declared before them in the class.
AdMediationSdk::AdMediationSdk(const std::filesystem::path& dataDir, AdNetworkConfig config)
    : m_config(std::move(config)),
      m_records(dataDir / kRecordFileName, m_config.clock),
      m_random(m_config.seed),
      m_loadFailuresLeft(m_config.failedLoads),
      m_showFailuresLeft(m_config.failedShows) {}

AdMediationSdk::~AdMediationSdk() {
    // Overlay callbacks check the lifetime; the worker is joined by its own destructor.
    m_lifetime.End();
}

// Overlay actions already queued are not tied to the overlay of that time: Update hands them
// whichever one is set when it runs, or null.
void AdMediationSdk::SetOverlay(AdOverlay* overlay) {
    std::lock_guard lock(m_mutex);
    m_overlay = overlay;
}

// Replaces the whole set of callbacks for the kind. Tasks look the listener up when they run, so a
// report already queued goes to the new one.
void AdMediationSdk::SetListener(AdKind kind, AdListener listener) {
    std::lock_guard lock(m_mutex);
    m_listeners[kind] = std::move(listener);
}

void AdMediationSdk::SetImpressionListener(ImpressionListener listener) {
    std::lock_guard lock(m_mutex);
    m_impressionListener = std::move(listener);
}

AdMediationSdk::Unit AdMediationSdk::NewUnit(AdKind kind) {
    Unit unit;
    unit.kind = kind;
    return unit;
}

// Call with the mutex held. It returns a copy so that the caller can release the mutex and then
// call it, even if the listener is replaced meanwhile; a kind without a listener gives one whose
// callbacks are all empty.
AdListener AdMediationSdk::ListenerOf(AdKind kind) const {
    auto it = m_listeners.find(kind);
    return it == m_listeners.end() ? AdListener{} : it->second;
}

// Placement and eCPM are those the unit holds now, so in load reports the placement is the one of
// the last accepted show, or empty before the first.
AdInfo AdMediationSdk::InfoLocked(const std::string& unitId, const Unit& unit) const {
    return AdInfo{unitId, unit.kind, unit.placement, unit.ecpm};
}

// Without a list the eCPM comes from the revenue: 0.02 per impression gives 20. With a list of {5,
// 2}, successive calls give 5, 2, 5 and so on; the turn is counted per kind, so units of one kind
// share the cycle.
double AdMediationSdk::NextEcpmLocked(AdKind kind) {
    const AdUnitSimulation& simulation = m_config.Of(kind);
    if (simulation.ecpms.empty()) return simulation.revenue * 1000.0;
    std::size_t& turn = m_ecpmTurn[kind];
    const double ecpm = simulation.ecpms[turn % simulation.ecpms.size()];
    ++turn;
    return ecpm;
}

// The order matters. Listeners are dropped first, so a task that has yet to look one up finds
// nothing; then waiting tasks are cleared, and last the running one is awaited. The wait is
// outside the mutex because that task may need it to finish.
void AdMediationSdk::StopReports() {
    {
        std::lock_guard lock(m_mutex);
        m_listeners.clear();
        m_impressionListener = nullptr;
        m_config.focusSink = nullptr;
    }
    m_worker.Clear();
    if (!m_worker.WaitIdle(std::chrono::seconds(5))) Log::Error("ads: a listener is still running after 5 s");
}

void AdMediationSdk::Load(AdKind kind, std::string_view unitId, AdLoadOptions options) {
    std::unique_lock lock(m_mutex);
    auto it = m_units.find(unitId);
    // The first call naming a unit fixes its kind. ShowBanner and HideBanner create units too, so
    // a rewarded load of an id first used there is refused.
    if (it == m_units.end()) it = m_units.emplace(std::string(unitId), NewUnit(kind)).first;
    Unit& unit = it->second;
    if (unit.kind != kind) {
        m_records.Append("load", unitId, {{"ad_type", KindText(kind)}, {"refused", std::string("kind_mismatch")}});
        lock.unlock();
        Log::Error("ads: unit " + std::string(unitId) + " is a " + KindText(unit.kind) + " unit; a " +
                   KindText(kind) + " load is refused");
        return;
    }
    // Only an idle unit starts a load. A banner stays ready once loaded, so further loads of it
    // end here.
    if (unit.state != UnitState::Idle) {
        m_records.Append("load", unitId,
                         {{"ad_type", KindText(kind)}, {"ignored", std::string(StateName(static_cast<int>(unit.state)))}});
        return;
    }
    // Stored only once the load is accepted: a refused or ignored call must not alter the options
    // that a running load or a later Reload uses.
    unit.options = std::move(options);
    StartLoad(lock, it->first, unit, false);
}

// The unnamed lock parameter makes callers show that they hold the mutex; it is neither released
// nor used here. Both Load and Reload come through this method, and the automatic flag tells them
// apart in the record.
void AdMediationSdk::StartLoad(std::unique_lock<std::mutex>&, const std::string& unitId, Unit& unit, bool automatic) {
    unit.state = UnitState::Loading;
    // The task below carries this number, and CompleteLoad drops the result if the unit has moved
    // on to another load by then.
    const std::uint64_t generation = ++unit.generation;
    Properties properties;
    for (const auto& [key, value] : unit.options.customParameters) properties.emplace_back(key, value);
    properties.emplace_back("ad_type", KindText(unit.kind));
    properties.emplace_back("simple_listener", unit.options.simpleListener);
    if (unit.kind == AdKind::Banner)
        properties.emplace_back("banner_position", std::string(BannerPositionName(unit.options.bannerPosition)));
    properties.emplace_back("automatic", automatic);
    m_records.Append("load", unitId, properties);
    // The id is captured by value, as the task runs after the caller's reference may be gone. The
    // unit is looked up again then.
    m_worker.Post([this, unitId, generation] { CompleteLoad(unitId, generation); },
                  Milliseconds(m_config.Of(unit.kind).loadDelaySeconds));
}

// Runs on the worker when the load delay is over. It decides the outcome and sets the new state
// under the mutex, then reports with the mutex released, since a listener may call back into Load,
// Show or HideBanner and the mutex is not recursive.
void AdMediationSdk::CompleteLoad(const std::string& unitId, std::uint64_t generation) {
    std::unique_lock lock(m_mutex);
    auto it = m_units.find(unitId);
    if (it == m_units.end() || it->second.generation != generation || it->second.state != UnitState::Loading) return;
    Unit& unit = it->second;
    bool failed = true;
    AdError error;
    const AdUnitSimulation& simulation = m_config.Of(unit.kind);
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    // Both numbers are drawn for every load, even when a forced failure makes them irrelevant, so
    // the outcome of one load does not shift the draws of the next ones for a given seed.
    const double failureDraw = chance(m_random);
    const double fillDraw = chance(m_random);
    // Draws lie in [0, 1), so a failure rate of 0 never fails and 1 always does; likewise a fill
    // rate of 1 always fills and 0 never. Forced failures are used up before the rates count.
    if (m_loadFailuresLeft > 0 || failureDraw < simulation.failureRate) {
        if (m_loadFailuresLeft > 0) --m_loadFailuresLeft;
        error = {AdErrorCode::NetworkError, "network error"};
    } else if (fillDraw >= simulation.fillRate) {
        error = {AdErrorCode::NoFill, "no fill"};
    } else {
        // The turn is taken before the floor is checked, so a load refused for its floor still
        // uses up an entry. With eCPMs {5, 2} and a floor of 3, the first load succeeds, the
        // second finds no fill and the third gets 5 again.
        unit.ecpm = NextEcpmLocked(unit.kind);
        const auto floor = unit.options.customParameters.find("custom_ecpm");
        // No floor counts as 0, and so does text that does not start with a number, because strtod
        // returns 0 for it.
        const double floorValue = floor == unit.options.customParameters.end()
                                      ? 0.0
                                      : std::strtod(floor->second.c_str(), nullptr);
        if (floorValue > unit.ecpm) error = {AdErrorCode::NoFill, "no fill at this floor"};
        else failed = false;
    }
    const AdInfo info = InfoLocked(unitId, unit);
    const AdListener listener = ListenerOf(unit.kind);
    if (failed) {
        // Back to idle before the report, so onLoadFailed can ask for a new load at once. A failed
        // load is not retried from here.
        unit.state = UnitState::Idle;
        m_records.Append("load_failed", unitId,
                         {{"ad_type", KindText(unit.kind)},
                          {"error", std::string(ErrorCodeName(error.code))},
                          {"message", error.message}});
        lock.unlock();
        if (listener.onLoadFailed) listener.onLoadFailed(info, error);
        return;
    }
    // Set before onLoaded is called, so that the listener can show the ad straight away.
    unit.state = UnitState::Ready;
    m_records.Append("loaded", unitId, {{"ad_type", KindText(unit.kind)}, {"ecpm", info.ecpm}});
    lock.unlock();
    if (listener.onLoaded) listener.onLoaded(info);
    if (info.kind != AdKind::Banner) return;
    // The banner goes up once loaded, unless it was hidden (the loaded listener may just have).
    lock.lock();
    // The mutex was free while the listener ran, so the unit is looked up afresh and its current
    // wishes decide.
    it = m_units.find(unitId);
    if (it != m_units.end()) UpdateBannerLocked(unitId, it->second);
}

bool AdMediationSdk::IsReady(std::string_view unitId) const {
    std::lock_guard lock(m_mutex);
    auto it = m_units.find(unitId);
    return it != m_units.end() && it->second.state == UnitState::Ready;
}

// Runs on the caller's thread and calls no listener itself: every outcome for a full-screen unit
// is posted to the worker or queued for Update.
void AdMediationSdk::Show(std::string_view unitId, std::string_view placement) {
    std::unique_lock lock(m_mutex);
    auto it = m_units.find(unitId);
    if (it == m_units.end() || it->second.kind == AdKind::Banner) {
        // An unknown or banner unit is recorded and logged once per id, but no listener is told.
        const char* reason = it == m_units.end() ? "unknown_unit" : "banner_unit";
        m_records.Append("show", unitId, {{"placement", std::string(placement)}, {"refused", std::string(reason)}});
        lock.unlock();
        Log::Once(LogLevel::Warning, "ads-show-unknown-" + std::string(unitId),
                  "ads: Show of " + std::string(unitId) + ", which is no loaded full-screen unit");
        return;
    }
    const std::string& id = it->first;
    Unit& unit = it->second;
    const bool ready = unit.state == UnitState::Ready;
    m_records.Append("show", id,
                     {{"ad_type", KindText(unit.kind)}, {"placement", std::string(placement)}, {"ready", ready}});
    // Posts the failure so that onShowFailed runs on the worker and not inside the caller's Show.
    // Only a failed show of a ready ad leads to a reload; a show that came too early leaves
    // loading to the game.
    const auto reportShowFailed = [this](AdInfo info, AdError error) {
        m_worker.Post([this, info = std::move(info), error = std::move(error)] {
            AdListener listener;
            {
                std::lock_guard lock(m_mutex);
                listener = ListenerOf(info.kind);
            }
            m_records.Append("show_failed", info.unitId,
                             {{"ad_type", KindText(info.kind)},
                              {"placement", info.placement},
                              {"error", std::string(ErrorCodeName(error.code))}});
            if (listener.onShowFailed) listener.onShowFailed(info, error);
            if (error.code == AdErrorCode::ShowFailed) Reload(info.unitId);
        });
    };
    if (!ready) {
        AdInfo info = InfoLocked(id, unit);
        // Set on the copy only. The unit may be showing another ad right now, whose impression and
        // close reports still need their own placement.
        info.placement = placement;
        reportShowFailed(std::move(info), {AdErrorCode::NotReady, "no ad ready"});
        return;
    }
    unit.placement = placement;
    if (m_showFailuresLeft > 0) {
        --m_showFailuresLeft;
        // The ad counts as spent, and the idle state is what lets Reload start the next load after
        // the report.
        unit.state = UnitState::Idle;
        reportShowFailed(InfoLocked(id, unit), {AdErrorCode::ShowFailed, "the ad could not be shown"});
        return;
    }
    unit.state = UnitState::Showing;
    const std::uint64_t generation = unit.generation;
    const AdKind kind = unit.kind;
    const double seconds = m_config.Of(kind).closeDelaySeconds;
    // Cleared for every show, since the unit and its flag are reused from ad to ad.
    unit.rewarded = false;
    // Stands in for the overlay with three tasks: the impression at once, then the end of the
    // countdown and the close, both after the same delay. Posting takes no lock of this class, so
    // it can be called with the mutex held, as below.
    const auto playUnseen = [this, unitId = id, generation, seconds] {
        m_worker.Post([this, unitId] { Impression(unitId); });
        m_worker.Post([this, unitId, generation] { CountdownEnded(unitId, generation); }, Milliseconds(seconds));
        m_worker.Post([this, unitId, generation] { OverlayClosed(unitId, generation, true); },
                      Milliseconds(seconds));
    };
    if (m_overlay == nullptr) {
        playUnseen();
        return;
    }
    // Show may be called from any thread, listeners included, so the overlay is not touched here;
    // the action waits for Update. The overlay may be reset to null before then, in which case the
    // ad plays unseen and the unit does not stay in the showing state.
    m_overlayActions.push_back([this, unitId = id, generation, kind, seconds, playUnseen](AdOverlay* overlay) {
        if (overlay == nullptr) {
            playUnseen();
            return;
        }
        // The overlay can keep its callbacks longer than this object lives, so each one checks
        // this reference before it touches any member.
        const LifetimeRef alive = m_lifetime.Ref();
        overlay->Show(
            kind, seconds,
            [this, alive, unitId, generation](bool watchedToEnd) {
                if (alive.Expired()) return;
                OverlayClosed(unitId, generation, watchedToEnd);
                if (m_config.focusSink) m_config.focusSink(true);
            },
            [this, alive, unitId] {
                if (!alive.Expired()) OverlayClicked(unitId);
            },
            [this, alive, unitId, generation] {
                if (!alive.Expired()) CountdownEnded(unitId, generation);
            });
        if (m_config.focusSink) m_config.focusSink(false);
        // Posted only now, after the overlay has been told to show the ad, so the impression is
        // not reported while the request still waits for a frame.
        m_worker.Post([this, unitId] { Impression(unitId); });
    });
}

// Calls the kind's onShown first and the impression listener after it, both from copies and
// without the mutex. Revenue is per single impression: an eCPM of 20 is reported as 0.02.
void AdMediationSdk::Impression(const std::string& unitId) {
    std::unique_lock lock(m_mutex);
    auto it = m_units.find(unitId);
    if (it == m_units.end()) return;
    const AdInfo info = InfoLocked(unitId, it->second);
    const AdListener listener = ListenerOf(info.kind);
    const ImpressionListener impressionListener = m_impressionListener;
    const Properties impression = {{"tpAdUnitId", unitId},
                                   {"adType", KindText(info.kind)},
                                   {"placement", info.placement},
                                   {"ecpm", info.ecpm},
                                   {"revenue", info.ecpm / 1000.0},
                                   {"currency", std::string("USD")}};
    m_records.Append("impression", unitId, impression);
    lock.unlock();
    if (listener.onShown) listener.onShown(info);
    if (impressionListener) impressionListener(impression);
}

// Comes from an overlay callback or from the worker when the ad plays unseen. The state check
// makes a second close do nothing, and the generation check drops one that belongs to an earlier
// ad of the unit.
void AdMediationSdk::OverlayClosed(const std::string& unitId, std::uint64_t generation, bool watchedToEnd) {
    std::unique_lock lock(m_mutex);
    auto it = m_units.find(unitId);
    if (it == m_units.end() || it->second.generation != generation || it->second.state != UnitState::Showing) return;
    Unit& unit = it->second;
    // Idle from here on, before onClosed is called, so the game can load the unit again from that
    // listener.
    unit.state = UnitState::Idle;
    const AdInfo info = InfoLocked(unitId, unit);
    // A close after the countdown whose end was not seen still earns the reward, once.
    if (info.kind == AdKind::RewardedVideo && watchedToEnd && !unit.rewarded) {
        // Shared with CountdownEnded: whichever comes first sets the flag and posts the reward.
        // The reward is posted ahead of the close report below.
        unit.rewarded = true;
        PostReward(info);
    }
    m_worker.Post([this, info, watchedToEnd] {
        AdListener listener;
        {
            std::lock_guard lock(m_mutex);
            listener = ListenerOf(info.kind);
        }
        m_records.Append("closed", info.unitId,
                         {{"ad_type", KindText(info.kind)},
                          {"placement", info.placement},
                          {"watched_to_end", watchedToEnd}});
        if (listener.onClosed) listener.onClosed(info);
        // After onClosed on purpose: if the listener has started its own load, the unit is no
        // longer idle and Reload leaves it alone.
        Reload(info.unitId);
    });
}

// Earns the reward while the ad is still on screen, and leaves the unit showing until the close.
// An interstitial's countdown passes without effect.
void AdMediationSdk::CountdownEnded(const std::string& unitId, std::uint64_t generation) {
    std::lock_guard lock(m_mutex);
    auto it = m_units.find(unitId);
    if (it == m_units.end() || it->second.generation != generation || it->second.state != UnitState::Showing) return;
    Unit& unit = it->second;
    if (unit.kind != AdKind::RewardedVideo || unit.rewarded) return;
    unit.rewarded = true;
    PostReward(InfoLocked(unitId, unit));
}

// Called with the mutex held, so it only posts. The info is copied into the task and describes the
// ad that earned the reward, even if the unit has loaded another one by the time the task runs.
void AdMediationSdk::PostReward(const AdInfo& info) {
    m_worker.Post([this, info] {
        AdListener listener;
        {
            std::lock_guard lock(m_mutex);
            listener = ListenerOf(info.kind);
        }
        m_records.Append("reward", info.unitId, {{"ad_type", KindText(info.kind)}, {"placement", info.placement}});
        if (listener.onReward) listener.onReward(info);
    });
}

// Takes the mutex itself, so it must be called without it; both callers are worker tasks that have
// finished their listener call.
void AdMediationSdk::Reload(const std::string& unitId) {
    if (!m_config.reloadAfterClose) return;
    std::unique_lock lock(m_mutex);
    auto it = m_units.find(unitId);
    // A load the game asked for in its listener comes first.
    if (it == m_units.end() || it->second.state != UnitState::Idle) return;
    StartLoad(lock, it->first, it->second, true);
}

// Counts only while a full-screen ad is showing; a click that arrives after the close is dropped.
void AdMediationSdk::OverlayClicked(const std::string& unitId) {
    std::lock_guard lock(m_mutex);
    auto it = m_units.find(unitId);
    if (it == m_units.end() || it->second.state != UnitState::Showing) return;
    const AdInfo info = InfoLocked(unitId, it->second);
    m_worker.Post([this, info] {
        AdListener listener;
        {
            std::lock_guard lock(m_mutex);
            listener = ListenerOf(info.kind);
        }
        m_records.Append("clicked", info.unitId, {{"ad_type", KindText(info.kind)}, {"placement", info.placement}});
        if (listener.onClicked) listener.onClicked(info);
    });
}

void AdMediationSdk::ShowBanner(std::string_view unitId) {
    std::lock_guard lock(m_mutex);
    auto it = m_units.find(unitId);
    // Creates the unit when it has not been loaded yet, so that the wish is remembered and applied
    // once the load completes.
    if (it == m_units.end()) it = m_units.emplace(std::string(unitId), NewUnit(AdKind::Banner)).first;
    m_records.Append("show_banner", unitId);
    if (it->second.kind != AdKind::Banner) {
        Log::Once(LogLevel::Warning, "ads-banner-kind-" + std::string(unitId),
                  "ads: ShowBanner of " + std::string(unitId) + ", which is no banner unit");
        return;
    }
    it->second.bannerWanted = true;
    UpdateBannerLocked(it->first, it->second);
}

void AdMediationSdk::HideBanner(std::string_view unitId) {
    std::lock_guard lock(m_mutex);
    auto it = m_units.find(unitId);
    // A hide before the first load must leave a trace, because new units want their banner shown:
    // the unit is created here with the wish off, and its later load then displays nothing.
    if (it == m_units.end()) it = m_units.emplace(std::string(unitId), NewUnit(AdKind::Banner)).first;
    m_records.Append("hide_banner", unitId);
    if (it->second.kind != AdKind::Banner) {
        Log::Once(LogLevel::Warning, "ads-banner-kind-" + std::string(unitId),
                  "ads: HideBanner of " + std::string(unitId) + ", which is no banner unit");
        return;
    }
    it->second.bannerWanted = false;
    UpdateBannerLocked(it->first, it->second);
}

// Brings the banner in line with the unit's state; call it with the mutex held after any change to
// either. Hidden before loading, a unit gives false against not visible and nothing happens; a
// later ShowBanner on the ready unit gives true and displays it.
void AdMediationSdk::UpdateBannerLocked(const std::string& unitId, Unit& unit) {
    const bool wanted = unit.state == UnitState::Ready && unit.bannerWanted;
    // Repeated calls with the same wish stop here, so showing a visible banner again causes no
    // second impression.
    if (wanted == unit.bannerVisible) return;
    unit.bannerVisible = wanted;
    if (wanted) {
        const BannerPosition position = unit.options.bannerPosition;
        m_records.Append("banner_shown", unitId, {{"banner_position", std::string(BannerPositionName(position))}});
        // With no overlay set, the impression is reported without waiting for Update. Otherwise it
        // follows the overlay's ShowBanner call.
        if (m_overlay == nullptr) {
            m_worker.Post([this, unitId] { Impression(unitId); });
            return;
        }
        m_overlayActions.push_back([this, unitId, position](AdOverlay* overlay) {
            if (overlay != nullptr) overlay->ShowBanner(position);
            m_worker.Post([this, unitId] { Impression(unitId); });
        });
    } else {
        m_records.Append("banner_hidden", unitId);
        // Queued behind any earlier show of the banner, so the overlay sees both in the order they
        // were asked for.
        m_overlayActions.push_back([](AdOverlay* overlay) {
            if (overlay != nullptr) overlay->HideBanner();
        });
    }
}

void AdMediationSdk::Update() {
    std::vector<OverlayAction> actions;
    AdOverlay* overlay = nullptr;
    {
        std::lock_guard lock(m_mutex);
        // The queue is emptied under the mutex but the actions run outside it, because the
        // overlay's callbacks and the focus sink may call back into this class. Actions queued
        // meanwhile wait for the next Update.
        actions.swap(m_overlayActions);
        overlay = m_overlay;
    }
    for (auto& action : actions) action(overlay);
}

} // namespace engine::sdk
