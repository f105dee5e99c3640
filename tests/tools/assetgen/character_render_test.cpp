// The generated character drawn by the skeletal runtime on the offscreen renderer: the base body
// and a character wearing one item of every category, standing and in the middle of an action.
// The screenshots are written beside the test for looking at and match the reference pictures in
// fixtures/; the checks make sure each item is drawn, sits on its bones and moves with them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_data.h"
#include "engine/assets/bundle.h"
#include "engine/assets/sprite_library.h"
#include "engine/render/offscreen_renderer.h"
#include "tests/support/reference_picture.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

const fs::path kPackaged = DRESSUP_PACKAGED_DIR;
constexpr int kWidth = 360, kHeight = 480;
constexpr float kScale = 0.62f;
// Levels per channel a frame may differ from its reference: the soft edges of scaled parts round
// a few levels differently from one software path to another, which no eye can see.
constexpr int kReferenceTolerance = 8;

std::string ReadText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// One skeleton group read through the runtime, its regions resolved to its own bundle's sprites.
struct Group {
    std::unique_ptr<SpriteLibrary> sprites;
    std::shared_ptr<const SkeletonData> data;
};

struct Centroid {
    double x = 0, y = 0;
    int count = 0;
};

class CharacterRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = OffscreenRenderer::Create(kWidth, kHeight);
        ASSERT_NE(renderer, nullptr);
        base = Load("10001");
        ASSERT_NE(base.data, nullptr);
    }

    Group Load(const std::string& id) {
        Group group;
        group.sprites = std::make_unique<SpriteLibrary>(*renderer);
        const BundleResult bundle = Bundle::ReadFile(kPackaged / "thumb" / (id + ".bytes"));
        EXPECT_TRUE(bundle.Ok()) << bundle.Describe();
        if (!bundle.Ok()) {
            return group;
        }
        group.sprites->AddBundle(*bundle.bundle);
        SpriteLibrary* library = group.sprites.get();
        SkeletonDataResult result = SkeletonData::Parse(std::string(*bundle.bundle->FindSkeleton("maker_SkeletonData")),
                                                        [library](std::string_view path) { return library->FindSprite(path); }, id);
        EXPECT_TRUE(result.Ok()) << result.Describe();
        EXPECT_TRUE(result.missingRegions.empty()) << id << " misses " << result.missingRegions.size() << " regions";
        group.data = result.data;
        return group;
    }

    // Puts an item's attachments into the character's slots, as its attachment list says.
    void Wear(Skeleton& character, const Group& item, int id) {
        const nlohmann::json list = nlohmann::json::parse(ReadText(kPackaged / "SpineDressJson" / std::to_string(id)));
        for (const auto& entry : list["attachList"]) {
            const int slot = item.data->FindSlotIndex(entry["soltname"].get<std::string>());
            ASSERT_GE(slot, 0) << id;
            AttachmentPtr attachment = item.data->DefaultSkin()->GetAttachment(slot, entry["attachname"].get<std::string>());
            ASSERT_NE(attachment, nullptr) << id;
            Slot* target = character.FindSlot(entry["soltname"].get<std::string>());
            ASSERT_NE(target, nullptr) << id;
            target->SetAttachment(attachment);
        }
    }

    // Draws the character posed by animation at time (setup pose when animation is empty).
    std::vector<uint8_t> Draw(Skeleton& character, const std::string& animation, float time) {
        character.SetBonesToSetupPose();
        if (!animation.empty()) {
            AnimationState state(base.data);
            state.SetAnimation(0, animation, Repeat::Once);
            state.Update(time);
            state.Apply(character);
        }
        character.UpdateWorldTransform();
        renderer->BeginFrame(Color::FromRgba8(238, 243, 255));
        character.Draw(*renderer, Affine2{kScale, 0, 0, -kScale, kWidth / 2.f, kHeight - 40.f});
        renderer->EndFrame();
        return renderer->ReadPixels();
    }

    // Writes the frame beside the test for looking at, and compares it with its reference picture.
    void Save(const std::string& name) {
        EXPECT_TRUE(renderer->SaveScreenshot((fs::path(ASSETGEN_PREVIEW_DIR) / name).string()));
        const ::test::PictureDifference difference = ::test::CompareWithReference(
            renderer->ReadPixels(), kWidth, kHeight, fs::path(DRESSUP_TEST_DIR) / "tools/assetgen/fixtures" / name, kReferenceTolerance);
        EXPECT_TRUE(difference.loaded) << difference.problem;
        EXPECT_EQ(difference.differingPixels, 0) << name << ": " << difference.Describe();
    }

    // The centre of the pixels that differ between two frames.
    static Centroid Difference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        Centroid c;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const size_t i = (static_cast<size_t>(y) * kWidth + x) * 4;
                if (std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) + std::abs(a[i + 2] - b[i + 2]) > 24) {
                    c.x += x;
                    c.y += y;
                    ++c.count;
                }
            }
        }
        if (c.count > 0) {
            c.x /= c.count;
            c.y /= c.count;
        }
        return c;
    }

    std::unique_ptr<OffscreenRenderer> renderer;
    Group base;
};

// One item of every wearable category, and the bone it follows (tops and coats also have sleeves
// on the arms, which rise further in the jump).
struct Worn {
    int id;
    const char* bone;
    double tolerance = 16;
};
const Worn kOutfit[] = {{20003, "head"},    {30002, "head"},  {40002, "head"},      {50004, "head"},  {60002, "head"},
                        {70001, "body", 32}, {80002, "body", 32},  {90001, "legR_up"},   {100002, "skirt"}, {110003, "body"},
                        {120002, "legR_down"}, {130003, "legR_down"}, {140001, "head"}, {150004, "head"}, {160002, "package"},
                        {170002, "wing"},   {180001, "neck"}};

TEST_F(CharacterRenderTest, BaseCharacterStandingAndMidAction) {
    Skeleton character(base.data);
    const auto standing = Draw(character, "", 0);
    Save("character_base.png");
    const Centroid drawn = Difference(standing, std::vector<uint8_t>(standing.size(), 0));
    EXPECT_GT(drawn.count, kWidth * kHeight / 2) << "nothing drawn";
    const auto waving = Draw(character, "wave", 0.8f);
    Save("character_base_wave.png");
    const Centroid moved = Difference(standing, waving);
    EXPECT_GT(moved.count, 300) << "the wave does not move the arm";
    EXPECT_GT(moved.x, kWidth / 2.0) << "the left arm (viewer's right) waves";
    // Every animation the tables name is there and poses the body.
    for (const char* name : {"Idle", "wave", "jump", "spin", "dance", "cheer", "clap", "twirl", "bow", "hooray", "pose1", "pose4", "pose5",
                             "pose7", "pose13", "pose15", "pose20"}) {
        const Animation* animation = base.data->FindAnimation(name);
        ASSERT_NE(animation, nullptr) << name;
        const auto posed = Draw(character, name, 0.5f);
        EXPECT_GT(Difference(standing, posed).count, 100) << name << " does not move";
    }
}

TEST_F(CharacterRenderTest, OneItemOfEveryCategoryDrawnOnItsBonesStandingAndMidAction) {
    std::vector<Group> items;
    for (const Worn& worn : kOutfit) {
        items.push_back(Load(std::to_string(worn.id)));
        ASSERT_NE(items.back().data, nullptr) << worn.id;
    }
    Skeleton dressed(base.data);
    for (size_t i = 0; i < items.size(); ++i) {
        Wear(dressed, items[i], kOutfit[i].id);
    }
    Draw(dressed, "", 0);
    Save("character_outfit.png");
    Draw(dressed, "jump", 0.5f);
    Save("character_outfit_jump.png");
    Draw(dressed, "dance", 0.5f);
    Save("character_outfit_dance.png");

    // Each item alone: drawn, and between standing and the top of the jump its pixels move as its
    // bone does.
    for (size_t i = 0; i < items.size(); ++i) {
        Skeleton bare(base.data);
        Skeleton wearing(base.data);
        Wear(wearing, items[i], kOutfit[i].id);
        const Centroid standing = Difference(Draw(bare, "", 0), Draw(wearing, "", 0));
        ASSERT_GT(standing.count, 40) << kOutfit[i].id << " draws nothing";
        const Centroid jumping = Difference(Draw(bare, "jump", 0.5f), Draw(wearing, "jump", 0.5f));
        ASSERT_GT(jumping.count, 40) << kOutfit[i].id;

        bare.SetBonesToSetupPose();
        bare.UpdateWorldTransform();
        const Vec2 from = bare.FindBone(kOutfit[i].bone)->WorldPosition();
        AnimationState state(base.data);
        state.SetAnimation(0, "jump", Repeat::Once);
        state.Update(0.5f);
        state.Apply(bare);
        bare.UpdateWorldTransform();
        const Vec2 to = bare.FindBone(kOutfit[i].bone)->WorldPosition();
        // Output y runs down; the bone's rise shows as the pixels' rise.
        EXPECT_NEAR(standing.y - jumping.y, (to.y - from.y) * kScale, kOutfit[i].tolerance) << kOutfit[i].id << " does not move with " << kOutfit[i].bone;
    }
}

} // namespace
} // namespace engine
