#pragma once
// The platform pieces the game state uses, registered once at start-up by the program (and by
// tests): the persistent data folder (save files), the packaged data folder (attachment lists) and
// the value store (pose and face unlocks, tutorial tags). Until registered, each throws
// WQ::MissingServiceError naming it: a save never lands in some other folder.
#include <filesystem>
#include <string_view>

namespace engine {
class ValueStore;
}

class StateServices {
public:
    static void SetPersistentDataPath(std::filesystem::path folder);
    static const std::filesystem::path& PersistentDataPath();

    static void SetStreamingAssetsPath(std::filesystem::path folder);
    static const std::filesystem::path& StreamingAssetsPath();

    // Not owned; must outlive its registration (nullptr unregisters).
    static void SetValueStore(engine::ValueStore* store);
    // The store (never null; throws WQ::MissingServiceError when none is registered).
    static engine::ValueStore* ValueStore(std::string_view what);

    // Back to the defaults (tests).
    static void Reset();
};
