#pragma once
// Plays a "video": an animated template (a node tree whose clip player loops its clip), made as a
// child of the player's node and scaled to fit it, keeping its aspect. There is no decoder; the
// clip runs on game time with the UI's updates. SetClip loads the template by path; Stop holds the
// frame; Clear removes the clip.
#include <string>
#include <string_view>

#include "engine/ui/component.h"
#include "engine/ui/node.h"

namespace engine {

class ClipPlayer;
class TemplateLibrary;

class VideoPlayer final : public Component {
public:
    // The library must outlive the player.
    explicit VideoPlayer(TemplateLibrary& templates) : m_templates(templates) {}
    ~VideoPlayer() override;

    // Makes the clip's tree under this node (replacing the one there). False (logged) when the
    // template is missing or has no clip to play; the player is then empty.
    bool SetClip(std::string_view templatePath);
    // Plays the clip's first animation, looping, from its start.
    void Play();
    // Holds the current frame.
    void Stop();
    // Removes the clip's tree.
    void Clear();

    bool IsPlaying() const;
    const std::string& ClipPath() const { return m_path; }
    // Seconds into the loop.
    float Time() const;
    // The clip's root node; nullptr when empty.
    Node* Screen() const { return m_screen.Get(); }

    // Keeps the clip fitted to the node.
    void Update(float dt) override;

private:
    ClipPlayer* Clip() const;
    void Fit();

    TemplateLibrary& m_templates;
    std::string m_path;
    NodeHandle m_screen;
};

} // namespace engine
