/*
 * Decodes an NRBF byte stream into a graph of shared objects, arrays and strings, or into an error
 * text with no root. NrbfRead builds a Reader, whose Parse takes the records in stream order,
 * gives each object, array or string a node index under its id, and puts references aside as
 * fixups. Once the last record is in, ResolveReferences fills those slots and adds their links,
 * and only then can CheckGraph search for cycles and excessive depth. Class metadata passes
 * through two caches, one per thread and one per process, before it is parsed in full. The working
 * tables belong to the thread and are emptied when the Reader is destroyed, while the returned
 * graph lives on through shared ownership.
 */
#include "engine/store/nrbf_reader.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#include <mutex>
#include <new>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/store/nrbf_format.h"
#include "engine/store/nrbf_utf8.h"

namespace engine {

namespace {

// Thrown inside the reader only; NrbfRead turns it into an error result.
struct Failure {
    std::string reason;
};

// Words for error messages only. The fallback after the switch covers a value outside the enum, so
// that a message can still be built.
const char* BinaryTypeName(NrbfBinaryType type) {
    switch (type) {
    case NrbfBinaryType::Primitive: return "primitive";
    case NrbfBinaryType::String: return "string";
    case NrbfBinaryType::Object: return "object";
    case NrbfBinaryType::SystemClass: return "system class";
    case NrbfBinaryType::Class: return "class";
    case NrbfBinaryType::ObjectArray: return "object array";
    case NrbfBinaryType::StringArray: return "string array";
    case NrbfBinaryType::PrimitiveArray: return "primitive array";
    }
    return "unknown";
}

// Class metadata already read, shared by every read in the process (bounded, thread-safe). An
// entry matches a record whose metadata bytes are the same, of the same record type and id sign,
// naming libraries of the same names.
class MetadataCache {
public:
    // A borrowed key for one lookup or insertion. The libraries pointer refers to the caller's
    // vector, which may still be filled after the Shape is built but must be complete before Find
    // or Add is called.
    struct Shape {
        std::uint8_t recordType;
        bool negativeId;
        const std::vector<std::string_view>* libraries;
    };

    static MetadataCache& Instance() {
        static MetadataCache s_cache;
        return s_cache;
    }
    // Looks up by view, so a miss allocates nothing. The bytes hold library ids rather than names,
    // and two streams may give one id to different libraries, so a key can own several entries and
    // Matches picks among them. The returned pointer shares ownership and stays good once the lock
    // is gone.
    NrbfClassPtr Find(std::string_view bytes, const Shape& shape) {
        std::lock_guard lock(m_mutex);
        auto found = m_entries.find(bytes);
        if (found == m_entries.end()) return nullptr;
        for (const Entry& entry : found->second) {
            if (Matches(entry, shape)) return entry.type;
        }
        return nullptr;
    }
    // Quietly does nothing for keys above 16 KiB or once 256 entries exist; entries are not
    // evicted. Two threads that miss at the same moment may both add the same metadata, which
    // costs a slot but does no harm, because Find takes the first match.
    void Add(std::string_view bytes, const Shape& shape, NrbfClassPtr type) {
        if (bytes.size() > MaxKeyBytes) return;
        std::lock_guard lock(m_mutex);
        if (m_count >= MaxEntries) return;
        Entry entry{shape.recordType, shape.negativeId, {}, std::move(type)};
        for (std::string_view library : *shape.libraries) entry.libraries.emplace_back(library);
        // Looked up by view first, so that the key string is built only for bytes not yet present.
        auto found = m_entries.find(bytes);
        if (found == m_entries.end()) found = m_entries.emplace(std::string(bytes), std::vector<Entry>{}).first;
        found->second.push_back(std::move(entry));
        ++m_count;
    }

private:
    struct Entry {
        std::uint8_t recordType;
        bool negativeId;
        std::vector<std::string> libraries;
        NrbfClassPtr type;
    };
    // is_transparent, together with std::equal_to<>, lets the map be searched with a string_view
    // without building a std::string. This relies on a string and a view of equal content having
    // equal hashes, which the standard guarantees.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view bytes) const { return std::hash<std::string_view>()(bytes); }
    };
    // Libraries are compared in the order the metadata refers to them, repeats included: a member
    // type from A followed by the class's own library B gives {A, B}, which does not match {B, A}.
    static bool Matches(const Entry& entry, const Shape& shape) {
        if (entry.recordType != shape.recordType || entry.negativeId != shape.negativeId) return false;
        if (entry.libraries.size() != shape.libraries->size()) return false;
        for (std::size_t i = 0; i < entry.libraries.size(); ++i) {
            if (entry.libraries[i] != (*shape.libraries)[i]) return false;
        }
        return true;
    }

    static constexpr std::size_t MaxEntries = 256;
    static constexpr std::size_t MaxKeyBytes = 16 * 1024;
    std::mutex m_mutex;
    // Counts entries over all keys, not keys, so the bound also holds when many entries share the
    // same bytes.
    std::size_t m_count = 0;
    std::unordered_map<std::string, std::vector<Entry>, Hash, std::equal_to<>> m_entries;
};

// The classes this thread read last, matched by comparing the stream's bytes with theirs: no
// hashing, no lock. An entry matches where the stream holds its metadata bytes, of the same record
// type and id sign, with library ids that name libraries of the same names.
class RecentClasses {
public:
    struct Entry {
        std::string bytes;
        std::uint8_t recordType = 0;
        bool negativeId = false;
        std::vector<std::pair<std::uint32_t, std::string>> libraries; // offset of the id, its name
        NrbfClassPtr type;
    };

    // The size test comes first because it keeps both memcmp and the later four-byte reads at the
    // offsets inside the input. Equal bytes mean equal library ids, so what remains to check is
    // whether this stream gives those ids the same names. The returned pointer is good only until
    // the next Add, which may move or overwrite entries.
    template <class LibraryName>
    const Entry* Find(const std::uint8_t* data, std::size_t available, std::uint8_t recordType, bool negativeId,
                      LibraryName&& libraryName) const {
        for (const Entry& entry : m_entries) {
            if (entry.recordType != recordType || entry.negativeId != negativeId || entry.bytes.size() > available) continue;
            if (std::memcmp(entry.bytes.data(), data, entry.bytes.size()) != 0) continue;
            bool same = true;
            for (const auto& [offset, name] : entry.libraries) {
                std::int32_t id;
                std::memcpy(&id, data + offset, 4);
                const std::optional<std::string_view> library = libraryName(id);
                if (!library || *library != name) {
                    same = false;
                    break;
                }
            }
            if (same) return &entry;
        }
        return nullptr;
    }
    // Fills 16 slots, then overwrites them in rotation: the 17th entry replaces slot 0, the 18th
    // slot 1. The order is that of insertion, since a hit in Find does not move its entry.
    // Metadata over 4096 bytes is not kept here, though the process-wide cache may still hold it.
    void Add(Entry entry) {
        if (entry.bytes.size() > MaxBytes) return;
        if (m_entries.size() < MaxEntries) {
            m_entries.push_back(std::move(entry));
        } else {
            m_entries[m_next] = std::move(entry);
            m_next = (m_next + 1) % MaxEntries;
        }
    }

private:
    static constexpr std::size_t MaxEntries = 16;
    static constexpr std::size_t MaxBytes = 4096;
    std::vector<Entry> m_entries;
    std::size_t m_next = 0;
};

// Reads one stream once: the position and counters start at zero and are not reset by Run. The
// input is borrowed and must stay alive and unchanged until the Reader is destroyed, because
// library names are kept as views of it.
class Reader {
public:
    Reader(std::span<const std::uint8_t> bytes, const NrbfLimits& limits)
        : m_data(bytes.data()), m_size(bytes.size()), m_limits(limits) {}
    // Runs after success and failure alike, so the next read on this thread starts with empty
    // tables and no library views of a buffer that may be gone. Dropping the nodes does not free
    // the graph that was returned, as the result holds its root.
    ~Reader() { m_scratch.Release(); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // The root is set only when Parse returns, so a failed read has an error and no root. BreakAll
    // must run while the nodes are still listed: a failure during or after ResolveReferences may
    // leave cycles that shared pointers alone would not free.
    NrbfReadResult Run() {
        NrbfReadResult result;
        try {
            result.root = Parse();
        } catch (const Failure& failure) {
            result.error = failure.reason;
            BreakAll();
        } catch (const std::bad_alloc&) {
            result.error = "out of memory while reading";
            BreakAll();
        }
        return result;
    }

private:
    // Holds one of object, array or text once its record has been started; its position in the
    // nodes vector is the index used by edges, fixups and the id table.
    struct Node {
        std::shared_ptr<NrbfObject> object;
        std::shared_ptr<NrbfArray> array;
        std::shared_ptr<const std::string> text;
        // A class record with its metadata, which later ClassWithId records may name.
        bool definesClass = false;
    };
    // A reference waiting for its target. The slot points straight into an object's members or an
    // array's items, so that storage must not move before ResolveReferences runs; growing the node
    // vector is harmless, as it moves only the pointers to them.
    struct Fixup {
        NrbfValue* slot;
        std::int32_t id;
        const NrbfMember* declared; // owned by a class or an array of the graph
        std::size_t offset;
        std::uint32_t parent;
    };
    static constexpr std::uint32_t NoParent = UINT32_MAX;
    // Libraries are looked up by a walk over them; a stream names one per assembly.
    static constexpr std::size_t MaxLibraries = 1024;

    // Node index by object id: formatter ids are small, so most live in two direct tables.
    class IdTable {
    public:
        static constexpr std::int64_t Direct = 1 << 16;
        // The index of the id, or -1.
        std::int64_t Find(std::int32_t id) const {
            // Widened to 64 bits so that negating the smallest 32-bit id cannot overflow. Ids from
            // 1 to 65535 and from -1 to -65535 use the tables, for example -7 is at m_negative[7];
            // the rest go to the hash map.
            const std::int64_t key = id;
            if (key > 0 && key < Direct) return Get(m_positive, static_cast<std::size_t>(key));
            if (key < 0 && -key < Direct) return Get(m_negative, static_cast<std::size_t>(-key));
            auto found = m_other.find(id);
            return found == m_other.end() ? -1 : static_cast<std::int64_t>(found->second);
        }
        // False when the id is already there.
        bool Insert(std::int32_t id, std::uint32_t index) {
            const std::int64_t key = id;
            if (key > 0 && key < Direct) return Put(m_positive, static_cast<std::size_t>(key), index);
            if (key < 0 && -key < Direct) return Put(m_negative, static_cast<std::size_t>(-key), index);
            return m_other.emplace(id, index).second;
        }

    private:
        // Entries are stored as index + 1 so that zero can mean empty: node 0 is stored as 1 and
        // comes back as 0. A key beyond the table's end counts as absent.
        static std::int64_t Get(const std::vector<std::uint32_t>& table, std::size_t key) {
            return key < table.size() && table[key] != 0 ? static_cast<std::int64_t>(table[key]) - 1 : -1;
        }
        static bool Put(std::vector<std::uint32_t>& table, std::size_t key, std::uint32_t index) {
            // Grows to the largest of the needed size, double the present size and 256, which
            // keeps rising ids cheap. Id 5 in an empty table makes 256 entries, and id 300 then
            // makes 512. New entries are zero, that is, empty.
            if (key >= table.size()) table.resize(std::max<std::size_t>({key + 1, table.size() * 2, 256}));
            if (table[key] != 0) return false;
            table[key] = index + 1;
            return true;
        }
        std::vector<std::uint32_t> m_positive;
        std::vector<std::uint32_t> m_negative;
        std::unordered_map<std::int32_t, std::uint32_t> m_other;

    public:
        // Tables of more than 4096 entries are freed, so one large file does not leave every later
        // read a big table to wipe. Smaller ones keep their length and are zeroed, which marks
        // each entry empty without a new allocation.
        void Clear() {
            for (auto* table : {&m_positive, &m_negative}) {
                if (table->size() > 4096) {
                    std::vector<std::uint32_t>().swap(*table);
                } else {
                    std::fill(table->begin(), table->end(), 0);
                }
            }
            m_other.clear();
        }
    };
    // One step of the walk in CheckGraph: next is the position in targets of the child to visit
    // next, so a node resumes where it left off when a child is finished.
    struct Frame {
        std::uint32_t node;
        std::uint32_t next;
    };
    // The reader's working tables, kept per thread between reads so that a read of a small file
    // allocates little beyond the graph it returns.
    struct Scratch {
        std::vector<Node> nodes;
        IdTable ids;
        // Links as (holder, held) node indexes. Strings are left out because they hold nothing,
        // and a pair can occur more than once when one array refers twice to the same object.
        std::vector<std::pair<std::uint32_t, std::uint32_t>> edges;
        std::vector<Fixup> fixups;
        std::vector<std::uint32_t> start;
        std::vector<std::uint32_t> targets;
        std::vector<std::uint32_t> fill;
        std::vector<std::uint8_t> mark;
        std::vector<int> height;
        std::vector<Frame> stack;
        // Library names met by the last SkimMetadata, parallel to skimLibraryOffsets. They are
        // views of the input and have meaning only until the class being read is finished;
        // ParseClassMetadata clears both before each use.
        std::vector<std::string_view> skimLibraries;
        // Library ids and names, as views of the input (a stream names one or two).
        std::vector<std::pair<std::int32_t, std::string_view>> libraries;
        std::vector<std::uint32_t> skimLibraryOffsets;
        std::vector<std::pair<NrbfPrimitive, std::shared_ptr<NrbfObject>>> sharedValues;
        RecentClasses recentClasses;

        // Empties every table; frees those a large file made large.
        void Release() {
            // Clearing keeps the capacity, which is what saves allocations on the next read; above
            // 16384 elements the storage is given back instead. recentClasses is not emptied: it
            // owns copies of its bytes and names, so it outlasts the input and serves later reads.
            auto reset = [](auto& v) {
                v.clear();
                if (v.capacity() > (1u << 14)) std::remove_reference_t<decltype(v)>().swap(v);
            };
            reset(nodes);
            reset(edges);
            reset(fixups);
            reset(start);
            reset(targets);
            reset(fill);
            reset(mark);
            reset(height);
            reset(stack);
            sharedValues.clear();
            libraries.clear();
            ids.Clear();
        }
    };
    // One set of tables per thread, so no locking is needed, but two Readers alive on the same
    // thread would write into the same tables. A Reader therefore has to be finished before the
    // next is made.
    static Scratch& ThreadScratch() {
        thread_local Scratch s_scratch;
        return s_scratch;
    }

    // Reports the current position. Callers that have already consumed the offending bytes pass
    // the offset they saved beforehand, so the message points at the start of the bad value and
    // not past it.
    [[noreturn]] void Fail(const std::string& reason) const { Fail(m_pos, reason); }
    [[noreturn]] void Fail(std::size_t offset, const std::string& reason) const {
        throw Failure{"at byte " + std::to_string(offset) + ": " + reason};
    }

    std::size_t Remaining() const { return m_size - m_pos; }
    // Compares with what is left instead of adding to m_pos, so a huge count cannot wrap around.
    // It relies on m_pos never exceeding m_size.
    void Need(std::size_t count, const char* what) const {
        if (count > Remaining()) Fail(std::string(what) + " runs past the end of the data");
    }
    std::uint8_t U8(const char* what = "a byte") {
        Need(1, what);
        return m_data[m_pos++];
    }
    // Reads a little-endian integer of at most 8 bytes, zero-extended: the bytes 2C 01 00 00 give
    // 300. Signed callers have to narrow or sign-extend the result themselves.
    std::uint64_t Bits(int size, const char* what) {
        Need(static_cast<std::size_t>(size), what);
        std::uint64_t v = 0;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&v, m_data + m_pos, static_cast<std::size_t>(size));
        } else {
            for (int i = 0; i < size; ++i) v |= static_cast<std::uint64_t>(m_data[m_pos + i]) << (8 * i);
        }
        m_pos += static_cast<std::size_t>(size);
        return v;
    }
    std::int32_t I32(const char* what = "an integer") { return static_cast<std::int32_t>(Bits(4, what)); }
    // A count that must not be negative.
    std::int32_t Count(const char* what) {
        const std::size_t at = m_pos;
        const std::int32_t v = I32(what);
        if (v < 0) Fail(at, std::string(what) + " is negative (" + std::to_string(v) + ")");
        return v;
    }

    std::string Text(const char* what) { return std::string(TextView(what)); }

    // A text of the stream, checked, as a view of the input.
    std::string_view TextView(const char* what) {
        const std::size_t at = m_pos;
        std::uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            const std::uint8_t b = U8(what);
            // The fifth byte starts at bit 28, so only its low three bits may be set, which caps
            // the length at 2^31 - 1. The mask also rejects a continuation bit here, so the loop
            // ends after at most five bytes.
            if (shift == 28 && (b & 0xF8) != 0) Fail(at, std::string("the length of ") + what + " is too large");
            length |= static_cast<std::uint32_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0) break;
        }
        if (length > Remaining()) {
            Fail(at, std::string("the length of ") + what + " (" + std::to_string(length) + " bytes) runs past the end of the data");
        }
        const std::uint8_t* start = m_data + m_pos;
        // The check returns the full length when the text is valid, otherwise the index of the
        // first bad byte, which is added to m_pos to locate the error.
        const std::size_t invalid = NrbfInvalidUtf8At(start, length);
        if (invalid != length) Fail(m_pos + invalid, std::string(what) + " is not valid UTF-8");
        m_pos += length;
        return std::string_view(reinterpret_cast<const char*>(start), length);
    }

    // Decimal is tested first to get a message of its own; other codes that are not value
    // primitives share the general one.
    NrbfPrimitiveType PrimitiveTypeCode(const char* where) {
        const std::size_t at = m_pos;
        const auto type = static_cast<NrbfPrimitiveType>(U8(where));
        if (type == NrbfPrimitiveType::Decimal) Fail(at, "Decimal values are not supported");
        if (!NrbfIsValuePrimitive(type)) {
            Fail(at, std::string("invalid primitive type ") + std::to_string(static_cast<int>(type)) + " in " + where);
        }
        return type;
    }

    NrbfPrimitive ReadPrimitive(NrbfPrimitiveType type) {
        // A Char is stored as UTF-8 and has no fixed width, so the decoder says how many bytes to
        // skip. Code points above 0xFFFF are refused because they do not fit one 16-bit character.
        if (type == NrbfPrimitiveType::Char) {
            std::uint32_t c = 0;
            const std::size_t n = NrbfUtf8Sequence(m_data + m_pos, Remaining(), &c);
            if (n == 0) Fail("a Char value is not valid UTF-8");
            if (c > 0xFFFF) Fail("a Char value lies outside the basic plane");
            m_pos += n;
            return {type, c};
        }
        const std::size_t at = m_pos;
        // The common four-byte members first.
        if (type == NrbfPrimitiveType::Int32 || type == NrbfPrimitiveType::Single) {
            Need(4, "a primitive value");
            std::uint32_t raw;
            std::memcpy(&raw, m_data + m_pos, 4);
            m_pos += 4;
            // Sign-extended like the narrower signed types below: FF FF FF FF becomes 64 one bits,
            // so that -1 compares equal to a packed -1. A Single keeps its raw 32 bits with zeros
            // above.
            if (type == NrbfPrimitiveType::Int32) return {type, static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<std::int32_t>(raw)))};
            return {type, raw};
        }
        NrbfPrimitive p{type, Bits(NrbfPrimitiveSize(type), "a primitive value")};
        // Strict on purpose of equality: a byte such as 2 would be true but differ in bits from a
        // true stored as 1.
        if (type == NrbfPrimitiveType::Boolean && p.bits > 1) Fail(at, "a Boolean value is neither 0 nor 1");
        // Sign-extend the signed types so that the bits match NrbfValue::Pack.
        switch (type) {
        case NrbfPrimitiveType::SByte: p.bits = static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<std::int8_t>(p.bits))); break;
        case NrbfPrimitiveType::Int16: p.bits = static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<std::int16_t>(p.bits))); break;
        case NrbfPrimitiveType::Int32: p.bits = static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<std::int32_t>(p.bits))); break;
        default: break;
        }
        return p;
    }

    // Counts classes, strings and arrays, wherever they stand, before anything is allocated for
    // them. Nulls and references are not counted.
    void CountObject() {
        if (++m_objectCount > m_limits.maxObjects) Fail("more than " + std::to_string(m_limits.maxObjects) + " objects");
    }
    void CountElements(std::size_t count) {
        // Written as a subtraction so that a large count cannot overflow the sum; the total never
        // exceeds the limit, so the difference cannot wrap. With a limit of 100 and 90 used, 10
        // more pass and 11 fail. Callers count before they allocate, so the limit also bounds
        // memory.
        if (count > m_limits.maxElements - m_elementCount) {
            Fail("more than " + std::to_string(m_limits.maxElements) + " members and array elements");
        }
        m_elementCount += count;
    }

    // A new node for the id; the reference is valid until the next Define.
    std::uint32_t Define(std::int32_t id, std::size_t at) {
        if (id == 0) Fail(at, "object id 0 is not allowed");
        const auto index = static_cast<std::uint32_t>(m_nodes.size());
        if (!m_ids.Insert(id, index)) Fail(at, "object id " + std::to_string(id) + " is defined twice");
        m_nodes.emplace_back();
        return index;
    }

    NrbfValue::ObjectPtr Parse() {
        if (m_size == 0) Fail("the data is empty");
        if (U8() != static_cast<std::uint8_t>(NrbfRecordType::SerializedStreamHeader)) {
            Fail(0, "the data does not start with an NRBF header");
        }
        // Kept until the end, because the root's record may be anywhere in the stream. The integer
        // after it is read only to step over it.
        const std::int32_t rootId = I32("the header");
        I32("the header");
        const std::int32_t major = I32("the header");
        const std::int32_t minor = I32("the header");
        if (major != 1 || minor != 0) {
            // Byte 9 is where the major version starts: one record type byte, four for the root id
            // and four for the next integer.
            Fail(9, "unsupported format version " + std::to_string(major) + "." + std::to_string(minor));
        }

        for (;;) {
            const std::size_t at = m_pos;
            if (Remaining() == 0) Fail("the data ends before the message end record");
            const auto type = static_cast<NrbfRecordType>(U8());
            if (type == NrbfRecordType::MessageEnd) break;
            switch (type) {
            case NrbfRecordType::BinaryLibrary: ReadLibrary(); break;
            case NrbfRecordType::ClassWithId:
            case NrbfRecordType::SystemClassWithMembers:
            case NrbfRecordType::ClassWithMembers:
            case NrbfRecordType::SystemClassWithMembersAndTypes:
            // Depth starts again at 0 for each top-level record, and the returned index is not
            // needed: such a record is tied to others only by references to its id.
            case NrbfRecordType::ClassWithMembersAndTypes: ReadClass(type, at, 0); break;
            case NrbfRecordType::BinaryObjectString: ReadString(at); break;
            case NrbfRecordType::BinaryArray:
            case NrbfRecordType::ArraySinglePrimitive:
            case NrbfRecordType::ArraySingleObject:
            case NrbfRecordType::ArraySingleString: ReadArray(type, at, 0); break;
            case NrbfRecordType::MethodCall:
            case NrbfRecordType::MethodReturn: Fail(at, "remote method call records are not supported");
            case NrbfRecordType::SerializedStreamHeader: Fail(at, "a second header");
            case NrbfRecordType::MemberPrimitiveTyped:
            case NrbfRecordType::MemberReference:
            case NrbfRecordType::ObjectNull:
            case NrbfRecordType::ObjectNullMultiple256:
            case NrbfRecordType::ObjectNullMultiple:
                Fail(at, "record type " + std::to_string(static_cast<int>(type)) + " cannot stand at the top level");
            default: Fail(at, "unknown record type " + std::to_string(static_cast<int>(type)));
            }
        }
        if (m_pos != m_size) Fail("bytes after the message end");

        // Must wait for the last record, since a reference may come before the object it names.
        // CheckGraph comes after it because the links it walks are complete only then.
        ResolveReferences();
        const std::int64_t root = m_ids.Find(rootId);
        // Byte 1 is where the header holds the root id, right after the record type byte.
        if (root < 0) Fail(1, "the root object " + std::to_string(rootId) + " is missing");
        if (!m_nodes[static_cast<std::size_t>(root)].object) Fail(1, "the root is not a class object");
        CheckGraph(static_cast<std::uint32_t>(root));
        return m_nodes[static_cast<std::size_t>(root)].object;
    }

    void ReadLibrary() {
        const std::size_t at = m_pos;
        const std::int32_t id = I32("a library record");
        const std::string_view name = TextView("a library name");
        if (id == 0) Fail(at, "library id 0 is not allowed");
        if (FindLibrary(id)) Fail(at, "library id " + std::to_string(id) + " is defined twice");
        if (m_libraries.size() >= MaxLibraries) Fail(at, "more than " + std::to_string(MaxLibraries) + " libraries");
        // Stores the name as a view, without copying. Metadata that refers to the library makes
        // its own copy.
        m_libraries.emplace_back(id, name);
    }

    std::optional<std::string_view> FindLibrary(std::int32_t id) const {
        for (const auto& [libraryId, name] : m_libraries) {
            if (libraryId == id) return name;
        }
        return std::nullopt;
    }

    std::string_view Library(std::int32_t id, std::size_t at) const {
        const std::optional<std::string_view> found = FindLibrary(id);
        if (!found) Fail(at, "reference to missing library " + std::to_string(id));
        return *found;
    }

    // Member type information: the additional information of one binary type.
    void ReadTypeInfo(NrbfMember& member) {
        // Each binary type has its own trailer: a code, a class name, or a class name and a
        // library id. The remaining types have none and leave the position alone. A Class type
        // fails unless its library record came earlier in the stream.
        switch (member.type) {
        case NrbfBinaryType::Primitive:
        case NrbfBinaryType::PrimitiveArray: member.primitive = PrimitiveTypeCode("a member type"); break;
        case NrbfBinaryType::SystemClass: member.className = Text("a class name"); break;
        case NrbfBinaryType::Class: {
            member.className = Text("a class name");
            const std::size_t at = m_pos;
            member.library = std::string(Library(I32("a class type"), at));
            break;
        }
        default: break;
        }
    }

    NrbfBinaryType BinaryTypeCode() {
        const std::size_t at = m_pos;
        const std::uint8_t code = U8("a member type");
        // PrimitiveArray serves as the highest valid code, so one comparison is enough for an
        // unsigned byte.
        if (code > static_cast<std::uint8_t>(NrbfBinaryType::PrimitiveArray)) {
            Fail(at, "invalid member type " + std::to_string(code));
        }
        return static_cast<NrbfBinaryType>(code);
    }

    // Class metadata of a full class record (from the class name to the library id). Metadata the
    // process has read before, byte for byte with the same libraries, comes from a shared cache:
    // save files repeat the same classes, and their member lists are most of a small file.
    NrbfClassPtr ClassMetadata(NrbfRecordType type, std::int32_t id) {
        const std::size_t begin = m_pos;
        const auto recordType = static_cast<std::uint8_t>(type);
        auto libraryName = [&](std::int32_t libraryId) { return FindLibrary(libraryId); };
        // A hit skips parsing but has to leave the same traces as a parse: the members count
        // towards the limit and the position moves past the metadata. The sign of the id is passed
        // along because the id stands before these bytes and is not part of them.
        if (const RecentClasses::Entry* recent = m_scratch.recentClasses.Find(m_data + m_pos, Remaining(), recordType, id < 0, libraryName)) {
            CountElements(recent->type->members.size());
            m_pos += recent->bytes.size();
            return recent->type;
        }
        NrbfClassPtr metadata = ParseClassMetadata(type, id);
        // Only metadata that could be skimmed has its library offsets recorded. This also runs
        // after a hit in the process-wide cache, so that the next occurrence on this thread needs
        // no lock.
        if (m_skimmed) {
            RecentClasses::Entry entry{std::string(reinterpret_cast<const char*>(m_data + begin), m_pos - begin), recordType, id < 0, {}, metadata};
            for (std::size_t i = 0; i < m_scratch.skimLibraries.size(); ++i) {
                // Turns stream positions into offsets from the class name: with metadata at byte
                // 40 and a library id at byte 95, the entry stores 55, which fits wherever the
                // same bytes occur again.
                entry.libraries.emplace_back(m_scratch.skimLibraryOffsets[i] - static_cast<std::uint32_t>(begin),
                                             std::string(m_scratch.skimLibraries[i]));
            }
            m_scratch.recentClasses.Add(std::move(entry));
        }
        return metadata;
    }

    NrbfClassPtr ParseClassMetadata(NrbfRecordType type, std::int32_t id) {
        const std::size_t begin = m_pos;
        auto& libraries = m_scratch.skimLibraries;
        // Left over from the previous class otherwise, and stale names would make the cache
        // comparison fail or the new entry wrong.
        libraries.clear();
        m_scratch.skimLibraryOffsets.clear();
        // Built before the skim, but it points at the libraries vector, so Find and Add see the
        // names the skim puts there.
        const MetadataCache::Shape shape{static_cast<std::uint8_t>(type), id < 0, &libraries};
        std::string_view bytes;
        m_skimmed = SkimMetadata(type, &libraries);
        if (m_skimmed) {
            bytes = std::string_view(reinterpret_cast<const char*>(m_data + begin), m_pos - begin);
            if (NrbfClassPtr cached = MetadataCache::Instance().Find(bytes, shape)) {
                CountElements(cached->members.size());
                return cached;
            }
        }
        // The skim has moved the position, to the end of the metadata or to where it gave up. The
        // full parse starts over at the class name, so a fault is reported with its exact offset.
        m_pos = begin;
        NrbfClass info;
        info.name = Text("a class name");
        const std::size_t countAt = m_pos;
        const std::int32_t count = Count("a member count");
        // Each member name takes at least its length byte, so more members than bytes left cannot
        // be valid. Testing this before the resize keeps a short input from asking for a huge
        // allocation.
        if (static_cast<std::size_t>(count) > Remaining()) Fail(countAt, "the member count runs past the end of the data");
        CountElements(static_cast<std::size_t>(count));
        info.members.resize(static_cast<std::size_t>(count));
        for (std::size_t i = 0; i < info.members.size(); ++i) {
            const std::size_t nameAt = m_pos;
            info.members[i].name = Text("a member name");
            // Small classes are compared pair by pair, at most 496 comparisons for 32 names,
            // without allocating a set. Larger ones go through the set below, which covers all
            // names, including the first 32.
            if (i < 32) {
                for (std::size_t j = 0; j < i; ++j) {
                    if (info.members[j].name == info.members[i].name) Fail(nameAt, "member " + info.members[i].name + " appears twice");
                }
            }
        }
        if (info.members.size() > 32) {
            // The views point into info.members, which no longer changes size here, so they stay
            // valid while the set is in use.
            std::unordered_set<std::string_view> names;
            for (const NrbfMember& member : info.members) {
                if (!names.insert(member.name).second) Fail(countAt, "member " + member.name + " appears twice");
            }
        }
        const bool typed = type == NrbfRecordType::SystemClassWithMembersAndTypes ||
                           type == NrbfRecordType::ClassWithMembersAndTypes;
        if (typed) {
            // Two passes because of the layout: the type codes of all members come first as a
            // block, followed by the trailers in the same member order.
            for (NrbfMember& member : info.members) member.type = BinaryTypeCode();
            for (NrbfMember& member : info.members) ReadTypeInfo(member);
        }
        if (type == NrbfRecordType::ClassWithMembersAndTypes || type == NrbfRecordType::ClassWithMembers) {
            const std::size_t libraryAt = m_pos;
            info.library = std::string(Library(I32("a class record"), libraryAt));
        }
        // A negative object id marks a value type. The id is not among the cached bytes, which is
        // why its sign is part of both cache keys.
        info.valueType = id < 0;
        auto metadata = std::make_shared<const NrbfClass>(std::move(info));
        // Reached only after every check above has passed, so a later hit on the same bytes may
        // skip them. Without a completed skim there are no key bytes and nothing is stored.
        if (!bytes.empty()) MetadataCache::Instance().Add(bytes, shape, metadata);
        return metadata;
    }

    // Walks a full class record's metadata without building it: leaves m_pos at its end and puts
    // the libraries it refers to into *libraries. False when anything looks wrong (the full parse
    // then reports it).
    bool SkimMetadata(NrbfRecordType type, std::vector<std::string_view>* libraries) {
        // Looser than TextView: it ignores excess bits in the fifth byte, and skipped texts are
        // not checked as UTF-8. That is enough, since the bytes are either equal to metadata that
        // once passed the full parse or go through that parse next.
        auto length = [&](std::size_t* out) {
            std::uint32_t value = 0;
            for (int shift = 0; shift <= 28; shift += 7) {
                if (Remaining() == 0) return false;
                const std::uint8_t b = m_data[m_pos++];
                value |= static_cast<std::uint32_t>(b & 0x7F) << shift;
                if ((b & 0x80) == 0) {
                    if (value > Remaining()) return false;
                    *out = value;
                    return true;
                }
            }
            return false;
        };
        auto skipText = [&] {
            std::size_t n = 0;
            if (!length(&n)) return false;
            m_pos += n;
            return true;
        };
        // Records where the id stands and the name it has in this stream, keeping both lists in
        // step. An unknown id ends the skim with false, and the lists are then not used.
        auto library = [&] {
            if (Remaining() < 4) return false;
            m_scratch.skimLibraryOffsets.push_back(static_cast<std::uint32_t>(m_pos));
            const auto libraryId = static_cast<std::int32_t>(Bits(4, "a library id"));
            const std::optional<std::string_view> found = FindLibrary(libraryId);
            if (!found) return false;
            libraries->push_back(*found);
            return true;
        };
        if (!skipText() || Remaining() < 4) return false;
        const auto count = static_cast<std::int32_t>(Bits(4, "a member count"));
        if (count < 0 || static_cast<std::size_t>(count) > Remaining()) return false;
        for (std::int32_t i = 0; i < count; ++i) {
            if (!skipText()) return false;
        }
        const bool typed = type == NrbfRecordType::SystemClassWithMembersAndTypes || type == NrbfRecordType::ClassWithMembersAndTypes;
        if (typed) {
            if (Remaining() < static_cast<std::size_t>(count)) return false;
            // The type codes are read through this pointer while m_pos moves on through the
            // trailers behind them.
            const std::uint8_t* types = m_data + m_pos;
            m_pos += static_cast<std::size_t>(count);
            for (std::int32_t i = 0; i < count; ++i) {
                switch (static_cast<NrbfBinaryType>(types[i])) {
                case NrbfBinaryType::Primitive:
                case NrbfBinaryType::PrimitiveArray:
                    if (Remaining() < 1) return false;
                    ++m_pos;
                    break;
                case NrbfBinaryType::SystemClass:
                    if (!skipText()) return false;
                    break;
                case NrbfBinaryType::Class:
                    if (!skipText() || !library()) return false;
                    break;
                case NrbfBinaryType::String:
                case NrbfBinaryType::Object:
                case NrbfBinaryType::ObjectArray:
                case NrbfBinaryType::StringArray: break;
                default: return false;
                }
            }
        }
        // Only these two record types end with the id of the class's own library; system class
        // records stop after the members.
        if (type == NrbfRecordType::ClassWithMembersAndTypes || type == NrbfRecordType::ClassWithMembers) return library();
        return true;
    }

    // Reads a class record; returns its node index.
    std::uint32_t ReadClass(NrbfRecordType type, std::size_t at, int depth) {
        CountObject();
        if (depth > m_limits.maxDepth) Fail(at, "objects nested deeper than " + std::to_string(m_limits.maxDepth));
        const std::int32_t id = I32("a class record");
        NrbfClassPtr metadata;
        const bool repeated = type == NrbfRecordType::ClassWithId;
        if (repeated) {
            // The metadata id is the object id of the earlier record that carried the metadata.
            const std::int32_t metadataId = I32("a class record");
            const std::int64_t found = m_ids.Find(metadataId);
            // Only a record that carried metadata may be named, so a ClassWithId that points at
            // another ClassWithId is refused. The class pointer is shared, not copied, which lets
            // SharedValue compare classes by address.
            if (found < 0 || !m_nodes[static_cast<std::size_t>(found)].definesClass) {
                Fail(at, "class record refers to unknown metadata " + std::to_string(metadataId));
            }
            metadata = m_nodes[static_cast<std::size_t>(found)].object->ClassPtr();
        } else {
            metadata = ClassMetadata(type, id);
        }
        const NrbfClass& info = *metadata;
        const std::uint32_t index = Define(id, at);
        m_nodes[index].definesClass = !repeated;
        // A value type with a single primitive member gets no object of its own if an equal one
        // exists. Several nodes may then hold the same object, and Break takes care not to change
        // it.
        if (info.valueType && info.members.size() == 1 && info.members[0].type == NrbfBinaryType::Primitive) {
            m_nodes[index].object = SharedValue(std::move(metadata), ReadPrimitive(info.members[0].primitive));
            return index;
        }
        // The object takes over the class pointer, which keeps info and the member addresses
        // stored in fixups valid. Members start as nulls, so a slot awaiting a reference is well
        // defined if the read fails first.
        m_nodes[index].object = NrbfObject::Make(std::move(metadata), NrbfObjectInit::Nulls);
        NrbfObject* object = m_nodes[index].object.get();
        const auto& members = info.members;
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (members[i].type == NrbfBinaryType::Primitive) {
                const NrbfPrimitiveType primitive = members[i].primitive;
                // With fewer than four bytes left the slower path is taken, because ReadPrimitive
                // then raises the proper error.
                if ((primitive == NrbfPrimitiveType::Int32 || primitive == NrbfPrimitiveType::Single) && Remaining() >= 4) {
                    std::uint32_t raw;
                    std::memcpy(&raw, m_data + m_pos, 4);
                    m_pos += 4;
                    const std::uint64_t bits = primitive == NrbfPrimitiveType::Single
                                                   ? raw
                                                   : static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<std::int32_t>(raw)));
                    object->MutableAt(i).SetPrimitive({primitive, bits});
                } else {
                    object->MutableAt(i).SetPrimitive(ReadPrimitive(primitive));
                }
            } else {
                // Zero slots left tells ReadValue that this is a member and not an array element,
                // so a null run is refused.
                ReadValue(object->MutableAt(i), members[i], 0, depth, index);
            }
        }
        return index;
    }

    // An inline value of one primitive (an enum): equal values of a stream share one object, which
    // no one can tell apart since values are immutable and written inline wherever they are held.
    std::shared_ptr<NrbfObject> SharedValue(NrbfClassPtr type, NrbfPrimitive value) {
        auto& values = m_scratch.sharedValues;
        for (const auto& [key, object] : values) {
            if (&object->Class() == type.get() && key == value) return object;
        }
        auto object = NrbfObject::Make(std::move(type), NrbfObjectInit::Nulls);
        object->MutableAt(0).SetPrimitive(value);
        if (values.size() < 64) values.emplace_back(value, object);
        return object;
    }

    // The text is copied out of the input into shared storage, and later references to the id
    // share that string.
    std::uint32_t ReadString(std::size_t at) {
        CountObject();
        const std::int32_t id = I32("a string record");
        auto text = std::make_shared<const std::string>(TextView("a string"));
        const std::uint32_t index = Define(id, at);
        m_nodes[index].text = std::move(text);
        return index;
    }

    static bool AllowsString(NrbfBinaryType declared) {
        return declared == NrbfBinaryType::String || declared == NrbfBinaryType::Object;
    }
    static bool AllowsObject(NrbfBinaryType declared) {
        return declared == NrbfBinaryType::Object || declared == NrbfBinaryType::Class ||
               declared == NrbfBinaryType::SystemClass;
    }
    // Wider than the other two tests: besides the array types, Object, Class and SystemClass
    // accept arrays as well. For the three array types CheckArrayKind then compares the element
    // type.
    static bool AllowsArray(NrbfBinaryType declared) {
        return declared != NrbfBinaryType::Primitive && declared != NrbfBinaryType::String;
    }

    // Reads the record of one member value or array element into the slot. In an array (slotsLeft >
    // 0) a null run fills several slots; returns how many slots were filled.
    std::size_t ReadValue(NrbfValue& slot, const NrbfMember& declared, std::size_t slotsLeft, int depth, std::uint32_t parent) {
        for (;;) {
            const std::size_t at = m_pos;
            const auto type = static_cast<NrbfRecordType>(U8("a value record"));
            auto misplaced = [&](const char* what) {
                Fail(at, std::string(what) + " where a " + BinaryTypeName(declared.type) + " value belongs");
            };
            switch (type) {
            case NrbfRecordType::ObjectNull: slot = NrbfValue(); return 1;
            case NrbfRecordType::ObjectNullMultiple256:
            case NrbfRecordType::ObjectNullMultiple: {
                if (slotsLeft == 0) Fail(at, "a null run outside an array");
                const std::size_t count = type == NrbfRecordType::ObjectNullMultiple256 ? U8("a null run")
                                                                                           : static_cast<std::size_t>(Count("a null run"));
                // At element 7 of 10 three slots are left, so a run of 3 fits and a run of 4
                // fails. A run of zero is refused because the loop in ReadArray would not advance.
                if (count == 0 || count > slotsLeft) Fail(at, "a null run of " + std::to_string(count) + " does not fit the array");
                // The slots need no writing: ReadArray created them as nulls and fills each at
                // most once.
                return count;
            }
            case NrbfRecordType::MemberReference: {
                const std::int32_t id = I32("a reference");
                // The slot stays null for now, even if the target is already known, so that all
                // type checks and links for references are made in one place.
                m_fixups.push_back({&slot, id, &declared, at, parent});
                return 1;
            }
            case NrbfRecordType::BinaryObjectString: {
                if (!AllowsString(declared.type)) misplaced("a string");
                slot = NrbfValue(m_nodes[ReadString(at)].text);
                return 1;
            }
            case NrbfRecordType::MemberPrimitiveTyped: {
                // Only an Object slot needs the value to name its own type; other slots have
                // theirs from the declaration.
                if (declared.type != NrbfBinaryType::Object) misplaced("a typed primitive");
                const NrbfPrimitiveType primitive = PrimitiveTypeCode("a typed primitive");
                slot = ReadPrimitive(primitive);
                return 1;
            }
            case NrbfRecordType::BinaryLibrary: ReadLibrary(); continue;
            case NrbfRecordType::ClassWithId:
            case NrbfRecordType::SystemClassWithMembers:
            case NrbfRecordType::ClassWithMembers:
            case NrbfRecordType::SystemClassWithMembersAndTypes:
            case NrbfRecordType::ClassWithMembersAndTypes: {
                if (!AllowsObject(declared.type)) misplaced("a class record");
                const std::uint32_t child = ReadClass(type, at, depth + 1);
                // The link is recorded by node index as well as stored in the slot, since
                // CheckGraph walks these pairs and not the objects themselves.
                m_edges.emplace_back(parent, child);
                slot = NrbfValue(NrbfValue::ObjectPtr(m_nodes[child].object));
                return 1;
            }
            case NrbfRecordType::BinaryArray:
            case NrbfRecordType::ArraySinglePrimitive:
            case NrbfRecordType::ArraySingleObject:
            case NrbfRecordType::ArraySingleString: {
                if (!AllowsArray(declared.type)) misplaced("an array");
                const std::uint32_t child = ReadArray(type, at, depth + 1);
                CheckArrayKind(*m_nodes[child].array, declared, at);
                m_edges.emplace_back(parent, child);
                slot = NrbfValue(NrbfValue::ArrayPtr(m_nodes[child].array));
                return 1;
            }
            default: misplaced(("record type " + std::to_string(static_cast<int>(type))).c_str());
            }
            return 1;
        }
    }

    // Reads an array record; returns its node index.
    std::uint32_t ReadArray(NrbfRecordType type, std::size_t at, int depth) {
        CountObject();
        if (depth > m_limits.maxDepth) Fail(at, "objects nested deeper than " + std::to_string(m_limits.maxDepth));
        const std::int32_t id = I32("an array record");
        NrbfMember element;
        std::int32_t length = 0;
        switch (type) {
        case NrbfRecordType::ArraySinglePrimitive:
            length = Count("an array length");
            element.type = NrbfBinaryType::Primitive;
            element.primitive = PrimitiveTypeCode("an array");
            break;
        case NrbfRecordType::ArraySingleObject:
            length = Count("an array length");
            element.type = NrbfBinaryType::Object;
            break;
        case NrbfRecordType::ArraySingleString:
            length = Count("an array length");
            element.type = NrbfBinaryType::String;
            break;
        // Reached for BinaryArray, the general form, which spells out shape, rank and element
        // type. Only the Single shape with rank 1 is accepted, so one length follows and there are
        // no lower bounds to read.
        default: {
            const std::size_t shapeAt = m_pos;
            const auto shape = static_cast<NrbfArrayShape>(U8("an array record"));
            const std::int32_t rank = I32("an array rank");
            if (shape == NrbfArrayShape::Jagged) Fail(shapeAt, "jagged arrays are not supported");
            if (shape != NrbfArrayShape::Single) Fail(shapeAt, "multi-dimensional or offset arrays are not supported");
            if (rank != 1) Fail(shapeAt, "a single-dimension array of rank " + std::to_string(rank));
            length = Count("an array length");
            element.type = BinaryTypeCode();
            ReadTypeInfo(element);
            if (element.type == NrbfBinaryType::ObjectArray || element.type == NrbfBinaryType::StringArray ||
                element.type == NrbfBinaryType::PrimitiveArray) {
                Fail(shapeAt, "arrays of arrays are not supported");
            }
            break;
        }
        }
        const auto count = static_cast<std::size_t>(length);
        if (element.type == NrbfBinaryType::Primitive) {
            const int size = NrbfPrimitiveSize(element.primitive);
            // A type without a fixed size still needs at least one byte per element. Dividing the
            // bytes left avoids an overflow in count * size: with 100 bytes left, at most 25 Int32
            // elements pass. Other arrays skip this test because a short null run can fill many
            // slots, and CountElements alone limits them.
            const std::size_t minimum = size > 0 ? static_cast<std::size_t>(size) : 1;
            if (count > Remaining() / minimum) Fail(at, "the array length " + std::to_string(count) + " runs past the end of the data");
        }
        CountElements(count);
        // Defined before the elements are read, so that they can name this index as their parent
        // and a nested reference back to this array is recorded like others.
        const std::uint32_t index = Define(id, at);
        m_nodes[index].array = std::make_shared<NrbfArray>(std::move(element), std::vector<NrbfValue>{});
        // Refers to the array on the heap and not to the node, so it survives when nested records
        // grow the node vector.
        NrbfArray& array = *m_nodes[index].array;
        std::vector<NrbfValue>& items = array.MutableItems();
        if (array.ElementType().type == NrbfBinaryType::Primitive) {
            items.reserve(count);
            if (array.ElementType().primitive == NrbfPrimitiveType::Int32) {
                // Lists of ids: the length was checked against the bytes left.
                for (std::size_t i = 0; i < count; ++i, m_pos += 4) {
                    std::int32_t v;
                    std::memcpy(&v, m_data + m_pos, 4);
                    items.emplace_back(NrbfPrimitive{NrbfPrimitiveType::Int32, static_cast<std::uint64_t>(static_cast<std::int64_t>(v))});
                }
                return index;
            }
            for (std::size_t i = 0; i < count; ++i) items.emplace_back(ReadPrimitive(array.ElementType().primitive));
            return index;
        }
        // Sized once before any element is read, since fixups keep pointers to the items and later
        // growth would leave them dangling. The new items are nulls, which null runs rely on.
        items.resize(count);
        for (std::size_t i = 0; i < count;) i += ReadValue(items[i], array.ElementType(), count - i, depth, index);
        return index;
    }

    // Fills each waiting slot after checking that the target's kind suits the declaration, as
    // ReadValue does for inline records. Each defined node has its object, array or text by now,
    // so the final branch can only be an array.
    void ResolveReferences() {
        for (const Fixup& fixup : m_fixups) {
            const std::int64_t found = m_ids.Find(fixup.id);
            if (found < 0) Fail(fixup.offset, "reference to missing object " + std::to_string(fixup.id));
            const Node& node = m_nodes[static_cast<std::size_t>(found)];
            const NrbfBinaryType declared = fixup.declared->type;
            if (!node.text && fixup.parent != NoParent) m_edges.emplace_back(fixup.parent, static_cast<std::uint32_t>(found));
            if (node.text) {
                if (!AllowsString(declared)) Fail(fixup.offset, std::string("a string where a ") + BinaryTypeName(declared) + " value belongs");
                *fixup.slot = NrbfValue(node.text);
            } else if (node.object) {
                if (!AllowsObject(declared)) Fail(fixup.offset, std::string("an object where a ") + BinaryTypeName(declared) + " value belongs");
                // The formatter writes value types inline where they are used; a reference to one
                // would let a small file stand for an exponentially large tree.
                if (node.object->Class().valueType) Fail(fixup.offset, "a reference to a value-type object");
                *fixup.slot = NrbfValue(NrbfValue::ObjectPtr(node.object));
            } else {
                if (!AllowsArray(declared)) Fail(fixup.offset, std::string("an array where a ") + BinaryTypeName(declared) + " value belongs");
                CheckArrayKind(*node.array, *fixup.declared, fixup.offset);
                *fixup.slot = NrbfValue(NrbfValue::ArrayPtr(node.array));
            }
        }
    }

    void CheckArrayKind(const NrbfArray& array, const NrbfMember& declared, std::size_t offset) const {
        const NrbfMember& element = array.ElementType();
        bool fits = true;
        // A member declared as an Int32 array refuses an array of Single. Declarations that are
        // not array types fall to the default and accept any element type.
        switch (declared.type) {
        case NrbfBinaryType::PrimitiveArray:
            fits = element.type == NrbfBinaryType::Primitive && element.primitive == declared.primitive;
            break;
        case NrbfBinaryType::StringArray: fits = element.type == NrbfBinaryType::String; break;
        case NrbfBinaryType::ObjectArray: fits = element.type == NrbfBinaryType::Object; break;
        default: break;
        }
        if (!fits) Fail(offset, std::string("an array of another element type where a ") + BinaryTypeName(declared.type) + " belongs");
    }

    // Refuses cycles and chains deeper than the limit, by an iterative depth-first walk over the
    // links from the root (heights over a DAG, so shared objects are walked once), and unlinks the
    // objects the root does not reach so that none outlives the reader.
    void CheckGraph(std::uint32_t root) {
        const std::size_t count = m_nodes.size();
        auto& start = m_scratch.start;
        auto& targets = m_scratch.targets;
        auto& fill = m_scratch.fill;
        // Groups the links by holder. With edges (0,1), (0,2), (1,2) over three nodes, start
        // becomes {0, 2, 3, 3} and targets {1, 2, 2}: the children of node n lie from start[n] up
        // to start[n + 1]. The extra last entry gives the final node an end as well.
        start.assign(count + 1, 0);
        for (const auto& edge : m_edges) ++start[edge.first + 1];
        for (std::size_t i = 0; i < count; ++i) start[i + 1] += start[i];
        targets.resize(m_edges.size());
        // A write position per holder, copied because start itself must stay unchanged for the
        // walk.
        fill.assign(start.begin(), start.end() - 1);
        for (const auto& edge : m_edges) targets[fill[edge.first]++] = edge.second;
        // Open means the node is on the current path, so meeting it again closes a cycle. Done
        // means its height is final and it need not be walked again.
        enum : std::uint8_t { Unseen, Open, Done };
        auto& mark = m_scratch.mark;
        auto& height = m_scratch.height;
        auto& stack = m_scratch.stack;
        mark.assign(count, Unseen);
        // A height counts the nodes on the longest chain downwards, the node itself included, so a
        // leaf has 1.
        height.assign(count, 1);
        auto tooDeep = [&] { Fail(0, "objects nested deeper than " + std::to_string(m_limits.maxDepth)); };
        mark[root] = Open;
        stack.push_back({root, start[root]});
        while (!stack.empty()) {
            // This reference dies when the stack grows, so the loop starts over right after each
            // push.
            Frame& frame = stack.back();
            if (frame.next < start[frame.node + 1]) {
                const std::uint32_t child = targets[frame.next++];
                if (mark[child] == Open) Fail(0, "a reference cycle");
                if (mark[child] == Done) {
                    height[frame.node] = std::max(height[frame.node], height[child] + 1);
                    continue;
                }
                // The stack holds the path down to the current node, so the child would be one
                // deeper: with a limit of 3, a chain of three nodes passes and a fourth is
                // refused.
                if (static_cast<int>(stack.size()) >= m_limits.maxDepth) tooDeep();
                mark[child] = Open;
                stack.push_back({child, start[child]});
                continue;
            }
            const std::uint32_t node = frame.node;
            mark[node] = Done;
            // Catches depth the stack does not show. With a limit of 4, let X of height 3 be
            // walked right below the root and then be reached again through A and B: the walk
            // stops at X, but B gets height 4 and A gets 5, which fails.
            if (height[node] > m_limits.maxDepth) tooDeep();
            stack.pop_back();
            if (!stack.empty()) height[stack.back().node] = std::max(height[stack.back().node], height[node] + 1);
        }
        // Strings stay Unseen too, as they have no links, but Break finds nothing to clear in
        // them.
        for (std::size_t i = 0; i < count; ++i) {
            if (mark[i] == Unseen) Break(m_nodes[i]);
        }
    }

    // Primitives link nothing and stay: an enum value's object may be shared with a node the root
    // reaches (SharedValue).
    static void Break(Node& node) {
        if (node.object) {
            for (std::size_t i = 0; i < node.object->MemberCount(); ++i) {
                // Assigning a null drops this holder's share of the target. The node list still
                // holds every target, so clearing the links sets off no chain of destructors.
                if (!node.object->ValueAt(i).Primitive()) node.object->MutableAt(i) = NrbfValue();
            }
        }
        if (node.array) node.array->MutableItems().clear();
    }

    // Clears every link between nodes, so that no cycle keeps memory alive and no long chain is
    // destroyed recursively.
    void BreakAll() {
        for (Node& node : m_nodes) Break(node);
    }

    const std::uint8_t* m_data;
    std::size_t m_size;
    // Never passes m_size: each advance follows a check against Remaining, and Need depends on
    // that.
    std::size_t m_pos = 0;
    NrbfLimits m_limits;
    std::size_t m_objectCount = 0;
    std::size_t m_elementCount = 0;
    // Declared before the references below because members are initialised in declaration order
    // and those bind to its tables.
    Scratch& m_scratch = ThreadScratch();
    std::vector<Node>& m_nodes = m_scratch.nodes;
    IdTable& m_ids = m_scratch.ids;
    std::vector<std::pair<std::uint32_t, std::uint32_t>>& m_edges = m_scratch.edges;
    std::vector<std::pair<std::int32_t, std::string_view>>& m_libraries = m_scratch.libraries;
    bool m_skimmed = false; // the last class metadata parsed was walked by SkimMetadata
    std::vector<Fixup>& m_fixups = m_scratch.fixups;
};

} // namespace

// The input is needed only during the call, since names and strings in the result are copies. The
// Reader's destructor empties the thread's tables on return, after the result has taken its share
// of the root.
NrbfReadResult NrbfRead(std::span<const std::uint8_t> bytes, const NrbfLimits& limits) {
    Reader reader(bytes, limits);
    NrbfReadResult result = reader.Run();
    return result;
}

NrbfReadResult NrbfRead(std::string_view bytes, const NrbfLimits& limits) {
    return NrbfRead(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), limits);
}

// Like NrbfRead, but also demands that the root be of the given class, compared as an exact,
// case-sensitive string.
NrbfReadResult NrbfReadRecord(std::string_view bytes, std::string_view className, const NrbfLimits& limits) {
    NrbfReadResult result = NrbfRead(bytes, limits);
    // Ok is tested first because a failed read has no root to ask for a class name; its own error
    // is then passed on unchanged.
    if (result.Ok() && result.root->ClassName() != className) {
        result.error = "the root is of class " + result.root->ClassName() + ", not " + std::string(className);
        // Reset only after the message has used the root's class name, so that a result with an
        // error never carries a root.
        result.root.reset();
    }
    return result;
}

} // namespace engine
