#pragma once
// A bundle file read into memory and checked: every offset and length lies inside the file, every
// sprite names a texture of the same bundle. Lookups are by exact name and type; a name that exists
// with another type gives nothing.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/bundle_format.h"
#include "engine/render/types.h"

namespace engine {

struct BundleSpriteInfo {
    std::string texture; // name of a texture entry of the same bundle
    Rect rect;
    Vec2 pivot{0.5f, 0.5f};
    Insets border;
    float pixelsPerUnit = 100;
};

class Bundle;

// The outcome of reading a bundle: the bundle, or the path and the reason it was refused.
struct BundleResult {
    std::shared_ptr<const Bundle> bundle;
    std::string path;
    std::string error;
    bool Ok() const { return bundle != nullptr; }
    // "path: reason", for logs.
    std::string Describe() const { return path + ": " + error; }
};

class Bundle {
public:
    // Reads and checks a file. Never throws; a missing or damaged file gives an error.
    static BundleResult ReadFile(const std::filesystem::path& path);
    // Checks bytes already in memory; path is only used in messages.
    static BundleResult Parse(std::vector<uint8_t> bytes, std::string path);

    const std::string& Path() const { return m_path; }

    // PNG bytes of a texture entry; nullopt when there is no texture of that name.
    std::optional<std::span<const uint8_t>> FindTexture(std::string_view name) const;
    // nullptr when there is no sprite of that name.
    const BundleSpriteInfo* FindSprite(std::string_view name) const;
    // The text of a skeleton, material or JSON entry; nullopt when there is none of that name.
    std::optional<std::string_view> FindSkeleton(std::string_view name) const;
    std::optional<std::string_view> FindMaterial(std::string_view name) const;
    std::optional<std::string_view> FindJson(std::string_view name) const;

    bool Contains(BundleEntryType type, std::string_view name) const;
    // Names of one type's entries, in file order.
    std::vector<std::string> Names(BundleEntryType type) const;

private:
    struct Entry {
        BundleEntryType type;
        std::string name;
        uint32_t offset = 0;
        uint32_t length = 0;
        BundleSpriteInfo sprite; // for sprites only
    };
    Bundle() = default;
    const Entry* Find(BundleEntryType type, std::string_view name) const;
    std::optional<std::string_view> FindText(BundleEntryType type, std::string_view name) const;

    std::string m_path;
    std::vector<uint8_t> m_bytes;
    std::vector<Entry> m_entries;
    // Per type (indexed by the type's value): name -> entry.
    std::map<std::string, size_t, std::less<>> m_index[6];
};

} // namespace engine
