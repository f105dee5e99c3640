#pragma once
// Stand-in for the ad-mediation SDK: rewarded video, interstitial and banner units that load from
// a simulated network (fill rate, load delay and failures from the config) and show through an
// AdOverlay. As with a real SDK, the listeners run on the SDK's worker thread, never the caller's.
// Every request and event is appended to "ads.jsonl" in the data folder (RecordFile form; "name"
// is the unit id):
//   requests: load, show, show_banner, hide_banner
//   events:   loaded, load_failed, impression, show_failed, clicked, reward, closed,
//             banner_shown, banner_hidden
// The overlay is driven from Update, which the main loop calls once per frame.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/core/lifetime.h"
#include "engine/sdk/ad_overlay.h"
#include "engine/sdk/record_file.h"
#include "engine/sdk/sdk_types.h"
#include "engine/sdk/worker_queue.h"

namespace engine::sdk {

// How the simulated network serves one ad kind (the "ads.<kind>" settings).
struct AdUnitSimulation {
    // Chance that a load finds an ad: 1 always, 0 never.
    double fillRate = 1.0;
    // Time from a load request to its loaded or failed report.
    double loadDelaySeconds = 1.0;
    // Chance that a load fails with a network error (drawn before the fill).
    double failureRate = 0.0;
    // Countdown of a full-screen ad before its close button works.
    double closeDelaySeconds = 5.0;
    // Revenue reported per impression; the eCPM is a thousand times this.
    double revenue = 0.02;
    // When not empty: the eCPM of each loaded ad in turn (cycled), in place of revenue. A load whose
    // "custom_ecpm" parameter is above the ad's eCPM finds no fill.
    std::vector<double> ecpms;
};

struct AdNetworkConfig {
    AdUnitSimulation rewarded{1.0, 1.0, 0.0, 5.0, 0.02, {}};
    AdUnitSimulation interstitial{1.0, 1.0, 0.0, 3.0, 0.01, {}};
    AdUnitSimulation banner{1.0, 1.0, 0.0, 0.0, 0.001, {}};
    // The first this many loads fail with a network error, whatever the rates.
    int failedLoads = 0;
    // The first this many shows of ready full-screen ads fail.
    int failedShows = 0;
    // After a full-screen ad closes or fails to show, the SDK loads the unit again by itself with
    // the options of its last load.
    bool reloadAfterClose = true;
    std::uint32_t seed = 1;
    SdkClock clock;
    // Told when a full-screen ad shown through the overlay takes the app's focus (false) and gives
    // it back on close (true), as on a phone. Main thread. May be empty.
    std::function<void(bool focused)> focusSink;

    const AdUnitSimulation& Of(AdKind kind) const;
};

enum class AdErrorCode { NoFill, NetworkError, NotReady, ShowFailed };

struct AdError {
    AdErrorCode code = AdErrorCode::NoFill;
    std::string message;
};

// What a listener learns about the ad it is told of.
struct AdInfo {
    std::string unitId;
    AdKind kind = AdKind::RewardedVideo;
    std::string placement;
    double ecpm = 0;
};

// The listeners of one ad kind; each may be empty. All run on the SDK's worker thread.
// onReward comes when a rewarded video's countdown has run out, while it is still on screen.
struct AdListener {
    std::function<void(const AdInfo&)> onLoaded;
    std::function<void(const AdInfo&, const AdError&)> onLoadFailed;
    // The ad is on screen (its impression).
    std::function<void(const AdInfo&)> onShown;
    std::function<void(const AdInfo&, const AdError&)> onShowFailed;
    std::function<void(const AdInfo&)> onClicked;
    std::function<void(const AdInfo&)> onClosed;
    // A rewarded video was watched to the end (its countdown ran out); comes before its onClosed.
    std::function<void(const AdInfo&)> onReward;
};

// Impression revenue of any kind, on the worker thread. The entries: "tpAdUnitId" (text),
// "adType" (text, AdKindName), "placement" (text), "ecpm" (double), "revenue" (double, ecpm / 1000),
// "currency" (text).
using ImpressionListener = std::function<void(const Properties& impression)>;

struct AdLoadOptions {
    // Passed to the network with the request (a floor price, say); recorded with the load.
    std::map<std::string, std::string> customParameters;
    bool simpleListener = true;
    // Where a banner unit's strip goes; fixed at load.
    BannerPosition bannerPosition = BannerPosition::Bottom;
};

class AdMediationSdk {
public:
    static constexpr const char* kRecordFileName = "ads.jsonl";

    AdMediationSdk(const std::filesystem::path& dataDir, AdNetworkConfig config = {});
    // Stops the worker: no listener runs after this returns. An overlay still showing an ad may
    // call its close callback later; it is then ignored.
    ~AdMediationSdk();
    AdMediationSdk(const AdMediationSdk&) = delete;
    AdMediationSdk& operator=(const AdMediationSdk&) = delete;

    // The overlay that shows the ads (main thread; it must outlive its use or be reset to null).
    // Without one, a full-screen ad plays unseen for its countdown and closes watched to the end.
    void SetOverlay(AdOverlay* overlay);
    void SetListener(AdKind kind, AdListener listener);
    void SetImpressionListener(ImpressionListener listener);

    // Requests an ad for the unit. Ignored (and recorded so) while the unit is loading, ready or
    // showing. A unit keeps the kind of its first load; a load of another kind is refused.
    void Load(AdKind kind, std::string_view unitId, AdLoadOptions options = {});
    // True when the unit holds a loaded ad (for a banner: it has loaded).
    bool IsReady(std::string_view unitId) const;
    // Shows the ready full-screen ad of the unit under the placement name. A unit that is not
    // ready reports onShowFailed (NotReady).
    void Show(std::string_view unitId, std::string_view placement);
    // A banner is displayed when it loads unless HideBanner came first; these switch it.
    // Callable from any thread, listeners included.
    void ShowBanner(std::string_view unitId);
    void HideBanner(std::string_view unitId);

    // Main thread, once per frame: applies pending overlay changes.
    void Update();
    // Stops every report: the listeners are dropped, pending work is cleared, and a listener still
    // running is waited for. Call before what the listeners report into goes away.
    void StopReports();

    std::thread::id WorkerThreadId() const { return m_worker.ThreadId(); }
    // For tests: waits until the worker has nothing pending. False on timeout.
    bool WaitIdle(std::chrono::milliseconds timeout) { return m_worker.WaitIdle(timeout); }

private:
    enum class UnitState { Idle, Loading, Ready, Showing };
    struct Unit {
        AdKind kind = AdKind::RewardedVideo;
        UnitState state = UnitState::Idle;
        AdLoadOptions options;
        std::uint64_t generation = 0;
        std::string placement;
        bool bannerWanted = true;
        bool bannerVisible = false;
        double ecpm = 0;
        bool rewarded = false;
    };
    static Unit NewUnit(AdKind kind);
    using OverlayAction = std::function<void(AdOverlay*)>;

    void StartLoad(std::unique_lock<std::mutex>& lock, const std::string& unitId, Unit& unit, bool automatic);
    void CompleteLoad(const std::string& unitId, std::uint64_t generation);
    void Impression(const std::string& unitId);
    void OverlayClosed(const std::string& unitId, std::uint64_t generation, bool watchedToEnd);
    void OverlayClicked(const std::string& unitId);
    void CountdownEnded(const std::string& unitId, std::uint64_t generation);
    void PostReward(const AdInfo& info);
    // The next eCPM of the kind (the cycle of its list, or its revenue).
    double NextEcpmLocked(AdKind kind);
    // The SDK's own load after a close or a failed show, with the unit's last options.
    void Reload(const std::string& unitId);
    void UpdateBannerLocked(const std::string& unitId, Unit& unit);
    AdInfo InfoLocked(const std::string& unitId, const Unit& unit) const;
    AdListener ListenerOf(AdKind kind) const;


    AdNetworkConfig m_config;
    RecordFile m_records;
    mutable std::mutex m_mutex;
    std::map<std::string, Unit, std::less<>> m_units;
    std::map<AdKind, AdListener> m_listeners;
    ImpressionListener m_impressionListener;
    AdOverlay* m_overlay = nullptr;
    std::vector<OverlayAction> m_overlayActions;
    std::mt19937 m_random;
    int m_loadFailuresLeft = 0;
    int m_showFailuresLeft = 0;
    std::map<AdKind, std::size_t> m_ecpmTurn;
    Lifetime m_lifetime;
    // Last member: destroyed first, so no task outlives the state it uses.
    WorkerQueue m_worker;
};

} // namespace engine::sdk
