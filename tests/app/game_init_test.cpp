// The game side of start-up through a fake game state: the rating reward on return from the store
// page is granted once, music stops and starts with focus.
#include <gtest/gtest.h>

#include "app/game_init.h"
#include "engine/audio/audio.h"
#include "engine/audio/recording_audio_backend.h"
#include "framework/tables/common_data.h"
#include "framework/widgets/common_object.h"
#include "framework/events/event_center.h"
#include "framework/events/event_type.h"
#include "framework/events/frame_event_type.h"
#include "framework/platform/services.h"
#include "tests/support/temp_dir.h"

namespace {

// Plays the game's part for GameInit. The fields are public because a test uses them in both
// directions: it sets sound and exitGameId as the answers GameInit will read, then checks
// openCount, owned and popups for what GameInit did.
class FakeState final : public GameInitState {
public:
    void AddOpenGameCount() override { ++openCount; }
    bool SoundState() override { return sound; }
    void InitCatalogue() override {}
    void SetIsChina(bool china) override { isChina = china; }
    int ExitGameID() override { return exitGameId; }
    void SetExitGameID(int id) override { exitGameId = id; }
    void SetDressItem(int id) override { owned.push_back(id); }
    void ShowRewardQueue(const std::vector<int>& ids) override { popups.push_back(ids); }
    engine::sdk::Properties HomeProperties() override { return {}; }

    int openCount = 0;
    bool sound = true;
    bool isChina = false;
    int exitGameId = -1;
    std::vector<int> owned;
    std::vector<std::vector<int>> popups;
};

class GameInitTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The event center, the common data and the services are shared by the whole process, so
        // listeners or tables left by an earlier test would otherwise react to the broadcasts made
        // here.
        WQ::EventCenter::Clear();
        WQ::CommonData::SetInstance(nullptr);
        // The root is set before InitCommonTable, so that whatever the tables read is looked up in
        // the test's resource folder.
        WQ::Services::SetResourceRoot(DRESSUP_RESOURCE_DIR);
        WQ::CommonData::Instance().InitCommonTable();
    }
    void TearDown() override {
        // A GameInit is a local of its test body and is gone by now, while the state it works on
        // is a fixture member and outlives it.
        WQ::EventCenter::Clear();
        WQ::CommonData::SetInstance(nullptr);
        WQ::Services::Reset();
    }
    FakeState state;
    test_support::TempDir folder;
};

TEST_F(GameInitTest, RatingRewardIsGrantedOnceAfterMoreThanFiveSecondsAway) {
    GameInit game(state, folder.Path(), 10);
    game.InitGame();
    EXPECT_EQ(state.openCount, 1);

    state.exitGameId = 6;
    // Exactly 5.0 s is the refused edge; with the same exit id, 6.0 s grants. One return hands out
    // two items but opens a single popup.
    WQ::EventCenter::Broadcast(WQ::FrameEventType::OnAppBack, 5.0f);
    EXPECT_TRUE(state.owned.empty()) << "5 s or less grants nothing";
    WQ::EventCenter::Broadcast(WQ::FrameEventType::OnAppBack, 6.0f);
    EXPECT_EQ(state.owned, (std::vector<int>{110003, 150002}));
    EXPECT_EQ(state.popups.size(), 1u);
    EXPECT_EQ(state.exitGameId, 0) << "set at the grant, before the popup is tapped through";
    // Leaving and returning again before the popup is done grants nothing more.
    WQ::EventCenter::Broadcast(WQ::FrameEventType::OnAppHome);
    WQ::EventCenter::Broadcast(WQ::FrameEventType::OnAppBack, 30.0f);
    EXPECT_EQ(state.owned.size(), 2u);

    // A full minute away is long enough for the grant, so it can only be the exit id that refuses
    // it here.
    for (int id : {3, 4, 5}) {
        state.exitGameId = id;
        WQ::EventCenter::Broadcast(WQ::FrameEventType::OnAppBack, 60.0f);
    }
    EXPECT_EQ(state.owned.size(), 2u);
}

TEST_F(GameInitTest, StartMakesTheSaveFoldersAndUsesTheSystemLanguageForChina) {
    GameInit game(state, folder.Path(), 40);
    // isChina starts as false, so a true value afterwards shows that Start itself called
    // SetIsChina.
    game.Start();
    for (const char* name : {"RoomSave", "BodySave", "StudioSave", "StudioSlide"})
        EXPECT_TRUE(std::filesystem::is_directory(folder / name)) << name;
    EXPECT_TRUE(state.isChina);
}

TEST_F(GameInitTest, MusicFollowsTheSoundStateAndFocus) {
    engine::Audio audio(std::filesystem::path(DRESSUP_PACKAGED_DIR) / "Sound", std::make_unique<engine::RecordingAudioBackend>());
    // music keeps a pointer to audio, so audio is declared first and destroyed last.
    CommonObject music(&audio);
    WQ::EventCenter::Broadcast(EventType::OnSoundStateChange, true);
    EXPECT_TRUE(music.IsMusicPlaying());
    EXPECT_EQ(audio.Recording()->MusicClip(), CommonObject::kMusicClip);
    WQ::EventCenter::Broadcast(EventType::OnSoundStateChange, false);
    EXPECT_FALSE(music.IsMusicPlaying());

    GameInit game(state, folder.Path(), 10);
    game.InitGame();
    // The sound was switched off above; it goes on again so that OnAppHome has playing music to
    // stop.
    WQ::EventCenter::Broadcast(EventType::OnSoundStateChange, true);
    WQ::EventCenter::Broadcast(WQ::FrameEventType::OnAppHome);
    EXPECT_FALSE(music.IsMusicPlaying());
    // The sound state is asked for at the return, not remembered from the moment of leaving: two
    // equal returns of 1.0 s end differently because this answer changes between them.
    state.sound = false;
    WQ::EventCenter::Broadcast(WQ::FrameEventType::OnAppBack, 1.0f);
    EXPECT_FALSE(music.IsMusicPlaying()) << "sound off: the music stays off";
    state.sound = true;
    WQ::EventCenter::Broadcast(WQ::FrameEventType::OnAppBack, 1.0f);
    EXPECT_TRUE(music.IsMusicPlaying());
}

} // namespace
