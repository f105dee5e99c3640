/*
 * Writes events to the record file only while an atomic flag is on.
 */
#include "engine/sdk/collection_sdk.h"

namespace engine::sdk {

CollectionSdk::CollectionSdk(const std::filesystem::path& dataDir, SdkClock clock)
    : m_records(dataDir / kRecordFileName, std::move(clock)) {}

void CollectionSdk::EnableCollection() {
    // exchange returns the old value, so just one of several concurrent callers records the
    // switch.
    if (m_collecting.exchange(true)) return;
    m_records.Append("collection_on", "");
}

void CollectionSdk::Track(std::string_view name, const Properties& properties) {
    if (!m_collecting.load()) return;
    m_records.Append("track", name, properties);
}

} // namespace engine::sdk
