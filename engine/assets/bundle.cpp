/*
 * Turns the bytes of a bundle into an immutable, indexed object, or into a result that says why
 * they were refused. ReadFile loads a file and hands it to Parse, which checks the header, walks
 * the table of contents, validates each entry's data range, decodes sprite records and finally
 * resolves sprite textures. The first problem ends the parse and drops the half-built bundle.
 * Lookups then go through a per-type index to an entry, and return views into the bundle's own
 * bytes or pointers to its entries. The bundle must therefore outlive whatever they return.
 */
#include "engine/assets/bundle.h"

#include <cmath>
#include <cstring>
#include <fstream>

namespace engine {
namespace {

// Reads little-endian values from a byte span; every read is checked against the end.
class ByteReader {
public:
    // The position must not exceed the span's size, since the length checks subtract it as an
    // unsigned number. Reads keep this true because they advance only after a successful check.
    ByteReader(std::span<const uint8_t> bytes, size_t position) : m_bytes(bytes), m_position(position) {}
    size_t Position() const { return m_position; }
    bool U8(uint8_t& out) { return Read(&out, 1); }
    bool U16(uint16_t& out) {
        uint8_t b[2];
        if (!Read(b, 2)) {
            return false;
        }
        // The low byte comes first: bytes 0x34, 0x12 give 0x1234.
        out = static_cast<uint16_t>(b[0] | (b[1] << 8));
        return true;
    }
    bool U32(uint32_t& out) {
        uint8_t b[4];
        if (!Read(b, 4)) {
            return false;
        }
        // Each byte is widened to unsigned before shifting; as a plain int, a high byte of 0x80 or
        // more would be shifted into the sign bit.
        out = static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
              (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
        return true;
    }
    bool F32(float& out) {
        uint32_t bits = 0;
        if (!U32(bits)) {
            return false;
        }
        // Copies the bit pattern instead of converting the number. Infinities and NaN get through,
        // so the caller has to test for them.
        std::memcpy(&out, &bits, sizeof out);
        return true;
    }
    bool String(size_t length, std::string& out) {
        // Compares with the bytes left instead of adding to the position, a sum that could wrap. A
        // failed read leaves the position where it was.
        if (length > m_bytes.size() - m_position) {
            return false;
        }
        out.assign(reinterpret_cast<const char*>(m_bytes.data() + m_position), length);
        m_position += length;
        return true;
    }

private:
    bool Read(uint8_t* out, size_t count) {
        if (count > m_bytes.size() - m_position) {
            return false;
        }
        std::memcpy(out, m_bytes.data() + m_position, count);
        m_position += count;
        return true;
    }
    std::span<const uint8_t> m_bytes;
    size_t m_position;
};

// These values index Bundle::m_index, whose six places cover 0 to 5 with 0 unused. A new type
// needs a change here, in TypeName and in the size of that array.
bool KnownType(uint8_t type) { return type >= 1 && type <= 5; }

const char* TypeName(BundleEntryType type) {
    switch (type) {
    case BundleEntryType::Texture: return "texture";
    case BundleEntryType::Sprite: return "sprite";
    case BundleEntryType::Skeleton: return "skeleton";
    case BundleEntryType::Material: return "material";
    case BundleEntryType::Json: return "json";
    }
    return "?";
}

// The bundle pointer stays null, which is what makes Ok() false.
BundleResult Fail(std::string path, std::string reason) {
    BundleResult result;
    result.path = std::move(path);
    result.error = std::move(reason);
    return result;
}

} // namespace

BundleResult Bundle::ReadFile(const std::filesystem::path& path) {
    std::error_code error;
    // The error_code overload reports failure as false instead of throwing, so a directory or an
    // unreachable path ends here too.
    if (!std::filesystem::is_regular_file(path, error)) {
        return Fail(path.string(), "no such file");
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return Fail(path.string(), "cannot be opened");
    }
    std::vector<uint8_t> bytes;
    const auto size = std::filesystem::file_size(path, error);
    // Offsets in the format are 32 bits wide, so larger files cannot be addressed. Testing before
    // the resize also avoids a huge allocation.
    if (error || size > 0xffffffffull) {
        return Fail(path.string(), "cannot be sized or is larger than 4 GiB");
    }
    bytes.resize(static_cast<size_t>(size));
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A file that shrinks after it was sized, or a read error, gives a short count.
    if (static_cast<size_t>(file.gcount()) != bytes.size()) {
        return Fail(path.string(), "could not be read in full");
    }
    return Parse(std::move(bytes), path.string());
}

BundleResult Bundle::Parse(std::vector<uint8_t> bytes, std::string path) {
    if (bytes.size() > 0xffffffffull) {
        return Fail(path, "larger than 4 GiB");
    }
    if (bytes.size() < 8) {
        return Fail(path, "truncated header (" + std::to_string(bytes.size()) + " bytes)");
    }
    if (std::memcmp(bytes.data(), kBundleMagic, 4) != 0) {
        return Fail(path, "not a bundle (wrong magic)");
    }
    ByteReader reader(bytes, 4);
    uint32_t version = 0;
    uint32_t count = 0;
    // The result needs no test: at least 8 bytes are present, and this reads bytes 4 to 7.
    reader.U32(version);
    if (version != kBundleVersion) {
        return Fail(path, "unsupported version " + std::to_string(version));
    }
    // Success means the full 12-byte header is there, so the subtraction below cannot wrap.
    if (!reader.U32(count)) {
        return Fail(path, "truncated header: no entry count");
    }
    // Each table entry takes at least 12 bytes; a count beyond that is damage, not a reason to
    // reserve memory.
    if (count > (bytes.size() - kBundleHeaderSize) / 12) {
        // For example, 100 bytes leave 88 after the header, room for at most 7 entries, so a count
        // of 8 is refused.
        return Fail(path, "entry count " + std::to_string(count) + " does not fit in the file");
    }

    // The constructor is private, so make_unique could not call it.
    std::unique_ptr<Bundle> bundle(new Bundle());
    bundle->m_entries.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        const std::string where = "entry " + std::to_string(i);
        uint8_t type = 0;
        uint16_t nameLength = 0;
        Entry entry;
        if (!reader.U8(type) || !reader.U16(nameLength)) {
            return Fail(path, "truncated table of contents at " + where);
        }
        if (!KnownType(type)) {
            return Fail(path, where + " has unknown type " + std::to_string(type));
        }
        if (nameLength == 0 || nameLength > kBundleMaxNameLength) {
            return Fail(path, where + " has a name length of " + std::to_string(nameLength));
        }
        entry.type = static_cast<BundleEntryType>(type);
        if (!reader.String(nameLength, entry.name) || !reader.U32(entry.offset) || !reader.U32(entry.length)) {
            return Fail(path, "truncated table of contents at " + where);
        }
        const std::string named = std::string(TypeName(entry.type)) + " \"" + entry.name + "\"";
        // The sum is taken in 64 bits. In 32 bits, offset 0xfffffff0 plus length 0x20 would wrap
        // to 0x10 and pass.
        if (static_cast<uint64_t>(entry.offset) + entry.length > bytes.size()) {
            return Fail(path, named + ": data at offset " + std::to_string(entry.offset) + ", length " +
                                  std::to_string(entry.length) + " lies past the end (" +
                                  std::to_string(bytes.size()) + " bytes)");
        }
        const std::span<const uint8_t> data(bytes.data() + entry.offset, entry.length);
        if (entry.type == BundleEntryType::Texture) {
            static constexpr uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
            // Only the 8-byte PNG signature is compared; the image itself is not decoded here.
            if (data.size() < 8 || std::memcmp(data.data(), kPng, 8) != 0) {
                return Fail(path, named + " is not a PNG");
            }
        } else if (entry.type == BundleEntryType::Sprite) {
            ByteReader sprite(data, 0);
            uint16_t textureLength = 0;
            BundleSpriteInfo& info = entry.sprite;
            float values[11];
            bool ok = sprite.U16(textureLength) && textureLength > 0 && textureLength <= kBundleMaxNameLength &&
                      sprite.String(textureLength, info.texture);
            for (float& value : values) {
                // Once one read fails the rest are skipped, and the unset values are never used.
                // Refusing NaN matters because it would slip through the range comparisons below.
                ok = ok && sprite.F32(value) && std::isfinite(value);
            }
            // The record must fill its data exactly: a texture name of 4 bytes needs 2 + 4 + 11 *
            // 4 = 50 bytes.
            if (!ok || sprite.Position() != data.size()) {
                return Fail(path, named + " has a damaged record");
            }
            info.rect = {values[0], values[1], values[2], values[3]};
            info.pivot = {values[4], values[5]};
            info.border = {values[6], values[7], values[8], values[9]};
            info.pixelsPerUnit = values[10];
            // Opposite borders may meet but not overlap: in a width of 10, left 6 and right 4
            // pass, while left 6 and right 5 do not. The pivot may be any finite value.
            if (info.rect.x < 0 || info.rect.y < 0 || info.rect.w < 0 || info.rect.h < 0 ||
                info.border.left < 0 || info.border.bottom < 0 || info.border.right < 0 || info.border.top < 0 ||
                info.border.left + info.border.right > info.rect.w ||
                info.border.bottom + info.border.top > info.rect.h || info.pixelsPerUnit <= 0) {
                return Fail(path, named + " has a negative or inconsistent rectangle or border");
            }
        }
        // Names are unique within a type only, so a sprite and a texture may share one.
        auto& index = bundle->m_index[type];
        if (index.contains(entry.name)) {
            return Fail(path, named + " appears twice");
        }
        // The current size is the position the entry is about to take. The name is copied as the
        // key here, before the entry is moved away.
        index.emplace(entry.name, bundle->m_entries.size());
        bundle->m_entries.push_back(std::move(entry));
    }
    // This waits until the whole table is read, because a sprite may be listed before its texture.
    for (const Entry& entry : bundle->m_entries) {
        if (entry.type == BundleEntryType::Sprite &&
            !bundle->Contains(BundleEntryType::Texture, entry.sprite.texture)) {
            return Fail(path, "sprite \"" + entry.name + "\" names a missing texture \"" + entry.sprite.texture + "\"");
        }
    }
    bundle->m_path = path;
    // Entries hold offsets, not pointers, so they stay valid when the bytes move into the bundle.
    bundle->m_bytes = std::move(bytes);
    BundleResult result;
    result.path = std::move(path);
    result.bundle = std::move(bundle);
    return result;
}

const Bundle::Entry* Bundle::Find(BundleEntryType type, std::string_view name) const {
    const auto typeIndex = static_cast<size_t>(type);
    // Guards the array against an enum value cast from an out-of-range number.
    if (typeIndex >= std::size(m_index)) {
        return nullptr;
    }
    const auto& index = m_index[typeIndex];
    // The map's transparent comparison lets a string_view be looked up without building a string.
    const auto it = index.find(name);
    return it == index.end() ? nullptr : &m_entries[it->second];
}

bool Bundle::Contains(BundleEntryType type, std::string_view name) const { return Find(type, name) != nullptr; }

std::optional<std::span<const uint8_t>> Bundle::FindTexture(std::string_view name) const {
    const Entry* entry = Find(BundleEntryType::Texture, name);
    if (entry == nullptr) {
        return std::nullopt;
    }
    return std::span<const uint8_t>(m_bytes.data() + entry->offset, entry->length);
}

const BundleSpriteInfo* Bundle::FindSprite(std::string_view name) const {
    const Entry* entry = Find(BundleEntryType::Sprite, name);
    return entry == nullptr ? nullptr : &entry->sprite;
}

std::optional<std::string_view> Bundle::FindText(BundleEntryType type, std::string_view name) const {
    const Entry* entry = Find(type, name);
    if (entry == nullptr) {
        return std::nullopt;
    }
    // The view is not null-terminated, so its length must be respected. An entry with no data
    // gives an empty view, which differs from nullopt.
    return std::string_view(reinterpret_cast<const char*>(m_bytes.data()) + entry->offset, entry->length);
}

std::optional<std::string_view> Bundle::FindSkeleton(std::string_view name) const {
    return FindText(BundleEntryType::Skeleton, name);
}
std::optional<std::string_view> Bundle::FindMaterial(std::string_view name) const {
    return FindText(BundleEntryType::Material, name);
}
std::optional<std::string_view> Bundle::FindJson(std::string_view name) const {
    return FindText(BundleEntryType::Json, name);
}

std::vector<std::string> Bundle::Names(BundleEntryType type) const {
    std::vector<std::string> names;
    // Walks the entries instead of the index, which would give the names in sorted order.
    for (const Entry& entry : m_entries) {
        if (entry.type == type) {
            names.push_back(entry.name);
        }
    }
    return names;
}

} // namespace engine
