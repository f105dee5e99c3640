/*
 * Keeps the table of known clips and the list of players, and passes playback to one backend. The
 * constructor scans the folder and fills the table; after that, effects go through AudioPlayer
 * objects, each with its own voice number, while music goes straight to the backend. Both paths
 * check the clip name first. The two volumes are held here and pushed to the backend whenever they
 * change.
 */
#include "engine/audio/audio.h"

#include "engine/audio/mixer_audio_backend.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/audio/wav_info.h"
#include "engine/core/log.h"

#include <algorithm>
#include <cassert>
#include <system_error>

namespace engine {

Audio::Audio(const std::filesystem::path& soundFolder, std::unique_ptr<AudioBackend> backend)
    : m_backend(std::move(backend)) {
    assert(m_backend && "Audio needs a backend");
    std::error_code ec;
    std::filesystem::directory_iterator it(soundFolder, ec);
    if (ec) {
        Log::Warning("audio: no sound folder " + soundFolder.string() + ": " + ec.message());
        return;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : it)
        if (entry.is_regular_file(ec) && entry.path().extension() == ".wav") files.push_back(entry.path());
    // Directory order is unspecified, so sorting makes clips load and warnings appear in the same
    // order on each run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::string error;
        auto info = ReadWavInfo(file, &error);
        if (!info) {
            Log::Warning("audio: skipped " + error);
            continue;
        }
        AudioClip clip{file.stem().string(), file, info->seconds};
        // Only clips the backend accepted enter the table, so a name that passes CheckClip is one
        // the backend has loaded.
        if (m_backend->LoadClip(clip)) m_clips[clip.name] = clip;
    }
}

Audio::~Audio() = default;

std::unique_ptr<Audio> Audio::Create(const std::filesystem::path& soundFolder, AudioOutput output) {
    std::unique_ptr<AudioBackend> backend;
    if (output == AudioOutput::Device) {
        std::string error;
        backend = MixerAudioBackend::Open(&error);
        if (!backend) Log::Warning("audio: no sound device, recording instead (" + error + ")");
    }
    // Reached with a null backend in two cases, when Recording was asked for and when the device
    // did not open, so the constructor gets a backend either way.
    if (!backend) backend = std::make_unique<RecordingAudioBackend>();
    return std::make_unique<Audio>(soundFolder, std::move(backend));
}

std::vector<std::string> Audio::ClipNames() const {
    std::vector<std::string> names;
    for (const auto& [name, clip] : m_clips) names.push_back(name);
    return names;
}

double Audio::ClipLength(const std::string& name) const {
    auto it = m_clips.find(name);
    return it == m_clips.end() ? 0.0 : it->second.seconds;
}

bool Audio::CheckClip(const std::string& name) const {
    if (HasClip(name)) return true;
    // The key contains the name, so each unknown clip gets its own warning, but repeated requests
    // for it do not fill the log.
    Log::Once(LogLevel::Warning, "audio-unknown-clip-" + name, "audio: no sound clip named \"" + name + "\"");
    return false;
}

AudioPlayer& Audio::CreatePlayer() {
    // The voice number is the player's index. Players are not removed from the list, so numbers
    // stay unique; removing one would let a later player share a voice.
    m_players.push_back(std::make_unique<AudioPlayer>(*this, static_cast<int>(m_players.size())));
    AudioPlayer& player = *m_players.back();
    player.ApplyVolume();
    return player;
}

AudioPlayer* Audio::PlayEffect(const std::string& clip) {
    if (!CheckClip(clip)) return nullptr;
    // With players 0 and 2 busy, player 1 is reused. Idle players handed out by CreatePlayer can
    // be picked as well, and they keep their own volume.
    auto it = std::find_if(m_players.begin(), m_players.end(), [](const auto& p) { return !p->IsPlaying(); });
    AudioPlayer& player = it != m_players.end() ? **it : CreatePlayer();
    // A reused player may still be set to loop, which would make the effect repeat without end.
    player.SetLoop(AudioLoop::Once);
    player.Play(clip);
    return &player;
}

bool Audio::PlayMusic(const std::string& clip, AudioLoop loop) {
    if (!CheckClip(clip)) return false;
    m_backend->PlayMusic(clip, loop, m_musicVolume);
    return true;
}

void Audio::StopMusic() { m_backend->StopMusic(); }

bool Audio::IsMusicPlaying() const { return m_backend->IsMusicPlaying(); }

void Audio::SetEffectsVolume(float volume) {
    m_effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    // The backend holds only final products, so each voice must be sent its value again: a player
    // at 0.5 under an effects volume of 0.5 plays at 0.25.
    for (auto& player : m_players) player->ApplyVolume();
}

void Audio::SetMusicVolume(float volume) {
    m_musicVolume = std::clamp(volume, 0.0f, 1.0f);
    m_backend->SetMusicVolume(m_musicVolume);
}

RecordingAudioBackend* Audio::Recording() const { return dynamic_cast<RecordingAudioBackend*>(m_backend.get()); }

} // namespace engine
