/*
 * Simulates sound output on a clock that moves only in Update and logs each start, stop and end
 * with that clock's time. Starting a sound computes its end time from the length given to
 * LoadClip; Update then compares the clock with it. Voices and music share the Sound record and
 * Start, but music is logged with voice -1. Stopped means cut by a call or a replacement, ended
 * means it ran out.
 */
#include "engine/audio/recording_audio_backend.h"

namespace engine {
namespace {
// Sums of frame steps drift below exact ends (60 x 1/60 < 1.0); this much early still counts as ended.
constexpr double kTimeSlack = 1e-9;
} // namespace

bool RecordingAudioBackend::LoadClip(const AudioClip& clip) {
    m_lengths[clip.name] = clip.seconds;
    return true;
}

RecordingAudioBackend::Sound* RecordingAudioBackend::VoiceAt(int voice) {
    if (voice < 0) return nullptr;
    // Grows the list to reach the voice, which can move its elements, so a returned pointer must
    // not be kept across another VoiceAt call.
    if (static_cast<std::size_t>(voice) >= m_voices.size()) m_voices.resize(static_cast<std::size_t>(voice) + 1);
    return &m_voices[static_cast<std::size_t>(voice)];
}

void RecordingAudioBackend::Start(Sound& sound, const std::string& clip, AudioLoop loop, float volume) {
    auto it = m_lengths.find(clip);
    sound.clip = clip;
    sound.loop = loop;
    sound.volume = volume;
    // A 0.5 s clip started at 2.0 ends at 2.5. An unknown clip counts as zero length, so played
    // once it ends at the next Update.
    sound.endsAt = m_time + (it != m_lengths.end() ? it->second : 0.0);
    sound.playing = true;
}

void RecordingAudioBackend::PlayVoice(int voice, const std::string& clip, AudioLoop loop, float volume) {
    Sound* sound = VoiceAt(voice);
    if (!sound) return;
    // Logged before Start overwrites the clip name, so the record names the sound that was cut and
    // comes before the new one.
    if (sound->playing) m_records.push_back({AudioRecordKind::EffectStopped, sound->clip, m_time, voice});
    Start(*sound, clip, loop, volume);
    m_records.push_back({AudioRecordKind::EffectPlayed, clip, m_time, voice});
}

void RecordingAudioBackend::StopVoice(int voice) {
    Sound* sound = VoiceAt(voice);
    // Stopping a silent voice adds no record, so a sound that already ended is not also reported
    // as stopped.
    if (!sound || !sound->playing) return;
    sound->playing = false;
    m_records.push_back({AudioRecordKind::EffectStopped, sound->clip, m_time, voice});
}

bool RecordingAudioBackend::IsVoicePlaying(int voice) const {
    // Reading does not grow the list; a voice not used so far simply counts as silent.
    return voice >= 0 && static_cast<std::size_t>(voice) < m_voices.size() &&
           m_voices[static_cast<std::size_t>(voice)].playing;
}

void RecordingAudioBackend::SetVoiceVolume(int voice, float volume) {
    if (Sound* sound = VoiceAt(voice)) sound->volume = volume;
}

float RecordingAudioBackend::VoiceVolume(int voice) const {
    if (voice < 0 || static_cast<std::size_t>(voice) >= m_voices.size()) return 0;
    return m_voices[static_cast<std::size_t>(voice)].volume;
}

void RecordingAudioBackend::PlayMusic(const std::string& clip, AudioLoop loop, float volume) {
    if (m_music.playing) m_records.push_back({AudioRecordKind::MusicStopped, m_music.clip, m_time, -1});
    Start(m_music, clip, loop, volume);
    m_records.push_back({AudioRecordKind::MusicPlayed, clip, m_time, -1});
}

void RecordingAudioBackend::StopMusic() {
    if (!m_music.playing) return;
    m_music.playing = false;
    m_records.push_back({AudioRecordKind::MusicStopped, m_music.clip, m_time, -1});
}

bool RecordingAudioBackend::IsMusicPlaying() const { return m_music.playing; }

void RecordingAudioBackend::SetMusicVolume(float volume) { m_music.volume = volume; }

void RecordingAudioBackend::Update(double dt) {
    // Zero or negative steps leave the clock alone, but the end checks below still run, so
    // Update(0) finishes sounds that are already due.
    if (dt > 0) m_time += dt;
    for (std::size_t i = 0; i < m_voices.size(); ++i) {
        Sound& sound = m_voices[i];
        // Looping sounds have an end time too but are passed over, so only a stop or a replacement
        // finishes them. The record carries the frame's time: a sound due at 2.5 is logged at 2.51
        // if that is where the step lands.
        if (sound.playing && sound.loop == AudioLoop::Once && m_time + kTimeSlack >= sound.endsAt) {
            sound.playing = false;
            m_records.push_back({AudioRecordKind::EffectEnded, sound.clip, m_time, static_cast<int>(i)});
        }
    }
    // Checked after the voices, so within one Update effect ends come first, by voice number, and
    // the music end last.
    if (m_music.playing && m_music.loop == AudioLoop::Once && m_time + kTimeSlack >= m_music.endsAt) {
        m_music.playing = false;
        m_records.push_back({AudioRecordKind::MusicEnded, m_music.clip, m_time, -1});
    }
}

std::vector<AudioRecord> RecordingAudioBackend::Records(AudioRecordKind kind) const {
    std::vector<AudioRecord> out;
    for (const auto& record : m_records)
        if (record.kind == kind) out.push_back(record);
    return out;
}

} // namespace engine
