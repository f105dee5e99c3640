#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/anim/skeleton_data.h"
#include "engine/assets/bundle_writer.h"
#include "engine/core/log.h"
#include "state/rig/bundle_skeleton_lookup.h"
#include "tests/support/temp_dir.h"

namespace {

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
    std::ofstream(packaged / "thumb/broken.bytes") << "not a bundle";

    BundleSkeletonLookup lookup(packaged.Path(), nullptr);
    engine::LogCapture log;
    std::shared_ptr<const engine::SkeletonData> data = lookup("HatGroup", "maker_SkeletonData");
    ASSERT_NE(data, nullptr);
    EXPECT_GE(data->FindSlotIndex("hat"), 0);
    EXPECT_EQ(lookup("HatGroup", "maker_Material"), nullptr);
    EXPECT_EQ(lookup("missing", "maker_SkeletonData"), nullptr);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(lookup("broken", "maker_SkeletonData"), nullptr);
    EXPECT_TRUE(log.Contains("broken.bytes"));
}

} // namespace
