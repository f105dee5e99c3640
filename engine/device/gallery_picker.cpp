#include "engine/device/gallery_picker.h"

#include "engine/core/log.h"

#include <cassert>
#include <cstdlib>
#include <unistd.h>

namespace engine {
namespace {

bool IsExecutable(const std::filesystem::path& path) { return access(path.c_str(), X_OK) == 0; }

std::string FindInPath(const std::string& program) {
    if (program.find('/') != std::string::npos) return IsExecutable(program) ? program : std::string();
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        std::string folder = folders.substr(start, end - start);
        if (!folder.empty() && IsExecutable(std::filesystem::path(folder) / program)) return program;
        start = end + 1;
    }
    return {};
}

// "image/png" -> "*.png"; other types: every file.
std::string PatternFor(const std::string& mimeType) {
    const auto slash = mimeType.find('/');
    if (slash == std::string::npos || slash + 1 >= mimeType.size() || mimeType.substr(slash + 1) == "*") return "*";
    return "*." + mimeType.substr(slash + 1);
}

} // namespace

GalleryPicker::GalleryPicker(GalleryOptions options, MainThreadPost post)
    : m_options(std::move(options)), m_post(std::move(post)), m_alive(std::make_shared<bool>(true)) {
    assert(m_post && "GalleryPicker needs a poster to the main thread");
}

GalleryPicker::~GalleryPicker() { *m_alive = false; }

std::string GalleryPicker::FindChooser() const {
    for (const auto& chooser : m_options.choosers)
        if (std::string found = FindInPath(chooser); !found.empty()) return found;
    return {};
}

void GalleryPicker::Answer(Callback callback, std::optional<std::filesystem::path> result) {
    if (!callback) return;
    m_post([alive = m_alive, callback = std::move(callback), result = std::move(result)] {
        if (*alive) callback(result);
    });
}

void GalleryPicker::Pick(const std::string& title, const std::string& mimeType, Callback callback) {
    if (m_child) {
        Log::Warning("gallery: a pick is already running");
        Answer(std::move(callback), std::nullopt);
        return;
    }
    const std::string chooser = m_options.useChooser ? FindChooser() : std::string();
    if (chooser.empty()) {
        std::optional<std::filesystem::path> result;
        if (!m_options.pickPath.empty()) result = std::filesystem::path(m_options.pickPath);
        Answer(std::move(callback), std::move(result));
        return;
    }
    std::vector<std::string> args;
    if (std::filesystem::path(chooser).filename() == "kdialog") {
        const char* home = std::getenv("HOME");
        args = {"--title", title, "--getopenfilename", home ? home : ".", mimeType};
    } else {
        args = {"--file-selection", "--title=" + title, "--file-filter=" + PatternFor(mimeType)};
    }
    std::string error;
    m_child = ChildProcess::Spawn(chooser, args, ChildOutput::Capture, ChildOnDestroy::Terminate, &error);
    if (!m_child) {
        Log::Error("gallery: " + error);
        Answer(std::move(callback), std::nullopt);
        return;
    }
    m_pending = std::move(callback);
}

void GalleryPicker::Update() {
    if (!m_child || !m_child->Poll()) return;
    std::optional<std::filesystem::path> result;
    std::string out = m_child->Output();
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    // Only the first line counts: the chooser was asked for one file.
    out = out.substr(0, out.find('\n'));
    if (m_child->ExitCode() == 0 && !out.empty()) result = std::filesystem::path(out);
    m_child.reset();
    Answer(std::move(m_pending), std::move(result));
    m_pending = nullptr;
}

} // namespace engine
