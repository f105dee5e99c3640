#pragma once
// The wipe of the player's data behind the title screen's repair button. The data folder may be
// any folder the player named, so it deletes exactly the game's own entries there and nothing
// else, never following a link: the save folders, the home scene's save, the value store (file,
// backup, temp files and what it holds in memory), the SDK records (*.jsonl) and the share outbox.
// The preferences are cleared through their store, never by deleting the open database.
#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class Preferences;
class ValueStore;
} // namespace engine

struct DataRepairTargets {
    std::filesystem::path dataDir;
    engine::ValueStore* values = nullptr;      // not owned
    engine::Preferences* preferences = nullptr; // not owned
};

class DataRepair {
public:
    // Registered once at start-up; until then a wipe does nothing and is logged.
    static void SetTargets(DataRepairTargets targets);
    static const DataRepairTargets& Targets();

    // The entry names of the data folder that belong to the game (files and folders).
    static bool IsGameEntry(const std::string& name);

    // Deletes the game's entries. An entry that cannot be deleted is logged and the wipe goes on;
    // the preferences are cleared in any case. Returns the names that could not be deleted.
    static std::vector<std::string> WipeAll();
};
