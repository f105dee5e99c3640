/*
 * Holds one instantiated clip tree through the handle m_screen and drives its clip player. SetClip
 * fills the handle, Play and Stop act on the clip behind it, and Update refits it each frame. The
 * handle is resolved again at each use, so playback calls on an empty player do nothing.
 */
#include "engine/ui/video_player.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/clip_player.h"
#include "engine/ui/template_library.h"

namespace engine {

VideoPlayer::~VideoPlayer() = default;

bool VideoPlayer::SetClip(std::string_view templatePath) {
    Clear();
    Node* screen = m_templates.Instantiate(templatePath, GetNode());
    if (!screen) return false;
    ClipPlayer* clip = screen->GetComponent<ClipPlayer>();
    // Play asks for "Loop" by name, so a tree without it is refused. Clear has already run, which
    // leaves the player empty on failure.
    if (!clip || !clip->FindClip("Loop")) {
        Log::Error("video: the clip \"" + std::string(templatePath) + "\" has no \"Loop\" animation");
        screen->Destroy();
        return false;
    }
    screen->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    screen->SetPivot({0.5f, 0.5f});
    screen->SetAnchoredPosition({0, 0});
    m_screen = screen->Handle();
    m_path = templatePath;
    clip->Stop();
    Fit();
    return true;
}

ClipPlayer* VideoPlayer::Clip() const {
    Node* screen = m_screen.Get();
    return screen ? screen->GetComponent<ClipPlayer>() : nullptr;
}

void VideoPlayer::Play() {
    if (ClipPlayer* clip = Clip()) {
        clip->SetLoop(true);
        clip->Play("Loop");
    }
}

void VideoPlayer::Stop() {
    if (ClipPlayer* clip = Clip()) clip->Stop();
}

void VideoPlayer::Clear() {
    if (Node* screen = m_screen.Get()) screen->Destroy();
    // Destroyed nodes are freed only at the end of the frame; resetting the handle empties the
    // player at once.
    m_screen = NodeHandle();
    m_path.clear();
}

bool VideoPlayer::IsPlaying() const {
    const ClipPlayer* clip = Clip();
    return clip && clip->IsPlaying();
}

float VideoPlayer::Time() const {
    const ClipPlayer* clip = Clip();
    return clip ? clip->Time() : 0.f;
}

void VideoPlayer::Fit() {
    Node* screen = m_screen.Get();
    if (!screen) return;
    const Vec2 size = screen->Size();
    const Vec2 room = GetNode().Size();
    if (size.x <= 0 || size.y <= 0) return;
    // The smaller ratio keeps the whole clip visible: a 100 x 100 clip in a 300 x 200 node gets
    // min(3, 2) = 2.
    const float scale = std::min(room.x / size.x, room.y / size.y);
    screen->SetLocalScale(scale);
}

void VideoPlayer::Update(float) { Fit(); }

} // namespace engine
