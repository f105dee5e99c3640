#pragma once
// The preset stagings shared by the studio's slots and the slide shows: the JSON file
// "SchemeFileList" names the staging files, each one SweetHeartBaby as a JSON object whose keys are
// the record's field names (and, inside RoomDatas and RoleDatas, those of LocalRoomDataItem and
// LocalRoleData). The build copies them from resources/StudioJsonData/ into the packaged data
// folder's "StudioJsonData/", where both readers find them.
//
// The files are app data, but they are still read as outside bytes: an entry of the wrong shape is
// logged with its file and field and skipped, and nothing in them can name a file outside the
// folder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/save_records.h"

class SchemeFileListData {
public:
    // The staging files, in the order the slots take them.
    std::vector<std::string> fileList;

    // The list in a JSON text. None, with the reason, when the text is not a JSON object or has no
    // array "fileList". Entries that are not texts, or are not a plain file name (empty, or holding
    // "/", "\\" or ".."), are logged and skipped.
    static std::optional<SchemeFileListData> Parse(std::string_view text, std::string* error);

    // True for a name that stays inside the folder: not empty, no "/", "\\", ".." or NUL.
    static bool IsPlainName(std::string_view name);
};

class SchemeStagingReader {
public:
    // The packaged data folder's "StudioJsonData".
    static std::filesystem::path Folder();

    // One staging from its JSON text. Missing fields keep their defaults and unknown keys are
    // ignored. None, with the reason naming the field, when the text is not a JSON object or a
    // field of the staging itself has the wrong type; an entry of RoomDatas or RoleDatas of the
    // wrong shape is logged (with `source` and the field) and left out.
    static std::optional<SweetHeartBaby> Parse(std::string_view text, std::string_view source, std::string* error);

    // Reads "SchemeFileList" in the folder and every staging it names, in list order, through the
    // framework's packaged-text reader. None when the list cannot be read or parsed (the caller
    // says what that means for it); a staging that cannot be read or parsed is logged and skipped.
    static std::optional<std::vector<SweetHeartBaby>> Load(const std::filesystem::path& folder);
};
