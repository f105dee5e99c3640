#pragma once
// The byte-level core of the direct record decoder (engine/store/nrbf_record_reader.h), which reads
// the streams the .NET formatter writes for save records straight into the record classes, in one
// pass, with no value graph in between.
//
// It knows one shape of stream: the header, libraries, the root's class record, then the objects
// the root reaches, each written after the object that refers to it: class records (the full
// metadata the first time, ClassWithId after) and arrays; strings inline, referred to again by later
// references; enums inline. Each object is referred to once (lists may share an empty array), and
// each class's metadata is byte for byte the one the field tables give.
//
// It gives no reasons: anything else, damaged or merely another form, declines, and the caller reads
// the stream with the strict generic reader (engine/store/nrbf_reader.h), whose result and reason
// stand. So what it accepts the generic reader accepts too, with the same values: it checks what
// that one checks (every length, UTF-8, ids defined once, every reference resolved, the limits, the
// nesting depth) and allocates only in proportion to the bytes read.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/store/nrbf_reader.h"
#include "engine/store/nrbf_value.h"

namespace engine {

// Bytes a record must hold, among which library ids that must name libraries of the given names.
struct NrbfFastPattern {
    std::string bytes; // library ids as zeros
    std::vector<std::pair<std::uint32_t, std::string>> libraries; // offset of a library id in bytes, its library's name
};

class NrbfFastReader;

// One kind of object the decoder reads into a C++ target: a record class, a generic list of one
// element type, a list's array, an enum.
struct NrbfFastType {
    // Reads the object's record past its record type and id into the target. size: the items an
    // array's target receives (its list's size). Returns an array's length, 0 for class records.
    using Decode = std::int32_t (*)(NrbfFastReader& in, std::uint8_t recordType, std::int32_t id, void* target,
                                    std::int32_t size, int level);
    Decode decode = nullptr;
    // Class records: the metadata past the object id (class name to library id). Arrays of objects:
    // the element type past the length.
    NrbfFastPattern pattern;
    std::uint8_t recordType = 0; // of the class's full record
    std::uint32_t members = 0;
    bool shareable = false; // arrays: empty ones may be shared by several lists
};

// A class's type, its pattern as its full class record writes it.
NrbfFastType NrbfFastClassType(const NrbfClass& type, NrbfFastType::Decode decode);
// The type of an array of the class's objects.
NrbfFastType NrbfFastObjectArrayType(const NrbfClass& element, NrbfFastType::Decode decode);
// The type of an array of primitives.
NrbfFastType NrbfFastPrimitiveArrayType(NrbfFastType::Decode decode);

class NrbfFastReader {
public:
    // Thrown to decline; caught by NrbfFastRead.
    struct Declined {};
    [[noreturn]] static void Decline() { throw Declined{}; }

    NrbfFastReader(std::span<const std::uint8_t> bytes, const NrbfLimits& limits);
    NrbfFastReader(const NrbfFastReader&) = delete;
    NrbfFastReader& operator=(const NrbfFastReader&) = delete;

    // Reads the whole stream into root, an object of the type.
    void Read(const NrbfFastType& rootType, void* root);

    // For the types' Decode functions, in the order of the stream:

    // A class record's metadata: a full record holds the type's pattern, a ClassWithId names an
    // earlier full record of the type.
    void ClassMetadata(std::uint8_t recordType, std::int32_t id, const NrbfFastType& type);
    template <NrbfPrimitiveCpp T>
    T Primitive();
    // A string member: a string, a null, or a reference to an earlier string.
    void Text(std::optional<std::string>& out);
    // An enum member, an inline object of the enum's type: its number.
    std::int32_t Enum(const NrbfFastType& type, int level);
    // A member or element that refers to an object: its id; nullopt for a null.
    std::optional<std::int32_t> Reference();
    // The object of that id, written later, goes into the target.
    void Expect(std::int32_t id, const NrbfFastType& type, void* target, std::int32_t size, int level);
    // An array record of primitives of the size past its id: its length, at least size, whose
    // values follow.
    std::int32_t PrimitiveArray(std::uint8_t recordType, NrbfPrimitiveType element, std::int32_t size, std::size_t itemSize);
    // An array record of objects of the type past its id: its length, at least size.
    std::int32_t ObjectArray(std::uint8_t recordType, const NrbfFastType& type, std::int32_t size);
    // The next bytes, which must be there.
    const std::uint8_t* Take(std::size_t count) {
        Need(count);
        const std::uint8_t* at = m_data + m_pos;
        m_pos += count;
        return at;
    }
    // Array elements that must be nulls.
    void Nulls(std::size_t count);

private:
    void Need(std::size_t count) const {
        if (count > m_size - m_pos) Decline();
    }
    std::uint8_t U8() {
        Need(1);
        return m_data[m_pos++];
    }
    std::int32_t I32() { return Primitive<std::int32_t>(); }
    std::string_view TextView();
    std::uint8_t ValueRecord();
    void Library();
    void Object(std::uint8_t recordType);
    void Match(const NrbfFastPattern& pattern);
    void CountObject();
    void CountElements(std::size_t count);
    void Level(int level) const {
        if (level > m_limits.maxDepth) Decline();
    }

    struct Slot;
    Slot* Find(std::int32_t id);

    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
    NrbfLimits m_limits;
    std::size_t m_objects = 0;
    std::size_t m_elements = 0;
    std::size_t m_waiting = 0; // objects referred to and not read yet
    static constexpr std::size_t MaxLibraries = 16;
    std::pair<std::int32_t, std::string_view> m_libraries[MaxLibraries];
    std::size_t m_libraryCount = 0;
    struct Slots;
    static Slots& ThreadSlots();
    Slots& m_slots;
};

template <NrbfPrimitiveCpp T>
T NrbfFastReader::Primitive() {
    // Char takes one to four bytes; the generic reader reads it, and big-endian machines.
    if constexpr (std::is_same_v<T, char16_t> || std::endian::native != std::endian::little) {
        Decline();
    } else if constexpr (std::is_same_v<T, bool>) {
        const std::uint8_t b = U8();
        if (b > 1) Decline();
        return b == 1;
    } else {
        Need(sizeof(T));
        T value;
        std::memcpy(&value, m_data + m_pos, sizeof(T));
        m_pos += sizeof(T);
        return value;
    }
}

// Reads the stream into root through the type; false when the decoder declined.
bool NrbfFastRead(std::span<const std::uint8_t> bytes, const NrbfLimits& limits, const NrbfFastType& rootType, void* root);

} // namespace engine
