#pragma once
// The options of a benchmark's game: headless at the reference size, with a fixed seed.
#include <filesystem>

#include "app/options.h"

inline ProgramOptions BenchOptions(const std::filesystem::path& dataDir) {
    ProgramOptions options;
    options.dataDir = dataDir;
    options.headless = true;
    options.width = 1920;
    options.height = 1080;
    options.seed = 1;
    return options;
}
