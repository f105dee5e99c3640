/*
 * Loads one skeleton from a packaged bundle file, reading the file anew on each call. The group
 * name selects the file, the asset name selects the JSON inside it, and the bundle's sprites
 * supply the regions while that JSON is parsed.
 */
#include "state/rig/bundle_skeleton_lookup.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <system_error>

#include "engine/anim/skeleton_data.h"
#include "engine/assets/bundle.h"
#include "engine/assets/sprite_library.h"
#include "engine/core/log.h"

BundleSkeletonLookup::BundleSkeletonLookup(std::filesystem::path packagedFolder, engine::Renderer* renderer)
    : m_folder(std::move(packagedFolder)), m_renderer(renderer) {}

std::shared_ptr<const engine::SkeletonData> BundleSkeletonLookup::operator()(std::string_view group,
                                                                             std::string_view asset) const {
    std::string name(group);
    // The unsigned char parameter matters: tolower is undefined for negative char values.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::filesystem::path path = m_folder / "thumb" / (name + ".bytes");
    std::error_code error;
    // The error_code overload doesn't throw, so an unreadable path also ends as a missing group.
    if (!std::filesystem::is_regular_file(path, error)) return nullptr;
    engine::BundleResult read = engine::Bundle::ReadFile(path);
    if (!read.Ok()) {
        engine::Log::Error("rig: " + read.Describe());
        return nullptr;
    }
    const std::optional<std::string_view> json = read.bundle->FindSkeleton(asset);
    if (!json) return nullptr;
    // Stays empty without a renderer, so the parser is given no source of regions.
    engine::RegionResolver resolver;
    std::shared_ptr<engine::SpriteLibrary> sprites;
    if (m_renderer) {
        sprites = std::make_shared<engine::SpriteLibrary>(*m_renderer);
        sprites->AddBundle(*read.bundle);
        // The closure shares ownership of the sprite library, which therefore lives as long as any
        // copy of the resolver.
        resolver = [sprites](std::string_view spritePath) { return sprites->FindSprite(spritePath); };
    }
    engine::SkeletonDataResult data = engine::SkeletonData::Parse(std::string(*json), resolver, path.string());
    if (!data.Ok()) {
        engine::Log::Error("rig: " + data.Describe());
        return nullptr;
    }
    return data.data;
}
