#pragma once
// The game side of start-up (the program's WQ::IGame): counts the start, listens to the later
// framework events, creates the save folders, loads the catalogue and opens the title screen.
// What it needs of the game state goes through GameInitState, which the game state fills; until
// then NullGameInitState answers and each skipped step says so once in the log.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/lifetime.h"
#include "engine/sdk/sdk_types.h"
#include "framework/launch/i_game.h"
#include "framework/assets/i_loader.h"
#include <functional>

class GameInitState {
public:
    virtual ~GameInitState() = default;
    virtual void AddOpenGameCount() = 0;             // GameData.TotalOpenGameCount += 1
    virtual bool SoundState() = 0;                   // GameData.SoundState
    virtual void InitCatalogue() = 0;                // MakerCommonData.Init
    virtual void SetIsChina(bool isChina) = 0;       // MakerCommonData.IsChina
    virtual int ExitGameID() = 0;                    // MakerCommonData.ExitGameID
    virtual void SetExitGameID(int id) = 0;
    virtual void SetDressItem(int id) = 0;           // GameData.SetDressItem: owned from now on
    // Opens QueueRewardPanel with one card per granted item (text 10046, the item's thumbnail).
    virtual void ShowRewardQueue(const std::vector<int>& ids) = 0;
    // The user properties sent when the app goes to the background.
    virtual engine::sdk::Properties HomeProperties() = 0;
};

// Answers for a game state that is not built yet: sound on, nothing owned, ExitGameID -1.
class NullGameInitState final : public GameInitState {
public:
    void AddOpenGameCount() override { Skip("GameData.TotalOpenGameCount"); }
    bool SoundState() override { return true; }
    void InitCatalogue() override { Skip("MakerCommonData.Init"); }
    void SetIsChina(bool) override { Skip("MakerCommonData.IsChina"); }
    int ExitGameID() override { return m_exitGameId; }
    void SetExitGameID(int id) override { m_exitGameId = id; }
    void SetDressItem(int) override { Skip("GameData.SetDressItem"); }
    void ShowRewardQueue(const std::vector<int>&) override { Skip("QueueRewardPanel"); }
    engine::sdk::Properties HomeProperties() override { return {}; }

private:
    static void Skip(const char* what);
    int m_exitGameId = -1;
};

class GameInit final : public WQ::IGame {
public:
    static constexpr double kRewardAwaySeconds = 5.0;

    using LoaderFactory = std::function<std::unique_ptr<WQ::ILoader>()>;

    // state is not owned and must outlive the instance; systemLanguage is the device's; makeLoader
    // builds the asset loader InitGame installs (none: no loader).
    GameInit(GameInitState& state, std::filesystem::path dataDir, int systemLanguage, LoaderFactory makeLoader = {});
    ~GameInit() override;

    void InitGame() override;
    void Start();
    void OnAppBack(float exitTime);
    void OnAppHome();
    void AgeSelect() {}
    // Grants the "PraiseReward" items and queues their popup; ExitGameID is 0 from this moment, so
    // a second return cannot grant them again.
    void UnlockRewardDress();
    void MarkGamePlatform();

private:
    GameInitState& m_state;
    std::filesystem::path m_dataDir;
    int m_systemLanguage;
    LoaderFactory m_makeLoader;
    engine::Lifetime m_lifetime;
};
