/*
 * Feeds LoadPicture files built on the spot and checks both outcomes. A table of bad files must
 * each be refused quickly with a fitting PictureError, a reason and no image, and a table of good
 * PNG and JPEG files must come out as RGBA at the expected size. Each table row is run by one
 * shared loop, so a new case is normally just another row.
 */
#include "engine/render/picture_loader.h"

#include "tests/support/temp_dir.h"
#include "tests/support/test_pictures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sys/stat.h>

using engine::PictureError;
using test_support::WriteBytes;

namespace {

// Takes its own copy, so the caller's bytes stay whole. The min matters because resize would
// otherwise pad a short input with zeros instead of leaving it alone.
std::vector<uint8_t> Cut(std::vector<uint8_t> bytes, size_t keep) {
    bytes.resize(std::min(keep, bytes.size()));
    return bytes;
}

// make builds the file only when its case runs and returns the path to load. name goes into the
// failure trace, as the loop itself looks the same for each row.
struct RefusedCase {
    const char* name;
    std::function<std::filesystem::path(const std::filesystem::path& dir)> make;
    PictureError error;
};

} // namespace

// The expected errors also fix an order of checks. A bare PNG header of 10 by 10 is Malformed, yet
// one of 100000 by 100000 is TooLarge, so size is judged before missing data is noticed. 9000 by
// 9000 has sides below the refused 16385 but makes 81 million pixels, which tests the area limit
// alone. A JPEG claiming 4000 by 4000 is within the limits and fails for lack of data.
TEST(PictureLoader, RefusesWhatItCannotOrShouldNotDecodeQuicklyAndSaysWhy) {
    test_support::TempDir dir;
    const std::vector<RefusedCase> cases = {
        {"file over 50 MB",
         [](const auto& d) {
             // Starts as a valid 4 by 4 picture and is then grown to 52,428,801 bytes, one over
             // the limit, so only the file size can be the ground for refusal.
             auto file = WriteBytes(d / "big.png", test_support::PngBytes(4, 4));
             std::filesystem::resize_file(file, 50u * 1024 * 1024 + 1);
             return file;
         },
         PictureError::TooLarge},
        {"PNG header 100000 a side", [](const auto& d) { return WriteBytes(d / "huge.png", test_support::PngHeader(100000, 100000)); }, PictureError::TooLarge},
        {"PNG header 16385 wide", [](const auto& d) { return WriteBytes(d / "wide.png", test_support::PngHeader(16385, 1)); }, PictureError::TooLarge},
        {"PNG header over 64 Mpx", [](const auto& d) { return WriteBytes(d / "many.png", test_support::PngHeader(9000, 9000)); }, PictureError::TooLarge},
        {"JPEG header 60000 a side", [](const auto& d) { return WriteBytes(d / "huge.jpg", test_support::JpegClaiming(60000, 60000)); }, PictureError::TooLarge},
        {"truncated PNG", [](const auto& d) { auto png = test_support::PngBytes(64, 64); return WriteBytes(d / "cut.png", Cut(png, png.size() / 2)); }, PictureError::Malformed},
        {"PNG header only", [](const auto& d) { return WriteBytes(d / "bare.png", test_support::PngHeader(10, 10)); }, PictureError::Malformed},
        {"truncated JPEG", [](const auto& d) { auto jpg = test_support::JpegBytes(64, 64); return WriteBytes(d / "cut.jpg", Cut(jpg, jpg.size() / 2)); }, PictureError::Malformed},
        {"JPEG claiming more than it holds", [](const auto& d) { return WriteBytes(d / "claims.jpg", test_support::JpegClaiming(4000, 4000)); }, PictureError::Malformed},
        {"neither format", [](const auto& d) { return WriteBytes(d / "text.png", {'h', 'e', 'l', 'l', 'o'}); }, PictureError::Malformed},
        {"empty file", [](const auto& d) { return WriteBytes(d / "empty.png", {}); }, PictureError::Malformed},
        {"FIFO", [](const auto& d) { auto fifo = d / "pipe.png"; mkfifo(fifo.c_str(), 0600); return fifo; }, PictureError::Unreadable},
        {"directory", [](const auto& d) { std::filesystem::create_directory(d / "folder.png"); return d / "folder.png"; }, PictureError::Unreadable},
        {"missing file", [](const auto& d) { return d / "missing.png"; }, PictureError::Unreadable},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path file = c.make(dir.Path());
        // Started after make has returned, so the time spent building the file does not count
        // against the load.
        const auto start = std::chrono::steady_clock::now();
        const engine::PictureLoad load = engine::LoadPicture(file);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)); // a FIFO must not wait for a writer
        EXPECT_FALSE(load);
        // The reason is printed on a mismatch, since the error code alone does not tell which
        // check refused the file.
        EXPECT_EQ(load.error, c.error) << load.reason;
        EXPECT_FALSE(load.reason.empty());
        // A refused load must not leave a partly decoded picture behind.
        EXPECT_TRUE(load.image.Empty());
    }
}

// Scaling keeps the proportions and shortens the longer side to maxSide: 5000 by 1000 at 4096
// gives a height of 1000 * 4096 / 5000 = 819.2, kept as 819. Pictures already within the limit are
// not enlarged, and a maxSide of 0 turns scaling off.
TEST(PictureLoader, DecodesPngAndJpegToRgbaScaledToTheLongestSide) {
    test_support::TempDir dir;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        int maxSide;
        int width, height;
    };
    const std::vector<Case> cases = {
        {"PNG as it is", test_support::PngBytes(300, 200), 4096, 300, 200},
        {"JPEG as it is", test_support::JpegBytes(300, 200), 4096, 300, 200},
        {"PNG scaled down", test_support::PngBytes(5000, 1000), 4096, 4096, 819},
        {"JPEG scaled down", test_support::JpegBytes(5000, 1000), 4096, 4096, 819},
        {"JPEG reduced while decoding, then scaled", test_support::JpegBytes(3000, 600), 300, 300, 60},
        {"no limit", test_support::PngBytes(5000, 10), 0, 5000, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::PictureLimits limits;
        limits.maxSide = c.maxSide;
        // The file name has no extension, so the format has to be recognised from the contents.
        const engine::PictureLoad load = engine::LoadPicture(WriteBytes(dir / "picture", c.bytes), limits);
        // Fatal because the checks below read the image. It also ends the test, so later rows do
        // not run after a failure here.
        ASSERT_TRUE(load) << load.reason;
        EXPECT_EQ(load.image.channels, 4);
        EXPECT_EQ(load.image.width, c.width);
        EXPECT_EQ(load.image.height, c.height);
        // Rows are packed without padding, 300 * 200 * 4 = 240000 bytes for the first case. The
        // pixel lookup that follows depends on this.
        ASSERT_EQ(load.image.pixels.size(), static_cast<size_t>(c.width) * c.height * 4);
        // The ramp runs red left to right: the last pixel of the first row is red, opaque.
        const uint8_t* last = &load.image.pixels[(static_cast<size_t>(c.width) - 1) * 4];
        // Loose bounds, because JPEG is lossy and scaling blends neighbours, so pure red cannot be
        // expected.
        EXPECT_GT(last[0], 200);
        EXPECT_LT(last[1], 60);
        EXPECT_EQ(last[3], 255);
    }
}
