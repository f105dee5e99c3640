#pragma once
// The options of an end-to-end run on a data folder: headless at half the reference size (the
// canvases scale by 0.5, which keeps software drawing quick under the sanitizers), with a fixed seed.
#include <cstdint>
#include <filesystem>

#include "app/options.h"

inline ProgramOptions HeadlessOptions(const std::filesystem::path& dataDir, uint64_t seed) {
    ProgramOptions options;
    options.dataDir = dataDir;
    options.headless = true;
    options.width = 960;
    options.height = 540;
    options.seed = seed;
    return options;
}
