/*
 * Collects named entries in memory and serialises them into one bundle, laid out as Bundle::Parse
 * reads it. The Add methods encode each item to bytes and only queue it, so entries may come in
 * any order. Problem then checks the collection as a whole, and Finish writes the header and table
 * followed by the data. WriteFile runs these in sequence and replaces the target through a
 * temporary file. A caller that uses Finish directly has to consult Problem first, as Finish
 * checks nothing.
 */
#include "engine/assets/bundle_writer.h"

#include <cstring>
#include <fstream>
#include <set>

namespace engine {
namespace {

// Only the low 16 bits are kept. Problem limits entry names to 1024 bytes, and a sprite's texture
// must match such a name, so valid lengths fit.
void PutU16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void PutU32(std::vector<uint8_t>& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<uint8_t>(value >> shift));
    }
}

void PutF32(std::vector<uint8_t>& out, float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    PutU32(out, bits);
}

// Overwrites four bytes that must already exist; it does not grow the buffer.
void PutU32At(std::vector<uint8_t>& out, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out[at + i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

std::vector<uint8_t> TextBytes(std::string_view text) { return {text.begin(), text.end()}; }

} // namespace

void BundleWriter::Add(BundleEntryType type, std::string name, std::vector<uint8_t> data) {
    m_entries.push_back({type, std::move(name), std::move(data)});
}

std::string BundleWriter::Problem() const {
    std::set<std::pair<BundleEntryType, std::string>> seen;
    std::set<std::string> textures;
    // Adds up in 64 bits what Finish will produce, so the total itself does not wrap before it is
    // compared.
    uint64_t size = kBundleHeaderSize;
    for (const Entry& entry : m_entries) {
        if (entry.name.empty() || entry.name.size() > kBundleMaxNameLength) {
            return "an entry name is empty or longer than 1024 bytes";
        }
        if (!seen.emplace(entry.type, entry.name).second) {
            return "\"" + entry.name + "\" appears twice with one type";
        }
        if (entry.type == BundleEntryType::Texture) {
            textures.insert(entry.name);
        }
        // The 11 bytes are type 1, name length 2, offset 4 and data length 4. A 4-byte name with
        // 100 bytes of data adds 115.
        size += 11 + entry.name.size() + entry.data.size();
    }
    // A second pass, because a sprite may be added before its texture. AddSprite records a texture
    // under each sprite's name, so the lookup finds one.
    for (const Entry& entry : m_entries) {
        if (entry.type == BundleEntryType::Sprite && !textures.contains(m_spriteTextures.at(entry.name))) {
            return "sprite \"" + entry.name + "\" names a texture the bundle does not have";
        }
    }
    if (size > 0xffffffffull) {
        return "the bundle would be larger than 4 GiB";
    }
    return {};
}

void BundleWriter::AddTexture(std::string name, std::span<const uint8_t> png) {
    Add(BundleEntryType::Texture, std::move(name), {png.begin(), png.end()});
}

void BundleWriter::AddSprite(std::string name, const BundleSpriteInfo& sprite) {
    // Has to come before the name is moved into Add below. The texture need not have been added
    // yet.
    m_spriteTextures[name] = sprite.texture;
    std::vector<uint8_t> data;
    PutU16(data, static_cast<uint32_t>(sprite.texture.size()));
    data.insert(data.end(), sprite.texture.begin(), sprite.texture.end());
    // The order must match the values array in Bundle::Parse, which reads these eleven floats by
    // position.
    for (float value : {sprite.rect.x, sprite.rect.y, sprite.rect.w, sprite.rect.h, sprite.pivot.x, sprite.pivot.y,
                        sprite.border.left, sprite.border.bottom, sprite.border.right, sprite.border.top,
                        sprite.pixelsPerUnit}) {
        PutF32(data, value);
    }
    Add(BundleEntryType::Sprite, std::move(name), std::move(data));
}

void BundleWriter::AddSkeleton(std::string name, std::string_view json) {
    Add(BundleEntryType::Skeleton, std::move(name), TextBytes(json));
}
void BundleWriter::AddMaterial(std::string name, std::string_view json) {
    Add(BundleEntryType::Material, std::move(name), TextBytes(json));
}
void BundleWriter::AddJson(std::string name, std::string_view json) {
    Add(BundleEntryType::Json, std::move(name), TextBytes(json));
}

std::vector<uint8_t> BundleWriter::Finish() const {
    std::vector<uint8_t> out(kBundleMagic, kBundleMagic + 4);
    PutU32(out, kBundleVersion);
    PutU32(out, static_cast<uint32_t>(m_entries.size()));
    std::vector<size_t> offsetSlots;
    for (const Entry& entry : m_entries) {
        out.push_back(static_cast<uint8_t>(entry.type));
        PutU16(out, static_cast<uint32_t>(entry.name.size()));
        out.insert(out.end(), entry.name.begin(), entry.name.end());
        // Data starts only after the whole table, so the offset is not known yet. Its place is
        // remembered and filled with 0 for now.
        offsetSlots.push_back(out.size());
        PutU32(out, 0);
        PutU32(out, static_cast<uint32_t>(entry.data.size()));
    }
    for (size_t i = 0; i < m_entries.size(); ++i) {
        // The current size is where this entry's data will begin. A lone entry with a 1-byte name
        // has a table ending at 12 + 12 = 24, so its offset becomes 24.
        PutU32At(out, offsetSlots[i], static_cast<uint32_t>(out.size()));
        out.insert(out.end(), m_entries[i].data.begin(), m_entries[i].data.end());
    }
    return out;
}

bool BundleWriter::WriteFile(const std::filesystem::path& path, std::string& error) const {
    if (std::string problem = Problem(); !problem.empty()) {
        error = path.string() + ": " + problem;
        return false;
    }
    const std::vector<uint8_t> bytes = Finish();
    std::error_code code;
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path(), code);
    }
    // Writing beside the target and renaming at the end means a failed write leaves an existing
    // bundle as it was.
    const std::filesystem::path temporary = path.string() + ".tmp";
    {
        // The enclosing block closes the file before the rename, which some platforms refuse while
        // a file is open.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // A failed open or write leaves the stream in a failed state, so this one test covers
        // opening, writing and flushing.
        if (!file.flush()) {
            error = "cannot write " + temporary.string();
            return false;
        }
    }
    std::filesystem::rename(temporary, path, code);
    if (code) {
        error = "cannot rename to " + path.string() + ": " + code.message();
        return false;
    }
    return true;
}

} // namespace engine
