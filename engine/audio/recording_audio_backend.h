#pragma once
// Headless output: plays nothing, keeps a list of what was played, stopped and ended, and ends each
// sound after its clip's length in game time (advanced by Update, never by a real clock).
#include "engine/audio/audio_backend.h"

#include <map>
#include <string>
#include <vector>

namespace engine {

enum class AudioRecordKind { EffectPlayed, EffectStopped, EffectEnded, MusicPlayed, MusicStopped, MusicEnded };

struct AudioRecord {
    AudioRecordKind kind;
    std::string name; // the clip
    double time = 0;  // game seconds since the backend was made
    int voice = -1;   // the player's voice; -1 for music
};

class RecordingAudioBackend : public AudioBackend {
public:
    bool LoadClip(const AudioClip& clip) override;
    void PlayVoice(int voice, const std::string& clip, AudioLoop loop, float volume) override;
    void StopVoice(int voice) override;
    bool IsVoicePlaying(int voice) const override;
    void SetVoiceVolume(int voice, float volume) override;
    void PlayMusic(const std::string& clip, AudioLoop loop, float volume) override;
    void StopMusic() override;
    bool IsMusicPlaying() const override;
    void SetMusicVolume(float volume) override;
    void Update(double dt) override;

    const std::vector<AudioRecord>& Records() const { return m_records; }
    // Records of one kind, in order.
    std::vector<AudioRecord> Records(AudioRecordKind kind) const;
    void ClearRecords() { m_records.clear(); }
    double Time() const { return m_time; }
    float VoiceVolume(int voice) const;
    float MusicVolume() const { return m_music.volume; }
    const std::string& MusicClip() const { return m_music.clip; }

private:
    struct Sound {
        std::string clip;
        AudioLoop loop = AudioLoop::Once;
        double endsAt = 0;
        float volume = 1;
        bool playing = false;
    };
    Sound* VoiceAt(int voice);
    void Start(Sound& sound, const std::string& clip, AudioLoop loop, float volume);

    std::map<std::string, double> m_lengths;
    std::vector<Sound> m_voices;
    Sound m_music;
    double m_time = 0;
    std::vector<AudioRecord> m_records;
};

} // namespace engine
