/*
 * Turns an object graph into one byte string: header, root, what the root reaches, end mark. Value
 * types and first-met strings are written inline; other objects and arrays leave a reference and
 * join a queue, so their records follow breadth first. One counter numbers objects, strings,
 * arrays and libraries, and pointer identity tells new from repeated. Class records are encoded
 * once, cached per thread, then copied and patched with the stream's ids. The thread-local tables
 * hold raw pointers into the graph, which must stay alive and unchanged during a write; a thread
 * may run one writer at a time.
 */
#include "engine/store/nrbf_writer.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "engine/store/nrbf_format.h"

namespace engine {

namespace {

// Object ids by identity: a flat table with open addressing, kept per thread between writes.
class IdentityIds {
public:
    struct Found {
        std::int32_t id;
        bool inserted;
    };
    // Returns the id stored for the key, or stores the candidate. The key must not be null, since
    // a null key marks a free slot.
    Found FindOrInsert(const void* key, std::int32_t candidate) {
        // Keeps the table at most half full, so the probe below always meets a free slot and ends.
        // With 64 slots the 33rd key grows it: (32 + 1) * 2 = 66. An empty table grows here too,
        // before the mask is used.
        if ((m_used.size() + 1) * 2 > m_slots.size()) Grow();
        std::size_t i = Hash(key) & m_mask;
        while (m_slots[i].key) {
            if (m_slots[i].key == key) return {m_slots[i].id, false};
            i = (i + 1) & m_mask;
        }
        m_slots[i] = {key, candidate};
        m_used.push_back(static_cast<std::uint32_t>(i));
        return {candidate, true};
    }
    // Readies the table for another stream. A table above 16384 slots is freed, so one huge graph
    // does not pin its memory to the thread; a smaller one keeps its storage.
    void Clear() {
        if (m_slots.size() > (1u << 14)) {
            m_slots.clear();
            m_slots.shrink_to_fit();
            m_used.clear();
            m_used.shrink_to_fit();
            m_mask = 0;
            return;
        }
        // Resets just the filled slots, so the cost follows the number of keys and not the table
        // size. The stale ids do no harm: an insert overwrites the whole slot.
        for (std::uint32_t i : m_used) m_slots[i].key = nullptr;
        m_used.clear();
    }

private:
    struct Slot {
        const void* key = nullptr;
        std::int32_t id = 0;
    };
    static std::size_t Hash(const void* key) {
        const auto v = reinterpret_cast<std::uintptr_t>(key);
        // Drops the low four address bits, which alignment leaves mostly equal, then multiplies
        // and shifts so that the masked bits depend on more of the address.
        return static_cast<std::size_t>((v >> 4) * 0x9E3779B97F4A7C15ull >> 16);
    }
    void Grow() {
        std::vector<Slot> old = std::move(m_slots);
        // The size starts at 64 and doubles, so it stays a power of two; masking with size - 1
        // works as a modulo only then.
        m_slots.assign(std::max<std::size_t>(64, old.size() * 2), Slot{});
        m_mask = m_slots.size() - 1;
        // Slot positions change with the mask, so the list of filled slots is rebuilt along with
        // the table.
        m_used.clear();
        for (const Slot& slot : old) {
            if (!slot.key) continue;
            std::size_t i = Hash(slot.key) & m_mask;
            while (m_slots[i].key) i = (i + 1) & m_mask;
            m_slots[i] = slot;
            m_used.push_back(static_cast<std::uint32_t>(i));
        }
    }

    std::vector<Slot> m_slots;
    std::vector<std::uint32_t> m_used;
    std::size_t m_mask = 0;
};

// A class already written in this stream: later instances name it by the id of its first object.
struct Metadata {
    // Borrowed from the graph, hence valid only until the tables are cleared at the end of the
    // write.
    const NrbfClass* type;
    std::int32_t id;
};

// An object or array met as a member, written after the objects before it (breadth first).
struct Pending {
    // One of the two pointers is set and the other is null; Run picks the record kind by that.
    const NrbfObject* object;
    const NrbfArray* array;
    std::int32_t id;
};

// The class record of a class, built once: its bytes with the object id and the library ids left
// open, filled in for each stream.
struct ClassRecord {
    NrbfClassPtr type; // keeps the class alive while it is a key of the cache
    std::string bytes;
    // The strings belong to the class that `type` keeps alive, so these pointers last as long as
    // the record.
    std::vector<std::pair<std::uint32_t, const std::string*>> libraryIds; // offset, library
};

// Prefixes the text with its byte length in groups of seven bits, low group first, the high bit
// marking that more follow. A length of 300 gives 0xAC 0x02: the cast keeps the low byte of 300 |
// 0x80, and 300 >> 7 is 2.
std::string EncodeText(std::string_view text) {
    std::string out;
    auto length = static_cast<std::uint32_t>(text.size());
    while (length >= 0x80) {
        out.push_back(static_cast<char>(length | 0x80));
        length >>= 7;
    }
    out.push_back(static_cast<char>(length));
    out.append(text);
    return out;
}

// Shifts instead of copying memory, so the bytes are little-endian on any host.
void AppendInt32(std::string& out, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(u >> (8 * i)));
}

// Encodes everything about a class that does not depend on the stream. The object id sits right
// after the type byte, at offset 1, where WriteClassRecord patches it.
ClassRecord BuildClassRecord(const NrbfClassPtr& type) {
    ClassRecord record{type, {}, {}};
    std::string& out = record.bytes;
    out.push_back(static_cast<char>(type->IsSystem() ? NrbfRecordType::SystemClassWithMembersAndTypes
                                                     : NrbfRecordType::ClassWithMembersAndTypes));
    AppendInt32(out, 0); // the object id
    out += EncodeText(type->name);
    AppendInt32(out, static_cast<std::int32_t>(type->members.size()));
    // Names, type codes and additional type information form three separate lists, each in member
    // order, so they need three passes.
    for (const NrbfMember& member : type->members) out += EncodeText(member.name);
    for (const NrbfMember& member : type->members) out.push_back(static_cast<char>(member.type));
    for (const NrbfMember& member : type->members) {
        switch (member.type) {
        case NrbfBinaryType::Primitive:
        case NrbfBinaryType::PrimitiveArray: out.push_back(static_cast<char>(member.primitive)); break;
        case NrbfBinaryType::SystemClass: out += EncodeText(member.className); break;
        case NrbfBinaryType::Class:
            out += EncodeText(member.className);
            // Notes the offset before the four placeholder bytes are appended, so it points at the
            // first of them.
            record.libraryIds.emplace_back(static_cast<std::uint32_t>(out.size()), &member.library);
            AppendInt32(out, 0);
            break;
        default: break;
        }
    }
    if (!type->IsSystem()) {
        record.libraryIds.emplace_back(static_cast<std::uint32_t>(out.size()), &type->library);
        AppendInt32(out, 0);
    }
    return record;
}

// Class records by class, per thread; bounded (a process that keeps making new classes starts the
// cache over).
class ClassRecords {
public:
    // The reference holds until a later call clears the full cache, so use it before asking for
    // another class. The record owns its class, so a cached address cannot be reused by a
    // different class.
    const ClassRecord& Get(const NrbfClassPtr& type) {
        auto found = m_records.find(type.get());
        if (found != m_records.end()) return found->second;
        if (m_records.size() >= MaxEntries) m_records.clear();
        return m_records.emplace(type.get(), BuildClassRecord(type)).first->second;
    }

private:
    static constexpr std::size_t MaxEntries = 256;
    std::unordered_map<const NrbfClass*, ClassRecord> m_records;
};

// The writer's working tables, kept per thread so that a write allocates little beyond its bytes.
struct Scratch {
    ClassRecords classRecords;
    IdentityIds ids;
    std::vector<Pending> queue;
    std::vector<Metadata> metadata;
    std::vector<std::pair<const std::string*, std::int32_t>> libraries;

    // Leaves the class records in place: they hold no ids of a stream and serve the next write.
    void Clear() {
        ids.Clear();
        queue.clear();
        metadata.clear();
        libraries.clear();
    }
};

class Writer {
public:
    // The tables outlive the writer, so they are cleared on both sides: here for a fresh
    // numbering, and in the destructor to drop the pointers into the graph.
    Writer() : m_scratch(ThreadScratch()) { m_scratch.Clear(); }
    ~Writer() { m_scratch.Clear(); }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    std::string Run(const NrbfObject& root) {
        m_out.resize(2048);
        m_cursor = m_out.data();
        m_end = m_cursor + m_out.size();
        // The first request, so the root gets id 1. It must be registered before its members are
        // written, so that every id after it is counted from there.
        const std::int32_t rootId = GetId(&root, false).id;
        Byte(NrbfRecordType::SerializedStreamHeader);
        Int32(rootId);
        Int32(-1);
        Int32(1);
        Int32(0);
        WriteObject(root, rootId);
        // Writing an entry can append more entries, so the loop goes by index and reads the size
        // anew each time.
        for (std::size_t next = 0; next < m_scratch.queue.size(); ++next) {
            // A copy, because a push during the write may reallocate the queue and leave a
            // reference dangling.
            const Pending pending = m_scratch.queue[next];
            if (pending.object) {
                WriteObject(*pending.object, pending.id);
            } else {
                WriteArray(*pending.array, pending.id);
            }
        }
        Byte(NrbfRecordType::MessageEnd);
        // Cuts off the unused tail, including surplus bytes that the eight-byte stores left past
        // the cursor.
        m_out.resize(static_cast<std::size_t>(m_cursor - m_out.data()));
        return std::move(m_out);
    }

private:
    static Scratch& ThreadScratch() {
        thread_local Scratch s_scratch;
        return s_scratch;
    }

    // The formatter's numbering: every id request takes the next number, except a repeat of the
    // object asked for just before; a value type gets a fresh negative id each time.
    IdentityIds::Found GetId(const void* identity, bool valueType) {
        // The number is used up all the same: with the counter at 5 the value gets -5 and the next
        // new object 6. Neither the table nor the previous identity changes.
        if (valueType) return {-(m_nextId++), false};
        if (identity == m_previous) return {m_previousId, false};
        // Taken before the lookup, so a repeat that is not immediate burns a number. Asking for A,
        // B, A, C gives 1, 2, 1, 4: the second A discards 3.
        const std::int32_t candidate = m_nextId++;
        const IdentityIds::Found found = m_scratch.ids.FindOrInsert(identity, candidate);
        m_previous = identity;
        m_previousId = found.id;
        return found;
    }

    // Room for n more bytes at the cursor.
    char* Room(std::size_t n) {
        // Growing moves the buffer, so pointers from earlier calls become invalid and the cursor
        // is rebased. The size at least doubles: with 2000 of 2048 bytes used, a request for 100
        // gives 4096. The cursor itself is left for the caller to advance.
        if (static_cast<std::size_t>(m_end - m_cursor) < n) {
            const std::size_t used = static_cast<std::size_t>(m_cursor - m_out.data());
            m_out.resize(std::max(m_out.size() * 2, used + n));
            m_cursor = m_out.data() + used;
            m_end = m_out.data() + m_out.size();
        }
        return m_cursor;
    }
    void Byte(std::uint8_t b) {
        *Room(1) = static_cast<char>(b);
        ++m_cursor;
    }
    void Byte(NrbfRecordType type) { Byte(static_cast<std::uint8_t>(type)); }
    void Raw(const void* data, std::size_t size) {
        std::memcpy(Room(size), data, size);
        m_cursor += size;
    }
    // The low `size` bytes of the value, little-endian.
    void Bits(std::uint64_t bits, std::size_t size) {
        // PutBits stores eight bytes whatever the size, so eight must be available; the next write
        // covers the surplus.
        char* at = Room(8);
        PutBits(at, bits);
        m_cursor = at + size;
    }
    void Int32(std::int32_t v) { Bits(static_cast<std::uint32_t>(v), 4); }
    void Text(std::string_view text) {
        // A 32-bit length takes at most five groups of seven bits. Reserving prefix and text
        // together keeps `at` valid throughout.
        char* at = Room(5 + text.size());
        auto length = static_cast<std::uint32_t>(text.size());
        while (length >= 0x80) {
            *at++ = static_cast<char>(length | 0x80);
            length >>= 7;
        }
        *at++ = static_cast<char>(length);
        std::memcpy(at, text.data(), text.size());
        m_cursor = at + text.size();
    }

    void PrimitiveBits(const NrbfPrimitive& p) {
        // Char has no fixed width and must be handled before the size check, which aborts on any
        // other type of size 0.
        if (p.type == NrbfPrimitiveType::Char) {
            const auto c = static_cast<std::uint32_t>(p.bits);
            AppendUtf8(c);
            return;
        }
        const int size = NrbfPrimitiveSize(p.type);
        if (size == 0) NrbfMisuse(std::string("cannot write a primitive of type ") + NrbfPrimitiveName(p.type));
        Bits(p.bits, static_cast<std::size_t>(size));
    }

    // Writes one to three bytes. 0x20AC takes three: 0xE0 | 2, 0x80 | 0x02 and 0x80 | 0x2C, that
    // is E2 82 AC.
    void AppendUtf8(std::uint32_t c) {
        if (c < 0x80) {
            Byte(static_cast<std::uint8_t>(c));
        } else if (c < 0x800) {
            Byte(static_cast<std::uint8_t>(0xC0 | (c >> 6)));
            Byte(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
        } else {
            // A lone surrogate cannot be encoded; .NET writes the replacement character.
            if (c >= 0xD800 && c <= 0xDFFF) c = 0xFFFD;
            Byte(static_cast<std::uint8_t>(0xE0 | (c >> 12)));
            Byte(static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3F)));
            Byte(static_cast<std::uint8_t>(0x80 | (c & 0x3F)));
        }
    }

    // The id of the library, written as a library record the first time.
    std::int32_t LibraryId(const std::string& library) {
        for (const auto& [name, id] : m_scratch.libraries) {
            // The pointer test settles the usual repeat cheaply; the text test lets equal names
            // held by different classes share one id.
            if (name == &library || *name == library) return id;
        }
        // Libraries are numbered from the same counter as objects.
        const std::int32_t id = m_nextId++;
        // The library number comes between two object requests, so a repeat of the last object no
        // longer counts as immediate and takes a number again.
        m_previous = nullptr;
        m_scratch.libraries.emplace_back(&library, id);
        Byte(NrbfRecordType::BinaryLibrary);
        Int32(id);
        Text(library);
        return id;
    }

    // Library records come before the record that names them.
    void EnsureLibraries(const NrbfClass& type) {
        if (!type.IsSystem()) LibraryId(type.library);
        for (const NrbfMember& member : type.members) {
            if (member.type == NrbfBinaryType::Class) LibraryId(member.library);
        }
    }

    // Used for array elements; class members get the same encoding from BuildClassRecord, so the
    // two switches must agree.
    void MemberTypeInfo(const NrbfMember& member) {
        switch (member.type) {
        case NrbfBinaryType::Primitive:
        case NrbfBinaryType::PrimitiveArray: Byte(static_cast<std::uint8_t>(member.primitive)); break;
        case NrbfBinaryType::SystemClass: Text(member.className); break;
        case NrbfBinaryType::Class:
            Text(member.className);
            Int32(LibraryId(member.library));
            break;
        default: break;
        }
    }

    // The class written before: the same class object, or an equal class (a graph may mix classes
    // read from a stream with classes built in code).
    const Metadata* FindMetadata(const NrbfClass& type) {
        for (const Metadata& m : m_scratch.metadata) {
            if (m.type == &type) return &m;
        }
        for (const Metadata& m : m_scratch.metadata) {
            // The name is a quick filter before the full comparison, which also covers library,
            // members and the value type flag.
            if (m.type->name == type.name && *m.type == type) {
                // Files this class object under the same id, so its next lookup succeeds in the
                // pointer pass. The returned pointer is valid until the next push.
                m_scratch.metadata.push_back({&type, m.id});
                return &m_scratch.metadata.back();
            }
        }
        return nullptr;
    }

    // Writes a full class record for the first instance of a class and a short one naming its id
    // afterwards, then the values in member order. It recurses only through inline value types;
    // other objects wait in the queue.
    void WriteObject(const NrbfObject& object, std::int32_t id) {
        const NrbfClass& type = object.Class();
        if (const Metadata* metadata = FindMetadata(type)) {
            Byte(NrbfRecordType::ClassWithId);
            Int32(id);
            Int32(metadata->id);
        } else {
            WriteClassRecord(object, id);
        }
        const std::size_t count = type.members.size();
        for (std::size_t i = 0; i < count; ++i) {
            const NrbfMember& member = type.members[i];
            if (member.type != NrbfBinaryType::Primitive) {
                WriteReferenceValue(object.ValueAt(i));
                continue;
            }
            // A run of fixed-size primitives goes through a local cursor: stores through the
            // output pointer could otherwise alias the writer's own fields.
            char* at = Room(8 * (count - i));
            for (; i < count && type.members[i].type == NrbfBinaryType::Primitive; ++i) {
                const NrbfPrimitive* p = object.ValueAt(i).Primitive();
                // Checked here because SetAtUnchecked and MutableAt can store a value of another
                // type, and the reader would then take the wrong number of bytes.
                if (!p || p->type != type.members[i].primitive) {
                    NrbfMisuse("member " + type.name + "." + type.members[i].name + " does not hold its primitive type");
                }
                const int size = NrbfPrimitiveSize(p->type);
                if (size == 0) {
                    // A Char moves the shared cursor itself, so the local one is handed over
                    // first. Room is asked for again afterwards, since the buffer may have moved.
                    m_cursor = at;
                    PrimitiveBits(*p);
                    at = Room(8 * (count - i));
                    continue;
                }
                // Each store fills eight bytes and the next one overwrites the surplus. An Int32,
                // a Boolean and a Single start at 0, 4 and 5, and the last store ends at 13,
                // within the 24 reserved.
                PutBits(at, p->bits);
                at += size;
            }
            m_cursor = at;
            // The run stopped on the first member it did not write, and the outer loop steps on
            // once more. With two ints and a string, i goes from 2 to 1 and back to 2, the string.
            --i;
        }
    }

    // Always touches eight bytes, so the caller must have that much room and nothing to keep
    // behind the value.
    static void PutBits(char* at, std::uint64_t bits) {
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(at, &bits, 8);
        } else {
            for (std::size_t i = 0; i < 8; ++i) at[i] = static_cast<char>(bits >> (8 * i));
        }
    }
    // Touches exactly four bytes, which makes it fit for patching ids inside a record whose
    // following bytes must survive.
    static void PutInt32(char* at, std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(at, &u, 4);
        } else {
            for (std::size_t i = 0; i < 4; ++i) at[i] = static_cast<char>(u >> (8 * i));
        }
    }

    void WriteClassRecord(const NrbfObject& object, std::int32_t id) {
        const NrbfClass& type = object.Class();
        // Must come before the copy: afterwards LibraryId only looks ids up. A library record
        // written during the patching would land after the class record and could move the buffer
        // under `at`.
        EnsureLibraries(type);
        const ClassRecord& record = m_scratch.classRecords.Get(object.ClassPtr());
        char* at = Room(record.bytes.size());
        std::memcpy(at, record.bytes.data(), record.bytes.size());
        m_cursor = at + record.bytes.size();
        PutInt32(at + 1, id);
        for (const auto& [offset, library] : record.libraryIds) PutInt32(at + offset, LibraryId(*library));
        // The id of this first instance becomes the id of the class in the stream. For a value
        // type it is negative, and later instances name that negative id.
        m_scratch.metadata.push_back({&type, id});
    }

    // A value in a member or array slot that is not a raw primitive.
    void WriteReferenceValue(const NrbfValue& value) {
        switch (value.GetKind()) {
        case NrbfValue::Kind::Null: Byte(NrbfRecordType::ObjectNull); return;
        case NrbfValue::Kind::Primitive:
            // The slot's declared type does not tell which primitive it holds, so the type code
            // goes with the value.
            Byte(NrbfRecordType::MemberPrimitiveTyped);
            Byte(static_cast<std::uint8_t>(value.Primitive()->type));
            PrimitiveBits(*value.Primitive());
            return;
        case NrbfValue::Kind::String: {
            // Identity decides, not text: two separate strings with equal text are both written in
            // full.
            const auto id = GetId(value.Identity(), false);
            if (id.inserted) {
                Byte(NrbfRecordType::BinaryObjectString);
                Int32(id.id);
                Text(**value.String());
            } else {
                Reference(id.id);
            }
            return;
        }
        case NrbfValue::Kind::Object: {
            const NrbfObject& object = *value.Object();
            if (object.Class().valueType) {
                // Inline data has no identity to look up, so null is passed and every occurrence
                // gets its own id.
                WriteObject(object, GetId(nullptr, true).id);
                return;
            }
            const auto id = GetId(&object, false);
            // Queued on the first meeting only, so a shared object is written once; every meeting,
            // the first included, writes a reference.
            if (id.inserted) m_scratch.queue.push_back({&object, nullptr, id.id});
            Reference(id.id);
            return;
        }
        case NrbfValue::Kind::Array: {
            const NrbfArray* array = value.Array();
            const auto id = GetId(array, false);
            if (id.inserted) m_scratch.queue.push_back({nullptr, array, id.id});
            Reference(id.id);
            return;
        }
        }
    }

    void Reference(std::int32_t id) {
        Byte(NrbfRecordType::MemberReference);
        Int32(id);
    }

    // Expects a count of at least 1 and picks the shortest form: one byte for a single null, two
    // bytes for 2 to 255, five from 256 on.
    void NullRun(std::int32_t count) {
        if (count == 1) {
            Byte(NrbfRecordType::ObjectNull);
        } else if (count < 256) {
            Byte(NrbfRecordType::ObjectNullMultiple256);
            Byte(static_cast<std::uint8_t>(count));
        } else {
            Byte(NrbfRecordType::ObjectNullMultiple);
            Int32(count);
        }
    }

    void WriteArray(const NrbfArray& array, std::int32_t id) {
        const NrbfMember& element = array.ElementType();
        const auto length = static_cast<std::int32_t>(array.Size());
        switch (element.type) {
        case NrbfBinaryType::Primitive: {
            Byte(NrbfRecordType::ArraySinglePrimitive);
            Int32(id);
            Int32(length);
            Byte(static_cast<std::uint8_t>(element.primitive));
            // The width comes from the element type and items carry no type of their own in the
            // record, so every item must hold that primitive type.
            const int size = NrbfPrimitiveSize(element.primitive);
            if (size == 0) {
                for (const NrbfValue& item : array.Items()) PrimitiveBits(*item.Primitive());
                return;
            }
            // Eight bytes per item cover the full-width stores: three Int16 values reserve 24
            // bytes and advance the cursor by 6.
            char* at = Room(array.Size() * 8);
            for (const NrbfValue& item : array.Items()) {
                PutBits(at, item.Primitive()->bits);
                at += size;
            }
            m_cursor = at;
            return;
        }
        case NrbfBinaryType::String:
            Byte(NrbfRecordType::ArraySingleString);
            Int32(id);
            Int32(length);
            break;
        case NrbfBinaryType::Object:
            Byte(NrbfRecordType::ArraySingleObject);
            Int32(id);
            Int32(length);
            break;
        default:
            // The library record has to precede the array record; the lookup in MemberTypeInfo
            // then finds the id and writes nothing in between.
            if (element.type == NrbfBinaryType::Class) LibraryId(element.library);
            Byte(NrbfRecordType::BinaryArray);
            Int32(id);
            Byte(static_cast<std::uint8_t>(NrbfArrayShape::Single));
            Int32(1);
            Int32(length);
            Byte(static_cast<std::uint8_t>(element.type));
            MemberTypeInfo(element);
            break;
        }
        // Collects neighbouring nulls into one record, which object members do not do. The items
        // null, null, A, null give a run of 2, A, and a single null.
        std::int32_t nulls = 0;
        for (const NrbfValue& item : array.Items()) {
            if (item.IsNull()) {
                ++nulls;
                continue;
            }
            if (nulls > 0) NullRun(nulls);
            nulls = 0;
            WriteReferenceValue(item);
        }
        // Nulls at the end have no item after them to trigger the write; without this the array
        // would hold fewer elements than its length says.
        if (nulls > 0) NullRun(nulls);
    }

    Scratch& m_scratch;
    std::string m_out;
    // The cursor and the end point into m_out, so every resize has to set them again, as Run and
    // Room do.
    char* m_cursor = nullptr;
    char* m_end = nullptr;
    std::int32_t m_nextId = 1;
    // The last identity numbered and its id; null, at the start or after a library, matches no
    // object.
    const void* m_previous = nullptr;
    std::int32_t m_previousId = 0;
};

} // namespace

std::string NrbfWrite(const NrbfObject& root) { return Writer().Run(root); }

} // namespace engine
