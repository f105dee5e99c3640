#include "engine/store/player_files.h"

#include "engine/store/preferences.h"
#include "engine/store/value_store.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace engine;

TEST(PlayerFiles, ListingSkipsTempFilesAndFolders) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "RoomSave");
    for (const char* name : {"RoomSave3.data", "RoomSave12.data", "notes.txt", ".RoomSave4.data.1-2-3.tmp"})
        std::ofstream(folder / name) << "x";
    EXPECT_EQ(ListPlayerFiles(folder.Path(), ".data"), (std::vector<std::string>{"RoomSave12.data", "RoomSave3.data"}));
    EXPECT_EQ(ListPlayerFiles(folder.Path()).size(), 3u);
    EXPECT_TRUE(ListPlayerFiles(folder / "absent").empty());
}

TEST(PlayerFiles, WipeRemovesEverythingAndKeepsThePreferencesUsable) {
    TempFolder folder;
    {
        Preferences preferences(folder.Path());
        ValueStore values(folder.Path(), "pw", 1000);
        preferences.SetInt("Gold", 900);
        ASSERT_TRUE(values.Save("abkey", 1));
        ASSERT_TRUE(values.Save("abkey", 0, values.EncryptedSettings()));
        std::filesystem::create_directories(folder / "BodySave");
        std::ofstream(folder / "BodySave" / "BodySave1.data") << "x";
        std::ofstream(folder / "MakerSave0.data") << "x";

        ASSERT_TRUE(WipeDataFolder(folder.Path(), &values, &preferences));
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            EXPECT_TRUE(Preferences::IsStoreFileName(entry.path().filename().string())) << entry.path();
        EXPECT_FALSE(values.Exists("abkey"));
        EXPECT_FALSE(preferences.HasKey("Gold"));
        preferences.SetInt("Gold", 5);
    }
    Preferences preferences(folder.Path());
    EXPECT_EQ(preferences.GetInt("Gold"), 5);
    ValueStore values(folder.Path(), "pw", 1000);
    EXPECT_TRUE(values.Keys().empty());
}
