/*
 * Turns JSON texts into staging records, driven by each record's Fields() table instead of code
 * for each key. Load reads the name list, then passes each named file's text to
 * SchemeStagingReader::Parse, which goes through ReadRecord and ReadField to the reader picked at
 * compile time from the member's type. Nested record lists come back to ReadRecord, so the same
 * templates serve the inner records. A failure climbs as false with a reason, and where it stops
 * decides the loss: one nested entry, one staging, or the whole load when the name list itself is
 * bad.
 */
#include "scenes/scheme_file_list_data.h"

#include <cstdint>
#include <limits>
#include <tuple>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "framework/tables/tools.h"
#include "state/state_services.h"

namespace {

using Json = nlohmann::json;

// IsOptional and IsVector let ReadField choose its branch at compile time. Inner and Item exist on
// the matching specialisations alone, so they may be named only inside the branch that tested for
// them.
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type { using Inner = T; };
template <class T> struct IsVector : std::false_type {};
template <class T> struct IsVector<std::vector<T>> : std::true_type { using Item = T; };

// Declared ahead because the readers are mutually recursive: ReadRecord calls ReadField, which
// calls ReadRecordList, which calls ReadRecord for each entry.
template <class R>
bool ReadRecord(const Json& object, R& record, const std::string& where, std::string_view source, std::string* error);

// One scalar: a JSON boolean for bool, an integer in range for integers, any number for floats.
template <class T>
bool ReadScalar(const Json& value, T& out) {
    // bool has to be tested before the integers: it is an integral type too, and the integer
    // branch would refuse true and false.
    if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) return false;
        out = value.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        // An enum is held in the file as its number and goes through the integer branch, so a text
        // or a fraction is refused.
        int number = 0;
        if (!ReadScalar(value, number)) return false;
        out = static_cast<T>(number);
    } else if constexpr (std::is_integral_v<T>) {
        // The JSON kind counts, not the value: 3.0 is parsed as a float and refused for an integer
        // member.
        if (!value.is_number_integer()) return false;
        // The parser keeps non-negative integers as unsigned, so each sign gets its own range
        // check. For a 32-bit int, 3000000000 is above 2147483647 and refused, while -5 takes the
        // signed branch and fits.
        if (value.is_number_unsigned()) {
            const auto number = value.get<std::uint64_t>();
            if (number > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return false;
            out = static_cast<T>(number);
        } else {
            const auto number = value.get<std::int64_t>();
            if (number < std::numeric_limits<T>::min() || number > std::numeric_limits<T>::max()) return false;
            out = static_cast<T>(number);
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!value.is_number()) return false;
        out = static_cast<T>(value.get<double>());
    } else {
        // The condition depends on T, so it fires only when a record has a member of a type with
        // no branch above.
        static_assert(sizeof(T) == 0, "no JSON reading for this member type");
    }
    return true;
}

// A list of scalars: every item must be of the scalar's kind. Null reads as empty.
template <class Item>
bool ReadScalarList(const Json& value, std::vector<Item>& out) {
    out.clear();
    if (value.is_null()) return true;
    if (!value.is_array()) return false;
    for (const Json& item : value) {
        Item number{};
        // One bad item fails the whole list, unlike ReadRecordList, which drops just the entry.
        // Items read before it stay in out, so the caller must discard the result.
        if (!ReadScalar(item, number)) return false;
        out.push_back(number);
    }
    return true;
}

// A list of records: an entry that is not an object of the right shape is logged and left out.
template <class Item>
bool ReadRecordList(const Json& value, std::vector<Item>& out, const std::string& where, std::string_view source) {
    out.clear();
    if (value.is_null()) return true;
    if (!value.is_array()) return false;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const std::string at = where + "[" + std::to_string(i) + "]";
        // A fresh item for each entry: absent fields keep the type's defaults, and a half-read
        // entry is dropped with it.
        Item item;
        std::string reason;
        if (!value[i].is_object()) {
            reason = at + " is not an object";
        } else if (!ReadRecord(value[i], item, at, source, &reason)) {
            // reason names the field
        } else {
            out.push_back(std::move(item));
            continue;
        }
        engine::Log::Warning("preset staging " + std::string(source) + ": " + reason + "; entry skipped");
    }
    // Still true when every entry was dropped; only a value that is neither null nor an array
    // fails the field.
    return true;
}

// Reads one member when the object has its key.
template <class R, class Field>
bool ReadField(const Json& object, R& record, const Field& field, const std::string& where, std::string_view source,
               std::string* error) {
    using T = typename Field::Type;
    const auto found = object.find(std::string(field.name));
    // A missing key is a success and leaves the member as it was, which is how defaults survive.
    if (found == object.end()) return true;
    // Builds the path shown in the log: the bare name at the top level, or a form like
    // "RoleDatas[1].name" further down.
    const std::string at = where.empty() ? std::string(field.name) : where + "." + std::string(field.name);
    T& member = record.*field.member;
    bool ok = false;
    // Must come before the general optional branch, which takes the inner type to be a list.
    if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        ok = found->is_null() || found->is_string();
        if (ok) member = found->is_null() ? std::nullopt : std::optional<std::string>(found->template get<std::string>());
    } else if constexpr (IsOptional<T>::value) {
        // An optional list: null stays null.
        if (found->is_null()) {
            member.reset();
            ok = true;
        } else {
            // Read into a local first, so the member is not left holding part of a list that
            // fails.
            typename IsOptional<T>::Inner items;
            ok = ReadScalarList(*found, items);
            if (ok) member = std::move(items);
        }
    } else if constexpr (IsVector<T>::value) {
        using Item = typename IsVector<T>::Item;
        if constexpr (std::is_arithmetic_v<Item>) {
            ok = ReadScalarList(*found, member);
        } else {
            ok = ReadRecordList(*found, member, at, source);
        }
    } else {
        ok = ReadScalar(*found, member);
    }
    // Bad entries of a record list do not arrive here, since ReadRecordList logs them itself and
    // reports success.
    if (!ok && error) *error = at + " has the wrong type";
    return ok;
}

// Every member of R's field table that the object has; the first of the wrong type fails it.
template <class R>
bool ReadRecord(const Json& object, R& record, const std::string& where, std::string_view source, std::string* error) {
    // The fold over && stops at the first failing field. Fields earlier in the table are already
    // written by then, so a record that returns false must be thrown away.
    return std::apply(
        [&](const auto&... field) { return (ReadField(object, record, field, where, source, error) && ...); },
        R::Fields());
}

} // namespace

bool SchemeFileListData::IsPlainName(std::string_view name) {
    // ".." is refused anywhere in the name, so "a..b" fails as well. A NUL is refused because a
    // C-string file call would end the name there.
    return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
           name.find("..") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::optional<SchemeFileListData> SchemeFileListData::Parse(std::string_view text, std::string* error) {
    // With exceptions turned off, broken JSON yields a discarded value. That is not an object
    // either, so syntax errors take the same exit as a wrong top-level type.
    const Json json = Json::parse(text, nullptr, false);
    if (!json.is_object()) {
        if (error) *error = "not a JSON object";
        return std::nullopt;
    }
    const auto names = json.find("fileList");
    if (names == json.end() || !names->is_array()) {
        if (error) *error = "no list \"fileList\"";
        return std::nullopt;
    }
    SchemeFileListData list;
    // Bad entries cost only themselves: ["a", 5, "../b"] gives the one name "a", and an empty
    // array gives an empty list, not a failure.
    for (const Json& name : *names) {
        if (!name.is_string()) {
            engine::Log::Warning("SchemeFileList holds an entry that is not a name; skipped");
        } else if (!IsPlainName(name.get<std::string>())) {
            engine::Log::Warning("SchemeFileList names \"" + name.get<std::string>() +
                                 "\", which is not a plain file name; refused");
        } else {
            list.fileList.push_back(name.get<std::string>());
        }
    }
    return list;
}

std::filesystem::path SchemeStagingReader::Folder() { return StateServices::StreamingAssetsPath() / "StudioJsonData"; }

std::optional<SweetHeartBaby> SchemeStagingReader::Parse(std::string_view text, std::string_view source,
                                                         std::string* error) {
    const Json json = Json::parse(text, nullptr, false);
    if (!json.is_object()) {
        if (error) *error = "not a JSON object";
        return std::nullopt;
    }
    SweetHeartBaby staging;
    if (!ReadRecord(json, staging, "", source, error)) return std::nullopt;
    return staging;
}

std::optional<std::vector<SweetHeartBaby>> SchemeStagingReader::Load(const std::filesystem::path& folder) {
    const std::string listText = WQ::Tools::GetTextForStreamingAssets((folder / "SchemeFileList").string());
    std::string error;
    std::optional<SchemeFileListData> list = SchemeFileListData::Parse(listText, &error);
    if (!list) {
        engine::Log::Warning("SchemeFileList cannot be read: " + error);
        return std::nullopt;
    }
    // From here on the result is a list, possibly empty; nullopt is kept for a name list that
    // could not be used.
    std::vector<SweetHeartBaby> stagings;
    stagings.reserve(list->fileList.size());
    for (const std::string& name : list->fileList) {
        const std::filesystem::path path = folder / name;
        const std::string text = WQ::Tools::GetTextForStreamingAssets(path.string());
        // error is reused from file to file. Each failing path of Parse writes it, so the log does
        // not show an earlier file's reason.
        std::optional<SweetHeartBaby> staging = Parse(text, name, &error);
        if (!staging) {
            engine::Log::Warning("preset staging " + name + " cannot be read: " + error + "; skipped");
            continue;
        }
        stagings.push_back(std::move(*staging));
    }
    return stagings;
}
