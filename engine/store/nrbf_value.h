#pragma once
// A generic value model for MS-NRBF object graphs (the .NET binary serialisation format of the save
// files): class records with their class name, library, ordered members and member types;
// primitives, strings, nulls and single-dimension arrays.
//
// A graph is immutable once linked: values hold shared pointers to const objects, arrays and
// strings. Identity matters to the writer: two members holding the same string or object pointer
// are written once and referenced, as the .NET formatter does for a shared instance. Graphs are
// trees or DAGs, never cycles (the reader refuses cycles).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

// Primitive type codes of the format.
enum class NrbfPrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// Binary type codes of class members and array elements.
enum class NrbfBinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// Full name of the standard library, as it appears inside generic type names.
inline constexpr std::string_view NrbfSystemLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// Byte size of a fixed-size primitive; 0 for Char (1 to 4 bytes of UTF-8), Decimal, Null, String.
constexpr int NrbfPrimitiveSize(NrbfPrimitiveType type) {
    switch (type) {
    case NrbfPrimitiveType::Boolean:
    case NrbfPrimitiveType::Byte:
    case NrbfPrimitiveType::SByte: return 1;
    case NrbfPrimitiveType::Int16:
    case NrbfPrimitiveType::UInt16: return 2;
    case NrbfPrimitiveType::Int32:
    case NrbfPrimitiveType::UInt32:
    case NrbfPrimitiveType::Single: return 4;
    case NrbfPrimitiveType::Int64:
    case NrbfPrimitiveType::UInt64:
    case NrbfPrimitiveType::Double:
    case NrbfPrimitiveType::TimeSpan:
    case NrbfPrimitiveType::DateTime: return 8;
    default: return 0;
    }
}
// Whether the code is a primitive a member or an array may hold (not Null, String or unknown).
constexpr bool NrbfIsValuePrimitive(NrbfPrimitiveType type) {
    return NrbfPrimitiveSize(type) > 0 || type == NrbfPrimitiveType::Char;
}
const char* NrbfPrimitiveName(NrbfPrimitiveType type);

// One member of a class: its name and binary type, with the additional type information.
struct NrbfMember {
    std::string name;
    NrbfBinaryType type = NrbfBinaryType::Object;
    NrbfPrimitiveType primitive = NrbfPrimitiveType::Null; // Primitive and PrimitiveArray members
    std::string className;                                 // SystemClass and Class members
    std::string library;                                   // Class members: the library's full name

    bool operator==(const NrbfMember&) const = default;
};

// Class metadata, shared by every instance of the class.
struct NrbfClass {
    std::string name;
    // Full library name ("Module, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null"); empty for
    // a class of the standard library, written as a system class record.
    std::string library;
    std::vector<NrbfMember> members;
    // Value types (enums, structs) are written inline where they are used, never shared.
    bool valueType = false;

    bool IsSystem() const { return library.empty(); }
    // Index of the member, or -1.
    int IndexOf(std::string_view member) const;
    bool operator==(const NrbfClass&) const = default;
};
using NrbfClassPtr = std::shared_ptr<const NrbfClass>;

// Builds class metadata member by member, in declaration order.
class NrbfClassBuilder {
public:
    NrbfClassBuilder(std::string name, std::string library);

    NrbfClassBuilder& Primitive(std::string member, NrbfPrimitiveType type);
    NrbfClassBuilder& Int(std::string member) { return Primitive(std::move(member), NrbfPrimitiveType::Int32); }
    NrbfClassBuilder& Float(std::string member) { return Primitive(std::move(member), NrbfPrimitiveType::Single); }
    NrbfClassBuilder& Bool(std::string member) { return Primitive(std::move(member), NrbfPrimitiveType::Boolean); }
    NrbfClassBuilder& String(std::string member);
    NrbfClassBuilder& Object(std::string member);
    // A member whose type is the class (a class of the same or another library, or a system class).
    NrbfClassBuilder& Class(std::string member, const NrbfClass& type);
    // A member of a named class: a system class when library is empty.
    NrbfClassBuilder& Class(std::string member, std::string className, std::string library);
    // A member typed as an array: of a primitive, of strings, or of objects.
    NrbfClassBuilder& PrimitiveArray(std::string member, NrbfPrimitiveType type);
    NrbfClassBuilder& StringArray(std::string member);
    NrbfClassBuilder& ObjectArray(std::string member);
    NrbfClassBuilder& Member(NrbfMember member);
    NrbfClassBuilder& ValueType();

    NrbfClassPtr Build() const;

private:
    NrbfClass m_class;
};

class NrbfObject;
class NrbfArray;

// A primitive value: its type and its bits (integers sign- or zero-extended, floats by their bits,
// Char as its code point, DateTime and TimeSpan as their 64-bit ticks).
struct NrbfPrimitive {
    NrbfPrimitiveType type = NrbfPrimitiveType::Int32;
    std::uint64_t bits = 0;

    bool operator==(const NrbfPrimitive&) const = default;
};

// C++ types that map one-to-one onto primitive types.
template <class T>
struct NrbfPrimitiveOf;
template <> struct NrbfPrimitiveOf<bool> { static constexpr auto type = NrbfPrimitiveType::Boolean; };
template <> struct NrbfPrimitiveOf<std::uint8_t> { static constexpr auto type = NrbfPrimitiveType::Byte; };
template <> struct NrbfPrimitiveOf<std::int8_t> { static constexpr auto type = NrbfPrimitiveType::SByte; };
template <> struct NrbfPrimitiveOf<char16_t> { static constexpr auto type = NrbfPrimitiveType::Char; };
template <> struct NrbfPrimitiveOf<std::int16_t> { static constexpr auto type = NrbfPrimitiveType::Int16; };
template <> struct NrbfPrimitiveOf<std::uint16_t> { static constexpr auto type = NrbfPrimitiveType::UInt16; };
template <> struct NrbfPrimitiveOf<std::int32_t> { static constexpr auto type = NrbfPrimitiveType::Int32; };
template <> struct NrbfPrimitiveOf<std::uint32_t> { static constexpr auto type = NrbfPrimitiveType::UInt32; };
template <> struct NrbfPrimitiveOf<std::int64_t> { static constexpr auto type = NrbfPrimitiveType::Int64; };
template <> struct NrbfPrimitiveOf<std::uint64_t> { static constexpr auto type = NrbfPrimitiveType::UInt64; };
template <> struct NrbfPrimitiveOf<float> { static constexpr auto type = NrbfPrimitiveType::Single; };
template <> struct NrbfPrimitiveOf<double> { static constexpr auto type = NrbfPrimitiveType::Double; };

template <class T>
concept NrbfPrimitiveCpp = requires { NrbfPrimitiveOf<T>::type; };

// Packs a number into the bits of a primitive of the given type (converting it to that type).
NrbfPrimitive NrbfMakePrimitive(NrbfPrimitiveType type, double number);
NrbfPrimitive NrbfMakePrimitiveInt(NrbfPrimitiveType type, std::int64_t number);

// One value: null, a primitive, a string, an object (class instance) or an array.
class NrbfValue {
public:
    enum class Kind { Null, Primitive, String, Object, Array };
    using StringPtr = std::shared_ptr<const std::string>;
    using ObjectPtr = std::shared_ptr<const NrbfObject>;
    using ArrayPtr = std::shared_ptr<const NrbfArray>;

    NrbfValue() = default;
    NrbfValue(std::nullptr_t) {}
    NrbfValue(NrbfPrimitive primitive) : m_value(primitive) {}
    template <NrbfPrimitiveCpp T>
    NrbfValue(T value) : m_value(Pack(value)) {}
    // A new string object (not shared with any other value).
    NrbfValue(std::string_view text) : m_value(std::make_shared<const std::string>(text)) {}
    NrbfValue(const char* text) : NrbfValue(std::string_view(text)) {}
    NrbfValue(const std::string& text) : NrbfValue(std::string_view(text)) {}
    // An optional text: nullopt is null.
    NrbfValue(const std::optional<std::string>& text) {
        if (text) m_value = std::make_shared<const std::string>(*text);
    }
    // Shares the string object: the writer writes it once.
    NrbfValue(StringPtr text) { if (text) m_value = std::move(text); }
    NrbfValue(ObjectPtr object) { if (object) m_value = std::move(object); }
    NrbfValue(std::shared_ptr<NrbfObject> object) : NrbfValue(ObjectPtr(std::move(object))) {}
    NrbfValue(ArrayPtr array) { if (array) m_value = std::move(array); }
    NrbfValue(std::shared_ptr<NrbfArray> array) : NrbfValue(ArrayPtr(std::move(array))) {}

    // Replaces the value with a primitive.
    void SetPrimitive(NrbfPrimitive primitive) {
        // A null holds nothing to destroy: the primitive takes its place without a visit.
        if (m_value.index() == 0) {
            std::construct_at(&m_value, std::in_place_type<NrbfPrimitive>, primitive);
        } else {
            m_value.emplace<NrbfPrimitive>(primitive);
        }
    }

    Kind GetKind() const { return static_cast<Kind>(m_value.index()); }
    bool IsNull() const { return GetKind() == Kind::Null; }

    // nullptr unless the value is of that kind.
    const NrbfPrimitive* Primitive() const { return std::get_if<NrbfPrimitive>(&m_value); }
    const StringPtr* String() const { return std::get_if<StringPtr>(&m_value); }
    const NrbfObject* Object() const;
    const NrbfArray* Array() const;
    ObjectPtr ObjectShared() const;
    ArrayPtr ArrayShared() const;

    // The primitive as T when it is exactly that primitive type.
    template <NrbfPrimitiveCpp T>
    std::optional<T> As() const {
        const NrbfPrimitive* p = Primitive();
        if (!p || p->type != NrbfPrimitiveOf<T>::type) return std::nullopt;
        return Unpack<T>(p->bits);
    }
    // The text when the value is a string; nullopt for null or another kind.
    std::optional<std::string> Text() const;
    // Identity of the referenced string, object or array (nullptr for null and primitives).
    const void* Identity() const;

    template <NrbfPrimitiveCpp T>
    static NrbfPrimitive Pack(T value) {
        NrbfPrimitive p{NrbfPrimitiveOf<T>::type, 0};
        if constexpr (std::is_same_v<T, float>) {
            std::uint32_t b;
            static_assert(sizeof b == sizeof value);
            __builtin_memcpy(&b, &value, sizeof b);
            p.bits = b;
        } else if constexpr (std::is_same_v<T, double>) {
            __builtin_memcpy(&p.bits, &value, sizeof p.bits);
        } else if constexpr (std::is_signed_v<T>) {
            p.bits = static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
        } else {
            p.bits = static_cast<std::uint64_t>(value);
        }
        return p;
    }
    template <NrbfPrimitiveCpp T>
    static T Unpack(std::uint64_t bits) {
        if constexpr (std::is_same_v<T, float>) {
            std::uint32_t b = static_cast<std::uint32_t>(bits);
            T v;
            __builtin_memcpy(&v, &b, sizeof v);
            return v;
        } else if constexpr (std::is_same_v<T, double>) {
            T v;
            __builtin_memcpy(&v, &bits, sizeof v);
            return v;
        } else if constexpr (std::is_same_v<T, bool>) {
            return bits != 0;
        } else {
            return static_cast<T>(bits);
        }
    }

private:
    std::variant<std::monostate, NrbfPrimitive, StringPtr, ObjectPtr, ArrayPtr> m_value;
};

// How a new object's members start: primitives at zero and the rest null, or all null (for the
// reader, which fills every member itself).
enum class NrbfObjectInit { Defaults, Nulls };

// A class instance: its class and one value per member, in the class's member order. New objects
// hold zero for primitive members and null for the others.
class NrbfObject {
public:
    explicit NrbfObject(NrbfClassPtr type, NrbfObjectInit init = NrbfObjectInit::Defaults);
    NrbfObject(const NrbfObject& other);
    NrbfObject& operator=(const NrbfObject&) = delete;
    ~NrbfObject();

    // A new object whose member values share its allocation (classes of up to 32 members; larger
    // ones keep them apart). What the reader and the list and record helpers build.
    static std::shared_ptr<NrbfObject> Make(NrbfClassPtr type, NrbfObjectInit init = NrbfObjectInit::Defaults);

    const NrbfClass& Class() const { return *m_class; }
    const NrbfClassPtr& ClassPtr() const { return m_class; }
    const std::string& ClassName() const { return m_class->name; }

    std::size_t MemberCount() const { return m_count; }
    const NrbfValue& ValueAt(std::size_t index) const { return m_values[index]; }
    // Replaces a value without checks; for the reader, which checks member types itself.
    void SetAtUnchecked(std::size_t index, NrbfValue value) { m_values[index] = std::move(value); }
    NrbfValue& MutableAt(std::size_t index) { return m_values[index]; }

    // Sets a member. Setting a member the class does not have, or a value its type cannot hold
    // (a string into an int, an object into a string), is a programmer error and aborts.
    void Set(std::string_view member, NrbfValue value);
    // Numbers convert to the member's primitive type: Set("posX", 1) stores 1.0f into a float.
    template <class T>
        requires std::is_arithmetic_v<T>
    void Set(std::string_view member, T number) {
        SetNumber(member, std::is_floating_point_v<T> ? static_cast<double>(number) : 0.0,
                  std::is_floating_point_v<T> ? 0 : static_cast<std::int64_t>(number), std::is_floating_point_v<T>);
    }

    // The member's value; nullptr when the class has no such member.
    const NrbfValue* Find(std::string_view member) const;
    // The member as exactly the primitive T; nullopt when missing or of another type.
    template <NrbfPrimitiveCpp T>
    std::optional<T> Get(std::string_view member) const {
        const NrbfValue* v = Find(member);
        return v ? v->As<T>() : std::nullopt;
    }
    template <NrbfPrimitiveCpp T>
    T GetOr(std::string_view member, T fallback) const {
        return Get<T>(member).value_or(fallback);
    }
    // The text; nullopt when the member is missing, null or not a string.
    std::optional<std::string> GetString(std::string_view member) const;
    // The object member; nullptr when missing, null or not an object.
    NrbfValue::ObjectPtr GetObject(std::string_view member) const;
    // The number of an enum member (an inline object with one integer member "value__").
    std::optional<std::int32_t> GetEnum(std::string_view member) const;

protected:
    // An object whose values live in storage its derived class owns (one per member, built null).
    NrbfObject(NrbfClassPtr type, NrbfObjectInit init, NrbfValue* storage);

private:
    void SetNumber(std::string_view member, double real, std::int64_t integer, bool isReal);
    std::size_t RequireMember(std::string_view member) const;
    void Init(NrbfObjectInit init);

    NrbfClassPtr m_class;
    std::unique_ptr<NrbfValue[]> m_heap;
    NrbfValue* m_values = nullptr;
    std::size_t m_count = 0;
};

// A single-dimension array: its element type and its elements. Arrays of objects may hold nulls.
class NrbfArray {
public:
    // elementType: Primitive (with primitive), String, Object, or SystemClass / Class (with
    // className and library of the element class). PrimitiveArray and array element types are not used.
    NrbfArray(NrbfMember elementType, std::vector<NrbfValue> items);
    // A primitive array of T.
    template <NrbfPrimitiveCpp T>
    static std::shared_ptr<NrbfArray> OfPrimitives(const std::vector<T>& items) {
        std::vector<NrbfValue> values;
        values.reserve(items.size());
        for (const T& item : items) values.emplace_back(item);
        NrbfMember type;
        type.type = NrbfBinaryType::Primitive;
        type.primitive = NrbfPrimitiveOf<T>::type;
        return std::make_shared<NrbfArray>(std::move(type), std::move(values));
    }

    // Element type; its name is unused.
    const NrbfMember& ElementType() const { return m_elementType; }
    const std::vector<NrbfValue>& Items() const { return m_items; }
    std::vector<NrbfValue>& MutableItems() { return m_items; }
    std::size_t Size() const { return m_items.size(); }

private:
    NrbfMember m_elementType;
    std::vector<NrbfValue> m_items;
};

// Programmer errors of the codec's building API: logs the message and aborts.
[[noreturn]] void NrbfMisuse(std::string_view message);

} // namespace engine
