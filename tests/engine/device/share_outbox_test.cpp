/*
 * Shares pictures through ShareOutbox and checks the files it leaves. Each successful share copies
 * the picture into the outbox folder under the data folder and appends one line to share.jsonl; a
 * failed share leaves no line.
 */
#include "engine/device/share_outbox.h"

#include "engine/core/log.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(ShareOutbox, SharedPictureIsCopiedIntoTheOutboxAndRecorded) {
    test_support::TempDir dir;
    const auto data = dir / "data";
    const auto picture = dir / "shot.jpg";
    // The length is given because the data holds a zero byte, at which a plain C string would end.
    // The line-break bytes would also show a copy made in text mode.
    const std::string bytes("\x89PNG\r\n\x1a\n\0\1\2", 11);
    std::ofstream(picture, std::ios::binary) << bytes;

    engine::ShareOutbox outbox(data, [] { return std::int64_t{1700000000000}; });
    auto first = outbox.SharePicture(picture, "share", "https://example.com/game");
    // The quotes and the line break must be escaped in the record, or this share would not read
    // back as one line with the same title.
    auto second = outbox.SharePicture(picture, "title \"quoted\"\n", "share");
    ASSERT_TRUE(first) << first.error;
    ASSERT_TRUE(second) << second.error;
    EXPECT_EQ(first.copy, data / "outbox" / "shot.jpg");
    // A taken name gets a number before its extension.
    EXPECT_EQ(second.copy, data / "outbox" / "shot-1.jpg"); // the first copy is kept
    EXPECT_EQ(ReadText(first.copy), bytes);
    EXPECT_EQ(ReadText(second.copy), bytes);

    auto lines = engine::JsonLinesFile::ReadAll(data / "share.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    // The copy is recorded relative to the data folder, while the source keeps its full path.
    EXPECT_EQ(lines[0]["file"], "outbox/shot.jpg");
    EXPECT_EQ(lines[0]["title"], "share");
    EXPECT_EQ(lines[0]["link"], "https://example.com/game");
    EXPECT_EQ(lines[0]["source"], picture.string());
    EXPECT_EQ(lines[0]["time"], 1700000000000);
    EXPECT_EQ(lines[1]["title"], "title \"quoted\"\n");

    // Only the two copies are in the outbox: no temp file is left behind.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(data / "outbox")) ++files;
    EXPECT_EQ(files, 2);
}

TEST(ShareOutbox, MissingPictureIsAnErrorAndNothingIsRecorded) {
    test_support::TempDir dir;
    engine::LogCapture capture;
    engine::ShareOutbox outbox(dir.Path());
    auto result = outbox.SharePicture(dir / "none.png", "share", "share");
    EXPECT_FALSE(result);
    // The caller and the log both get the name of the missing picture.
    EXPECT_NE(result.error.find("none.png"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "share.jsonl"));
    EXPECT_TRUE(capture.Contains("none.png"));
}
