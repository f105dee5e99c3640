#pragma once
// The standard generic list (System.Collections.Generic.List`1) and enums, as the .NET formatter
// writes them: a list is a system class with the members `_items` (an array whose length is the
// capacity, above the size, padded with zeros or nulls), `_size` and `_version`; an enum is an inline
// value-type object with one integer member `value__`.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/store/nrbf_value.h"

namespace engine {

// What a list holds: primitives of one type, strings, or objects of one class.
struct NrbfListElement {
    enum class Kind { Primitive, String, Class };
    Kind kind = Kind::Primitive;
    NrbfPrimitiveType primitive = NrbfPrimitiveType::Int32;
    std::string className;
    std::string library; // full library name of className

    static NrbfListElement Of(NrbfPrimitiveType type) { return {Kind::Primitive, type, {}, {}}; }
    static NrbfListElement Strings() { return {Kind::String, NrbfPrimitiveType::Null, {}, {}}; }
    static NrbfListElement Of(const NrbfClass& type) { return {Kind::Class, NrbfPrimitiveType::Null, type.name, type.library}; }
};

// "System.Int32" and the like.
std::string NrbfSystemTypeName(NrbfPrimitiveType type);
// The list's full class name with the assembly-qualified element type:
// System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, ...]].
std::string NrbfListClassName(const NrbfListElement& element);
// Class metadata of the list (shared for equal element types).
NrbfClassPtr NrbfListClass(const NrbfListElement& element);

// Everything a list of one element type needs, built once per element type (the reference stays
// valid for the whole run): hold it to make lists without looking the type up by name.
struct NrbfListType {
    NrbfClassPtr type;
    NrbfValue::ArrayPtr emptyItems; // shared by empty lists of capacity 0
    NrbfMember items;               // the element type of the _items array
    NrbfListElement element;
};
const NrbfListType& NrbfListTypeOf(const NrbfListElement& element);

// Capacity .NET's list reaches by adding `count` items one by one: 0, then 4, doubling.
std::int32_t NrbfListGrownCapacity(std::int32_t count);

struct NrbfListShape {
    // Array length; -1: the grown capacity of the item count. Must not be below the item count.
    std::int32_t capacity = -1;
    // -1: the item count (one change per added item).
    std::int32_t version = -1;
};

// A list object holding the items. Items must fit the element type. An empty list with capacity 0
// shares one empty array per element type, as .NET's lists do.
std::shared_ptr<NrbfObject> NrbfMakeList(const NrbfListElement& element, std::vector<NrbfValue> items,
                                         NrbfListShape shape = {});
std::shared_ptr<NrbfObject> NrbfMakeList(const NrbfListType& type, std::vector<NrbfValue> items, NrbfListShape shape = {});
template <NrbfPrimitiveCpp T>
std::shared_ptr<NrbfObject> NrbfMakeList(const std::vector<T>& items, NrbfListShape shape = {}) {
    std::vector<NrbfValue> values(items.begin(), items.end());
    return NrbfMakeList(NrbfListElement::Of(NrbfPrimitiveOf<T>::type), std::move(values), shape);
}

// The first `_size` items of a list value. nullopt (with a reason) when the value is not a generic
// list, or its size is negative or beyond its array.
std::optional<std::span<const NrbfValue>> NrbfListItems(const NrbfValue& list, std::string* error = nullptr);

// A list member read as primitives of exactly T; nullopt when the member is missing, not a list, or
// holds another type. A null list reads as nullopt too.
template <NrbfPrimitiveCpp T>
std::optional<std::vector<T>> NrbfGetList(const NrbfObject& object, std::string_view member) {
    const NrbfValue* value = object.Find(member);
    if (!value) return std::nullopt;
    auto items = NrbfListItems(*value);
    if (!items) return std::nullopt;
    std::vector<T> out;
    out.reserve(items->size());
    for (const NrbfValue& item : *items) {
        auto v = item.As<T>();
        if (!v) return std::nullopt;
        out.push_back(*v);
    }
    return out;
}

// A list member read as objects (nullptr for null items). With className set, every item must be
// null or of that class.
std::optional<std::vector<NrbfValue::ObjectPtr>> NrbfGetObjectList(const NrbfObject& object, std::string_view member,
                                                                   std::string_view className = {});

// Enum class metadata: a value type with one Int32 member "value__".
NrbfClassPtr NrbfEnumClass(std::string name, std::string library);
// An enum value of that class.
std::shared_ptr<NrbfObject> NrbfMakeEnum(const NrbfClassPtr& type, std::int32_t number);

} // namespace engine
