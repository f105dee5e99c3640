/*
 * Turns a frame's record into JSON by walking the field tables, and back by way of the preset
 * reader. RecordToJson and FieldToJson call each other, so nested records and lists need no code
 * of their own.
 */
#include "scenes/cg_item_record.h"

#include <tuple>
#include <type_traits>

#include "scenes/scheme_file_list_data.h"

namespace {

// Declared ahead because RecordToJson calls it before its definition.
template <class T>
engine::ValueJson FieldToJson(const T& value);

template <class R>
engine::ValueJson RecordToJson(const R& record) {
    engine::ValueJson object = engine::ValueJson::object();
    std::apply([&](const auto&... field) { ((object[std::string(field.name)] = FieldToJson(record.*(field.member))), ...); },
               R::Fields());
    return object;
}

template <class T>
engine::ValueJson FieldToJson(const T& value) {
    using engine::nrbf_fields::IsOptional;
    using engine::nrbf_fields::IsVector;
    if constexpr (IsOptional<T>::value) {
        // An absent value keeps its key with null; an empty list, by contrast, becomes [].
        return value ? FieldToJson(*value) : engine::ValueJson(nullptr);
    } else if constexpr (IsVector<T>::value) {
        engine::ValueJson list = engine::ValueJson::array();
        for (const auto& item : value) list.push_back(FieldToJson(item));
        return list;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<int>(value);
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return value;
    } else {
        // Any other type is taken as a record, so it must have a Fields() table.
        return RecordToJson(value);
    }
}

} // namespace

engine::ValueJson SweetHeartBabyToJson(const SweetHeartBaby& record) { return RecordToJson(record); }

std::optional<SweetHeartBaby> SweetHeartBabyFromJson(const engine::ValueJson& value, std::string_view source,
                                                     std::string* error) {
    if (!value.is_object()) {
        if (error) *error = "not a staging object";
        return std::nullopt;
    }
    // The reader takes text, so the value is written out and parsed again.
    return SchemeStagingReader::Parse(value.dump(), source, error);
}
