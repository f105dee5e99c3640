#include "home/home_features.h"

#include "engine/core/log.h"

namespace {

// No events, no dot, tutorial off: the defaults of the base class.
class NoHomeFeatures final : public HomeFeatures {};

std::unique_ptr<HomeFeatures>& Registered() {
    static std::unique_ptr<HomeFeatures> features;
    return features;
}

} // namespace

HomeFeatures& HomeFeatures::Get() {
    if (Registered()) return *Registered();
    static NoHomeFeatures none;
    engine::Log::Once(engine::LogLevel::Info, "home.features",
                      "home: no seven-day, seasonal event or tutorial registered; none runs");
    return none;
}

void HomeFeatures::Set(std::unique_ptr<HomeFeatures> features) { Registered() = std::move(features); }
