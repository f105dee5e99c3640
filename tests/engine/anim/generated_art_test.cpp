// The packaged character art read by the skeletal runtime: the base skeleton and every item
// skeleton load with all their regions, the base plays its idle, and a dressed character draws.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton.h"
#include "engine/assets/bundle.h"
#include "engine/assets/sprite_library.h"
#include "engine/render/offscreen_renderer.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

const fs::path kThumbs = fs::path(DRESSUP_PACKAGED_DIR) / "thumb";

struct Loaded {
    std::shared_ptr<const SkeletonData> data;
    std::vector<std::string> missing;
};

Loaded LoadGroup(const fs::path& file, SpriteLibrary& sprites) {
    const BundleResult bundle = Bundle::ReadFile(file);
    if (!bundle.Ok()) {
        ADD_FAILURE() << bundle.Describe();
        return {};
    }
    sprites.AddBundle(*bundle.bundle);
    const auto text = bundle.bundle->FindSkeleton("maker_SkeletonData");
    if (!text) {
        ADD_FAILURE() << file << " has no maker_SkeletonData";
        return {};
    }
    SkeletonDataResult result = SkeletonData::Parse(std::string(*text), SpriteSourceResolver(sprites), file.string());
    EXPECT_TRUE(result.Ok()) << result.Describe();
    return {result.data, result.missingRegions};
}

TEST(GeneratedArt, EverySkeletonLoadsAndADressedCharacterDraws) {
    if (!fs::exists(kThumbs / "10001.bytes")) GTEST_SKIP() << "no packaged character art";
    auto renderer = OffscreenRenderer::Create(540, 960);
    ASSERT_NE(renderer, nullptr);
    SpriteLibrary sprites(*renderer);
    const Loaded base = LoadGroup(kThumbs / "10001.bytes", sprites);
    ASSERT_TRUE(base.data);
    EXPECT_TRUE(base.missing.empty()) << base.missing.front();
    ASSERT_NE(base.data->FindAnimation("Idle"), nullptr);

    Skeleton character(base.data);
    AnimationState state(base.data);
    state.SetAnimation(0, "Idle", Repeat::Loop);
    int items = 0, worn = 0;
    for (const auto& file : fs::directory_iterator(kThumbs)) {
        // Item skeletons are the groups named by an item id; the others hold thumbnails only.
        const std::string stem = file.path().stem().string();
        if (stem == "10001" || file.path().extension() != ".bytes" || stem.empty() ||
            stem.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const Loaded item = LoadGroup(file.path(), sprites);
        if (!item.data) continue;
        ++items;
        EXPECT_TRUE(item.missing.empty()) << file.path() << ": " << item.missing.front();
        // Wear the first few: every attachment of the default skin into the slot of the same name.
        if (worn >= 3 || !item.data->DefaultSkin()) continue;
        ++worn;
        for (const Skin::Entry& e : item.data->DefaultSkin()->Entries())
            if (Slot* slot = character.FindSlot(item.data->Slots()[e.slot].name)) slot->SetAttachment(e.attachment);
    }
    EXPECT_GT(items, 0);
    for (int i = 0; i < 30; ++i) {
        state.Update(1.f / 60);
        state.Apply(character);
        character.UpdateWorldTransform();
    }
    renderer->BeginFrame(Color::White());
    // The skeleton's origin at the bottom middle, y flipped.
    const int batches = character.Draw(*renderer, Affine2{0.5f, 0, 0, -0.5f, 270, 900});
    renderer->EndFrame();
    EXPECT_GE(batches, 1);
    EXPECT_TRUE(renderer->SaveScreenshot((fs::temp_directory_path() / "anim_generated_art.png").string()));
    int inked = 0;
    const std::vector<uint8_t> pixels = renderer->ReadPixels();
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) inked += pixels[i] < 250 || pixels[i + 1] < 250 ? 1 : 0;
    EXPECT_GT(inked, 1000) << "the character is drawn";
}

} // namespace
} // namespace engine
