/*
 * Exercises Audio, its effect players and its music track on two backends: one that records what
 * was played at which game time, and the SDL mixer on the dummy driver. Most tests write silent
 * WAV files into a temporary folder and build Audio on it. With the recording backend, time
 * advances by the amounts passed to Update, so the end of a clip can be checked to the frame. The
 * mixer parts are skipped when SDL cannot open audio.
 */
#include "engine/audio/audio.h"

#include "engine/audio/mixer_audio_backend.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/log.h"
#include "tests/engine/audio/wav_writer.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>

using engine::Audio;
using engine::AudioLoop;
using engine::AudioRecordKind;
using engine::RecordingAudioBackend;

namespace {

constexpr double kFrame = 1.0 / 60.0;

class AudioTest : public ::testing::Test {
protected:
    // The clips are written before Audio is made, so they are already in the folder when it looks
    // for them.
    AudioTest() {
        WriteTestWav(m_dir / "click.wav", 0.25);
        WriteTestWav(m_dir / "bounce.wav", 0.5);
        WriteTestWav(m_dir / "music_loop.wav", 1.0);
        auto backend = std::make_unique<RecordingAudioBackend>();
        // Taken before the move: Audio owns the backend from the next line on, so this pointer is
        // valid only as long as m_audio lives.
        m_recording = backend.get();
        m_audio = std::make_unique<Audio>(m_dir.Path(), std::move(backend));
    }
    // Advances game time frame by frame until the condition holds; at most maxFrames frames.
    template <class Done>
    int FramesUntil(Done done, int maxFrames = 600) {
        // The condition is tested before each update, so the result is the number of updates done,
        // and 0 means it held already. A condition first met by the very last update is not seen
        // and gives -1.
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (done()) return frame;
            m_audio->Update(kFrame);
        }
        // Also the normal outcome for tests that pass a condition which is always false, just to
        // run a fixed number of frames.
        return -1;
    }

    // Declared before m_audio and so destroyed after it: the folder stays in place while Audio
    // exists.
    test_support::TempDir m_dir{"audio-test"};
    RecordingAudioBackend* m_recording = nullptr;
    std::unique_ptr<Audio> m_audio;
};

} // namespace

TEST_F(AudioTest, TwoOverlappingEffectsAreBothRecordedOnTheirOwnPlayers) {
    engine::AudioPlayer* first = m_audio->PlayEffect("click");
    // 0.1 s is less than the 0.25 s of the click, so the first player is still busy when the
    // second effect starts.
    m_audio->Update(0.1);
    engine::AudioPlayer* second = m_audio->PlayEffect("bounce");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->IsPlaying());
    EXPECT_TRUE(second->IsPlaying());

    auto played = m_recording->Records(AudioRecordKind::EffectPlayed);
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].name, "click");
    EXPECT_DOUBLE_EQ(played[0].time, 0.0);
    EXPECT_EQ(played[1].name, "bounce");
    EXPECT_DOUBLE_EQ(played[1].time, 0.1);
    EXPECT_NE(played[0].voice, played[1].voice);
    // Starting the second effect must not cut off the first.
    EXPECT_TRUE(m_recording->Records(AudioRecordKind::EffectStopped).empty());
}

TEST_F(AudioTest, PlayerEndsAfterItsClipLengthInGameTimeAndIsReusedThen) {
    engine::AudioPlayer* first = m_audio->PlayEffect("click");
    ASSERT_TRUE(first);
    engine::AudioPlayer* second = m_audio->PlayEffect("click"); // the first is still busy
    ASSERT_EQ(m_audio->Players().size(), 2u);
    EXPECT_EQ(second, m_audio->Players()[1].get());
    // Still short of the clip's 0.25 s.
    m_audio->Update(0.2);
    EXPECT_TRUE(first->IsPlaying());
    int frames = FramesUntil([&] { return !first->IsPlaying(); });
    ASSERT_GE(frames, 0);
    // Three frames of 1/60 s lead from 0.2 to 0.25, where the clip ends. Rounding may call for a
    // fourth, so the upper bound leaves one frame of room.
    EXPECT_GE(m_recording->Time(), 0.25);
    EXPECT_LT(m_recording->Time(), 0.25 + kFrame + 1e-9);
    auto ended = m_recording->Records(AudioRecordKind::EffectEnded);
    // Both clicks started at time 0 with the same length, so they end in the same update.
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_EQ(ended[0].name, "click");

    // Both finished: the next effect goes to the first player again, no third player is made.
    EXPECT_EQ(m_audio->PlayEffect("bounce"), first);
    EXPECT_EQ(m_audio->Players().size(), 2u);
    EXPECT_EQ(first->Clip(), "bounce");
}

TEST_F(AudioTest, LoopingPlayerKeepsPlayingUntilStopped) {
    engine::AudioPlayer& player = m_audio->CreatePlayer();
    player.SetLoop(AudioLoop::Loop);
    ASSERT_TRUE(player.Play("click"));
    // 120 frames are 2 s, eight times the length of the clip.
    FramesUntil([] { return false; }, 120);
    EXPECT_TRUE(player.IsPlaying());
    player.Stop();
    EXPECT_FALSE(player.IsPlaying());
    // An end by Stop is recorded as EffectStopped, while a clip that runs out gives EffectEnded.
    auto stopped = m_recording->Records(AudioRecordKind::EffectStopped);
    ASSERT_EQ(stopped.size(), 1u);
    EXPECT_EQ(stopped[0].name, "click");
    EXPECT_NEAR(stopped[0].time, 2.0, 1e-9);
}

TEST_F(AudioTest, MusicLoopsAndStoppingItIsRecorded) {
    ASSERT_TRUE(m_audio->PlayMusic("music_loop", AudioLoop::Loop));
    FramesUntil([] { return false; }, 150); // 2.5 s, past the 1 s clip
    EXPECT_TRUE(m_audio->IsMusicPlaying());
    m_audio->StopMusic();
    EXPECT_FALSE(m_audio->IsMusicPlaying());
    m_audio->StopMusic(); // stopping again records nothing more
    auto stopped = m_recording->Records(AudioRecordKind::MusicStopped);
    ASSERT_EQ(stopped.size(), 1u);
    EXPECT_EQ(stopped[0].name, "music_loop");
    EXPECT_NEAR(stopped[0].time, 2.5, 1e-9);

    // Played once, the track ends by itself after its length.
    m_audio->PlayMusic("music_loop", AudioLoop::Once);
    int frames = FramesUntil([&] { return !m_audio->IsMusicPlaying(); });
    // The 1 s track runs out in the 60th update, and the next test of the condition sees it with
    // the frame index at 60.
    EXPECT_EQ(frames, 60);
    EXPECT_EQ(m_recording->Records(AudioRecordKind::MusicEnded).size(), 1u);
}

TEST_F(AudioTest, VolumesMultiplyAndReachThePlayers) {
    engine::AudioPlayer& player = m_audio->CreatePlayer();
    player.SetVolume(0.5f);
    m_audio->SetEffectsVolume(0.5f);
    player.Play("click");
    // 0.5 for the player times 0.5 for all effects, both set before the voice started.
    EXPECT_FLOAT_EQ(m_recording->VoiceVolume(player.Voice()), 0.25f);
    m_audio->SetEffectsVolume(2.0f); // clamped
    // 2.0 is cut to 1, giving 0.5 * 1. The change has to reach a voice that is already playing.
    EXPECT_FLOAT_EQ(m_recording->VoiceVolume(player.Voice()), 0.5f);
    m_audio->SetMusicVolume(0.3f);
    m_audio->PlayMusic("music_loop");
    // The music volume was set before the track started and must carry over to it.
    EXPECT_FLOAT_EQ(m_recording->MusicVolume(), 0.3f);
}

TEST(AudioClips, FolderScanSkipsDamagedFilesAndUnknownNamesAreLoggedOnce) {
    test_support::TempDir dir;
    WriteTestWav(dir / "click.wav", 0.1);
    std::ofstream(dir / "broken.wav") << "not a wave file";
    std::ofstream(dir / "notes.txt") << "ignored";
    // Has to exist before Audio is made, because the messages about the folder's files are
    // checked.
    engine::LogCapture capture;
    Audio audio(dir.Path(), std::make_unique<RecordingAudioBackend>());
    // Names come without the extension; the text file and the damaged WAV do not appear.
    EXPECT_EQ(audio.ClipNames(), std::vector<std::string>{"click"});
    EXPECT_NEAR(audio.ClipLength("click"), 0.1, 1e-3);
    EXPECT_TRUE(capture.Contains("broken.wav"));

    EXPECT_EQ(audio.PlayEffect("gachaRare"), nullptr);
    EXPECT_EQ(audio.PlayEffect("gachaRare"), nullptr);
    EXPECT_FALSE(audio.PlayMusic("gachaRare"));
    // Two effect requests and one music request for the same unknown name share a single message,
    // so a missing clip cannot flood the log.
    EXPECT_EQ(capture.Count("gachaRare"), 1);
    // A failed request neither creates a player nor leaves a record.
    EXPECT_TRUE(audio.Players().empty());
    EXPECT_TRUE(audio.Recording()->Records().empty());

    // A missing folder gives an Audio without clips instead of a failure.
    Audio none(dir / "missing", std::make_unique<RecordingAudioBackend>());
    EXPECT_TRUE(none.ClipNames().empty());
    EXPECT_TRUE(capture.Contains("no sound folder"));
}

TEST(MixerAudioBackend, PlaysThroughSdlMixerOnTheDummyDriver) {
    // Set before Open, since SDL picks its driver when audio is initialised. The dummy driver
    // needs no sound device, and the 1 replaces a value already in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    test_support::TempDir dir;
    WriteTestWav(dir / "click.wav", 0.5, 44100);
    std::string error;
    auto backend = engine::MixerAudioBackend::Open(&error);
    if (!backend) GTEST_SKIP() << "no SDL audio: " << error;
    Audio audio(dir.Path(), std::move(backend));
    ASSERT_TRUE(audio.HasClip("click"));
    // Null here, because this backend keeps no records.
    EXPECT_EQ(audio.Recording(), nullptr);
    engine::AudioPlayer* player = audio.PlayEffect("click");
    ASSERT_TRUE(player);
    EXPECT_TRUE(player->IsPlaying());
    player->Stop();
    EXPECT_FALSE(player->IsPlaying());
    ASSERT_TRUE(audio.PlayMusic("click", AudioLoop::Loop));
    EXPECT_TRUE(audio.IsMusicPlaying());
    audio.StopMusic();
    EXPECT_FALSE(audio.IsMusicPlaying());
}

TEST(PackagedSounds, TheGeneratedClickAndMusicLoadAndPlay) {
    const std::filesystem::path folder = std::filesystem::path(DRESSUP_PACKAGED_DIR) / "Sound";
    engine::LogCapture capture;
    // The recording backend needs no device, so these checks run even where the mixer half is
    // skipped.
    Audio recorded(folder, std::make_unique<RecordingAudioBackend>());
    ASSERT_TRUE(recorded.HasClip("click")) << folder;
    ASSERT_TRUE(recorded.HasClip("music_loop"));
    EXPECT_GT(recorded.ClipLength("click"), 0.0);
    EXPECT_LT(recorded.ClipLength("click"), 2.0);
    EXPECT_GT(recorded.ClipLength("music_loop"), recorded.ClipLength("click"));
    EXPECT_FALSE(capture.Contains("skipped"));

    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto backend = engine::MixerAudioBackend::Open(&error);
    if (!backend) GTEST_SKIP() << "no SDL audio: " << error;
    Audio mixed(folder, std::move(backend));
    // The list of clips must not depend on the backend.
    EXPECT_EQ(mixed.ClipNames(), recorded.ClipNames());
    EXPECT_TRUE(mixed.PlayMusic("music_loop"));
    EXPECT_TRUE(mixed.IsMusicPlaying());
    // The capture covers both Audio objects, so a complaint from either one fails the test.
    EXPECT_FALSE(capture.Contains("cannot"));
}
