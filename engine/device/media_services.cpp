/*
 * Turns scan and permission calls into entries in the shared recorder; only IsGranted gives an
 * answer, the fixed m_granted.
 */
#include "engine/device/media_services.h"

namespace engine {

void MediaScanner::ScanFile(const std::vector<std::string>& paths) {
    // The path list is one argument, so "a" and "b" are recorded as [["a","b"]].
    m_recorder.Record({"MediaScannerConnection", "scanFile", nlohmann::json::array({paths}), nullptr});
}

bool StoragePermission::IsGranted() {
    m_recorder.Record({"Permission", "checkSelfPermission", nlohmann::json::array({WriteExternalStorage}), m_granted});
    return m_granted;
}

void StoragePermission::Request() {
    m_recorder.Record({"Permission", "requestPermissions", nlohmann::json::array({WriteExternalStorage}), nullptr});
}

} // namespace engine
