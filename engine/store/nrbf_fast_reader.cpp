/*
 * Decodes a stream in one forward pass, writing objects straight into the caller's targets. Read
 * checks the header, registers the root with Expect and then loops over top-level records. Object
 * looks up the target that Expect stored under the record's id and calls the type's decode
 * function, which reads the members and calls Expect for the objects they refer to. Slots hold
 * what each id stands for, and m_waiting counts ids expected but not yet read, which must be zero
 * at the end. Any mismatch throws Declined, which NrbfFastRead turns into false.
 */
#include "engine/store/nrbf_fast_reader.h"

#include <algorithm>
#include <new>

#include "engine/store/nrbf_format.h"
#include "engine/store/nrbf_utf8.h"

namespace engine {

namespace {

constexpr auto Code(NrbfRecordType type) { return static_cast<std::uint8_t>(type); }

// Builds the bytes that Match later compares with the stream, so each method must write exactly
// what the stream holds: integers with the low byte first, texts as a length and then their bytes.
class PatternBuilder {
public:
    void U8(std::uint8_t b) { m_pattern.bytes.push_back(static_cast<char>(b)); }
    void I32(std::int32_t v) {
        for (int i = 0; i < 4; ++i) U8(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
    }
    void Text(std::string_view text) {
        auto length = static_cast<std::uint32_t>(text.size());
        // The length goes out seven bits at a time, low bits first, with the high bit set while
        // more follow: 300 becomes AC 02.
        while (length >= 0x80) {
            U8(static_cast<std::uint8_t>(length | 0x80));
            length >>= 7;
        }
        U8(static_cast<std::uint8_t>(length));
        m_pattern.bytes.append(text);
    }
    void Library(const std::string& name) {
        // Library ids differ from stream to stream, so the pattern keeps the offset and the name,
        // and four zero bytes hold the place.
        m_pattern.libraries.emplace_back(static_cast<std::uint32_t>(m_pattern.bytes.size()), name);
        I32(0);
    }
    NrbfFastPattern Take() { return std::move(m_pattern); }

private:
    NrbfFastPattern m_pattern;
};

} // namespace

// The metadata is grouped by kind, not by member: all names, then all type bytes, then the extra
// type details, hence three loops. A system class "Ab" with one primitive member "x" gives 11
// bytes: 3 for the name, 4 for the count, 2 for "x", 1 for its type and 1 for the primitive kind.
NrbfFastType NrbfFastClassType(const NrbfClass& type, NrbfFastType::Decode decode) {
    PatternBuilder p;
    p.Text(type.name);
    p.I32(static_cast<std::int32_t>(type.members.size()));
    for (const NrbfMember& member : type.members) p.Text(member.name);
    for (const NrbfMember& member : type.members) p.U8(static_cast<std::uint8_t>(member.type));
    for (const NrbfMember& member : type.members) {
        switch (member.type) {
        case NrbfBinaryType::Primitive:
        case NrbfBinaryType::PrimitiveArray: p.U8(static_cast<std::uint8_t>(member.primitive)); break;
        case NrbfBinaryType::SystemClass: p.Text(member.className); break;
        case NrbfBinaryType::Class:
            p.Text(member.className);
            p.Library(member.library);
            break;
        default: break;
        }
    }
    if (!type.IsSystem()) p.Library(type.library);
    NrbfFastType fast;
    fast.decode = decode;
    fast.pattern = p.Take();
    fast.recordType = Code(type.IsSystem() ? NrbfRecordType::SystemClassWithMembersAndTypes : NrbfRecordType::ClassWithMembersAndTypes);
    fast.members = static_cast<std::uint32_t>(type.members.size());
    return fast;
}

// The pattern leaves out the array's length, which varies; ObjectArray reads that first and
// matches this after it.
NrbfFastType NrbfFastObjectArrayType(const NrbfClass& element, NrbfFastType::Decode decode) {
    PatternBuilder p;
    p.U8(static_cast<std::uint8_t>(element.IsSystem() ? NrbfBinaryType::SystemClass : NrbfBinaryType::Class));
    p.Text(element.name);
    if (!element.IsSystem()) p.Library(element.library);
    NrbfFastType fast;
    fast.decode = decode;
    fast.pattern = p.Take();
    fast.shareable = true;
    return fast;
}

NrbfFastType NrbfFastPrimitiveArrayType(NrbfFastType::Decode decode) {
    NrbfFastType fast;
    fast.decode = decode;
    fast.shareable = true;
    return fast;
}

// What an object id stands for in the stream being read.
struct NrbfFastReader::Slot {
    enum State : std::uint8_t { Unseen, Expected, Defined, String };
    std::uint32_t generation = 0;
    State state = Unseen;
    std::int32_t size = 0;  // Expected: the items the target needs; Defined: an array's length; String: its length
    std::int32_t level = 0; // Expected: the object's distance from the root, in objects
    const NrbfFastType* type = nullptr;     // what was expected or defined
    const NrbfFastType* metadata = nullptr; // the type of a full class record, which ClassWithId records may name
    void* target = nullptr;                 // Expected: where the object goes
    const char* text = nullptr;             // String: its bytes
};

// Slots by id, kept per thread; a new read starts a new generation, so nothing is cleared. Ids are
// small in the formatter's streams: others decline.
struct NrbfFastReader::Slots {
    static constexpr std::int64_t Direct = 1 << 16;
    std::vector<Slot> positive;
    std::vector<Slot> negative;
    std::uint32_t generation = 0;

    void Begin() {
        // Fresh slots carry generation 0, so 0 must never be a live generation. When the counter
        // wraps, the tables are emptied and counting restarts at 1.
        if (++generation == 0) {
            positive.clear();
            negative.clear();
            generation = 1;
        }
    }
    Slot* Find(std::int32_t id) {
        const std::int64_t key = id;
        if (key == 0 || key >= Direct || key <= -Direct) return nullptr;
        std::vector<Slot>& table = key > 0 ? positive : negative;
        const auto index = static_cast<std::size_t>(key > 0 ? key : -key);
        // May move the whole table, so a Slot pointer must not be kept across another Find. With
        // 256 slots, id 256 grows the table to 512; id -5 uses index 5 of the negative table.
        if (index >= table.size()) table.resize(std::max<std::size_t>({index + 1, table.size() * 2, 256}));
        Slot& slot = table[index];
        if (slot.generation != generation) slot = Slot{generation};
        return &slot;
    }
};

NrbfFastReader::NrbfFastReader(std::span<const std::uint8_t> bytes, const NrbfLimits& limits)
    : m_data(bytes.data()), m_size(bytes.size()), m_limits(limits), m_slots(ThreadSlots()) {
    // Starting a generation also ends that of any other reader on this thread, so only one may be
    // in use per thread at a time.
    m_slots.Begin();
}

NrbfFastReader::Slot* NrbfFastReader::Find(std::int32_t id) {
    Slot* slot = m_slots.Find(id);
    if (!slot) Decline();
    return slot;
}

void NrbfFastReader::Read(const NrbfFastType& rootType, void* root) {
    // One record type byte and four 32-bit integers. The second integer is read and ignored; the
    // last two must be 1 and 0.
    Need(17);
    if (m_data[0] != Code(NrbfRecordType::SerializedStreamHeader)) Decline();
    m_pos = 1;
    const std::int32_t rootId = I32();
    I32();
    if (I32() != 1 || I32() != 0) Decline();
    Expect(rootId, rootType, root, 0, 1);
    for (;;) {
        const std::uint8_t type = U8();
        switch (static_cast<NrbfRecordType>(type)) {
        case NrbfRecordType::MessageEnd:
            if (m_waiting != 0 || m_pos != m_size) Decline();
            return;
        case NrbfRecordType::BinaryLibrary: Library(); break;
        case NrbfRecordType::ClassWithId:
        case NrbfRecordType::SystemClassWithMembersAndTypes:
        case NrbfRecordType::ClassWithMembersAndTypes:
        case NrbfRecordType::BinaryArray:
        case NrbfRecordType::ArraySinglePrimitive: Object(type); break;
        default: Decline();
        }
    }
}

// A top-level object: one that something read before refers to.
void NrbfFastReader::Object(std::uint8_t recordType) {
    const std::int32_t id = I32();
    // A full class record of a negative id is a value type, which may not be referred to.
    if (id < 0 && (recordType == Code(NrbfRecordType::SystemClassWithMembersAndTypes) ||
                   recordType == Code(NrbfRecordType::ClassWithMembersAndTypes))) {
        Decline();
    }
    Slot* slot = Find(id);
    if (slot->state != Slot::Expected) Decline();
    // Set before decoding, so a class record that refers to itself finds its slot already defined
    // and is declined.
    slot->state = Slot::Defined;
    // A copy, because decode can call Find, which may move the slots. The slot is looked up again
    // afterwards for the same reason.
    const Slot expected = *slot;
    --m_waiting;
    CountObject();
    Level(expected.level);
    const std::int32_t length = expected.type->decode(*this, recordType, id, expected.target, expected.size, expected.level);
    // Expect needs this length later: only an array of length 0 may be referred to again once
    // read.
    Find(id)->size = length;
}

void NrbfFastReader::Expect(std::int32_t id, const NrbfFastType& type, void* target, std::int32_t size, int level) {
    Slot* slot = Find(id);
    switch (slot->state) {
    case Slot::Unseen:
        slot->state = Slot::Expected;
        slot->type = &type;
        slot->target = target;
        slot->size = size;
        slot->level = level;
        ++m_waiting;
        return;
    case Slot::Expected:
        // Lists of no items may share an array; at most one of them needs its items.
        if (slot->type != &type || !type.shareable || (slot->size > 0 && size > 0)) Decline();
        // If a list of 0 items and a list of 3 share an array, the array goes to the list of 3,
        // whichever comes first.
        if (size > 0) {
            slot->target = target;
            slot->size = size;
        }
        slot->level = std::max(slot->level, level);
        return;
    case Slot::Defined:
        // An empty array read before.
        if (slot->type != &type || !type.shareable || size != 0 || slot->size != 0) Decline();
        // The object has already been read, so Object will not check this deeper use; it must be
        // checked here.
        Level(level);
        return;
    default: Decline();
    }
}

void NrbfFastReader::ClassMetadata(std::uint8_t recordType, std::int32_t id, const NrbfFastType& type) {
    if (recordType == Code(NrbfRecordType::ClassWithId)) {
        const Slot* metadata = Find(I32());
        // Types are compared by address, so one read must use the same NrbfFastType object for a
        // class throughout. Only a full record sets metadata, so naming an object that was itself
        // written as ClassWithId declines.
        if (metadata->state != Slot::Defined || metadata->metadata != &type) Decline();
        return;
    }
    if (recordType != type.recordType) Decline();
    Match(type.pattern);
    CountElements(type.members);
    Find(id)->metadata = &type;
}

// Compares the stretches between library ids byte for byte and resolves each id to its name. With
// an id at offset 20 of a 24-byte pattern, bytes 0 to 19 are compared and the last 4 looked up.
// The library's record must therefore come earlier in the stream.
void NrbfFastReader::Match(const NrbfFastPattern& pattern) {
    const std::string& bytes = pattern.bytes;
    Need(bytes.size());
    const std::uint8_t* at = m_data + m_pos;
    std::size_t done = 0;
    for (const auto& [offset, name] : pattern.libraries) {
        if (std::memcmp(at + done, bytes.data() + done, offset - done) != 0) Decline();
        std::int32_t libraryId;
        std::memcpy(&libraryId, at + offset, 4);
        const auto* begin = m_libraries;
        const auto* end = begin + m_libraryCount;
        const auto* library = std::find_if(begin, end, [&](const auto& entry) { return entry.first == libraryId; });
        if (library == end || library->second != name) Decline();
        done = offset + 4;
    }
    if (std::memcmp(at + done, bytes.data() + done, bytes.size() - done) != 0) Decline();
    m_pos += bytes.size();
}

std::string_view NrbfFastReader::TextView() {
    std::uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
        const std::uint8_t b = U8();
        // The fifth byte may add only three bits and must be the last, so the length stays below
        // 2^31 and fits the int32 size of a slot.
        if (shift == 28 && (b & 0xF8) != 0) Decline();
        length |= static_cast<std::uint32_t>(b & 0x7F) << shift;
        if ((b & 0x80) == 0) break;
    }
    const std::uint8_t* start = Take(length);
    if (NrbfInvalidUtf8At(start, length) != length) Decline();
    return {reinterpret_cast<const char*>(start), length};
}

void NrbfFastReader::Library() {
    const std::int32_t id = I32();
    const std::string_view name = TextView();
    const auto* begin = m_libraries;
    const auto* end = begin + m_libraryCount;
    if (id == 0 || m_libraryCount == MaxLibraries ||
        std::any_of(begin, end, [&](const auto& entry) { return entry.first == id; })) {
        Decline();
    }
    // The name is a view into the input, which must outlive the read.
    m_libraries[m_libraryCount++] = {id, name};
}

// The record type of a value, past the library records before it.
std::uint8_t NrbfFastReader::ValueRecord() {
    for (;;) {
        const std::uint8_t type = U8();
        if (type != Code(NrbfRecordType::BinaryLibrary)) return type;
        Library();
    }
}

void NrbfFastReader::Text(std::optional<std::string>& out) {
    switch (static_cast<NrbfRecordType>(ValueRecord())) {
    case NrbfRecordType::ObjectNull: out.reset(); return;
    case NrbfRecordType::BinaryObjectString: {
        const std::int32_t id = I32();
        const std::string_view text = TextView();
        Slot* slot = Find(id);
        if (slot->state != Slot::Unseen) Decline();
        slot->state = Slot::String;
        // Later references copy the text again from the input. A reference to a string not read
        // yet declines.
        slot->text = text.data();
        slot->size = static_cast<std::int32_t>(text.size());
        CountObject();
        out.emplace(text);
        return;
    }
    case NrbfRecordType::MemberReference: {
        const Slot* slot = Find(I32());
        if (slot->state != Slot::String) Decline();
        out.emplace(slot->text, static_cast<std::size_t>(slot->size));
        return;
    }
    default: Decline();
    }
}

std::int32_t NrbfFastReader::Enum(const NrbfFastType& type, int level) {
    const std::uint8_t recordType = ValueRecord();
    if (recordType != Code(NrbfRecordType::ClassWithId) && recordType != Code(NrbfRecordType::ClassWithMembersAndTypes)) Decline();
    const std::int32_t id = I32();
    Slot* slot = Find(id);
    if (slot->state != Slot::Unseen) Decline();
    // Goes straight from Unseen to Defined, without touching m_waiting, because the enum's record
    // is read here in place.
    slot->state = Slot::Defined;
    slot->type = &type;
    CountObject();
    Level(level);
    ClassMetadata(recordType, id, type);
    return I32();
}

std::optional<std::int32_t> NrbfFastReader::Reference() {
    switch (static_cast<NrbfRecordType>(ValueRecord())) {
    case NrbfRecordType::ObjectNull: return std::nullopt;
    case NrbfRecordType::MemberReference: return I32();
    default: Decline();
    }
}

std::int32_t NrbfFastReader::PrimitiveArray(std::uint8_t recordType, NrbfPrimitiveType element, std::int32_t size, std::size_t itemSize) {
    if (recordType != Code(NrbfRecordType::ArraySinglePrimitive)) Decline();
    const std::int32_t length = I32();
    if (length < size || U8() != static_cast<std::uint8_t>(element)) Decline();
    // Dividing avoids an overflow in length times itemSize: with 100 bytes left and items of 8
    // bytes, 12 pass and 13 decline.
    if (static_cast<std::size_t>(length) > (m_size - m_pos) / itemSize) Decline();
    CountElements(static_cast<std::size_t>(length));
    return length;
}

std::int32_t NrbfFastReader::ObjectArray(std::uint8_t recordType, const NrbfFastType& type, std::int32_t size) {
    if (recordType != Code(NrbfRecordType::BinaryArray)) Decline();
    // A single-dimension array of rank 1.
    static constexpr std::uint8_t Single[] = {static_cast<std::uint8_t>(NrbfArrayShape::Single), 1, 0, 0, 0};
    if (std::memcmp(Take(sizeof Single), Single, sizeof Single) != 0) Decline();
    const std::int32_t length = I32();
    if (length < size) Decline();
    Match(type.pattern);
    // The length may exceed size, as with a list of 3 items in an array of 8. It is held to the
    // element limit, not to the bytes left, since a few bytes can stand for a long run of nulls.
    CountElements(static_cast<std::size_t>(length));
    // Each of the first size elements is a reference of 5 bytes.
    if (static_cast<std::size_t>(size) > (m_size - m_pos) / 5) Decline();
    return length;
}

void NrbfFastReader::Nulls(std::size_t count) {
    while (count > 0) {
        std::size_t run = 0;
        switch (static_cast<NrbfRecordType>(ValueRecord())) {
        case NrbfRecordType::ObjectNull: run = 1; break;
        case NrbfRecordType::ObjectNullMultiple256: run = U8(); break;
        case NrbfRecordType::ObjectNullMultiple: {
            const std::int32_t n = I32();
            if (n < 0) Decline();
            run = static_cast<std::size_t>(n);
            break;
        }
        default: Decline();
        }
        // Runs must add up to count exactly: for 5, a run of 4 and a single null pass, while a run
        // of 6 declines.
        if (run == 0 || run > count) Decline();
        count -= run;
    }
}

void NrbfFastReader::CountObject() {
    if (++m_objects > m_limits.maxObjects) Decline();
}

void NrbfFastReader::CountElements(std::size_t count) {
    // m_elements never exceeds the limit, so the subtraction cannot wrap, whereas adding count
    // first could.
    if (count > m_limits.maxElements - m_elements) Decline();
    m_elements += count;
}

NrbfFastReader::Slots& NrbfFastReader::ThreadSlots() {
    // Keeps the tables' memory for the next read on this thread. Old slots may point into inputs
    // that are gone, but their generation is outdated, so Find resets them before use.
    thread_local Slots s_slots;
    return s_slots;
}

// On false, root may already hold part of the data, so the caller must not use it as a result.
// Running out of memory counts as declining too.
bool NrbfFastRead(std::span<const std::uint8_t> bytes, const NrbfLimits& limits, const NrbfFastType& rootType, void* root) {
    try {
        NrbfFastReader reader(bytes, limits);
        reader.Read(rootType, root);
        return true;
    } catch (const NrbfFastReader::Declined&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

} // namespace engine
