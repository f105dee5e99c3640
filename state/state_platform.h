#pragma once
// Connects the game state to the engine for as long as it lives: the persistent and packaged data
// folders, the value store, and GameData.Init as the framework state's game start. Made once at
// start-up by the program; the engine objects must outlive it. Its destruction unregisters them.
#include <filesystem>

namespace engine {
class ValueStore;
}

struct StateEngine {
    std::filesystem::path persistentData;  // the player's data folder (save files)
    std::filesystem::path packagedData;    // the packaged data folder (attachment lists)
    engine::ValueStore* values = nullptr;  // the value store (pose and face unlocks, tutorial tags)
};

class StatePlatform {
public:
    explicit StatePlatform(const StateEngine& engine);
    ~StatePlatform();
    StatePlatform(const StatePlatform&) = delete;
    StatePlatform& operator=(const StatePlatform&) = delete;
};
