/*
 * Runs a file chooser as a child process and turns its output into one answer per pick. PickOne
 * either answers at once, from the script or the settings, or starts the child and keeps the
 * callback in m_pending. Update then polls the child and answers when it has ended. Every answer
 * goes through Answer, which hands it to the poster instead of calling back directly. A running
 * child is what marks a pick as in progress.
 */
#include "engine/device/gallery_picker.h"

#include "engine/core/log.h"

#include <cassert>
#include <cstdlib>
#include <unistd.h>

namespace engine {
namespace {

bool IsExecutable(const std::filesystem::path& path) { return access(path.c_str(), X_OK) == 0; }

// Returns the program as it was given, not the full path found, because Spawn searches PATH again.
// A name with a slash is tested directly.
std::string FindInPath(const std::string& program) {
    if (program.find('/') != std::string::npos) return IsExecutable(program) ? program : std::string();
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    // Uses <= so that the step past the end stops the loop: for "/a:/b" (size 5) start goes 0, 3,
    // then 6. Empty entries are skipped.
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        std::string folder = folders.substr(start, end - start);
        if (!folder.empty() && IsExecutable(std::filesystem::path(folder) / program)) return program;
        start = end + 1;
    }
    return {};
}

// "image/png" -> "*.png", "image/jpeg" -> "*.jpg *.jpeg"; other types: every file.
std::string PatternFor(const std::string& mimeType) {
    const auto slash = mimeType.find('/');
    if (slash == std::string::npos || slash + 1 >= mimeType.size() || mimeType.substr(slash + 1) == "*") return "*";
    const std::string subtype = mimeType.substr(slash + 1);
    if (subtype == "jpeg") return "*.jpg *.jpeg";
    return "*." + subtype;
}

std::string PatternsFor(const std::vector<std::string>& mimeTypes) {
    std::string patterns;
    for (const std::string& type : mimeTypes) {
        const std::string pattern = PatternFor(type);
        // One open type makes the whole filter open, since a narrower list would hide files the
        // caller accepts.
        if (pattern == "*") return pattern;
        patterns += (patterns.empty() ? "" : " ") + pattern;
    }
    return patterns.empty() ? "*" : patterns;
}

std::string Joined(const std::vector<std::string>& words) {
    std::string joined;
    for (const std::string& word : words) joined += (joined.empty() ? "" : " ") + word;
    return joined;
}

} // namespace

GalleryPicker::GalleryPicker(GalleryOptions options, MainThreadPost post)
    : m_options(std::move(options)), m_post(std::move(post)), m_alive(std::make_shared<bool>(true)) {
    assert(m_post && "GalleryPicker needs a poster to the main thread");
}

// Posted answers share this flag and may run after the picker is gone. They then find false and
// drop the callback.
GalleryPicker::~GalleryPicker() { *m_alive = false; }

std::string GalleryPicker::FindChooser() const {
    for (const auto& chooser : m_options.choosers)
        if (std::string found = FindInPath(chooser); !found.empty()) return found;
    return {};
}

void GalleryPicker::Answer(AnswerCallback callback, GalleryAnswer answer) {
    if (!callback) return;
    m_post([alive = m_alive, callback = std::move(callback), answer = std::move(answer)] {
        if (*alive) callback(answer);
    });
}

void GalleryPicker::SetScriptedAnswer(std::optional<std::filesystem::path> path) { m_scripted = std::move(path); }

void GalleryPicker::Pick(const std::string& title, const std::string& mimeType, Callback callback) {
    // Folds the outcome into an optional, so Cancelled and NoChooser look the same to this caller.
    // Use PickOne to tell them apart.
    PickOne(title, {mimeType}, [callback = std::move(callback)](const GalleryAnswer& answer) {
        if (!callback) return;
        callback(answer.outcome == GalleryOutcome::Picked ? std::optional(answer.path) : std::nullopt);
    });
}

void GalleryPicker::PickOne(const std::string& title, const std::vector<std::string>& mimeTypes,
                            AnswerCallback callback) {
    // The running pick keeps its callback in m_pending; the newcomer gets its own cancelled
    // answer, so both callers hear back.
    if (m_child) {
        Log::Warning("gallery: a pick is already running");
        Answer(std::move(callback), {GalleryOutcome::Cancelled, {}});
        return;
    }
    // The outer optional says whether a script has set an answer, the inner one whether that
    // answer is a path or a cancel.
    if (m_scripted) {
        Answer(std::move(callback), *m_scripted ? GalleryAnswer{GalleryOutcome::Picked, **m_scripted}
                                                : GalleryAnswer{GalleryOutcome::Cancelled, {}});
        return;
    }
    const std::string chooser = m_options.useChooser ? FindChooser() : std::string();
    if (chooser.empty()) {
        Answer(std::move(callback), m_options.pickPath.empty()
                                        ? GalleryAnswer{GalleryOutcome::NoChooser, {}}
                                        : GalleryAnswer{GalleryOutcome::Picked, m_options.pickPath});
        return;
    }
    std::vector<std::string> args;
    // The two programs take different arguments: kdialog gets a start folder and the MIME types
    // themselves, anything else gets zenity's options with file patterns.
    if (std::filesystem::path(chooser).filename() == "kdialog") {
        const char* home = std::getenv("HOME");
        args = {"--title", title, "--getopenfilename", home ? home : ".", Joined(mimeTypes)};
    } else {
        args = {"--file-selection", "--title=" + title, "--file-filter=" + PatternsFor(mimeTypes)};
    }
    std::string error;
    m_child = ChildProcess::Spawn(chooser, args, ChildOutput::Capture, ChildOnDestroy::Terminate, &error);
    if (!m_child) {
        Log::Error("gallery: " + error);
        Answer(std::move(callback), {GalleryOutcome::NoChooser, {}});
        return;
    }
    // Stored only once the child is running, so m_pending always belongs to m_child.
    m_pending = std::move(callback);
}

void GalleryPicker::Update() {
    if (!m_child || !m_child->Poll()) return;
    // Starts out as Cancelled, which stands unless the chooser exits with 0 and printed a path.
    GalleryAnswer answer;
    std::string out = m_child->Output();
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    // Only the first line counts: the chooser was asked for one file.
    out = out.substr(0, out.find('\n'));
    if (m_child->ExitCode() == 0 && !out.empty()) answer = {GalleryOutcome::Picked, out};
    // The child is released before answering, so IsPicking is already false when the answer is
    // posted.
    m_child.reset();
    Answer(std::move(m_pending), std::move(answer));
    // A moved-from std::function has unspecified content, so it is emptied explicitly.
    m_pending = nullptr;
}

} // namespace engine
