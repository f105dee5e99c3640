/*
 * Fills a name-to-sprite map from bundles and answers lookups from it. AddBundle walks the sprite
 * entries, decodes each texture they refer to through the renderer, checks that the sprite's
 * rectangle fits and stores a new Sprite. AddBundleFile reads the bundle first and passes it on
 * only when the read succeeded. Later bundles win where names repeat.
 */
#include "engine/assets/sprite_library.h"

#include "engine/core/log.h"

namespace engine {

SpriteLibrary::SpriteLibrary(Renderer& renderer) : m_renderer(renderer) {}

int SpriteLibrary::AddBundle(const Bundle& bundle) {
    // Lives for this call only, as texture names belong to one bundle. Failed decodes are kept as
    // null, so a broken texture shared by many sprites is decoded and logged once.
    std::map<std::string, TexturePtr, std::less<>> textures;
    int added = 0;
    for (const std::string& name : bundle.Names(BundleEntryType::Sprite)) {
        const BundleSpriteInfo& info = *bundle.FindSprite(name);
        auto texture = textures.find(info.texture);
        if (texture == textures.end()) {
            // The reader has checked that the texture entry exists.
            TexturePtr decoded = m_renderer.LoadPng(*bundle.FindTexture(info.texture));
            if (decoded == nullptr) {
                Log::Error(bundle.Path() + ": texture \"" + info.texture + "\" does not decode");
            }
            texture = textures.emplace(info.texture, std::move(decoded)).first;
        }
        if (texture->second == nullptr) {
            continue;
        }
        const float textureWidth = static_cast<float>(texture->second->Width());
        const float textureHeight = static_cast<float>(texture->second->Height());
        // Touching the edge is allowed: in a texture 64 wide, x 48 with w 16 gives 64 and passes,
        // while w 17 gives 65 and is skipped.
        if (info.rect.x + info.rect.w > textureWidth || info.rect.y + info.rect.h > textureHeight) {
            Log::Error(bundle.Path() + ": sprite \"" + name + "\" lies outside its texture \"" + info.texture + "\"");
            continue;
        }
        auto sprite = std::make_shared<Sprite>();
        sprite->texture = texture->second;
        sprite->rect = info.rect;
        sprite->pivot = info.pivot;
        sprite->border = info.border;
        sprite->pixelsPerUnit = info.pixelsPerUnit;
        sprite->name = name;
        // Replacing puts in a new Sprite object, so a holder of the earlier pointer keeps the old
        // sprite until it looks the name up again.
        m_sprites[name] = std::move(sprite);
        ++added;
    }
    return added;
}

bool SpriteLibrary::AddBundleFile(const std::filesystem::path& path) {
    const BundleResult result = Bundle::ReadFile(path);
    if (!result.Ok()) {
        Log::Error("assets: bundle " + result.Describe());
        return false;
    }
    // Skipped sprites do not change the result: true means the bundle was read, even if AddBundle
    // added none.
    AddBundle(*result.bundle);
    return true;
}

SpritePtr SpriteLibrary::FindSprite(std::string_view name) {
    const auto it = m_sprites.find(name);
    return it == m_sprites.end() ? nullptr : it->second;
}

} // namespace engine
