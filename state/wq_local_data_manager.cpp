/*
 * Builds save file paths below the persistent data folder and logs files that cannot be read.
 */
#include "state/wq_local_data_manager.h"

namespace WQ {

std::filesystem::path LocalDataManager::SavePath(std::string_view pathName, int saveId) {
    return std::filesystem::path(StateServices::PersistentDataPath().string() + "/" + std::string(pathName) +
                                 std::to_string(saveId) + ".data");
}

std::filesystem::path LocalDataManager::ReadPath(std::string_view pathName) {
    // Joined as text: with operator/, a name starting with "/" would replace the data folder
    // instead of extending it.
    return std::filesystem::path(StateServices::PersistentDataPath().string() + "/" + std::string(pathName));
}

void LocalDataManager::ReportUnreadable(const std::filesystem::path& path, const std::string& reason) {
    engine::Log::Warning("save file " + path.string() + " cannot be read: " + reason);
}

} // namespace WQ
