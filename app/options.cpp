/*
 * Turns arguments and environment values into one complete ProgramOptions or the first error met.
 * A single pass over the arguments records what was asked for, and defaults are filled in
 * afterwards, because they depend on the whole command line: the data folder falls back through
 * the environment, and the default size depends on whether the run is headless. Only FromProcess
 * touches the real environment; the parser works from the values it is given.
 */
#include "app/options.h"

#include <charconv>
#include <cstdlib>

namespace {

// Each side's cap: a 4K screen fits, while the offscreen frame stays a few hundred megabytes at most.
constexpr int kMaxSide = 8192;

// An unset variable gives nullopt and a variable set to nothing gives an empty string. The text is
// copied because getenv's storage can change with later environment calls.
std::optional<std::string> Env(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

// A variable that is set but empty counts as not set, for the displays and the folders alike.
bool IsSet(const std::optional<std::string>& value) { return value && !value->empty(); }

// Whole-string decimal parse; rejects signs, spaces and trailing text.
template <typename T>
std::optional<T> ParseUnsigned(std::string_view text) {
    // The first character is checked by hand because from_chars would accept a minus sign for a
    // signed type such as int.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too large for T is refused through error, and trailing text through end: "12px"
    // stops at the p, short of the end.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Splits at the first lower-case x: "800x600" gives 800 and 600. "800x600x2" fails because "600x2"
// is not a whole number, and "x600" fails on its empty width.
std::optional<std::pair<int, int>> ParseSize(std::string_view text) {
    size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    auto width = ParseUnsigned<int>(text.substr(0, x));
    auto height = ParseUnsigned<int>(text.substr(x + 1));
    // Both limits are inclusive: 1 and 8192 pass, 0 and 8193 do not.
    if (!width || !height || *width < 1 || *height < 1 || *width > kMaxSide || *height > kMaxSide)
        return std::nullopt;
    return std::pair{*width, *height};
}

OptionsError Error(std::string message) { return OptionsError{std::move(message)}; }

} // namespace

ProgramEnvironment ProgramEnvironment::FromProcess() {
    return ProgramEnvironment{Env("DISPLAY"), Env("WAYLAND_DISPLAY"), Env("XDG_DATA_HOME"), Env("HOME")};
}

OptionsResult ParseProgramOptions(std::span<const std::string_view> args, const ProgramEnvironment& env) {
    ProgramOptions options;
    // Kept apart from options.headless, which also depends on the environment and is settled after
    // the loop.
    bool headlessAsked = false;
    std::optional<std::pair<int, int>> size;
    std::optional<std::filesystem::path> dataDir;

    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::string_view name = arg;
        std::optional<std::string_view> inlineValue;
        // Only the first '=' splits, so "--script=a=b" has the value "a=b". Short options are not
        // split: "-h=1" stays whole and ends up as an unknown option.
        if (size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        // Fetches the option's value: after '=' or the next argument.
        auto value = [&]() -> std::optional<std::string_view> {
            if (inlineValue) return inlineValue;
            // Advancing i consumes the argument so that the loop does not read it as an option. It
            // is taken whatever it looks like: "--script --debug" makes "--debug" the script path.
            // Call this once per option, or a second argument is swallowed.
            if (i + 1 < args.size()) return args[++i];
            return std::nullopt;
        };
        auto flag = [&](bool& target) -> std::optional<OptionsError> {
            // Even "--debug=" is refused, because an empty inline value is still a value.
            if (inlineValue) return Error(std::string(name) + " takes no value");
            target = true;
            return std::nullopt;
        };

        // Set only by the flag options; those that take a value return their errors directly.
        std::optional<OptionsError> error;
        if (name == "--help" || name == "-h") {
            error = flag(options.help);
        } else if (name == "--headless") {
            error = flag(headlessAsked);
        } else if (name == "--debug") {
            error = flag(options.debug);
        } else if (name == "--realtime") {
            error = flag(options.realtime);
        } else if (name == "--data-dir" || name == "--size" || name == "--script" || name == "--clock" ||
                   name == "--seed" || name == "--settings") {
            auto text = value();
            if (!text) return Error(std::string(name) + " needs a value");
            // Catches "--data-dir=" and an empty quoted argument, which would otherwise become an
            // empty path.
            if (text->empty()) return Error(std::string(name) + " needs a non-empty value");
            if (name == "--data-dir") {
                dataDir = std::filesystem::path(*text);
            } else if (name == "--size") {
                size = ParseSize(*text);
                if (!size)
                    return Error("--size wants WIDTHxHEIGHT in pixels (1 to " + std::to_string(kMaxSide) +
                                 "), not \"" + std::string(*text) + "\"");
            } else if (name == "--script") {
                options.scriptPath = std::filesystem::path(*text);
            } else if (name == "--clock") {
                options.clock = engine::DateTime::Parse(*text);
                if (!options.clock)
                    return Error("--clock wants a real local date-time \"YYYY-MM-DD HH:MM:SS\", not \"" +
                                 std::string(*text) + "\"");
            } else if (name == "--seed") {
                options.seed = ParseUnsigned<uint64_t>(*text);
                if (!options.seed)
                    return Error("--seed wants a whole number from 0 to 18446744073709551615, not \"" +
                                 std::string(*text) + "\"");
            } else {
                // The outer condition admits six names and five are handled above, so this is
                // --settings. A name added to that condition needs its own branch, or it lands
                // here.
                options.settingsPath = std::filesystem::path(*text);
            }
        } else if (arg.starts_with("-")) {
            return Error("unknown option \"" + std::string(name) + "\"");
        } else {
            return Error("unexpected argument \"" + std::string(arg) + "\"");
        }
        if (error) return *error;
    }

    // An explicit folder wins over the environment, and is used as given, without the "dressup"
    // subfolder the defaults add.
    if (dataDir) {
        options.dataDir = *dataDir;
    } else if (IsSet(env.xdgDataHome) && std::filesystem::path(*env.xdgDataHome).is_absolute()) {
        // XDG asks that a relative XDG_DATA_HOME be ignored.
        options.dataDir = std::filesystem::path(*env.xdgDataHome) / "dressup";
    } else if (IsSet(env.home)) {
        options.dataDir = std::filesystem::path(*env.home) / ".local" / "share" / "dressup";
    } else if (!options.help) {
        // With --help a missing folder is tolerated and dataDir stays empty, so the usage can be
        // printed in a bare environment.
        return Error("no data folder: neither XDG_DATA_HOME nor HOME is set; give --data-dir DIR");
    }

    // One usable display variable is enough for a window, and --headless overrides both. This must
    // be settled before the size, whose default depends on it.
    options.headless = headlessAsked || (!IsSet(env.display) && !IsSet(env.waylandDisplay));
    // An explicit size applies to windowed and headless runs alike.
    if (size) {
        options.width = size->first;
        options.height = size->second;
    } else if (options.headless) {
        options.width = 1920;
        options.height = 1080;
    } else {
        options.width = 1280;
        options.height = 720;
    }
    return options;
}

// The defaults and limits in this text are typed out, so a change to them in ParseProgramOptions
// must be repeated here.
std::string ProgramUsage() {
    return "usage: dressup [options]\n"
           "  --data-dir DIR     the player's data folder (default $XDG_DATA_HOME/dressup,\n"
           "                     else ~/.local/share/dressup)\n"
           "  --headless         no window; render offscreen (automatic without a display)\n"
           "  --size WxH         window or offscreen size in pixels (default 1920x1080 headless,\n"
           "                     1280x720 in a window)\n"
           "  --script FILE      run a script of player actions and checks, then exit\n"
           "                     (0 when every check held, 1 when one failed)\n"
           "  --clock \"YYYY-MM-DD HH:MM:SS\"  start the local clock at this date-time\n"
           "  --seed N           seed of the random streams\n"
           "  --settings FILE    settings over resources/settings.default.json\n"
           "  --debug            debug mode (debug ad provider, extra logging)\n"
           "  --realtime         pace headless frames to real time\n"
           "  --help             print this text\n"
           "Without a display and without --script, dressup runs 3 s of game time headless,\n"
           "writes screenshot.png into the data folder, prints its path and exits.\n";
}
