#pragma once
// The loader over the packaged bundles: the file of a bundle name is the packaged folder, "/", the
// name in lower case and ".bytes"; bundles are cached under the name as the caller built it, a
// failed load too (no retry until the next unload). Textures are decoded once per bundle and
// shared by the sprites made from them, so pictures on screen keep drawing after an unload.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <span>

#include "framework/assets/i_loader.h"

namespace engine {
class Bundle;
class TemplateLibrary;
} // namespace engine

namespace WQ {

class AssetBundleLoader final : public ILoader {
public:
    using TextureDecoder = std::function<engine::TexturePtr(std::span<const uint8_t> png)>;

    // templates may be null (LoadPrefab then gives nothing); decoder turns PNG bytes into textures.
    AssetBundleLoader(std::filesystem::path packagedFolder, engine::TemplateLibrary* templates, TextureDecoder decoder);
    ~AssetBundleLoader() override;

    engine::Routine Init() override;
    const engine::UiTemplate* LoadPrefab(const std::string& path) override;
    engine::SpritePtr GetGroupAssetsFromAB(const std::string& abName, const std::string& spriteName) override;
    std::optional<std::string> GetGroupSkeletonFromAB(const std::string& abName, const std::string& name) override;
    std::optional<std::string> GetGroupMaterialFromAB(const std::string& abName, const std::string& name) override;
    engine::SpritePtr GetABAsset(const std::string& abName) override;
    void LoadAssetbundle(const std::string& path) override;
    void UnloadUnUsedAtlas(bool UnloadAll) override;

    // Bundle files opened so far (tests and the debug console).
    int FilesOpened() const { return m_filesOpened; }
    size_t CachedBundles() const { return ABDict.size(); }

private:
    struct LoadedBundle {
        std::shared_ptr<const engine::Bundle> bundle;
        std::map<std::string, engine::TexturePtr, std::less<>> textures;
    };
    LoadedBundle* GetBundle(const std::string& name);
    engine::SpritePtr MakeSprite(LoadedBundle& loaded, const std::string& name);
    std::filesystem::path FileOf(const std::string& name) const;

    std::filesystem::path m_folder;
    engine::TemplateLibrary* m_templates;
    TextureDecoder m_decoder;
    std::map<std::string, std::unique_ptr<LoadedBundle>, std::less<>> ABDict; // null: the load failed
    std::map<std::string, const engine::UiTemplate*, std::less<>> ResGameObjectDict;
    int m_filesOpened = 0;
};

} // namespace WQ
