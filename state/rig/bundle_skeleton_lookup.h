#pragma once
// The rig's skeleton data from the packaged bundles: the group "G" is the file
// thumb/<g in lower case>.bytes of the packaged data folder, whose skeleton entry holds the JSON and
// whose sprites are the attachments' regions (by path). Register it with
// RigServices::SetSkeletonDataLookup at start-up.
#include <filesystem>
#include <memory>
#include <string_view>

namespace engine {
class Renderer;
class SkeletonData;
} // namespace engine

class BundleSkeletonLookup {
public:
    // renderer decodes the textures; it must outlive every skeleton loaded. With nullptr the
    // attachments get no regions (they draw nothing): enough for dressing logic without a screen.
    BundleSkeletonLookup(std::filesystem::path packagedFolder, engine::Renderer* renderer);

    // Null when the bundle file is missing (silently, as a missing group is for the loader) or has
    // no such skeleton; a damaged bundle or skeleton is logged with its path and reason.
    std::shared_ptr<const engine::SkeletonData> operator()(std::string_view group, std::string_view asset) const;

private:
    std::filesystem::path m_folder;
    engine::Renderer* m_renderer;
};
