#pragma once
// Reading a save record from the bytes of its file. The streams the .NET formatter writes for the
// record classes are decoded directly into the record through its field table
// (engine/store/nrbf_fast_reader.h); any other stream, damaged or of another form, goes through the
// strict generic reader and NrbfRecordFromObject, so the result and the reasons for a refusal are
// theirs.
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/store/nrbf_fast_reader.h"
#include "engine/store/nrbf_fields.h"
#include "engine/store/nrbf_reader.h"

namespace engine {

namespace nrbf_fast {

template <class R> const NrbfFastType& RecordType();
template <class Item> const NrbfFastType& ListType();
template <class Item> const NrbfFastType& ArrayType();

template <class R, class E>
const NrbfFastType& EnumType() {
    static const NrbfFastType s_type = NrbfFastClassType(*NrbfRecordEnumClass<R, E>(), nullptr);
    return s_type;
}

// Reads one member of a record of class R into its field.
template <class R, class T>
void ReadField(NrbfFastReader& in, T& value, int level) {
    namespace f = nrbf_fields;
    if constexpr (NrbfPrimitiveCpp<T>) {
        value = in.Primitive<T>();
    } else if constexpr (f::Text<T>) {
        in.Text(value);
    } else if constexpr (f::Enum<T>) {
        value = static_cast<T>(in.Enum(EnumType<R, T>(), level + 1));
    } else {
        using Item = typename f::IsVector<typename f::ListOf<T>::Vector>::Item;
        const std::optional<std::int32_t> list = in.Reference();
        if constexpr (f::IsOptional<T>::value) {
            if (!list) return value.reset();
            in.Expect(*list, ListType<Item>(), &value.emplace(), 0, level + 1);
        } else {
            value.clear();
            if (list) in.Expect(*list, ListType<Item>(), &value, 0, level + 1);
        }
    }
}

template <class R>
std::int32_t DecodeRecord(NrbfFastReader& in, std::uint8_t recordType, std::int32_t id, void* target, std::int32_t, int level) {
    in.ClassMetadata(recordType, id, RecordType<R>());
    R& record = *static_cast<R*>(target);
    static constexpr auto s_fields = R::Fields();
    std::apply([&](const auto&... field) { (ReadField<R>(in, record.*field.member, level), ...); }, s_fields);
    return 0;
}

// A generic list into its vector: _items, _size, _version.
template <class Item>
std::int32_t DecodeList(NrbfFastReader& in, std::uint8_t recordType, std::int32_t id, void* target, std::int32_t, int level) {
    in.ClassMetadata(recordType, id, ListType<Item>());
    const std::optional<std::int32_t> items = in.Reference();
    const auto size = in.Primitive<std::int32_t>();
    in.Primitive<std::int32_t>();
    if (size < 0) NrbfFastReader::Decline();
    if (!items) {
        if (size != 0) NrbfFastReader::Decline();
        return 0;
    }
    in.Expect(*items, ArrayType<Item>(), target, size, level + 1);
    return 0;
}

// A list's array: its first `size` items go into the vector, the rest is padding.
template <class Item>
std::int32_t DecodeArray(NrbfFastReader& in, std::uint8_t recordType, std::int32_t, void* target, std::int32_t size, int level) {
    auto& out = *static_cast<std::vector<Item>*>(target);
    const auto count = static_cast<std::size_t>(size);
    if constexpr (NrbfPrimitiveCpp<Item>) {
        if constexpr (std::is_same_v<Item, char16_t>) NrbfFastReader::Decline();
        const std::int32_t length = in.PrimitiveArray(recordType, NrbfPrimitiveOf<Item>::type, size, sizeof(Item));
        const std::uint8_t* values = in.Take(static_cast<std::size_t>(length) * sizeof(Item));
        out.resize(count);
        if constexpr (std::is_same_v<Item, bool>) {
            for (std::int32_t i = 0; i < length; ++i) {
                if (values[i] > 1) NrbfFastReader::Decline();
            }
            for (std::size_t i = 0; i < count; ++i) out[i] = values[i] == 1;
        } else if (count > 0) {
            std::memcpy(out.data(), values, count * sizeof(Item));
        }
        return length;
    } else {
        const std::int32_t length = in.ObjectArray(recordType, ArrayType<Item>(), size);
        out.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            const std::optional<std::int32_t> item = in.Reference();
            if (!item) NrbfFastReader::Decline();
            in.Expect(*item, RecordType<Item>(), &out[i], 0, level + 1);
        }
        in.Nulls(static_cast<std::size_t>(length - size));
        return length;
    }
}

template <class R>
const NrbfFastType& RecordType() {
    static const NrbfFastType s_type = NrbfFastClassType(*NrbfRecordClass<R>(), &DecodeRecord<R>);
    return s_type;
}

template <class Item>
const NrbfFastType& ListType() {
    static const NrbfFastType s_type = NrbfFastClassType(*NrbfListClass(nrbf_fields::ListElementOf<Item>()), &DecodeList<Item>);
    return s_type;
}

template <class Item>
const NrbfFastType& ArrayType() {
    static const NrbfFastType s_type = [] {
        if constexpr (NrbfPrimitiveCpp<Item>) {
            return NrbfFastPrimitiveArrayType(&DecodeArray<Item>);
        } else {
            return NrbfFastObjectArrayType(*NrbfRecordClass<Item>(), &DecodeArray<Item>);
        }
    }();
    return s_type;
}

} // namespace nrbf_fast

// The record the stream holds, decoded directly; nullopt when the stream is not of the form the
// direct decoder knows (the generic path then decides).
template <NrbfRecord R>
std::optional<R> NrbfDecodeRecord(std::string_view bytes, const NrbfLimits& limits = {}) {
    std::optional<R> record(std::in_place);
    const std::span<const std::uint8_t> data(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    if (!NrbfFastRead(data, limits, nrbf_fast::RecordType<R>(), &*record)) return std::nullopt;
    return record;
}

// The record of class R the stream holds, or none with the reason the stream or its root object
// was refused.
template <NrbfRecord R>
std::optional<R> NrbfReadRecordAs(std::string_view bytes, std::string* error, const NrbfLimits& limits = {}) {
    if (std::optional<R> record = NrbfDecodeRecord<R>(bytes, limits)) return record;
    const NrbfReadResult read = NrbfReadRecord(bytes, R::ClassName, limits);
    if (!read.Ok()) {
        if (error) *error = read.error;
        return std::nullopt;
    }
    return NrbfRecordFromObject<R>(*read.root, error);
}

} // namespace engine
