#include "engine/store/nrbf_writer.h"

#include <deque>
#include <unordered_map>

#include "engine/store/nrbf_format.h"

namespace engine {

namespace {

class Writer {
public:
    std::string Run(const NrbfObject& root) {
        m_out.reserve(4096);
        m_ids.reserve(64);
        const std::int32_t rootId = GetId(&root, false).id;
        Byte(NrbfRecordType::SerializedStreamHeader);
        Int32(rootId);
        Int32(-1);
        Int32(1);
        Int32(0);
        WriteObject(root, rootId);
        while (!m_queue.empty()) {
            Pending next = std::move(m_queue.front());
            m_queue.pop_front();
            if (const NrbfObject* object = next.value.Object()) {
                WriteObject(*object, next.id);
            } else {
                WriteArray(*next.value.Array(), next.id);
            }
        }
        Byte(NrbfRecordType::MessageEnd);
        return std::move(m_out);
    }

private:
    struct Id {
        std::int32_t id;
        bool isNew;
    };
    struct Pending {
        NrbfValue value;
        std::int32_t id;
    };
    struct Metadata {
        std::int32_t id;
        const NrbfClass* type;
    };

    // The formatter's numbering: every id request takes the next number, except a repeat of the
    // object asked for just before; a value type gets a fresh negative id each time.
    Id GetId(const void* identity, bool valueType) {
        if (valueType) return {-(m_nextId++), false};
        if (identity == m_previous) return {m_previousId, false};
        const std::int32_t candidate = m_nextId++;
        auto [it, inserted] = m_ids.try_emplace(identity, candidate);
        m_previous = identity;
        m_previousId = it->second;
        return {it->second, inserted};
    }

    void Byte(std::uint8_t b) { m_out.push_back(static_cast<char>(b)); }
    void Byte(NrbfRecordType type) { Byte(static_cast<std::uint8_t>(type)); }
    void Raw(const void* data, std::size_t size) { m_out.append(static_cast<const char*>(data), size); }
    void Int32(std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        const char b[4] = {static_cast<char>(u), static_cast<char>(u >> 8), static_cast<char>(u >> 16),
                           static_cast<char>(u >> 24)};
        Raw(b, 4);
    }
    void Text(std::string_view text) {
        auto length = static_cast<std::uint32_t>(text.size());
        while (length >= 0x80) {
            Byte(static_cast<std::uint8_t>(length | 0x80));
            length >>= 7;
        }
        Byte(static_cast<std::uint8_t>(length));
        Raw(text.data(), text.size());
    }

    void PrimitiveBits(const NrbfPrimitive& p) {
        if (p.type == NrbfPrimitiveType::Char) {
            const auto c = static_cast<std::uint32_t>(p.bits);
            AppendUtf8(c);
            return;
        }
        const int size = NrbfPrimitiveSize(p.type);
        if (size == 0) NrbfMisuse(std::string("cannot write a primitive of type ") + NrbfPrimitiveName(p.type));
        char b[8];
        for (int i = 0; i < 8; ++i) b[i] = static_cast<char>(p.bits >> (8 * i));
        Raw(b, static_cast<std::size_t>(size));
    }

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

    std::int32_t LibraryId(const std::string& library) {
        auto found = m_libraries.find(library);
        if (found != m_libraries.end()) return found->second;
        // Libraries are numbered from the same counter as objects.
        const std::int32_t id = m_nextId++;
        m_previous = nullptr;
        m_libraries.emplace(library, id);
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

    void MemberTypeInfo(const NrbfMember& member) {
        switch (member.type) {
        case NrbfBinaryType::Primitive:
        case NrbfBinaryType::PrimitiveArray: Byte(static_cast<std::uint8_t>(member.primitive)); break;
        case NrbfBinaryType::SystemClass: Text(member.className); break;
        case NrbfBinaryType::Class:
            Text(member.className);
            Int32(m_libraries.at(member.library));
            break;
        default: break;
        }
    }

    const Metadata* FindMetadata(const NrbfClass& type) {
        auto byPointer = m_metadataByClass.find(&type);
        if (byPointer != m_metadataByClass.end()) return &byPointer->second;
        auto byName = m_metadataByName.find(type.name);
        if (byName != m_metadataByName.end() && *byName->second.type == type) {
            m_metadataByClass.emplace(&type, byName->second);
            return &byName->second;
        }
        return nullptr;
    }

    void WriteObject(const NrbfObject& object, std::int32_t id) {
        const NrbfClass& type = object.Class();
        if (const Metadata* metadata = FindMetadata(type)) {
            Byte(NrbfRecordType::ClassWithId);
            Int32(id);
            Int32(metadata->id);
        } else {
            EnsureLibraries(type);
            Byte(type.IsSystem() ? NrbfRecordType::SystemClassWithMembersAndTypes : NrbfRecordType::ClassWithMembersAndTypes);
            Int32(id);
            Text(type.name);
            Int32(static_cast<std::int32_t>(type.members.size()));
            for (const NrbfMember& member : type.members) Text(member.name);
            for (const NrbfMember& member : type.members) Byte(static_cast<std::uint8_t>(member.type));
            for (const NrbfMember& member : type.members) MemberTypeInfo(member);
            if (!type.IsSystem()) Int32(m_libraries.at(type.library));
            const Metadata defined{id, &type};
            m_metadataByName[type.name] = defined;
            m_metadataByClass[&type] = defined;
        }
        for (std::size_t i = 0; i < type.members.size(); ++i) {
            const NrbfMember& member = type.members[i];
            const NrbfValue& value = object.ValueAt(i);
            if (member.type == NrbfBinaryType::Primitive) {
                const NrbfPrimitive* p = value.Primitive();
                if (!p || p->type != member.primitive) {
                    NrbfMisuse("member " + type.name + "." + member.name + " does not hold its primitive type");
                }
                PrimitiveBits(*p);
            } else {
                WriteReferenceValue(value);
            }
        }
    }

    // A value in a member or array slot that is not a raw primitive.
    void WriteReferenceValue(const NrbfValue& value) {
        switch (value.GetKind()) {
        case NrbfValue::Kind::Null: Byte(NrbfRecordType::ObjectNull); return;
        case NrbfValue::Kind::Primitive:
            Byte(NrbfRecordType::MemberPrimitiveTyped);
            Byte(static_cast<std::uint8_t>(value.Primitive()->type));
            PrimitiveBits(*value.Primitive());
            return;
        case NrbfValue::Kind::String: {
            const Id id = GetId(value.Identity(), false);
            if (id.isNew) {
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
                WriteObject(object, GetId(nullptr, true).id);
                return;
            }
            break;
        }
        case NrbfValue::Kind::Array: break;
        }
        const Id id = GetId(value.Identity(), false);
        if (id.isNew) m_queue.push_back({value, id.id});
        Reference(id.id);
    }

    void Reference(std::int32_t id) {
        Byte(NrbfRecordType::MemberReference);
        Int32(id);
    }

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
        case NrbfBinaryType::Primitive:
            Byte(NrbfRecordType::ArraySinglePrimitive);
            Int32(id);
            Int32(length);
            Byte(static_cast<std::uint8_t>(element.primitive));
            for (const NrbfValue& item : array.Items()) PrimitiveBits(*item.Primitive());
            return;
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
        if (nulls > 0) NullRun(nulls);
    }

    std::string m_out;
    std::int32_t m_nextId = 1;
    const void* m_previous = nullptr;
    std::int32_t m_previousId = 0;
    std::unordered_map<const void*, std::int32_t> m_ids;
    std::unordered_map<std::string, std::int32_t> m_libraries;
    std::unordered_map<std::string, Metadata> m_metadataByName;
    std::unordered_map<const NrbfClass*, Metadata> m_metadataByClass;
    std::deque<Pending> m_queue;
};

} // namespace

std::string NrbfWrite(const NrbfObject& root) { return Writer().Run(root); }

} // namespace engine
