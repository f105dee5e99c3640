#pragma once
// The asset loader: panel and cell templates from the built-in resources, pictures, skeleton data
// and materials from the packaged bundles. Loads on first use, synchronously, and caches; a miss is
// cached too until the next UnloadUnUsedAtlas.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/routine.h"
#include "engine/render/types.h"

namespace engine {
class UiTemplate;
}

namespace WQ {

class ILoader {
public:
    virtual ~ILoader() = default;
    // Runs as a routine on the launcher; waits one frame and loads nothing.
    virtual engine::Routine Init() = 0;
    // The template at a built-in resource path, or nullptr.
    virtual const engine::UiTemplate* LoadPrefab(const std::string& path) = 0;
    // The picture spriteName of the group bundle "thumb/" + abName, or nullptr.
    virtual engine::SpritePtr GetGroupAssetsFromAB(const std::string& abName, const std::string& spriteName) = 0;
    // The skeleton data or material text spriteName of the group bundle, or nothing.
    virtual std::optional<std::string> GetGroupSkeletonFromAB(const std::string& abName, const std::string& name) = 0;
    virtual std::optional<std::string> GetGroupMaterialFromAB(const std::string& abName, const std::string& name) = 0;
    // The picture abName of the single-asset bundle "item/" + abName, or nullptr.
    virtual engine::SpritePtr GetABAsset(const std::string& abName) = 0;
    // Opens a bundle by name and logs when it cannot; the bundle is not cached.
    virtual void LoadAssetbundle(const std::string& path) = 0;
    // Drops every cached bundle and template. Pictures already handed out keep their textures.
    virtual void UnloadUnUsedAtlas(bool UnloadAll) = 0;
};

} // namespace WQ
