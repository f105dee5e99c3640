/*
 * Plays effects by name through an audio service it does not own, and remembers the last player
 * used. The sound setting comes from a replaceable function shared by the whole program.
 */
#include "framework/platform/audio_ctr.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_player.h"
#include "engine/core/log.h"

namespace {

std::function<bool()>& SoundSource() {
    static std::function<bool()> source;
    return source;
}

} // namespace

AudioCtr::AudioCtr(engine::Audio* audio) : m_audio(audio) { _instance = this; }

AudioCtr::~AudioCtr() {
    // A newer instance may have taken the pointer, so it is cleared only if it still points here.
    if (_instance == this) _instance = nullptr;
}

void AudioCtr::SetSoundStateSource(std::function<bool()> source) { SoundSource() = std::move(source); }

bool AudioCtr::SoundState() {
    if (SoundSource()) return SoundSource()();
    engine::Log::Once(engine::LogLevel::Info, "AudioCtr.SoundState",
                      "no sound setting registered yet; sound counts as on");
    return true;
}

engine::AudioPlayer* AudioCtr::PlayAudioEffect(const std::string& audioEffectName) {
    // The setting is asked last, so a missing clip never reaches the sound source.
    if (!m_audio || !m_audio->HasClip(audioEffectName) || !SoundState()) return audioSourceEffect;
    if (engine::AudioPlayer* player = m_audio->PlayEffect(audioEffectName)) audioSourceEffect = player;
    return audioSourceEffect;
}

void AudioCtr::MusicHandler() {
    if (!m_audio) return;
    for (const auto& player : m_audio->Players()) player->Stop();
}
