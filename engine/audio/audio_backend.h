#pragma once
// What the sound service asks of an output: voices (one per player) and one music track.
// Volumes are final values in 0..1. Implemented by the SDL2_mixer output and by the recording
// backend that headless runs and tests use.
#include <filesystem>
#include <string>

namespace engine {

struct AudioClip {
    std::string name;            // file name without extension: "click"
    std::filesystem::path path;  // the WAVE file
    double seconds = 0;          // length read from the header
};

enum class AudioLoop { Once, Loop };

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Makes the clip playable by name; false (logged) when the output cannot load it.
    virtual bool LoadClip(const AudioClip& clip) = 0;
    // Starts the clip on a voice, cutting what that voice played before.
    virtual void PlayVoice(int voice, const std::string& clip, AudioLoop loop, float volume) = 0;
    virtual void StopVoice(int voice) = 0;
    virtual bool IsVoicePlaying(int voice) const = 0;
    virtual void SetVoiceVolume(int voice, float volume) = 0;
    // The one music track; playing a clip replaces the current one.
    virtual void PlayMusic(const std::string& clip, AudioLoop loop, float volume) = 0;
    virtual void StopMusic() = 0;
    virtual bool IsMusicPlaying() const = 0;
    virtual void SetMusicVolume(float volume) = 0;
    // Called once per frame with the game time step. The recording backend ends sounds by it.
    virtual void Update(double dt) = 0;
};

} // namespace engine
