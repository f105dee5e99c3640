#pragma once
// Writes and reads save records, one MS-NRBF file each, below the persistent data folder.
//
// Every save goes through the engine's atomic replace: the bytes go to a temp file beside the target
// and are renamed over it only once complete, so a save that fails part-way leaves the previous file
// readable, and folder listings (engine::ListPlayerFiles) never see the temp file.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/store/atomic_file.h"
#include "engine/store/nrbf_record_reader.h"
#include "engine/store/nrbf_writer.h"
#include "framework/base/single_ton.h"
#include "state/save_records.h"
#include "state/state_services.h"

namespace WQ {

class LocalDataManager : public SingleTon<LocalDataManager> {
public:
    // The file of a record: the data folder, "/", pathName, the save id and ".data"
    // ("BodySave/BodySave" and 7 give <data>/BodySave/BodySave7.data).
    static std::filesystem::path SavePath(std::string_view pathName, int saveId);
    // The file of a read: the data folder, "/" and the relative name ("/BodySave/BodySave7.data").
    static std::filesystem::path ReadPath(std::string_view pathName);

    // Writes the record, replacing an existing file atomically. The folder must exist. False after
    // logging "Write:" and the reason.
    template <class T>
    static bool SaveData(const T& data, std::string_view pathName) {
        const std::filesystem::path path = SavePath(pathName, data.SaveID);
        const std::string bytes = engine::NrbfWrite(*data.ToNrbf());
        engine::FileResult written = engine::AtomicWriteFile(path, bytes);
        if (!written) {
            engine::Log::Error("Write:" + written.error);
            return false;
        }
        return true;
    }

    // The record of class T in the file, or none: silently for a missing file; a file that exists
    // but cannot be read (a folder in its place, no permission) or cannot be read as T is reported
    // and left as it is.
    template <class T>
    static std::optional<T> ReadData(std::string_view pathName) {
        const std::filesystem::path path = ReadPath(pathName);
        engine::ReadResult file = engine::ReadFile(path);
        if (file.status == engine::ReadStatus::Missing) return std::nullopt;
        if (!file) {
            ReportUnreadable(path, file.error);
            return std::nullopt;
        }
        std::string error;
        std::optional<T> record = engine::NrbfReadRecordAs<T>(file.bytes, &error);
        if (!record) ReportUnreadable(path, error);
        return record;
    }

private:
    friend class WQ::SingleTon<LocalDataManager>;
    LocalDataManager() = default;
    static void ReportUnreadable(const std::filesystem::path& path, const std::string& reason);
};

} // namespace WQ
