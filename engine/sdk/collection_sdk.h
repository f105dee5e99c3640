#pragma once
// Stand-in for the second analytics SDK, whose data collection the game only switches on.
// Its calls are appended to "collection.jsonl" in the data folder, in the record form of
// RecordFile: "collection_on" when collection is switched on, "track" for events. Thread-safe.
#include <atomic>
#include <filesystem>
#include <string_view>

#include "engine/sdk/record_file.h"

namespace engine::sdk {

class CollectionSdk {
public:
    static constexpr const char* kRecordFileName = "collection.jsonl";

    explicit CollectionSdk(const std::filesystem::path& dataDir, SdkClock clock = {});

    // Switches data collection on; recorded the first time only.
    void EnableCollection();
    bool IsCollecting() const { return m_collecting.load(); }
    // Logs an event; dropped while collection is off, as the real SDK does.
    void Track(std::string_view name, const Properties& properties = {});

private:
    RecordFile m_records;
    std::atomic<bool> m_collecting{false};
};

} // namespace engine::sdk
