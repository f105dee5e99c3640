/*
 * Forwards one player's calls to its owner's backend under a fixed voice number, sending the
 * player's volume times the effects volume. The loop mode is passed only when a clip starts, so
 * SetLoop affects the next Play, not the current sound.
 */
#include "engine/audio/audio_player.h"

#include "engine/audio/audio.h"

#include <algorithm>

namespace engine {

bool AudioPlayer::Play(const std::string& clip) {
    if (!m_owner.CheckClip(clip)) return false;
    m_clip = clip;
    m_owner.m_backend->PlayVoice(m_voice, m_clip, m_loop, m_volume * m_owner.m_effectsVolume);
    return true;
}

void AudioPlayer::Play() {
    if (!m_clip.empty()) Play(m_clip);
}

void AudioPlayer::Stop() { m_owner.m_backend->StopVoice(m_voice); }

bool AudioPlayer::IsPlaying() const { return m_owner.m_backend->IsVoicePlaying(m_voice); }

void AudioPlayer::SetVolume(float volume) {
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioPlayer::ApplyVolume() { m_owner.m_backend->SetVoiceVolume(m_voice, m_volume * m_owner.m_effectsVolume); }

} // namespace engine
