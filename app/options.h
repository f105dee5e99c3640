#pragma once
// The program's command-line options. Parsing is a pure function of the arguments and the
// environment, so tests can feed both; a bad option is a usage error that names it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/date_time.h"

struct ProgramOptions {
    std::filesystem::path dataDir;
    bool headless = false; // asked for, or no display to open a window on
    int width = 0;
    int height = 0;
    std::optional<std::filesystem::path> scriptPath;
    std::optional<engine::DateTime> clock; // local date-time at start
    std::optional<uint64_t> seed; // unset: a fresh seed each run
    std::optional<std::filesystem::path> settingsPath;
    bool debug = false;
    bool realtime = false;
    bool help = false; // --help: print the usage and exit 0
};

// What the options depend on outside the arguments; FromProcess reads the real environment.
struct ProgramEnvironment {
    std::optional<std::string> display;
    std::optional<std::string> waylandDisplay;
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    static ProgramEnvironment FromProcess();
};

struct OptionsError {
    std::string message; // one line, without the usage text
};

using OptionsResult = std::variant<ProgramOptions, OptionsError>;

// Parses the arguments after the program name. Options take their value as the next argument or
// after '=' ("--size 800x600", "--size=800x600"); a later repeat of an option wins.
OptionsResult ParseProgramOptions(std::span<const std::string_view> args, const ProgramEnvironment& env);

// The usage text printed for --help and after a usage error.
std::string ProgramUsage();
