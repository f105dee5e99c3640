#pragma once
// The real game, headless, on a data folder ("data") and a settings file ("settings.json") under
// a test's folder: what the ad, house video and sharing tests start from.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <functional>
#include <string>
#include <thread>

#include "app/game_host.h"

// Runs script lines; a failed check fails the test with the script's message.
inline void Run(GameHost& host, const std::string& script) {
    const ScriptOutcome outcome = host.RunScriptText(script);
    EXPECT_EQ(outcome.exitCode, 0) << outcome.message;
}

// Frames until the condition holds (true), or false after that many frames: for what the ad
// stand-in and other worker threads report in real time.
inline bool RunUntil(GameHost& host, const std::function<bool()>& condition, int frames = 3000) {
    for (int i = 0; i < frames; ++i) {
        if (condition()) return true;
        host.RunFrame();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return condition();
}

struct HeadlessGame {
    int width = 640;
    int height = 360;
    int seed = 3;
    bool debug = false;
    std::string settings = "{}"; // JSON over the defaults

    // The started game after a few frames; fails the test (and returns null) when it cannot start.
    std::unique_ptr<GameHost> Start(const std::filesystem::path& folder) const {
        std::ofstream(folder / "settings.json") << settings;
        ProgramOptions options;
        options.dataDir = folder / "data";
        options.headless = true;
        options.width = width;
        options.height = height;
        options.seed = seed;
        options.debug = debug;
        options.settingsPath = folder / "settings.json";
        GameHostError error;
        std::unique_ptr<GameHost> host = GameHost::Create(options, error);
        EXPECT_NE(host, nullptr) << error.message;
        if (host) Run(*host, "frames 3\n");
        return host;
    }
};
