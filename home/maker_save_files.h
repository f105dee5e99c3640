#pragma once
// The saved characters and scenes the home screen lists: the files of BodySave/ and RoomSave/ in
// the persistent data folder, by save id, newest (highest id) first.
//
// A file gives an id only when its name is exactly the folder's name, a decimal number without
// sign or leading zero, and ".data" ("BodySave12.data"): so "x.data", "BodySave007.data" and the
// atomic writer's temp files give nothing, and the record read for an id is always the file it was
// listed from. A file that cannot be read is reported with its name and the reason (by the save
// store), left as it is, and skipped; the first such file of a run is also told to the player.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/base/single_ton.h"
#include "state/wq_local_data_manager.h"

class MakerSaveFiles : public SingleTon<MakerSaveFiles> {
public:
    static constexpr const char* kBodyFolder = "BodySave";
    static constexpr const char* kRoomFolder = "RoomSave";
    // "A damaged save was skipped."
    static constexpr int kDamagedText = 10901;

    // The save id a file name gives in that folder, or none.
    static std::optional<int> SaveIdOf(std::string_view fileName, std::string_view folder);
    // The ids of the folder's files, ascending; none when the folder is missing.
    static std::vector<int> SaveIds(std::string_view folder);
    // The file of a save id, relative to the data folder ("/BodySave/BodySave7.data").
    static std::string RelativePath(std::string_view folder, int saveId);

    template <class T>
    struct Records {
        std::vector<T> records; // highest save id first
        int damaged = 0;        // files listed that could not be read
    };
    // Every record of the folder, highest id first, each with the save id of its file; unreadable
    // files are counted and skipped.
    template <class T>
    static Records<T> ReadNewestFirst(std::string_view folder) {
        Records<T> result;
        const std::vector<int> ids = SaveIds(folder);
        for (auto id = ids.rbegin(); id != ids.rend(); ++id) {
            std::optional<T> record = WQ::LocalDataManager::ReadData<T>(RelativePath(folder, *id));
            if (!record) {
                ++result.damaged;
                continue;
            }
            // The file names the record: a copied or renamed file never writes or deletes another.
            record->SaveID = *id;
            result.records.push_back(std::move(*record));
        }
        return result;
    }

    // True once per run, for the first damaged file met: the caller tells the player (kDamagedText).
    bool FirstDamageOfRun();

private:
    friend class SingleTon<MakerSaveFiles>;
    MakerSaveFiles() = default;
    bool m_damageTold = false;
};
