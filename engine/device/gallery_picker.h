#pragma once
// Picks a picture file: with a file chooser program (zenity or kdialog) run as a child process and
// polled each frame, never blocking the frame; without one, the path from the settings. The answer
// comes back through the posted-results queue: a path, a cancel, or word that no chooser exists.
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
    std::string pickPath; // the answer without a chooser; empty: no chooser is available
};

enum class GalleryOutcome { Picked, Cancelled, NoChooser };
struct GalleryAnswer {
    GalleryOutcome outcome = GalleryOutcome::Cancelled;
    std::filesystem::path path; // when picked
};

class GalleryPicker {
public:
    using Callback = std::function<void(const std::optional<std::filesystem::path>&)>;
    using AnswerCallback = std::function<void(const GalleryAnswer&)>;

    GalleryPicker(GalleryOptions options, MainThreadPost post);
    ~GalleryPicker();

    // Starts a pick of one file of the type ("image/png"). One pick at a time: while one runs,
    // another is refused (logged) and answered as cancelled.
    // The answer is a path, or nothing when cancelled or when no chooser exists.
    void Pick(const std::string& title, const std::string& mimeType, Callback callback);
    // Starts a pick of one file of any of the types ("image/png", "image/jpeg"), the chooser
    // showing them as one filter ("*.png *.jpg *.jpeg").
    void PickOne(const std::string& title, const std::vector<std::string>& mimeTypes, AnswerCallback callback);
    // A script's answer to every later pick, in place of the chooser and the settings: a path, or
    // nullopt for a cancel.
    void SetScriptedAnswer(std::optional<std::filesystem::path> path);
    bool IsPicking() const { return m_child != nullptr; }
    // Polls the chooser; call once per frame.
    void Update();

    // The chooser program that would be used; empty when none is found.
    std::string FindChooser() const;

private:
    void Answer(AnswerCallback callback, GalleryAnswer answer);

    GalleryOptions m_options;
    MainThreadPost m_post;
    std::shared_ptr<bool> m_alive;
    std::unique_ptr<ChildProcess> m_child;
    AnswerCallback m_pending;
    std::optional<std::optional<std::filesystem::path>> m_scripted;
};

} // namespace engine
