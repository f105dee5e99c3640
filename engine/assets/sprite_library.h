#pragma once
// Sprites by name from bundles: decodes each bundle's textures through a renderer and makes a
// Sprite for every sprite entry. Serves the UI as its SpriteSource.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/assets/bundle.h"
#include "engine/render/renderer.h"
#include "engine/ui/sprite_source.h"

namespace engine {

class SpriteLibrary final : public SpriteSource {
public:
    // renderer must outlive the library (sprites keep its textures).
    explicit SpriteLibrary(Renderer& renderer);

    // Adds every sprite of a bundle. A sprite that lies outside its texture, or whose texture does
    // not decode, is skipped and logged with the bundle's path. A name already known is replaced.
    // Returns the number of sprites added.
    int AddBundle(const Bundle& bundle);
    // Reads a bundle file and adds it. Returns false (and logs the path and the reason) when the file
    // is missing or damaged; the library is then unchanged.
    bool AddBundleFile(const std::filesystem::path& path);

    // nullptr when no sprite has this exact name.
    SpritePtr FindSprite(std::string_view name) override;
    size_t Count() const { return m_sprites.size(); }

private:
    Renderer& m_renderer;
    std::map<std::string, SpritePtr, std::less<>> m_sprites;
};

} // namespace engine
