#pragma once
// Starts the built dressup program as a child process with a chosen environment and collects its
// exit code and output. Arguments go straight to execve: no shell is involved.
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

struct ProgramRun {
    int exitCode = -1; // -1 when the program could not be started or was killed
    std::string out;
    std::string err;
};

// Runs DRESSUP_PROGRAM with the arguments. The environment is this process's, less DISPLAY and
// WAYLAND_DISPLAY, plus `extraEnvironment`. Kills the program after `timeout`.
ProgramRun RunDressup(const std::vector<std::string>& args, const std::filesystem::path& workFolder,
                      const std::map<std::string, std::string>& extraEnvironment = {},
                      std::chrono::seconds timeout = std::chrono::seconds(60));
