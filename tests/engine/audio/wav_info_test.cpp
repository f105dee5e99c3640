/*
 * Checks that the WAV reader takes a clip's length from the data really present, and that damaged
 * files fail with an error naming the file. WriteTestWav makes the good files; the bad ones are
 * written as raw bytes.
 */
#include "engine/audio/wav_info.h"

#include "tests/engine/audio/wav_writer.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

TEST(WavInfo, ReadsLengthAndClampsASizePastTheEnd) {
    test_support::TempDir dir;
    WriteTestWav(dir / "a.wav", 0.5, 8000);
    auto info = engine::ReadWavInfo(dir / "a.wav");
    ASSERT_TRUE(info);
    EXPECT_NEAR(info->seconds, 0.5, 1e-3);
    EXPECT_EQ(info->sampleRate, 8000);
    EXPECT_EQ(info->channels, 1);

    // A streamed file declares the largest size; only the bytes present count.
    WriteTestWav(dir / "stream.wav", 0.25, 8000, 0xFFFFFFFFu);
    info = engine::ReadWavInfo(dir / "stream.wav");
    ASSERT_TRUE(info);
    // 0.25 s of 16-bit mono at 8000 Hz is 4000 bytes, far below the declared size.
    EXPECT_NEAR(info->seconds, 0.25, 1e-3);
}

TEST(WavInfo, DamagedFilesGiveAnErrorNamingThePath) {
    test_support::TempDir dir;
    // The last two lack the data chunk and the format chunk. Their lengths, 12 and 24, keep the
    // zero bytes in the strings.
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty.wav", ""},
        {"text.wav", "hello, not a sound"},
        {"nodata.wav", std::string("RIFF\x04\0\0\0WAVE", 12)},
        {"noformat.wav", std::string("RIFF\x10\0\0\0WAVEdata\x04\0\0\0abcd", 24)},
    };
    for (const auto& c : cases) {
        std::ofstream(dir / c.name, std::ios::binary) << c.bytes;
        std::string error;
        EXPECT_FALSE(engine::ReadWavInfo(dir / c.name, &error)) << c.name;
        EXPECT_NE(error.find(c.name), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(engine::ReadWavInfo(dir / "missing.wav", &error));
}
