/*
 * Builds generic list and enum objects in the shape the .NET formatter gives them, and reads the
 * items of such lists back. Making a list starts from a descriptor of its element type, whose
 * class metadata, item type and empty array are created on first use and kept in a process-wide
 * table behind a mutex. Both list makers end in the overload that takes this metadata, so a caller
 * that holds it skips the name building and the lock. Reading goes by class name and member names
 * instead, so it also takes lists whose class metadata was not created here.
 */
#include "engine/store/nrbf_list.h"

#include <algorithm>
#include <climits>
#include <map>
#include <mutex>

namespace engine {

namespace {

// Shared by the name builder and the reader's check, so a list made here is recognised when it is
// read back.
constexpr std::string_view ListPrefix = "System.Collections.Generic.List`1[[";

// Translates the element descriptor into the type info of the _items array. An empty library marks
// a system class, which has its own binary type.
NrbfMember ItemArrayElement(const NrbfListElement& element) {
    NrbfMember type;
    switch (element.kind) {
    case NrbfListElement::Kind::Primitive:
        type.type = NrbfBinaryType::Primitive;
        type.primitive = element.primitive;
        break;
    case NrbfListElement::Kind::String: type.type = NrbfBinaryType::String; break;
    case NrbfListElement::Kind::Class:
        type.type = element.library.empty() ? NrbfBinaryType::SystemClass : NrbfBinaryType::Class;
        type.className = element.className;
        type.library = element.library;
        break;
    }
    return type;
}

// Finds or creates the metadata under the full class name, so equal element types share one class
// pointer and one empty array. The returned reference outlives the lock because std::map nodes
// stay put on later inserts and no entry is erased.
const NrbfListType& ListEntry(const NrbfListElement& element) {
    static std::mutex s_mutex;
    static std::map<std::string, NrbfListType> s_entries;
    std::string name = NrbfListClassName(element);
    std::lock_guard lock(s_mutex);
    auto found = s_entries.find(name);
    if (found != s_entries.end()) return found->second;

    NrbfClassBuilder builder(name, "");
    switch (element.kind) {
    case NrbfListElement::Kind::Primitive: builder.PrimitiveArray("_items", element.primitive); break;
    case NrbfListElement::Kind::String: builder.StringArray("_items"); break;
    // The array member's class is the item class with brackets, so items of class Foo give Foo[]
    // in the same library.
    case NrbfListElement::Kind::Class: builder.Class("_items", element.className + "[]", element.library); break;
    }
    builder.Int("_size").Int("_version");
    NrbfListType entry{builder.Build(), std::make_shared<const NrbfArray>(ItemArrayElement(element), std::vector<NrbfValue>{}),
                       ItemArrayElement(element), element};
    return s_entries.emplace(std::move(name), std::move(entry)).first->second;
}

} // namespace

std::string NrbfSystemTypeName(NrbfPrimitiveType type) { return std::string("System.") + NrbfPrimitiveName(type); }

std::string NrbfListClassName(const NrbfListElement& element) {
    std::string name(ListPrefix);
    switch (element.kind) {
    case NrbfListElement::Kind::Primitive:
        if (!NrbfIsValuePrimitive(element.primitive)) NrbfMisuse("a list of a non-value primitive");
        name += NrbfSystemTypeName(element.primitive);
        name += ", ";
        name += NrbfSystemLibrary;
        break;
    case NrbfListElement::Kind::String:
        name += "System.String, ";
        name += NrbfSystemLibrary;
        break;
    case NrbfListElement::Kind::Class:
        name += element.className;
        name += ", ";
        // An empty library stands for the system library here too, since the name must still be
        // assembly-qualified.
        name += element.library.empty() ? std::string(NrbfSystemLibrary) : element.library;
        break;
    }
    name += "]]";
    return name;
}

NrbfClassPtr NrbfListClass(const NrbfListElement& element) { return ListEntry(element).type; }

// Doubles from 4 until the count fits: 3 gives 4, 5 gives 8, 9 gives 16. The 64-bit counter lets
// the doubling pass 2^30 without overflow, and the result is then capped at INT32_MAX.
std::int32_t NrbfListGrownCapacity(std::int32_t count) {
    if (count <= 0) return 0;
    std::int64_t capacity = 4;
    while (capacity < count) capacity *= 2;
    return static_cast<std::int32_t>(std::min<std::int64_t>(capacity, INT32_MAX));
}

const NrbfListType& NrbfListTypeOf(const NrbfListElement& element) { return ListEntry(element); }

std::shared_ptr<NrbfObject> NrbfMakeList(const NrbfListElement& element, std::vector<NrbfValue> items,
                                         NrbfListShape shape) {
    return NrbfMakeList(ListEntry(element), std::move(items), shape);
}

// With the default shape, three Int32 items give an array of four whose last slot is zero, with
// _size 3 and _version 3.
std::shared_ptr<NrbfObject> NrbfMakeList(const NrbfListType& type, std::vector<NrbfValue> items, NrbfListShape shape) {
    const auto count = static_cast<std::int32_t>(items.size());
    const std::int32_t capacity = shape.capacity < 0 ? NrbfListGrownCapacity(count) : shape.capacity;
    if (capacity < count) NrbfMisuse("a list's capacity must not be below its size");

    // The list class is ours: _items, _size, _version.
    auto list = NrbfObject::Make(type.type, NrbfObjectInit::Nulls);
    // Capacity 0 implies no items, given the check above, so the shared empty array can stand in.
    if (capacity == 0) {
        list->SetAtUnchecked(0, type.emptyItems);
    } else {
        NrbfValue padding;
        // Spare slots of a primitive array need a typed zero; for strings and objects the default
        // value stays as the padding.
        if (type.element.kind == NrbfListElement::Kind::Primitive) padding = NrbfPrimitive{type.element.primitive, 0};
        // Can only lengthen the vector, because the capacity is at least the count.
        items.resize(static_cast<std::size_t>(capacity), padding);
        list->SetAtUnchecked(0, std::make_shared<const NrbfArray>(type.items, std::move(items)));
    }
    // The unchecked setter relies on the value matching the declared Int32 member, hence the
    // earlier cast of the count.
    list->SetAtUnchecked(1, count);
    list->SetAtUnchecked(2, shape.version < 0 ? count : shape.version);
    return list;
}

// Returns a view into the list's own array without copying, so it must not outlive that array. The
// padding behind _size is left out: size 3 in an array of 4 yields three items.
std::optional<std::span<const NrbfValue>> NrbfListItems(const NrbfValue& list, std::string* error) {
    auto fail = [&](std::string reason) -> std::optional<std::span<const NrbfValue>> {
        if (error) *error = std::move(reason);
        return std::nullopt;
    };
    const NrbfObject* object = list.Object();
    if (!object) return fail(list.IsNull() ? "the list is null" : "the value is not a list");
    const NrbfClass& type = object->Class();
    if (!type.IsSystem() || !std::string_view(type.name).starts_with(ListPrefix)) {
        return fail("class " + type.name + " is not a generic list");
    }
    // The members in the formatter's order, else found by name.
    const auto& members = type.members;
    // When the order matches, members are read by index, which avoids the lookups by name.
    const bool ordered = members.size() == 3 && members[0].name == "_items" && members[1].name == "_size" &&
                         members[2].name == "_version";
    auto size = ordered ? object->ValueAt(1).As<std::int32_t>() : object->Get<std::int32_t>("_size");
    const NrbfValue* itemsValue = ordered ? &object->ValueAt(0) : object->Find("_items");
    // The version must be present as an Int32, but its value is not used.
    const bool hasVersion = ordered ? object->ValueAt(2).As<std::int32_t>().has_value() : object->Get<std::int32_t>("_version").has_value();
    if (!size || !itemsValue || !hasVersion) return fail("the list lacks its members");
    if (*size < 0) return fail("the list's size is negative");
    const NrbfArray* items = itemsValue->Array();
    if (!items) {
        // A null array is accepted only for an empty list.
        if (itemsValue->IsNull() && *size == 0) return std::span<const NrbfValue>{};
        return fail("the list's items are not an array");
    }
    // The size is known to be non-negative here, so the cast keeps its value.
    if (static_cast<std::size_t>(*size) > items->Size()) return fail("the list's size is beyond its array");
    return std::span<const NrbfValue>(items->Items().data(), static_cast<std::size_t>(*size));
}

std::optional<std::vector<NrbfValue::ObjectPtr>> NrbfGetObjectList(const NrbfObject& object, std::string_view member,
                                                                   std::string_view className) {
    const NrbfValue* value = object.Find(member);
    if (!value) return std::nullopt;
    auto items = NrbfListItems(*value);
    if (!items) return std::nullopt;
    std::vector<NrbfValue::ObjectPtr> out;
    out.reserve(items->size());
    for (const NrbfValue& item : *items) {
        // Null items keep their place as empty pointers, so result indexes match list indexes.
        if (item.IsNull()) {
            out.emplace_back();
            continue;
        }
        auto itemObject = item.ObjectShared();
        if (!itemObject) return std::nullopt;
        // One item of another class rejects the whole list; an empty className turns the check
        // off.
        if (!className.empty() && itemObject->ClassName() != className) return std::nullopt;
        out.push_back(std::move(itemObject));
    }
    return out;
}

NrbfClassPtr NrbfEnumClass(std::string name, std::string library) {
    return NrbfClassBuilder(std::move(name), std::move(library)).Int("value__").ValueType().Build();
}

std::shared_ptr<NrbfObject> NrbfMakeEnum(const NrbfClassPtr& type, std::int32_t number) {
    auto value = NrbfObject::Make(type, NrbfObjectInit::Nulls);
    // Checks the class before the unchecked write, which needs a single Int32 slot.
    if (type->members.size() != 1 || type->members[0].primitive != NrbfPrimitiveType::Int32) NrbfMisuse("not an enum class");
    value->SetAtUnchecked(0, number);
    return value;
}

} // namespace engine
