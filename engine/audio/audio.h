#pragma once
// The sound service: clips by name from the sound folder (every "NAME.wav" is the clip NAME),
// sound-effect players that play at the same time, and one music track. In a window it plays
// through SDL2_mixer; headless (or without an audio device) through the recording backend.
#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_player.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class RecordingAudioBackend;

enum class AudioOutput { Device, Recording };

class Audio {
public:
    // Loads the clips of the folder. A missing folder or an unreadable file is logged and skipped.
    Audio(const std::filesystem::path& soundFolder, std::unique_ptr<AudioBackend> backend);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Device: the SDL2_mixer output, or the recording backend (logged) when no device opens.
    static std::unique_ptr<Audio> Create(const std::filesystem::path& soundFolder, AudioOutput output);

    bool HasClip(const std::string& name) const { return m_clips.count(name) != 0; }
    std::vector<std::string> ClipNames() const;
    // Seconds; 0 for an unknown clip.
    double ClipLength(const std::string& name) const;

    // A new player, owned by the service.
    AudioPlayer& CreatePlayer();
    const std::vector<std::unique_ptr<AudioPlayer>>& Players() const { return m_players; }
    // Plays the clip on the first player that is not playing, making a new one when all are busy.
    // Returns nullptr (logged once) for an unknown clip.
    AudioPlayer* PlayEffect(const std::string& clip);

    // The music track: playing replaces what plays; Stop ends it.
    bool PlayMusic(const std::string& clip, AudioLoop loop = AudioLoop::Loop);
    void StopMusic();
    bool IsMusicPlaying() const;

    // 0..1; effects volume scales every player's own volume.
    void SetEffectsVolume(float volume);
    float EffectsVolume() const { return m_effectsVolume; }
    void SetMusicVolume(float volume);
    float MusicVolume() const { return m_musicVolume; }

    // Once per frame with the game time step.
    void Update(double dt) { m_backend->Update(dt); }

    AudioBackend& Backend() { return *m_backend; }
    // The recording backend when that is the output; nullptr otherwise.
    RecordingAudioBackend* Recording() const;

private:
    friend class AudioPlayer;
    bool CheckClip(const std::string& name) const;

    std::unique_ptr<AudioBackend> m_backend;
    std::map<std::string, AudioClip> m_clips;
    std::vector<std::unique_ptr<AudioPlayer>> m_players;
    float m_effectsVolume = 1;
    float m_musicVolume = 1;
};

} // namespace engine
