#include "home/maker_data.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/store/player_files.h"
#include "state/game_data.h"
#include "state/state_services.h"
#include "state/wq_local_data_manager.h"

namespace {

std::function<bool()>& SplashQuery() {
    static std::function<bool()> query;
    return query;
}

// The id in name when it is exactly prefix + decimal digits (no leading zero) + ".data".
std::optional<int> IdOf(std::string_view name, std::string_view prefix) {
    constexpr std::string_view extension = ".data";
    if (name.size() <= prefix.size() + extension.size() || !name.starts_with(prefix) || !name.ends_with(extension))
        return std::nullopt;
    const std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - extension.size());
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    if (digits.size() > 1 && digits.front() == '0') return std::nullopt;
    int id = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return id;
}

} // namespace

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
    std::vector<int> ids = SaveIds("BodySave");
    std::vector<LocalRoleData> copies;
    for (auto id = ids.rbegin(); id != ids.rend(); ++id) {
        std::optional<LocalRoleData> stored =
            WQ::LocalDataManager::ReadData<LocalRoleData>("/BodySave/BodySave" + std::to_string(*id) + ".data");
        if (!stored) continue;
        LocalRoleData copy;
        copy.RoleDataIDList() = std::move(stored->RoleDataIDList());
        copy.HairColor = stored->HairColor;
        copy.BodyColor = stored->BodyColor;
        copy.SaveID = stored->SaveID;
        copy.OnlyID = stored->OnlyID;
        copy.SelectData() = std::move(stored->SelectData());
        copies.push_back(std::move(copy));
    }
    if (copies.empty()) return std::nullopt;
    return copies;
}

std::vector<int> MakerData::SaveIds(std::string_view folder) {
    std::vector<int> ids;
    for (const std::string& name : engine::ListPlayerFiles(StateServices::PersistentDataPath() / folder, ".data"))
        if (std::optional<int> id = IdOf(name, folder)) ids.push_back(*id);
    std::sort(ids.begin(), ids.end());
    return ids;
}
