/*
 * Maps voices to SDL_mixer channels of the same number and music to its single stream. Open must
 * succeed before an object exists, so the other methods can count on an open device. LoadClip
 * decodes effects up front and notes the file path, from which PlayMusic loads a stream on first
 * use and keeps it. Channels grow on demand when a voice is played.
 */
#include "engine/audio/mixer_audio_backend.h"

#include "engine/core/log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

namespace engine {
namespace {

// Adding 0.5 rounds to the nearest step: with a maximum of 128, 0.7 gives 89.6, then 90.1, so 90.
int MixerVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

} // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = std::string("SDL audio: ") + SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        if (error) *error = std::string("SDL_mixer: ") + Mix_GetError();
        // The audio subsystem is already up here and no object exists whose destructor would close
        // it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto backend = std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend());
    backend->m_channels = Mix_AllocateChannels(8);
    return backend;
}

MixerAudioBackend::~MixerAudioBackend() {
    // Playback stops first because channels and the stream still use the data freed next, and that
    // data has to be freed before the mixer closes.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [name, chunk] : m_chunks) Mix_FreeChunk(chunk);
    for (auto& [name, music] : m_music) Mix_FreeMusic(music);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudioBackend::LoadClip(const AudioClip& clip) {
    Mix_Chunk* chunk = Mix_LoadWAV(clip.path.c_str());
    if (!chunk) {
        Log::Warning("audio: cannot load " + clip.path.string() + ": " + Mix_GetError());
        return false;
    }
    // The old chunk is freed only once the new one has loaded, so a failed reload leaves the
    // earlier sound usable.
    if (auto it = m_chunks.find(clip.name); it != m_chunks.end()) Mix_FreeChunk(it->second);
    m_chunks[clip.name] = chunk;
    m_paths[clip.name] = clip.path.string();
    return true;
}

void MixerAudioBackend::EnsureChannels(int voice) {
    if (voice < m_channels) return;
    // At least doubling keeps reallocations rare: voice 8 with 8 channels asks for max(9, 16) =
    // 16.
    m_channels = Mix_AllocateChannels(std::max(voice + 1, m_channels * 2));
}

void MixerAudioBackend::PlayVoice(int voice, const std::string& clip, AudioLoop loop, float volume) {
    auto it = m_chunks.find(clip);
    if (voice < 0 || it == m_chunks.end()) return;
    EnsureChannels(voice);
    Mix_Volume(voice, MixerVolume(volume));
    if (Mix_PlayChannel(voice, it->second, loop == AudioLoop::Loop ? -1 : 0) < 0)
        Log::Once(LogLevel::Warning, "audio-play-" + clip, "audio: cannot play " + clip + ": " + Mix_GetError());
}

void MixerAudioBackend::StopVoice(int voice) {
    // The lower bound matters because SDL_mixer takes channel -1 to mean all channels, so a
    // negative voice would silence everything.
    if (voice >= 0 && voice < m_channels) Mix_HaltChannel(voice);
}

bool MixerAudioBackend::IsVoicePlaying(int voice) const {
    return voice >= 0 && voice < m_channels && Mix_Playing(voice) != 0;
}

void MixerAudioBackend::SetVoiceVolume(int voice, float volume) {
    if (voice >= 0 && voice < m_channels) Mix_Volume(voice, MixerVolume(volume));
}

void MixerAudioBackend::PlayMusic(const std::string& clip, AudioLoop loop, float volume) {
    auto path = m_paths.find(clip);
    if (path == m_paths.end()) return;
    // This lookup inserts a null entry for a new clip. It is erased again if loading fails, which
    // leaves the reference dangling, hence the return right after; the next call tries the load
    // again.
    Mix_Music*& music = m_music[clip];
    if (!music) music = Mix_LoadMUS(path->second.c_str());
    if (!music) {
        Log::Once(LogLevel::Warning, "audio-music-" + clip, "audio: cannot load music " + path->second);
        m_music.erase(clip);
        return;
    }
    Mix_VolumeMusic(MixerVolume(volume));
    // Mix_PlayMusic counts plays, so 1 means once, whereas Mix_PlayChannel counts extra repeats,
    // so 0 means once there. In both, -1 loops forever.
    Mix_PlayMusic(music, loop == AudioLoop::Loop ? -1 : 1);
}

void MixerAudioBackend::StopMusic() { Mix_HaltMusic(); }

bool MixerAudioBackend::IsMusicPlaying() const { return Mix_PlayingMusic() != 0; }

void MixerAudioBackend::SetMusicVolume(float volume) { Mix_VolumeMusic(MixerVolume(volume)); }

} // namespace engine
