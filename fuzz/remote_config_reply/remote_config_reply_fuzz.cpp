// Feeds arbitrary bytes to the remote-configuration reply reader: it must keep a map or report a
// format error, never crash, and every lookup afterwards must be safe.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/routines.h"
#include "engine/net/http_client.h"
#include "framework/config/common_config.h"
#include "framework/events/event_center.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::Clock clock(engine::ClockMode::Fixed);
    static engine::Routines routines(clock);
    static engine::HttpClient http({}, [](std::function<void()>) {});
    static const bool quiet = [] {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    WQ::CommonConfig config({"", "fuzz", "ABTest", "NaturalConfig", "BuyerConfig", "SwitchInter"}, http, routines);
    config.AnalysisCommonConfig(std::string(reinterpret_cast<const char*>(data), size));
    (void)config.GetNaturalConfig();
    (void)config.GetBuyerConfig();
    (void)config.GetSwitchInter();
    (void)config.GetABTestConfig();
    return 0;
}
