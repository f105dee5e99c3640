/*
 * Holds the in-memory form of NRBF data: class descriptions, values, objects and arrays. A class
 * is put together through the builder and then shared as const; an object keeps one value slot for
 * each member of its class, in the class's member order, so a name is looked up in the class and
 * the index found there picks the slot. Building and setting check the value against the member's
 * declared type and end the process on a mismatch. Reading by name is lenient and answers a
 * missing member with null or nullopt.
 */
#include "engine/store/nrbf_value.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"

namespace engine {

// Callers rely on this never returning: constructors go on to dereference the class right after
// their null check, and the number conversion has no value to return after its default case.
void NrbfMisuse(std::string_view message) {
    Log::Error(std::string("NRBF misuse: ") + std::string(message));
    // The precision bounds the print because a string_view need not end in a zero byte.
    std::fprintf(stderr, "NRBF misuse: %.*s\n", static_cast<int>(message.size()), message.data());
    std::abort();
}

const char* NrbfPrimitiveName(NrbfPrimitiveType type) {
    switch (type) {
    case NrbfPrimitiveType::Boolean: return "Boolean";
    case NrbfPrimitiveType::Byte: return "Byte";
    case NrbfPrimitiveType::Char: return "Char";
    case NrbfPrimitiveType::Decimal: return "Decimal";
    case NrbfPrimitiveType::Double: return "Double";
    case NrbfPrimitiveType::Int16: return "Int16";
    case NrbfPrimitiveType::Int32: return "Int32";
    case NrbfPrimitiveType::Int64: return "Int64";
    case NrbfPrimitiveType::SByte: return "SByte";
    case NrbfPrimitiveType::Single: return "Single";
    case NrbfPrimitiveType::TimeSpan: return "TimeSpan";
    case NrbfPrimitiveType::DateTime: return "DateTime";
    case NrbfPrimitiveType::UInt16: return "UInt16";
    case NrbfPrimitiveType::UInt32: return "UInt32";
    case NrbfPrimitiveType::UInt64: return "UInt64";
    case NrbfPrimitiveType::Null: return "Null";
    case NrbfPrimitiveType::String: return "String";
    }
    return "unknown";
}

// A linear scan with exact, case-sensitive comparison. The result is also the index of the
// member's slot in every object of the class; -1 means no such member.
int NrbfClass::IndexOf(std::string_view member) const {
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (members[i].name == member) return static_cast<int>(i);
    }
    return -1;
}

NrbfClassBuilder::NrbfClassBuilder(std::string name, std::string library) {
    m_class.name = std::move(name);
    m_class.library = std::move(library);
}

NrbfClassBuilder& NrbfClassBuilder::Member(NrbfMember member) {
    // Names must be unique because IndexOf stops at the first match, so a second member of the
    // same name could never be reached by name.
    if (m_class.IndexOf(member.name) >= 0) NrbfMisuse("class " + m_class.name + " already has member " + member.name);
    m_class.members.push_back(std::move(member));
    return *this;
}

NrbfClassBuilder& NrbfClassBuilder::Primitive(std::string member, NrbfPrimitiveType type) {
    if (!NrbfIsValuePrimitive(type)) NrbfMisuse("member " + member + " needs a value primitive type");
    return Member({std::move(member), NrbfBinaryType::Primitive, type, {}, {}});
}

NrbfClassBuilder& NrbfClassBuilder::String(std::string member) {
    // Null stands for "no primitive type" here; Fits and Init look at that field only when the
    // member is a Primitive.
    return Member({std::move(member), NrbfBinaryType::String, NrbfPrimitiveType::Null, {}, {}});
}

NrbfClassBuilder& NrbfClassBuilder::Object(std::string member) {
    return Member({std::move(member), NrbfBinaryType::Object, NrbfPrimitiveType::Null, {}, {}});
}

// Takes over only the name and library, so the member keeps no link to the described class.
NrbfClassBuilder& NrbfClassBuilder::Class(std::string member, const NrbfClass& type) {
    return Class(std::move(member), type.name, type.library);
}

NrbfClassBuilder& NrbfClassBuilder::Class(std::string member, std::string className, std::string library) {
    // An empty library marks a system class. This has to be decided before library is moved from
    // in the next statement.
    NrbfBinaryType binary = library.empty() ? NrbfBinaryType::SystemClass : NrbfBinaryType::Class;
    return Member({std::move(member), binary, NrbfPrimitiveType::Null, std::move(className), std::move(library)});
}

NrbfClassBuilder& NrbfClassBuilder::PrimitiveArray(std::string member, NrbfPrimitiveType type) {
    if (!NrbfIsValuePrimitive(type)) NrbfMisuse("array member " + member + " needs a value primitive type");
    return Member({std::move(member), NrbfBinaryType::PrimitiveArray, type, {}, {}});
}

NrbfClassBuilder& NrbfClassBuilder::StringArray(std::string member) {
    return Member({std::move(member), NrbfBinaryType::StringArray, NrbfPrimitiveType::Null, {}, {}});
}

NrbfClassBuilder& NrbfClassBuilder::ObjectArray(std::string member) {
    return Member({std::move(member), NrbfBinaryType::ObjectArray, NrbfPrimitiveType::Null, {}, {}});
}

NrbfClassBuilder& NrbfClassBuilder::ValueType() {
    m_class.valueType = true;
    return *this;
}

// Copies the description, so the builder can go on adding members and build again without changing
// a class already handed out. Objects depend on that: they fix their slot count from the member
// list once, at construction.
NrbfClassPtr NrbfClassBuilder::Build() const { return std::make_shared<const NrbfClass>(m_class); }

// For integer types the fraction is dropped toward zero before conversion: 2.9 as Int32 gives 2,
// and 0.5 as Boolean gives false because it becomes 0 first.
NrbfPrimitive NrbfMakePrimitive(NrbfPrimitiveType type, double number) {
    switch (type) {
    case NrbfPrimitiveType::Single: return NrbfValue::Pack(static_cast<float>(number));
    case NrbfPrimitiveType::Double: return NrbfValue::Pack(number);
    default: return NrbfMakePrimitiveInt(type, static_cast<std::int64_t>(number));
    }
}

// Numbers too large for the type keep only their low bits instead of being refused: 300 as Byte
// gives 44, -1 as UInt16 gives 65535.
NrbfPrimitive NrbfMakePrimitiveInt(NrbfPrimitiveType type, std::int64_t number) {
    switch (type) {
    case NrbfPrimitiveType::Boolean: return NrbfValue::Pack(number != 0);
    case NrbfPrimitiveType::Byte: return NrbfValue::Pack(static_cast<std::uint8_t>(number));
    case NrbfPrimitiveType::SByte: return NrbfValue::Pack(static_cast<std::int8_t>(number));
    case NrbfPrimitiveType::Char: return NrbfValue::Pack(static_cast<char16_t>(number));
    case NrbfPrimitiveType::Int16: return NrbfValue::Pack(static_cast<std::int16_t>(number));
    case NrbfPrimitiveType::UInt16: return NrbfValue::Pack(static_cast<std::uint16_t>(number));
    case NrbfPrimitiveType::Int32: return NrbfValue::Pack(static_cast<std::int32_t>(number));
    case NrbfPrimitiveType::UInt32: return NrbfValue::Pack(static_cast<std::uint32_t>(number));
    case NrbfPrimitiveType::Int64: return NrbfValue::Pack(number);
    case NrbfPrimitiveType::UInt64: return NrbfValue::Pack(static_cast<std::uint64_t>(number));
    case NrbfPrimitiveType::Single: return NrbfValue::Pack(static_cast<float>(number));
    case NrbfPrimitiveType::Double: return NrbfValue::Pack(static_cast<double>(number));
    case NrbfPrimitiveType::TimeSpan:
    // The 64 bits are stored unchanged and the type is named explicitly, since Pack sees only a
    // C++ integer and could not tell these two from a plain one.
    case NrbfPrimitiveType::DateTime: return {type, static_cast<std::uint64_t>(number)};
    // Decimal, Null and String end here.
    default: NrbfMisuse(std::string("no number fits primitive type ") + NrbfPrimitiveName(type));
    }
}

// The pointer is borrowed: it gives no ownership, unlike ObjectShared. Any other kind of value
// gives null.
const NrbfObject* NrbfValue::Object() const {
    const ObjectPtr* p = std::get_if<ObjectPtr>(&m_value);
    return p ? p->get() : nullptr;
}

const NrbfArray* NrbfValue::Array() const {
    const ArrayPtr* p = std::get_if<ArrayPtr>(&m_value);
    return p ? p->get() : nullptr;
}

NrbfValue::ObjectPtr NrbfValue::ObjectShared() const {
    const ObjectPtr* p = std::get_if<ObjectPtr>(&m_value);
    return p ? *p : nullptr;
}

NrbfValue::ArrayPtr NrbfValue::ArrayShared() const {
    const ArrayPtr* p = std::get_if<ArrayPtr>(&m_value);
    return p ? *p : nullptr;
}

// Returns a copy of the text. An empty string gives an empty text, while a value of another kind
// gives nullopt.
std::optional<std::string> NrbfValue::Text() const {
    const StringPtr* p = String();
    if (!p) return std::nullopt;
    return **p;
}

// Compares by address, not content: values sharing one object give the same pointer, while equal
// texts stored separately differ. Nulls and primitives have no identity and give nullptr.
const void* NrbfValue::Identity() const {
    switch (GetKind()) {
    case Kind::String: return std::get<StringPtr>(m_value).get();
    case Kind::Object: return std::get<ObjectPtr>(m_value).get();
    case Kind::Array: return std::get<ArrayPtr>(m_value).get();
    default: return nullptr;
    }
}

NrbfObject::NrbfObject(NrbfClassPtr type, NrbfObjectInit init) : m_class(std::move(type)) {
    if (!m_class) NrbfMisuse("an object needs a class");
    m_count = m_class->members.size();
    m_heap = std::make_unique<NrbfValue[]>(m_count);
    m_values = m_heap.get();
    Init(init);
}

// Uses slots owned by someone else; m_heap stays empty. The storage must already be constructed,
// hold at least as many slots as the class has members, and live as long as the object.
NrbfObject::NrbfObject(NrbfClassPtr type, NrbfObjectInit init, NrbfValue* storage)
    : m_class(std::move(type)), m_values(storage) {
    if (!m_class) NrbfMisuse("an object needs a class");
    m_count = m_class->members.size();
    Init(init);
}

// The copy gets its own heap slots even when the source keeps its values inline, because the
// inline storage belongs to the source. m_values is taken from m_heap, so m_heap must stay
// declared before it.
NrbfObject::NrbfObject(const NrbfObject& other)
    : m_class(other.m_class), m_heap(std::make_unique<NrbfValue[]>(other.m_count)), m_values(m_heap.get()),
      m_count(other.m_count) {
    for (std::size_t i = 0; i < m_count; ++i) m_values[i] = other.m_values[i];
}

NrbfObject::~NrbfObject() = default;

void NrbfObject::Init(NrbfObjectInit init) {
    if (init == NrbfObjectInit::Nulls) return;
    for (std::size_t i = 0; i < m_count; ++i) {
        const NrbfMember& member = m_class->members[i];
        // A primitive slot may not be null under Fits, so it starts as a zero of its declared
        // type. Other slots stay as default constructed.
        if (member.type == NrbfBinaryType::Primitive) m_values[i] = NrbfPrimitive{member.primitive, 0};
    }
}

namespace {

// A base rather than a member of InlineObject: members are constructed after all bases, and the
// NrbfObject constructor already writes to these slots through Init.
template <std::size_t N>
struct InlineValues {
    NrbfValue values[N];
};

// An object and its values in one allocation; the values are built first, as the first base.
template <std::size_t N>
class InlineObject final : private InlineValues<N>, public NrbfObject {
public:
    InlineObject(NrbfClassPtr type, NrbfObjectInit init) : InlineValues<N>(), NrbfObject(std::move(type), init, this->values) {}
};

} // namespace

// Rounds the member count up to the next inline size, so 5 members take an InlineObject<6> with
// one slot unused; m_count still says 5. Above 32 members the slots get an allocation of their
// own.
std::shared_ptr<NrbfObject> NrbfObject::Make(NrbfClassPtr type, NrbfObjectInit init) {
    if (!type) NrbfMisuse("an object needs a class");
    const std::size_t count = type->members.size();
    if (count <= 1) return std::make_shared<InlineObject<1>>(std::move(type), init);
    if (count <= 3) return std::make_shared<InlineObject<3>>(std::move(type), init);
    if (count <= 6) return std::make_shared<InlineObject<6>>(std::move(type), init);
    if (count <= 10) return std::make_shared<InlineObject<10>>(std::move(type), init);
    if (count <= 14) return std::make_shared<InlineObject<14>>(std::move(type), init);
    if (count <= 20) return std::make_shared<InlineObject<20>>(std::move(type), init);
    if (count <= 32) return std::make_shared<InlineObject<32>>(std::move(type), init);
    return std::make_shared<NrbfObject>(std::move(type), init);
}

std::size_t NrbfObject::RequireMember(std::string_view member) const {
    int index = m_class->IndexOf(member);
    if (index < 0) NrbfMisuse("class " + m_class->name + " has no member " + std::string(member));
    return static_cast<std::size_t>(index);
}

namespace {

// Whether a member of this type may hold the value (the checks of the building API).
bool Fits(const NrbfMember& member, const NrbfValue& value) {
    using Kind = NrbfValue::Kind;
    switch (member.type) {
    // The type must match exactly: an Int32 value does not fit an Int64 member, and neither does
    // null.
    case NrbfBinaryType::Primitive: return value.Primitive() && value.Primitive()->type == member.primitive;
    case NrbfBinaryType::String: return value.IsNull() || value.GetKind() == Kind::String;
    case NrbfBinaryType::Object: return true;
    case NrbfBinaryType::SystemClass:
    case NrbfBinaryType::Class:
        // Only the kind is checked; the object's class is not compared with the class name the
        // member declares.
        return value.IsNull() || value.GetKind() == Kind::Object || value.GetKind() == Kind::Array;
    case NrbfBinaryType::ObjectArray:
    case NrbfBinaryType::StringArray:
    // The array's element type is not compared either.
    case NrbfBinaryType::PrimitiveArray: return value.IsNull() || value.GetKind() == Kind::Array;
    }
    return false;
}

} // namespace

// Converts nothing, so a primitive must already have the member's exact type; SetNumber is the
// call that converts.
void NrbfObject::Set(std::string_view member, NrbfValue value) {
    std::size_t index = RequireMember(member);
    if (!Fits(m_class->members[index], value)) {
        NrbfMisuse("member " + m_class->name + "." + std::string(member) + " cannot hold that value");
    }
    m_values[index] = std::move(value);
}

// isReal picks which of the two numbers counts. Integers travel apart from reals because a double
// is exact only up to 2^53: 9007199254740993 would arrive as 9007199254740992.
void NrbfObject::SetNumber(std::string_view member, double real, std::int64_t integer, bool isReal) {
    std::size_t index = RequireMember(member);
    const NrbfMember& type = m_class->members[index];
    if (type.type != NrbfBinaryType::Primitive) {
        NrbfMisuse("member " + m_class->name + "." + std::string(member) + " is not a primitive");
    }
    m_values[index] = isReal ? NrbfMakePrimitive(type.primitive, real) : NrbfMakePrimitiveInt(type.primitive, integer);
}

// Null means the class has no such member; a member that holds null gives a pointer to a null
// value. The pointer leads into this object's slots, so it is valid only while the object lives,
// and a later Set shows through it.
const NrbfValue* NrbfObject::Find(std::string_view member) const {
    int index = m_class->IndexOf(member);
    return index < 0 ? nullptr : &m_values[static_cast<std::size_t>(index)];
}

// A missing member, a null and a value of another kind all give nullopt; use Find to tell them
// apart.
std::optional<std::string> NrbfObject::GetString(std::string_view member) const {
    const NrbfValue* v = Find(member);
    return v ? v->Text() : std::nullopt;
}

NrbfValue::ObjectPtr NrbfObject::GetObject(std::string_view member) const {
    const NrbfValue* v = Find(member);
    return v ? v->ObjectShared() : nullptr;
}

// An enum is held as an object of its own, with the number in the member value__, as .NET names
// it.
std::optional<std::int32_t> NrbfObject::GetEnum(std::string_view member) const {
    const NrbfValue* v = Find(member);
    const NrbfObject* object = v ? v->Object() : nullptr;
    if (!object) return std::nullopt;
    return object->Get<std::int32_t>("value__");
}

NrbfArray::NrbfArray(NrbfMember elementType, std::vector<NrbfValue> items)
    : m_elementType(std::move(elementType)), m_items(std::move(items)) {
    switch (m_elementType.type) {
    case NrbfBinaryType::Primitive:
        // Checked before the items, so an empty array of such a type is refused too.
        if (!NrbfIsValuePrimitive(m_elementType.primitive)) NrbfMisuse("array of a non-value primitive");
        for (auto& item : m_items) {
            // Nulls are refused here, whereas a string array may contain them.
            if (!item.Primitive() || item.Primitive()->type != m_elementType.primitive) {
                NrbfMisuse(std::string("primitive array of ") + NrbfPrimitiveName(m_elementType.primitive) +
                           " holds another value");
            }
        }
        break;
    case NrbfBinaryType::String:
        for (auto& item : m_items) {
            if (!item.IsNull() && item.GetKind() != NrbfValue::Kind::String) NrbfMisuse("string array holds a non-string");
        }
        break;
    case NrbfBinaryType::Object:
    case NrbfBinaryType::SystemClass:
    // Items of object arrays are not checked, so such an array may itself hold arrays as items;
    // only the declared element type may not be an array type.
    case NrbfBinaryType::Class: break;
    default: NrbfMisuse("arrays hold primitives, strings or objects, not arrays");
    }
}

} // namespace engine
