#pragma once
// Sound output through SDL2_mixer: each voice is a mixer channel, the music track is the mixer's
// music stream. Opens the SDL audio subsystem itself and closes it when destroyed.
#include "engine/audio/audio_backend.h"

#include <map>
#include <memory>
#include <string>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class MixerAudioBackend : public AudioBackend {
public:
    // Returns nullptr and sets error when no audio device can be opened.
    static std::unique_ptr<MixerAudioBackend> Open(std::string* error = nullptr);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    bool LoadClip(const AudioClip& clip) override;
    void PlayVoice(int voice, const std::string& clip, AudioLoop loop, float volume) override;
    void StopVoice(int voice) override;
    bool IsVoicePlaying(int voice) const override;
    void SetVoiceVolume(int voice, float volume) override;
    void PlayMusic(const std::string& clip, AudioLoop loop, float volume) override;
    void StopMusic() override;
    bool IsMusicPlaying() const override;
    void SetMusicVolume(float volume) override;
    void Update(double) override {}

private:
    MixerAudioBackend() = default;
    void EnsureChannels(int voice);

    std::map<std::string, Mix_Chunk*> m_chunks;
    std::map<std::string, Mix_Music*> m_music;
    std::map<std::string, std::string> m_paths;
    int m_channels = 0;
};

} // namespace engine
