#pragma once
// The background music: plays the loop while sound is on, following the sound-state event
// (EventType::OnSoundStateChange) from creation to destruction. One instance
// (CommonObject::_instance); it does not own the sound service.
#include <string>

#include "engine/core/lifetime.h"

namespace engine {
class Audio;
}

class CommonObject {
public:
    static inline CommonObject* _instance = nullptr;
    static constexpr const char* kMusicClip = "music_loop";

    explicit CommonObject(engine::Audio* audio);
    ~CommonObject();
    CommonObject(const CommonObject&) = delete;
    CommonObject& operator=(const CommonObject&) = delete;

    // true: the music from the start of its clip; false: stops it.
    void SetBGSwitch(bool active);
    bool IsMusicPlaying() const;
    // Does nothing (no sound is tied to it).
    void PlaySoundEff() {}

private:
    engine::Audio* m_audio;
    engine::Lifetime m_lifetime;
};
