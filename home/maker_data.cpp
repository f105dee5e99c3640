/*
 * Answers the home screen's questions from three sources: the registered splash query, the ids in
 * GameData and the save folders on disk. The readers are static and touch no member, so they work
 * whether or not a holder exists. An empty optional stands for nothing usable, so callers never
 * receive an empty list.
 */
#include "home/maker_data.h"

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "home/maker_save_files.h"
#include "state/game_data.h"
#include "state/state_services.h"
#include "state/wq_local_data_manager.h"

namespace {

// A function-local static, so the query can be registered before any holder has been created.
std::function<bool()>& SplashQuery() {
    static std::function<bool()> query;
    return query;
}

} // namespace

// Copies the query as it stands now: SetSplashQuery must run before the holder is created for that
// holder to use it.
MakerData::MakerData() : m_splashQuery(SplashQuery()) {}

void MakerData::SetSplashQuery(std::function<bool()> query) { SplashQuery() = std::move(query); }

bool MakerData::isSplashShowed() {
    engine::Log::Debug("获取开屏状态");
    if (_isSplashShowed) return true;
    const bool answer = m_splashQuery && m_splashQuery();
    engine::Log::Debug(std::string("获取开屏状态") + (answer ? "True" : "False"));
    if (answer) _isSplashShowed = true;
    return answer;
}

int MakerData::GetMakerBGID() {
    const int id = GameData::Instance().CurBGID;
    return id > 0 ? id : kDefaultBGID;
}

std::optional<std::vector<LocalRoomDataItem>> MakerData::GetMakerItemDatas() {
    const std::filesystem::path folder = StateServices::PersistentDataPath() / "RoomSave";
    // Disk errors land in this variable instead of being thrown, and the read is tried either way.
    std::error_code error;
    if (!std::filesystem::exists(folder, error)) std::filesystem::create_directories(folder, error);
    const std::optional<LocalRoomData> scene = WQ::LocalDataManager::ReadData<LocalRoomData>(
        "/RoomSave/RoomSave" + std::to_string(GameData::Instance().CurMakerBGGridSaveID) + ".data");
    if (!scene || scene->localRoomDataItems.empty()) return std::nullopt;
    return scene->localRoomDataItems;
}

std::optional<std::vector<LocalRoleData>> MakerData::GetMakerRoleDatas() {
    std::error_code error;
    if (!std::filesystem::is_directory(StateServices::PersistentDataPath() / "BodySave", error)) return std::nullopt;
    std::vector<LocalRoleData> copies;
    for (LocalRoleData& stored : MakerSaveFiles::ReadNewestFirst<LocalRoleData>(MakerSaveFiles::kBodyFolder).records) {
        // Fields not assigned here keep their defaults; the two lists are moved because the stored
        // record is not used again.
        LocalRoleData copy;
        copy.RoleDataIDList() = std::move(stored.RoleDataIDList());
        copy.HairColor = stored.HairColor;
        copy.BodyColor = stored.BodyColor;
        copy.SaveID = stored.SaveID;
        copy.OnlyID = stored.OnlyID;
        copy.SelectData() = std::move(stored.SelectData());
        copies.push_back(std::move(copy));
    }
    if (copies.empty()) return std::nullopt;
    return copies;
}
