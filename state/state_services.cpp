/*
 * Holds the registered folders and the value store pointer in one static State, which the setters
 * fill and the getters check on each call.
 */
#include "state/state_services.h"

#include <string>

#include "framework/platform/game_context.h"

namespace {

struct State {
    std::filesystem::path persistent;
    std::filesystem::path streaming;
    engine::ValueStore* values = nullptr;
};

State& Current() {
    // Constructed on first use, so it is ready however early a setter is called.
    static State s_state;
    return s_state;
}

} // namespace

void StateServices::SetPersistentDataPath(std::filesystem::path folder) { Current().persistent = std::move(folder); }
const std::filesystem::path& StateServices::PersistentDataPath() {
    // An empty path counts as not registered, so setting one makes this throw as well.
    if (Current().persistent.empty()) throw WQ::MissingServiceError("data folder");
    return Current().persistent;
}

void StateServices::SetStreamingAssetsPath(std::filesystem::path folder) { Current().streaming = std::move(folder); }
const std::filesystem::path& StateServices::StreamingAssetsPath() {
    if (Current().streaming.empty()) throw WQ::MissingServiceError("packaged data folder");
    return Current().streaming;
}

void StateServices::SetValueStore(engine::ValueStore* store) { Current().values = store; }

// The text in what only goes into the error message.
engine::ValueStore* StateServices::ValueStore(std::string_view what) {
    if (!Current().values) throw WQ::MissingServiceError("value store (for " + std::string(what) + ")");
    return Current().values;
}

// Path references handed out earlier stay valid but now read as empty.
void StateServices::Reset() { Current() = State{}; }
