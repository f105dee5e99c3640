/*
 * Turns save file names into ids and ids back into paths; SaveIds lists a folder through SaveIdOf,
 * and RelativePath rebuilds the one name SaveIdOf accepts for that id.
 */
#include "home/maker_save_files.h"

#include <algorithm>
#include <charconv>

#include "engine/store/player_files.h"
#include "state/state_services.h"

namespace {

constexpr std::string_view kExtension = ".data";

} // namespace

std::optional<int> MakerSaveFiles::SaveIdOf(std::string_view fileName, std::string_view folder) {
    // At least one digit must remain: "BodySave.data" is 13 characters, 8 + 5, and stops here.
    // This also keeps the subtraction below from wrapping.
    if (fileName.size() <= folder.size() + kExtension.size()) return std::nullopt;
    if (!fileName.starts_with(folder) || !fileName.ends_with(kExtension)) return std::nullopt;
    const std::string_view digits = fileName.substr(folder.size(), fileName.size() - folder.size() - kExtension.size());
    // One spelling per id: "7", never "07" or "+7", so an id always names the file it came from.
    if (digits.size() > 1 && digits.front() == '0') return std::nullopt;
    // from_chars would accept a minus sign, so "-7" has to be refused here.
    for (char c : digits)
        if (c < '0' || c > '9') return std::nullopt;
    int id = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    // Digits too large for an int end here as an out-of-range error.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return id;
}

std::vector<int> MakerSaveFiles::SaveIds(std::string_view folder) {
    std::vector<int> ids;
    const auto path = StateServices::PersistentDataPath() / std::string(folder);
    for (const std::string& name : engine::ListPlayerFiles(path, kExtension))
        if (std::optional<int> id = SaveIdOf(name, folder)) ids.push_back(*id);
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::string MakerSaveFiles::RelativePath(std::string_view folder, int saveId) {
    const std::string name(folder);
    return "/" + name + "/" + name + std::to_string(saveId) + std::string(kExtension);
}

bool MakerSaveFiles::FirstDamageOfRun() {
    // Asking uses up the answer, so call this only when ready to tell the player.
    if (m_damageTold) return false;
    m_damageTold = true;
    return true;
}
