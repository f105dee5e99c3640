/*
 * Runs the layering check over the real source tree, where no finding is allowed, and over a small
 * temporary tree whose upward dependencies are known. Findings are joined into one text before
 * they are compared, so a failure prints the whole list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "tests/layering/layering_check.h"
#include "tests/support/temp_dir.h"

namespace {

void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

TEST(Layering, TheSourceTreeIncludesAndLinksOnlyDownward) {
    const std::filesystem::path root = DRESSUP_SOURCE_DIR;
    // With a wrong root the check would find no files and both expectations would pass without
    // testing anything.
    ASSERT_TRUE(std::filesystem::is_directory(root / "framework"));
    EXPECT_EQ(Joined(layering::FindUpwardIncludes(root)), "");
    EXPECT_EQ(Joined(layering::FindUpwardLinks(root)), "");
}

// A small tree with one dependency of each kind that runs upward, and some that do not.
TEST(Layering, UpwardIncludesAndLinksAreFound) {
    test_support::TempDir dir;
    const std::filesystem::path root = dir.Path();
    Write(root / "engine/core/clock.h", "#pragma once\n");
    Write(root / "state/game_data.cpp", "#include \"state/game_data.h\"\n#include \"framework/base/single_ton.h\"\n");
    // The second include goes from rank 0 to rank 2; its leading spaces also test that indented
    // includes are matched.
    Write(root / "engine/ui/node.cpp", "#include \"engine/core/clock.h\"\n  #include \"state/game_data.h\"\n");
    // Both lie in framework, so folder ranks decide: platform (1) is below tables (3), launch (9)
    // is above.
    Write(root / "framework/tables/tools.cpp",
          "#include \"framework/platform/services.h\"\n#include \"framework/launch/game_lanuch.h\"\n");
    // The tutorial include is allowed at equal rank 9, app at 10 is not.
    Write(root / "shell/start_panel.cpp", "#include \"tutorial/guide.h\"\n#include \"app/game_app.h\"\n");
    // shell is defined in another list, so finding this link needs the map of all targets.
    Write(root / "state/CMakeLists.txt", "dressup_library(state a.cpp)\ntarget_link_libraries(state PUBLIC framework shell)\n");
    // engine_core is not defined in this tree, so the link is ignored.
    Write(root / "framework/CMakeLists.txt", "dressup_library(framework b.cpp)\ntarget_link_libraries(framework PUBLIC engine_core)\n");
    Write(root / "shell/CMakeLists.txt", "dressup_library(shell c.cpp)\ntarget_link_libraries(shell PUBLIC state)\n");

    std::vector<std::string> includes = layering::FindUpwardIncludes(root);
    // Directory iteration has no fixed order; the single link finding below needs no sort.
    std::sort(includes.begin(), includes.end());
    EXPECT_EQ(Joined(includes),
              "engine/ui/node.cpp: includes state/game_data.h (a layer above its own)\n"
              "framework/tables/tools.cpp: includes framework/launch/game_lanuch.h (a layer above its own)\n"
              "shell/start_panel.cpp: includes app/game_app.h (a layer above its own)\n");
    EXPECT_EQ(Joined(layering::FindUpwardLinks(root)),
              "state/CMakeLists.txt: state links shell (a layer above its own)\n");
}

} // namespace
