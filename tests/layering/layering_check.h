#pragma once
// Checks that the source tree's layers depend only downward: a file includes headers of its own
// layer or of layers below it, and a CMake target links only targets of its own layer or below.
//
// Layers, lowest first: engine, framework, state, ads, rewards, stage, home, scenes, features, then
// shell and tutorial side by side, then app. Inside framework/ the folders are ordered too: base,
// platform, events, tables, analytics, config, assets, panels, widgets, launch.
#include <filesystem>
#include <string>
#include <vector>

namespace layering {

// One dependency that runs upward, as "file: what it depends on (why it is wrong)".
std::vector<std::string> FindUpwardIncludes(const std::filesystem::path& sourceRoot);
std::vector<std::string> FindUpwardLinks(const std::filesystem::path& sourceRoot);

} // namespace layering
