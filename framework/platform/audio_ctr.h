#pragma once
// Sound effects by clip name, played only while the player's sound setting is on. One instance
// (AudioCtr::_instance) lives while the program runs; it does not own the sound service.
#include <functional>
#include <string>

namespace engine {
class Audio;
class AudioPlayer;
} // namespace engine

class AudioCtr {
public:
    static inline AudioCtr* _instance = nullptr;

    // audio may be null (nothing plays). Sets _instance; the destructor clears it.
    explicit AudioCtr(engine::Audio* audio);
    ~AudioCtr();
    AudioCtr(const AudioCtr&) = delete;
    AudioCtr& operator=(const AudioCtr&) = delete;

    // Plays the clip when it exists and sound is on; returns the player used, or the one used last
    // (null before any) when nothing played.
    engine::AudioPlayer* PlayAudioEffect(const std::string& audioEffectName);
    // Stops every effect player.
    void MusicHandler();

    // Where the sound setting is read (GameData.SoundState), installed by the game layer. Until
    // then sound counts as on, said once in the log.
    static void SetSoundStateSource(std::function<bool()> source);
    static bool SoundState();

private:
    engine::Audio* m_audio;
    engine::AudioPlayer* audioSourceEffect = nullptr;
};
