#pragma once
// Record classes described once by a field table, from which their MS-NRBF class, the object graph
// they write and the reading back are all derived.
//
// A record type R declares
//   static constexpr std::string_view ClassName;   the class name in the stream
//   static const std::string& ModuleName();        the library of the class and its enums
//   static constexpr auto Fields();                a tuple of NrbfField, in member order
// Each field's kind follows from its C++ type:
//   bool, int, float and the other primitives    a primitive member of that type
//   std::optional<std::string>                     a string; nullopt is null
//   an enum E with NrbfEnumName<E>                 an inline enum of the record's module
//   std::vector<P> of a primitive                  a generic list; null reads as empty
//   std::optional<std::vector<P>>                  a generic list; nullopt is null
//   std::vector<R2> of a record type              a generic list of R2; null reads as empty
// The table's order is the member order of the class, so it must follow the order in which the
// game's module declares them (own members, then inherited ones).
#include <concepts>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/store/nrbf_list.h"
#include "engine/store/nrbf_value.h"

namespace engine {

// One member of a record: its name in the stream and the C++ member it maps onto.
template <class Owner, class T>
struct NrbfField {
    std::string_view name;
    T Owner::*member;

    using Type = T;
};
template <class Owner, class T>
NrbfField(std::string_view, T Owner::*) -> NrbfField<Owner, T>;

// An enum of a record module names its class: template <> struct NrbfEnumName<E> { static constexpr
// std::string_view value = "E"; };
template <class E>
struct NrbfEnumName;

template <class R>
concept NrbfRecord = requires {
    { R::ClassName } -> std::convertible_to<std::string_view>;
    { R::ModuleName() } -> std::convertible_to<const std::string&>;
    R::Fields();
};

namespace nrbf_fields {

template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type { using Inner = T; };
template <class T> struct IsVector : std::false_type {};
template <class T> struct IsVector<std::vector<T>> : std::true_type { using Item = T; };

template <class E>
concept Enum = std::is_enum_v<E> && requires { NrbfEnumName<E>::value; };

// What a list member's items are: primitives or records.
template <class Item>
NrbfListElement ListElementOf();

template <class T>
constexpr bool IsListOf() {
    if constexpr (IsVector<T>::value) {
        using Item = typename IsVector<T>::Item;
        return NrbfPrimitiveCpp<Item> || NrbfRecord<Item>;
    } else {
        return false;
    }
}

template <class T>
concept List = IsListOf<T>() || (IsOptional<T>::value && IsListOf<typename IsOptional<T>::Inner>());

template <class T>
concept Text = std::same_as<T, std::optional<std::string>>;

template <class T>
concept FieldType = NrbfPrimitiveCpp<T> || Text<T> || Enum<T> || List<T>;

// The vector of a list member, with or without the optional around it.
template <class T>
struct ListOf {
    using Vector = T;
};
template <class T>
struct ListOf<std::optional<T>> {
    using Vector = T;
};

} // namespace nrbf_fields

// The enum's class in the record module of R: a value type with one Int32 "value__".
template <class R, class E>
const NrbfClassPtr& NrbfRecordEnumClass() {
    static const NrbfClassPtr s_class = NrbfEnumClass(std::string(NrbfEnumName<E>::value), R::ModuleName());
    return s_class;
}

template <NrbfRecord R>
const NrbfClassPtr& NrbfRecordClass();

namespace nrbf_fields {

template <class Item>
NrbfListElement ListElementOf() {
    if constexpr (NrbfPrimitiveCpp<Item>) {
        return NrbfListElement::Of(NrbfPrimitiveOf<Item>::type);
    } else {
        return NrbfListElement::Of(*NrbfRecordClass<Item>());
    }
}

template <class R, class Owner, class T>
void Declare(NrbfClassBuilder& builder, const NrbfField<Owner, T>& field) {
    static_assert(FieldType<T>, "this member type has no MS-NRBF mapping");
    const std::string name(field.name);
    if constexpr (NrbfPrimitiveCpp<T>) {
        builder.Primitive(name, NrbfPrimitiveOf<T>::type);
    } else if constexpr (Text<T>) {
        builder.String(name);
    } else if constexpr (Enum<T>) {
        builder.Class(name, *NrbfRecordEnumClass<R, T>());
    } else {
        using Item = typename IsVector<typename ListOf<T>::Vector>::Item;
        builder.Class(name, NrbfListClassName(ListElementOf<Item>()), "");
    }
}

} // namespace nrbf_fields

// The class of the record, built once from its field table.
template <NrbfRecord R>
const NrbfClassPtr& NrbfRecordClass() {
    static const NrbfClassPtr s_class = [] {
        NrbfClassBuilder builder{std::string(R::ClassName), R::ModuleName()};
        std::apply([&](const auto&... field) { (nrbf_fields::Declare<R>(builder, field), ...); }, R::Fields());
        return builder.Build();
    }();
    return s_class;
}

// The list element of records of class R (for building lists of them by hand).
template <NrbfRecord R>
const NrbfListElement& NrbfRecordListElement() {
    static const NrbfListElement s_element = NrbfListElement::Of(*NrbfRecordClass<R>());
    return s_element;
}

template <NrbfRecord R>
NrbfValue::ObjectPtr NrbfRecordToObject(const R& record);

namespace nrbf_fields {

// The list type of the items, looked up once.
template <class Item>
const NrbfListType& ListTypeOf() {
    static const NrbfListType& s_type = NrbfListTypeOf(ListElementOf<Item>());
    return s_type;
}

template <class Item>
NrbfValue MakeList(const std::vector<Item>& items) {
    std::vector<NrbfValue> values;
    values.reserve(static_cast<std::size_t>(NrbfListGrownCapacity(static_cast<std::int32_t>(items.size()))));
    for (const Item& item : items) {
        if constexpr (NrbfPrimitiveCpp<Item>) {
            values.emplace_back(item);
        } else {
            values.emplace_back(NrbfRecordToObject(item));
        }
    }
    return NrbfMakeList(ListTypeOf<Item>(), std::move(values));
}

// Enum values are immutable and written inline: one object per value serves every record.
template <class R, class E>
NrbfValue::ObjectPtr EnumValue(E value) {
    thread_local std::vector<std::pair<E, NrbfValue::ObjectPtr>> s_values;
    for (const auto& [key, object] : s_values) {
        if (key == value) return object;
    }
    NrbfValue::ObjectPtr object = NrbfMakeEnum(NrbfRecordEnumClass<R, E>(), static_cast<std::int32_t>(value));
    if (s_values.size() < 64) s_values.emplace_back(value, object);
    return object;
}

// Stores the member's value into its slot, which is still null.
template <class R, class T>
void Store(NrbfValue& slot, const T& value) {
    if constexpr (NrbfPrimitiveCpp<T>) {
        slot.SetPrimitive(NrbfValue::Pack(value));
    } else if constexpr (Text<T>) {
        if (value) slot = NrbfValue(std::make_shared<const std::string>(*value));
    } else if constexpr (Enum<T>) {
        slot = EnumValue<R>(value);
    } else if constexpr (IsOptional<T>::value) {
        if (value) slot = MakeList(*value);
    } else {
        slot = MakeList(value);
    }
}

} // namespace nrbf_fields

// The object graph of the record, member for member in table order.
template <NrbfRecord R>
NrbfValue::ObjectPtr NrbfRecordToObject(const R& record) {
    auto object = NrbfObject::Make(NrbfRecordClass<R>(), NrbfObjectInit::Nulls);
    std::size_t index = 0;
    static constexpr auto s_fields = R::Fields();
    std::apply([&](const auto&... field) {
        (nrbf_fields::Store<R>(object->MutableAt(index++), record.*field.member), ...);
    }, s_fields);
    return object;
}

template <NrbfRecord R>
std::optional<R> NrbfRecordFromObject(const NrbfObject& object, std::string* error);

namespace nrbf_fields {

// Reads the members of one object into a record, remembering the first problem.
class FieldReader {
public:
    FieldReader(const NrbfObject& object, std::string_view className, bool ordered, std::string* error)
        : m_object(object), m_error(error), m_ordered(ordered) {
        if (object.ClassName() != className) {
            Fail("the object is a " + object.ClassName() + ", not a " + std::string(className));
        }
    }

    bool Ok() const { return m_ok; }

    // The member at the field's place in the table, or found by name when the stream's class
    // orders its members otherwise.
    const NrbfValue* Member(std::size_t index, std::string_view name) {
        if (!m_ok) return nullptr;
        if (m_ordered) return &m_object.ValueAt(index);
        const auto& members = m_object.Class().members;
        if (index < members.size() && members[index].name == name) return &m_object.ValueAt(index);
        const NrbfValue* found = m_object.Find(name);
        if (!found) Fail(m_object.ClassName() + " has no member " + std::string(name));
        return found;
    }

    template <class R, class T>
    void Read(std::size_t index, std::string_view name, T& value) {
        const NrbfValue* found = Member(index, name);
        if (!found) return;
        if constexpr (NrbfPrimitiveCpp<T>) {
            std::optional<T> v = found->As<T>();
            if (!v) return Fail(Named(name) + " has the wrong type");
            value = *v;
        } else if constexpr (Text<T>) {
            if (found->IsNull()) return value.reset();
            const NrbfValue::StringPtr* text = found->String();
            if (!text) return Fail(Named(name) + " is not a text");
            value = **text;
        } else if constexpr (Enum<T>) {
            const NrbfObject* e = found->Object();
            std::optional<std::int32_t> number;
            if (e && e->MemberCount() == 1 && e->Class().members[0].name == "value__") number = e->ValueAt(0).As<std::int32_t>();
            if (!number) return Fail(Named(name) + " is not a " + std::string(NrbfEnumName<T>::value));
            value = static_cast<T>(*number);
        } else if constexpr (IsOptional<T>::value) {
            if (found->IsNull()) return value.reset();
            ReadList(name, *found, value.emplace());
        } else {
            value.clear();
            if (found->IsNull()) return;
            ReadList(name, *found, value);
        }
    }

private:
    static std::string Named(std::string_view name) { return "member " + std::string(name); }

    template <class Item>
    void ReadList(std::string_view name, const NrbfValue& list, std::vector<Item>& out) {
        auto items = NrbfListItems(list);
        if constexpr (NrbfPrimitiveCpp<Item>) {
            if (!items) return Fail(Named(name) + " is not a list of " + NrbfPrimitiveName(NrbfPrimitiveOf<Item>::type));
            out.reserve(items->size());
            for (const NrbfValue& item : *items) {
                std::optional<Item> v = item.As<Item>();
                if (!v) return Fail(Named(name) + " is not a list of " + NrbfPrimitiveName(NrbfPrimitiveOf<Item>::type));
                out.push_back(*v);
            }
        } else {
            const std::string notList = Named(name) + " is not a list of " + std::string(Item::ClassName);
            if (!items) return Fail(notList);
            out.reserve(items->size());
            for (const NrbfValue& item : *items) {
                if (item.IsNull()) return Fail(Named(name) + " holds a null item");
                const NrbfObject* object = item.Object();
                if (!object || object->ClassName() != Item::ClassName) return Fail(notList);
                std::string inner;
                std::optional<Item> record = NrbfRecordFromObject<Item>(*object, &inner);
                if (!record) return Fail(std::string(name) + ": " + inner);
                out.push_back(std::move(*record));
            }
        }
    }

    void Fail(std::string reason) {
        if (!m_ok) return;
        m_ok = false;
        if (m_error) *m_error = std::move(reason);
    }

    const NrbfObject& m_object;
    std::string* m_error;
    bool m_ordered; // the class's members are the table's, in its order
    bool m_ok = true;
};

// Whether the class has exactly the table's members, in its order (names only; types are checked
// member by member).
template <class R>
bool InTableOrder(const NrbfClass& type) {
    static constexpr auto s_fields = R::Fields();
    if (type.members.size() != std::tuple_size_v<decltype(s_fields)>) return false;
    std::size_t index = 0;
    bool same = true;
    std::apply([&](const auto&... field) { ((same = same && type.members[index++].name == field.name), ...); }, s_fields);
    return same;
}

} // namespace nrbf_fields

// The record an object holds: an object of the record's class with every member of the type its
// field needs; none with a reason otherwise (another class, a missing member, a value of another
// type). Members are matched by name, so a stream whose class orders them otherwise reads too.
template <NrbfRecord R>
std::optional<R> NrbfRecordFromObject(const NrbfObject& object, std::string* error) {
    // The class last found in table order, held so that its address stays its own.
    thread_local NrbfClassPtr s_ordered;
    bool ordered = object.ClassPtr() == s_ordered;
    if (!ordered && nrbf_fields::InTableOrder<R>(object.Class())) {
        s_ordered = object.ClassPtr();
        ordered = true;
    }
    std::optional<R> record(std::in_place);
    nrbf_fields::FieldReader in(object, R::ClassName, ordered, error);
    std::size_t index = 0;
    std::apply([&](const auto&... field) {
        (in.template Read<R>(index++, field.name, (*record).*field.member), ...);
    }, R::Fields());
    if (!in.Ok()) return std::nullopt;
    return record;
}

} // namespace engine
