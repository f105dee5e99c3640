/*
 * Keeps the registered platform pieces in one process-wide State that the static methods read and
 * write. An absent piece is answered in one of three ways: preferences and dates throw, the
 * device, tweens and routines give null after a log line, and the language gives a fallback
 * number. Resource reads pass a path check first, then go to the reader if one is set, or else to
 * a file under the root.
 */
#include "framework/platform/services.h"

#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "framework/platform/game_context.h"

namespace WQ {

namespace {

// The pointers are borrowed, while the functions and the root text are held by value. The defaults
// mean that nothing is registered.
struct State {
    PreferenceStore* preferences = nullptr;
    const DateSource* dates = nullptr;
    std::function<int()> systemLanguage;
    std::string resourceRoot;
    Services::ResourceReader reader;
    engine::Device* device = nullptr;
    engine::TweenManager* tweens = nullptr;
    engine::Routines* routines = nullptr;
};

State& GetState() {
    // Made on first use, so a call during another file's static initialization finds it ready.
    static State state;
    return state;
}

} // namespace

void Services::SetPreferences(PreferenceStore* preferences) { GetState().preferences = preferences; }

PreferenceStore& Services::Preferences() {
    if (PreferenceStore* preferences = GetState().preferences) return *preferences;
    throw MissingServiceError("preferences");
}

void Services::SetDateSource(const DateSource* dates) { GetState().dates = dates; }

const DateSource& Services::Dates() {
    if (const DateSource* dates = GetState().dates) return *dates;
    throw MissingServiceError("clock");
}

void Services::SetSystemLanguage(std::function<int()> source) { GetState().systemLanguage = std::move(source); }

int Services::SystemLanguage() {
    if (const auto& source = GetState().systemLanguage) return source();
    engine::Log::Once(engine::LogLevel::Info, "WQ.Services.SystemLanguage",
                      "No system language source registered; using English");
    return 10;
}

void Services::SetResourceRoot(std::string root) { GetState().resourceRoot = std::move(root); }

void Services::SetResourceReader(ResourceReader reader) { GetState().reader = std::move(reader); }

bool Services::IsSafeResourcePath(std::string_view path) {
    // A backslash is refused because Windows takes it as a separator, and a NUL because the system
    // would end the path there and open a different file.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos) {
        return false;
    }
    std::size_t start = 0;
    // Checks the pieces between slashes: "a/../b" fails at its second piece, while "a..b" is an
    // ordinary name and passes. The bound is <= so that the empty piece after a trailing slash is
    // seen too: for "a/" the second round starts at 2, equal to the size, and fails.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view piece = path.substr(start, end - start);
        if (piece.empty() || piece == "." || piece == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::string> Services::ReadResourceText(std::string_view path) {
    if (!IsSafeResourcePath(path)) return std::nullopt;
    const State& state = GetState();
    // A set reader replaces the folder completely: when it finds nothing, the root is not tried.
    if (state.reader) return state.reader(path);
    if (state.resourceRoot.empty()) {
        engine::Log::Once(engine::LogLevel::Warning, "WQ.Services.ResourceRoot", "No resource folder set");
        return std::nullopt;
    }
    // The path is used as given, with no extension added, and binary mode keeps line ends as
    // stored.
    std::ifstream file(state.resourceRoot + "/" + std::string(path), std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    // An empty file sets the fail state on text, not on file, so it gives an empty text rather
    // than nothing.
    if (file.bad()) return std::nullopt;
    return std::move(text).str();
}

void Services::SetDevice(engine::Device* device) { GetState().device = device; }

engine::Device* Services::Device(std::string_view what) {
    if (engine::Device* device = GetState().device) return device;
    // Logged once per what, so one feature's message does not hide another's; Tweens and Routines
    // do the same.
    engine::Log::Once(engine::LogLevel::Info, "WQ.Services.Device." + std::string(what),
                      "No device services registered; skipped: " + std::string(what));
    return nullptr;
}

void Services::SetTweens(engine::TweenManager* tweens) { GetState().tweens = tweens; }

engine::TweenManager* Services::Tweens(std::string_view what) {
    if (engine::TweenManager* tweens = GetState().tweens) return tweens;
    engine::Log::Once(engine::LogLevel::Warning, "WQ.Services.Tweens." + std::string(what),
                      "No tween manager registered; skipped: " + std::string(what));
    return nullptr;
}

void Services::SetRoutines(engine::Routines* routines) { GetState().routines = routines; }

engine::Routines* Services::Routines(std::string_view what) {
    if (engine::Routines* routines = GetState().routines) return routines;
    engine::Log::Once(engine::LogLevel::Warning, "WQ.Services.Routines." + std::string(what),
                      "No routine host registered; skipped: " + std::string(what));
    return nullptr;
}

// This also drops the language source, which captures a raw device pointer when FrameworkPlatform
// sets it.
void Services::Reset() { GetState() = State{}; }

} // namespace WQ
