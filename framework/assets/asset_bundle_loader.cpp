/*
 * Serves sprites, skeleton and material texts from packaged bundle files, and templates from the
 * template library. Requests go through GetBundle, which reads a file on first use and caches the
 * outcome in ABDict; MakeSprite then decodes textures on demand into the bundle's own cache.
 * LoadPrefab keeps a separate cache in ResGameObjectDict. Failures are cached as well, until
 * UnloadUnUsedAtlas clears both dictionaries.
 */
#include "framework/assets/asset_bundle_loader.h"

#include <algorithm>
#include <cctype>

#include "engine/assets/bundle.h"
#include "engine/core/log.h"
#include "engine/ui/template_library.h"

namespace WQ {

namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A bundle name must stay inside the packaged folder.
bool IsSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
    size_t start = 0;
    // Checks each part between slashes: "a/../b" is refused at its second part, while "a..b"
    // passes as a single part. With no slash left, end becomes the name's length and start moves
    // past it, ending the loop.
    while (start <= name.size()) {
        const size_t end = std::min(name.find('/', start), name.size());
        if (name.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

} // namespace

AssetBundleLoader::AssetBundleLoader(std::filesystem::path packagedFolder, engine::TemplateLibrary* templates,
                                     TextureDecoder decoder)
    : m_folder(std::move(packagedFolder)), m_templates(templates), m_decoder(std::move(decoder)) {}

AssetBundleLoader::~AssetBundleLoader() = default;

// Loads nothing up front, since files are opened on first request; it only waits one frame.
engine::Routine AssetBundleLoader::Init() { co_await engine::NextFrame(); }

std::filesystem::path AssetBundleLoader::FileOf(const std::string& name) const {
    // Only the file name is lowered: "thumb/Hat" reads thumb/hat.bytes, while lookups inside the
    // bundle keep the caller's spelling.
    return m_folder / (Lower(name) + ".bytes");
}

const engine::UiTemplate* AssetBundleLoader::LoadPrefab(const std::string& path) {
    if (auto found = ResGameObjectDict.find(path); found != ResGameObjectDict.end()) return found->second;
    const engine::UiTemplate* loaded = nullptr;
    if (m_templates) loaded = m_templates->Load(path).value;
    // A null result is stored too, so a missing template is not looked up again on each call.
    ResGameObjectDict[path] = loaded;
    return loaded;
}

// Returns null for a refused name or an unreadable file. The pointer belongs to ABDict and must
// not be kept across UnloadUnUsedAtlas.
AssetBundleLoader::LoadedBundle* AssetBundleLoader::GetBundle(const std::string& name) {
    if (auto found = ABDict.find(name); found != ABDict.end()) return found->second.get();
    std::unique_ptr<LoadedBundle> loaded;
    if (IsSafeName(name)) {
        // Counts attempts, so a file that fails to read is included.
        ++m_filesOpened;
        engine::BundleResult result = engine::Bundle::ReadFile(FileOf(name));
        if (result.Ok()) {
            loaded = std::make_unique<LoadedBundle>();
            loaded->bundle = std::move(result.bundle);
        }
    }
    // Taken before the move, which leaves loaded empty.
    LoadedBundle* raw = loaded.get();
    ABDict[name] = std::move(loaded);
    return raw;
}

// Builds a new Sprite on each call, but sprites cut from the same texture share one decoded copy.
engine::SpritePtr AssetBundleLoader::MakeSprite(LoadedBundle& loaded, const std::string& name) {
    const engine::BundleSpriteInfo* info = loaded.bundle->FindSprite(name);
    if (!info) return nullptr;
    auto texture = loaded.textures.find(info->texture);
    if (texture == loaded.textures.end()) {
        engine::TexturePtr decoded;
        if (m_decoder)
            if (auto png = loaded.bundle->FindTexture(info->texture)) decoded = m_decoder(*png);
        // A failed decode, or having no decoder, is stored as a null texture, so it is not tried
        // again while the bundle stays cached.
        texture = loaded.textures.emplace(info->texture, std::move(decoded)).first;
    }
    if (!texture->second) return nullptr;
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texture = texture->second;
    sprite->rect = info->rect;
    sprite->pivot = info->pivot;
    sprite->border = info->border;
    sprite->pixelsPerUnit = info->pixelsPerUnit;
    sprite->name = name;
    return sprite;
}

engine::SpritePtr AssetBundleLoader::GetGroupAssetsFromAB(const std::string& abName, const std::string& spriteName) {
    LoadedBundle* loaded = GetBundle("thumb/" + abName);
    return loaded ? MakeSprite(*loaded, spriteName) : nullptr;
}

std::optional<std::string> AssetBundleLoader::GetGroupSkeletonFromAB(const std::string& abName, const std::string& name) {
    LoadedBundle* loaded = GetBundle("thumb/" + abName);
    if (!loaded) return std::nullopt;
    // The text is copied out, so the caller's string does not depend on the bundle staying loaded.
    if (auto text = loaded->bundle->FindSkeleton(name)) return std::string(*text);
    return std::nullopt;
}

std::optional<std::string> AssetBundleLoader::GetGroupMaterialFromAB(const std::string& abName, const std::string& name) {
    LoadedBundle* loaded = GetBundle("thumb/" + abName);
    if (!loaded) return std::nullopt;
    if (auto text = loaded->bundle->FindMaterial(name)) return std::string(*text);
    return std::nullopt;
}

engine::SpritePtr AssetBundleLoader::GetABAsset(const std::string& abName) {
    LoadedBundle* loaded = GetBundle("item/" + abName);
    // The one name serves twice: "Hat" opens item/hat.bytes and then asks it for the sprite "Hat".
    return loaded ? MakeSprite(*loaded, abName) : nullptr;
}

void AssetBundleLoader::LoadAssetbundle(const std::string& path) {
    if (!IsSafeName(path)) {
        engine::Log::Error("asset bundle load failed: unsafe name " + path);
        return;
    }
    // The result is dropped on return and does not enter ABDict; a failed read shows only in the
    // log.
    engine::BundleResult result = engine::Bundle::ReadFile(FileOf(path));
    if (!result.Ok()) engine::Log::Error("asset bundle load failed: " + FileOf(path).string());
}

void AssetBundleLoader::UnloadUnUsedAtlas(bool) {
    // Sprites handed out hold their textures; dropping the bundles frees only what nobody uses.
    ABDict.clear();
    // Clearing also forgets cached failures, so names that were missing are tried again at the
    // next request.
    ResGameObjectDict.clear();
}

} // namespace WQ
