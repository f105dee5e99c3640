#include "state/state_services.h"

#include <string>

#include "engine/core/log.h"

namespace {

struct State {
    std::filesystem::path persistent = ".";
    std::filesystem::path streaming = ".";
    engine::ValueStore* values = nullptr;
};

State& Current() {
    static State s_state;
    return s_state;
}

} // namespace

void StateServices::SetPersistentDataPath(std::filesystem::path folder) { Current().persistent = std::move(folder); }
const std::filesystem::path& StateServices::PersistentDataPath() { return Current().persistent; }

void StateServices::SetStreamingAssetsPath(std::filesystem::path folder) { Current().streaming = std::move(folder); }
const std::filesystem::path& StateServices::StreamingAssetsPath() { return Current().streaming; }

void StateServices::SetValueStore(engine::ValueStore* store) { Current().values = store; }

engine::ValueStore* StateServices::ValueStore(std::string_view what) {
    if (!Current().values) {
        engine::Log::Once(engine::LogLevel::Warning, "StateServices.ValueStore." + std::string(what),
                          "no value store registered; " + std::string(what) + " keeps nothing");
    }
    return Current().values;
}

void StateServices::Reset() { Current() = State{}; }
