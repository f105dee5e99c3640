#pragma once
// One sound-effect player (a voice of the output). It plays one clip at a time and knows whether
// it is still playing, so a finished player can be given the next clip. Owned by engine::Audio and
// valid as long as it.
#include "engine/audio/audio_backend.h"

#include <string>

namespace engine {

class Audio;

class AudioPlayer {
public:
    AudioPlayer(Audio& owner, int voice) : m_owner(owner), m_voice(voice) {}
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    // Gives the player the clip and starts it from the beginning. False (logged once) when no clip
    // has that name; the player is left as it was.
    bool Play(const std::string& clip);
    // Starts the current clip again; does nothing before a clip was given.
    void Play();
    void Stop();
    bool IsPlaying() const;

    void SetLoop(AudioLoop loop) { m_loop = loop; }
    AudioLoop Loop() const { return m_loop; }
    // 0..1, multiplied by the effects volume of the service.
    void SetVolume(float volume);
    float Volume() const { return m_volume; }
    const std::string& Clip() const { return m_clip; }
    int Voice() const { return m_voice; }

private:
    friend class Audio;
    void ApplyVolume();

    Audio& m_owner;
    int m_voice;
    std::string m_clip;
    AudioLoop m_loop = AudioLoop::Once;
    float m_volume = 1;
};

} // namespace engine
