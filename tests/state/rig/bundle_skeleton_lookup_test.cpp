/*
 * Checks the two ways a skeleton can reach the rig. The first test packs a fixture into a
 * temporary bundle file and reads it back through BundleSkeletonLookup, telling quiet misses from
 * logged damage. The second leaves RigServices without a lookup, so LoadSkeletonData has to go
 * through the loader held by LoaderManager, and a fake loader records which pictures that asks
 * for.
 */
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/anim/skeleton_data.h"
#include "engine/assets/bundle_writer.h"
#include "engine/core/log.h"
#include "framework/assets/loader_manager.h"
#include "state/rig/bundle_skeleton_lookup.h"
#include "state/rig/rig_services.h"
#include "tests/support/temp_dir.h"

namespace {

// A file that can't be opened yields an empty string rather than an error, so a wrong fixture name
// shows up later, when the text is used as a skeleton.
std::string Fixture(const char* name) {
    std::ifstream file(std::string(DRESSUP_TEST_DIR) + "/state/rig/fixtures/" + name + ".json");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(BundleSkeletonLookupTest, ReadsTheGroupBundleInLowerCaseAndReportsDamage) {
    test_support::TempDir packaged("rig-bundles");
    std::filesystem::create_directories(packaged / "thumb");
    engine::BundleWriter writer;
    writer.AddSkeleton("maker_SkeletonData", Fixture("150001"));
    std::string error;
    ASSERT_TRUE(writer.WriteFile(packaged / "thumb/hatgroup.bytes", error)) << error;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // lookup reads it.
    std::ofstream(packaged / "thumb/broken.bytes") << "not a bundle";

    BundleSkeletonLookup lookup(packaged.Path(), nullptr);
    engine::LogCapture log;
    std::shared_ptr<const engine::SkeletonData> data = lookup("HatGroup", "maker_SkeletonData");
    ASSERT_NE(data, nullptr);
    EXPECT_GE(data->FindSlotIndex("hat"), 0);
    EXPECT_EQ(lookup("HatGroup", "maker_Material"), nullptr);
    EXPECT_EQ(lookup("missing", "maker_SkeletonData"), nullptr);
    // An absent asset and an absent bundle both give null without a log entry. This must be
    // checked before the broken bundle is asked for, since that one does log.
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(lookup("broken", "maker_SkeletonData"), nullptr);
    EXPECT_TRUE(log.Contains("broken.bytes"));
}

} // namespace

namespace {

// A loader serving one group: the skeleton text, and a picture for every path asked.
class FakeLoader final : public WQ::ILoader {
public:
    engine::Routine Init() override { co_return; }
    const engine::UiTemplate* LoadPrefab(const std::string&) override { return nullptr; }
    engine::SpritePtr GetGroupAssetsFromAB(const std::string& abName, const std::string& spriteName) override {
        asked.push_back(abName + ":" + spriteName);
        return std::make_shared<engine::Sprite>();
    }
    std::optional<std::string> GetGroupSkeletonFromAB(const std::string& abName, const std::string& name) override {
        // Other groups get nullopt, which LoadSkeletonData turns into null for "424242" below.
        if (abName != "150001" || name != "maker_SkeletonData") return std::nullopt;
        return Fixture("150001");
    }
    std::optional<std::string> GetGroupMaterialFromAB(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    engine::SpritePtr GetABAsset(const std::string&) override { return nullptr; }
    void LoadAssetbundle(const std::string&) override {}
    void UnloadUnUsedAtlas(bool) override {}

    std::vector<std::string> asked;
};

TEST(RigServicesTest, WithoutALookupTheAssetLoaderServesSkeletonsAndTheirPictures) {
    RigServices::Reset();
    auto loader = std::make_unique<FakeLoader>();
    // The raw pointer is taken before the move and stays usable while LoaderManager holds the
    // loader, so asked can still be read.
    FakeLoader* fake = loader.get();
    WQ::LoaderManager::Instance().loader = std::move(loader);
    std::shared_ptr<const engine::SkeletonData> data = RigServices::LoadSkeletonData("150001", "maker_SkeletonData");
    ASSERT_NE(data, nullptr);
    const int slot = data->FindSlotIndex("hat");
    ASSERT_GE(slot, 0);
    EXPECT_NE(data->DefaultSkin()->GetAttachment(slot, "hat_cap")->Region(), nullptr);
    EXPECT_EQ(fake->asked, (std::vector<std::string>{"150001:hat_cap"}));
    EXPECT_EQ(RigServices::LoadSkeletonData("424242", "maker_SkeletonData"), nullptr);
    // Drops the manager together with the fake, so later tests don't load through it.
    WQ::LoaderManager::SetInstance(nullptr);
}

} // namespace
