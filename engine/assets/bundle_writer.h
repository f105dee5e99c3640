#pragma once
// Builds a bundle file (used by tools/assetgen). Entries are written in the order they are added,
// so the same calls give the same bytes.
#include <cstdint>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/bundle.h"

namespace engine {

class BundleWriter {
public:
    void AddTexture(std::string name, std::span<const uint8_t> png);
    void AddSprite(std::string name, const BundleSpriteInfo& sprite);
    void AddSkeleton(std::string name, std::string_view json);
    void AddMaterial(std::string name, std::string_view json);
    void AddJson(std::string name, std::string_view json);

    // Why the entries cannot make a valid bundle (a name empty, longer than 1024 bytes or repeated
    // within its type, a sprite without a texture, data past 4 GiB); empty when they can.
    std::string Problem() const;
    // The file's bytes, made of the entries as they are (WriteFile checks Problem() first; tests
    // use this to make bundles the reader must refuse).
    std::vector<uint8_t> Finish() const;
    // Writes Finish() to path (folders created, written to a temporary file then renamed).
    // Returns false with a reason in error, also when Problem() is not empty.
    bool WriteFile(const std::filesystem::path& path, std::string& error) const;

private:
    struct Entry {
        BundleEntryType type;
        std::string name;
        std::vector<uint8_t> data;
    };
    void Add(BundleEntryType type, std::string name, std::vector<uint8_t> data);
    std::vector<Entry> m_entries;
    std::map<std::string, std::string> m_spriteTextures; // sprite name -> texture name
};

} // namespace engine
