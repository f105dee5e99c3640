#pragma once
// Picks a picture file: with a file chooser program (zenity or kdialog) run as a child process and
// polled each frame, never blocking the frame; without one, the path from the settings. The answer
// comes back through the posted-results queue: a path, or nothing when the pick was cancelled.
#include "engine/device/child_process.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

using MainThreadPost = std::function<void(std::function<void()>)>;

struct GalleryOptions {
    bool useChooser = false; // in a window; headless always uses pickPath
    // Chooser programs tried in order (the first found in PATH, or a path with a slash, is used).
    std::vector<std::string> choosers = {"zenity", "kdialog"};
    std::string pickPath; // the answer without a chooser; empty: the pick is cancelled
};

class GalleryPicker {
public:
    using Callback = std::function<void(const std::optional<std::filesystem::path>&)>;

    GalleryPicker(GalleryOptions options, MainThreadPost post);
    ~GalleryPicker();

    // Starts a pick of one file of the type ("image/png"). One pick at a time: while one runs,
    // another is refused (logged) and answered as cancelled.
    void Pick(const std::string& title, const std::string& mimeType, Callback callback);
    bool IsPicking() const { return m_child != nullptr; }
    // Polls the chooser; call once per frame.
    void Update();

    // The chooser program that would be used; empty when none is found.
    std::string FindChooser() const;

private:
    void Answer(Callback callback, std::optional<std::filesystem::path> result);

    GalleryOptions m_options;
    MainThreadPost m_post;
    std::shared_ptr<bool> m_alive;
    std::unique_ptr<ChildProcess> m_child;
    Callback m_pending;
};

} // namespace engine
