/*
 * Checks that a resource root reads files byte for byte under their exact case, and that it
 * refuses paths which are not plain relative ones. The first test builds a real folder; the second
 * uses a root with no folder behind it, because the refusals depend on the path text alone.
 */
#include "engine/assets/resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace engine {
namespace {

TEST(ResourceRoot, ReadsExactCaseSensitivePaths) {
    const auto dir = std::filesystem::temp_directory_path() / ("resources_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "ui");
    // The length 7 keeps the zero byte inside the text; without it the string would end after five
    // characters and the read would not prove binary safety.
    std::ofstream(dir / "ui" / "StartPanel.json", std::ios::binary) << std::string("{\"a\":\0}", 7);
    const ResourceRoot root(dir);

    const ResourceResult found = root.Read("ui/StartPanel.json");
    ASSERT_TRUE(found.Ok()) << found.Describe();
    EXPECT_EQ(found.data, std::string("{\"a\":\0}", 7));
    EXPECT_TRUE(root.Exists("ui/StartPanel.json"));

    // Must fail even on a disk that ignores case.
    const ResourceResult wrongCase = root.Read("ui/startpanel.json");
    EXPECT_FALSE(wrongCase.Ok());
    EXPECT_NE(wrongCase.Describe().find("no such resource"), std::string::npos);
    EXPECT_FALSE(root.Read("ui").Ok()); // a folder is not a resource
    std::filesystem::remove_all(dir);
}

TEST(ResourceRoot, PathsThatLeaveTheRootAreRefused) {
    const ResourceRoot root("/nonexistent-root");
    for (const char* path : {"", "/etc/passwd", "../x", "ui/../../x", "ui//a.json", "./ui/a.json", "ui/.",
                             "ui\\a.json", "ui/"}) {
        EXPECT_FALSE(ResourceRoot::IsPlainRelativePath(path)) << path;
        EXPECT_FALSE(root.Resolve(path)) << path;
        EXPECT_NE(root.Read(path).error.find("not a plain"), std::string::npos) << path;
    }
    // The length 3 carries the zero byte into the check.
    EXPECT_FALSE(ResourceRoot::IsPlainRelativePath(std::string_view("a\0b", 3)));
    for (const char* path : {"a", "ui/a.json", "Table/Lang.csv", "..a/b..", ".hidden"}) {
        EXPECT_TRUE(ResourceRoot::IsPlainRelativePath(path)) << path;
    }
}

} // namespace
} // namespace engine
