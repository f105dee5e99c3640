/*
 * Fills a folder with saves, a note, a temp file and a subfolder, then checks which names are
 * listed.
 */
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
    // Sorted as text, not by number: '1' comes before '3', so 12 precedes 3.
    EXPECT_EQ(ListPlayerFiles(folder.Path(), ".data"), (std::vector<std::string>{"RoomSave12.data", "RoomSave3.data"}));
    EXPECT_EQ(ListPlayerFiles(folder.Path()).size(), 3u);
    EXPECT_TRUE(ListPlayerFiles(folder / "absent").empty());
}
