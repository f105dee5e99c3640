#include "engine/store/nrbf_reader.h"

#include <algorithm>
#include <new>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/store/nrbf_format.h"

namespace engine {

namespace {

// Thrown inside the reader only; NrbfRead turns it into an error result.
struct Failure {
    std::string reason;
};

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

// Length of a valid UTF-8 sequence starting at data[0], or 0 when it is not valid (overlong forms,
// surrogates and code points above U+10FFFF are invalid); the code point goes to *out.
std::size_t Utf8Sequence(const std::uint8_t* data, std::size_t size, std::uint32_t* out) {
    if (size == 0) return 0;
    const std::uint8_t b0 = data[0];
    if (b0 < 0x80) {
        *out = b0;
        return 1;
    }
    std::size_t length;
    std::uint32_t c;
    std::uint32_t minimum;
    if ((b0 & 0xE0) == 0xC0) {
        length = 2, c = b0 & 0x1F, minimum = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        length = 3, c = b0 & 0x0F, minimum = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        length = 4, c = b0 & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (size < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((data[i] & 0xC0) != 0x80) return 0;
        c = (c << 6) | (data[i] & 0x3F);
    }
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    *out = c;
    return length;
}

class Reader {
public:
    Reader(std::span<const std::uint8_t> bytes, const NrbfLimits& limits)
        : m_data(bytes.data()), m_size(bytes.size()), m_limits(limits) {}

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
    struct Node {
        std::shared_ptr<NrbfObject> object;
        std::shared_ptr<NrbfArray> array;
        std::shared_ptr<const std::string> text;
    };
    struct Fixup {
        NrbfValue* slot;
        std::int32_t id;
        NrbfMember declared;
        std::size_t offset;
    };

    [[noreturn]] void Fail(const std::string& reason) const { Fail(m_pos, reason); }
    [[noreturn]] void Fail(std::size_t offset, const std::string& reason) const {
        throw Failure{"at byte " + std::to_string(offset) + ": " + reason};
    }

    std::size_t Remaining() const { return m_size - m_pos; }
    void Need(std::size_t count, const char* what) const {
        if (count > Remaining()) Fail(std::string(what) + " runs past the end of the data");
    }
    std::uint8_t U8(const char* what = "a byte") {
        Need(1, what);
        return m_data[m_pos++];
    }
    std::uint64_t Bits(int size, const char* what) {
        Need(static_cast<std::size_t>(size), what);
        std::uint64_t v = 0;
        for (int i = 0; i < size; ++i) v |= static_cast<std::uint64_t>(m_data[m_pos + i]) << (8 * i);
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

    std::string Text(const char* what) {
        const std::size_t at = m_pos;
        std::uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            const std::uint8_t b = U8(what);
            if (shift == 28 && (b & 0xF8) != 0) Fail(at, std::string("the length of ") + what + " is too large");
            length |= static_cast<std::uint32_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0) break;
        }
        if (length > Remaining()) {
            Fail(at, std::string("the length of ") + what + " (" + std::to_string(length) + " bytes) runs past the end of the data");
        }
        const std::uint8_t* start = m_data + m_pos;
        for (std::size_t i = 0; i < length;) {
            std::uint32_t c;
            const std::size_t n = Utf8Sequence(start + i, length - i, &c);
            if (n == 0) Fail(m_pos + i, std::string(what) + " is not valid UTF-8");
            i += n;
        }
        m_pos += length;
        return std::string(reinterpret_cast<const char*>(start), length);
    }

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
        if (type == NrbfPrimitiveType::Char) {
            std::uint32_t c = 0;
            const std::size_t n = Utf8Sequence(m_data + m_pos, Remaining(), &c);
            if (n == 0) Fail("a Char value is not valid UTF-8");
            if (c > 0xFFFF) Fail("a Char value lies outside the basic plane");
            m_pos += n;
            return {type, c};
        }
        const std::size_t at = m_pos;
        NrbfPrimitive p{type, Bits(NrbfPrimitiveSize(type), "a primitive value")};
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

    void CountObject() {
        if (++m_objectCount > m_limits.maxObjects) Fail("more than " + std::to_string(m_limits.maxObjects) + " objects");
    }
    void CountElements(std::size_t count) {
        if (count > m_limits.maxElements - m_elementCount) {
            Fail("more than " + std::to_string(m_limits.maxElements) + " members and array elements");
        }
        m_elementCount += count;
    }

    Node& Define(std::int32_t id, std::size_t at) {
        if (id == 0) Fail(at, "object id 0 is not allowed");
        auto [it, inserted] = m_nodes.try_emplace(id);
        if (!inserted) Fail(at, "object id " + std::to_string(id) + " is defined twice");
        return it->second;
    }

    NrbfValue::ObjectPtr Parse() {
        if (m_size == 0) Fail("the data is empty");
        if (U8() != static_cast<std::uint8_t>(NrbfRecordType::SerializedStreamHeader)) {
            Fail(0, "the data does not start with an NRBF header");
        }
        const std::int32_t rootId = I32("the header");
        I32("the header");
        const std::int32_t major = I32("the header");
        const std::int32_t minor = I32("the header");
        if (major != 1 || minor != 0) {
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

        ResolveReferences();
        auto root = m_nodes.find(rootId);
        if (root == m_nodes.end()) Fail(1, "the root object " + std::to_string(rootId) + " is missing");
        if (!root->second.object) Fail(1, "the root is not a class object");
        CheckGraph(root->second.object.get());
        return root->second.object;
    }

    void ReadLibrary() {
        const std::size_t at = m_pos;
        const std::int32_t id = I32("a library record");
        std::string name = Text("a library name");
        if (id == 0) Fail(at, "library id 0 is not allowed");
        if (!m_libraries.emplace(id, std::move(name)).second) Fail(at, "library id " + std::to_string(id) + " is defined twice");
    }

    const std::string& Library(std::int32_t id, std::size_t at) const {
        auto found = m_libraries.find(id);
        if (found == m_libraries.end()) Fail(at, "reference to missing library " + std::to_string(id));
        return found->second;
    }

    // Member type information: the additional information of one binary type.
    void ReadTypeInfo(NrbfMember& member) {
        switch (member.type) {
        case NrbfBinaryType::Primitive:
        case NrbfBinaryType::PrimitiveArray: member.primitive = PrimitiveTypeCode("a member type"); break;
        case NrbfBinaryType::SystemClass: member.className = Text("a class name"); break;
        case NrbfBinaryType::Class: {
            member.className = Text("a class name");
            const std::size_t at = m_pos;
            member.library = Library(I32("a class type"), at);
            break;
        }
        default: break;
        }
    }

    NrbfBinaryType BinaryTypeCode() {
        const std::size_t at = m_pos;
        const std::uint8_t code = U8("a member type");
        if (code > static_cast<std::uint8_t>(NrbfBinaryType::PrimitiveArray)) {
            Fail(at, "invalid member type " + std::to_string(code));
        }
        return static_cast<NrbfBinaryType>(code);
    }

    NrbfObject* ReadClass(NrbfRecordType type, std::size_t at, int depth) {
        CountObject();
        if (depth > m_limits.maxDepth) Fail(at, "objects nested deeper than " + std::to_string(m_limits.maxDepth));
        const std::int32_t id = I32("a class record");
        NrbfClassPtr metadata;
        if (type == NrbfRecordType::ClassWithId) {
            const std::int32_t metadataId = I32("a class record");
            auto found = m_metadata.find(metadataId);
            if (found == m_metadata.end()) Fail(at, "class record refers to unknown metadata " + std::to_string(metadataId));
            metadata = found->second;
        } else {
            NrbfClass info;
            info.name = Text("a class name");
            const std::size_t countAt = m_pos;
            const std::int32_t count = Count("a member count");
            if (static_cast<std::size_t>(count) > Remaining()) Fail(countAt, "the member count runs past the end of the data");
            CountElements(static_cast<std::size_t>(count));
            info.members.resize(static_cast<std::size_t>(count));
            std::unordered_set<std::string_view> names;
            for (NrbfMember& member : info.members) {
                const std::size_t nameAt = m_pos;
                member.name = Text("a member name");
                if (!names.insert(member.name).second) Fail(nameAt, "member " + member.name + " appears twice");
            }
            const bool typed = type == NrbfRecordType::SystemClassWithMembersAndTypes ||
                               type == NrbfRecordType::ClassWithMembersAndTypes;
            if (typed) {
                for (NrbfMember& member : info.members) member.type = BinaryTypeCode();
                for (NrbfMember& member : info.members) ReadTypeInfo(member);
            }
            if (type == NrbfRecordType::ClassWithMembersAndTypes || type == NrbfRecordType::ClassWithMembers) {
                const std::size_t libraryAt = m_pos;
                info.library = Library(I32("a class record"), libraryAt);
            }
            info.valueType = id < 0;
            metadata = std::make_shared<const NrbfClass>(std::move(info));
            m_metadata[id] = metadata;
        }
        Node& node = Define(id, at);
        node.object = std::make_shared<NrbfObject>(metadata);
        NrbfObject* object = node.object.get();
        const auto& members = metadata->members;
        for (std::size_t i = 0; i < members.size(); ++i) {
            if (members[i].type == NrbfBinaryType::Primitive) {
                object->SetAtUnchecked(i, ReadPrimitive(members[i].primitive));
            } else {
                ReadValue(object->MutableAt(i), members[i], 0, depth);
            }
        }
        return object;
    }

    void ReadString(std::size_t at) {
        CountObject();
        const std::int32_t id = I32("a string record");
        std::string text = Text("a string");
        Node& node = Define(id, at);
        node.text = std::make_shared<const std::string>(std::move(text));
    }

    static bool AllowsString(NrbfBinaryType declared) {
        return declared == NrbfBinaryType::String || declared == NrbfBinaryType::Object;
    }
    static bool AllowsObject(NrbfBinaryType declared) {
        return declared == NrbfBinaryType::Object || declared == NrbfBinaryType::Class ||
               declared == NrbfBinaryType::SystemClass;
    }
    static bool AllowsArray(NrbfBinaryType declared) {
        return declared != NrbfBinaryType::Primitive && declared != NrbfBinaryType::String;
    }

    // Reads the record of one member value or array element into the slot. In an array (slotsLeft >
    // 0) a null run fills several slots; returns how many slots were filled.
    std::size_t ReadValue(NrbfValue& slot, const NrbfMember& declared, std::size_t slotsLeft, int depth) {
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
                if (count == 0 || count > slotsLeft) Fail(at, "a null run of " + std::to_string(count) + " does not fit the array");
                return count;
            }
            case NrbfRecordType::MemberReference: {
                const std::int32_t id = I32("a reference");
                m_fixups.push_back({&slot, id, declared, at});
                return 1;
            }
            case NrbfRecordType::BinaryObjectString: {
                if (!AllowsString(declared.type)) misplaced("a string");
                ReadString(at);
                slot = NrbfValue(m_nodes[static_cast<std::int32_t>(Bits4At(at + 1))].text);
                return 1;
            }
            case NrbfRecordType::MemberPrimitiveTyped: {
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
                const std::int32_t id = static_cast<std::int32_t>(Bits4At(at + 1));
                ReadClass(type, at, depth + 1);
                slot = NrbfValue(m_nodes[id].object);
                return 1;
            }
            case NrbfRecordType::BinaryArray:
            case NrbfRecordType::ArraySinglePrimitive:
            case NrbfRecordType::ArraySingleObject:
            case NrbfRecordType::ArraySingleString: {
                if (!AllowsArray(declared.type)) misplaced("an array");
                const std::int32_t id = static_cast<std::int32_t>(Bits4At(at + 1));
                ReadArray(type, at, depth + 1);
                slot = NrbfValue(m_nodes[id].array);
                return 1;
            }
            default: misplaced(("record type " + std::to_string(static_cast<int>(type))).c_str());
            }
            return 1;
        }
    }

    // The 32-bit value at an offset already read.
    std::uint32_t Bits4At(std::size_t offset) const {
        return static_cast<std::uint32_t>(m_data[offset]) | static_cast<std::uint32_t>(m_data[offset + 1]) << 8 |
               static_cast<std::uint32_t>(m_data[offset + 2]) << 16 | static_cast<std::uint32_t>(m_data[offset + 3]) << 24;
    }

    void ReadArray(NrbfRecordType type, std::size_t at, int depth) {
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
            const std::size_t minimum = size > 0 ? static_cast<std::size_t>(size) : 1;
            if (count > Remaining() / minimum) Fail(at, "the array length " + std::to_string(count) + " runs past the end of the data");
        }
        CountElements(count);
        Node& node = Define(id, at);
        node.array = std::make_shared<NrbfArray>(element, std::vector<NrbfValue>{});
        std::vector<NrbfValue>& items = node.array->MutableItems();
        if (element.type == NrbfBinaryType::Primitive) {
            items.reserve(count);
            for (std::size_t i = 0; i < count; ++i) items.emplace_back(ReadPrimitive(element.primitive));
            return;
        }
        items.resize(count);
        for (std::size_t i = 0; i < count;) i += ReadValue(items[i], element, count - i, depth);
    }

    void ResolveReferences() {
        for (const Fixup& fixup : m_fixups) {
            auto found = m_nodes.find(fixup.id);
            if (found == m_nodes.end()) Fail(fixup.offset, "reference to missing object " + std::to_string(fixup.id));
            const Node& node = found->second;
            const NrbfBinaryType declared = fixup.declared.type;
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
                CheckArrayKind(*node.array, fixup.declared, fixup.offset);
                *fixup.slot = NrbfValue(NrbfValue::ArrayPtr(node.array));
            }
        }
    }

    void CheckArrayKind(const NrbfArray& array, const NrbfMember& declared, std::size_t offset) const {
        const NrbfMember& element = array.ElementType();
        bool fits = true;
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

    // Refuses cycles and chains deeper than the limit, by an iterative depth-first walk from the
    // root (heights over a DAG, so shared objects are walked once).
    void CheckGraph(const NrbfObject* root) {
        enum class Mark : std::uint8_t { Open, Done };
        struct Frame {
            const void* node;
            bool isObject;
            std::size_t next;
        };
        std::unordered_map<const void*, std::pair<Mark, int>> marks;
        std::vector<Frame> stack;
        marks[root] = {Mark::Open, 0};
        stack.push_back({root, true, 0});
        auto childAt = [](const Frame& frame, std::size_t index, const NrbfValue** out) {
            if (frame.isObject) {
                const auto* object = static_cast<const NrbfObject*>(frame.node);
                if (index >= object->MemberCount()) return false;
                *out = &object->ValueAt(index);
            } else {
                const auto* array = static_cast<const NrbfArray*>(frame.node);
                if (index >= array->Size()) return false;
                *out = &array->Items()[index];
            }
            return true;
        };
        while (!stack.empty()) {
            Frame& frame = stack.back();
            const NrbfValue* child = nullptr;
            if (!childAt(frame, frame.next, &child)) {
                // All children are done: this node's height is one more than theirs.
                int height = 1;
                for (std::size_t i = 0; childAt(frame, i, &child); ++i) {
                    const void* id = child->Object() ? static_cast<const void*>(child->Object())
                                                     : static_cast<const void*>(child->Array());
                    if (id) height = std::max(height, marks[id].second + 1);
                }
                if (height > m_limits.maxDepth) Fail(0, "objects nested deeper than " + std::to_string(m_limits.maxDepth));
                marks[frame.node] = {Mark::Done, height};
                stack.pop_back();
                continue;
            }
            ++frame.next;
            const bool isObject = child->Object() != nullptr;
            const void* id = isObject ? static_cast<const void*>(child->Object()) : static_cast<const void*>(child->Array());
            if (!id) continue;
            auto [it, inserted] = marks.try_emplace(id, Mark::Open, 0);
            if (!inserted) {
                if (it->second.first == Mark::Open) Fail(0, "a reference cycle");
                continue;
            }
            if (static_cast<int>(stack.size()) >= m_limits.maxDepth) {
                Fail(0, "objects nested deeper than " + std::to_string(m_limits.maxDepth));
            }
            stack.push_back({id, isObject, 0});
        }
        // Objects the root does not reach are dropped; break their links so that none outlives us.
        for (auto& [id, node] : m_nodes) {
            const void* key = node.object ? static_cast<const void*>(node.object.get()) : static_cast<const void*>(node.array.get());
            if (key && !marks.contains(key)) Break(node);
        }
    }

    static void Break(Node& node) {
        if (node.object) {
            for (std::size_t i = 0; i < node.object->MemberCount(); ++i) node.object->MutableAt(i) = NrbfValue();
        }
        if (node.array) node.array->MutableItems().clear();
    }

    // Clears every link between nodes, so that no cycle keeps memory alive and no long chain is
    // destroyed recursively.
    void BreakAll() {
        for (auto& entry : m_nodes) Break(entry.second);
    }

    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
    NrbfLimits m_limits;
    std::size_t m_objectCount = 0;
    std::size_t m_elementCount = 0;
    std::unordered_map<std::int32_t, Node> m_nodes;
    std::unordered_map<std::int32_t, NrbfClassPtr> m_metadata;
    std::unordered_map<std::int32_t, std::string> m_libraries;
    std::vector<Fixup> m_fixups;
};

} // namespace

NrbfReadResult NrbfRead(std::span<const std::uint8_t> bytes, const NrbfLimits& limits) {
    Reader reader(bytes, limits);
    NrbfReadResult result = reader.Run();
    return result;
}

NrbfReadResult NrbfRead(std::string_view bytes, const NrbfLimits& limits) {
    return NrbfRead(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), limits);
}

NrbfReadResult NrbfReadRecord(std::string_view bytes, std::string_view className, const NrbfLimits& limits) {
    NrbfReadResult result = NrbfRead(bytes, limits);
    if (result.Ok() && result.root->ClassName() != className) {
        result.error = "the root is of class " + result.root->ClassName() + ", not " + std::string(className);
        result.root.reset();
    }
    return result;
}

} // namespace engine
