/*
 * Checks that asset bundles survive the trip from writer to reader and that bad ones are refused
 * with a usable reason. Most tests start from the bytes of SampleBundle, which they read back
 * whole, cut short or patch at fixed positions. Others have the writer produce contradictory
 * entries, or lay out the bytes by hand where the writer would refuse. Finish hands out bytes even
 * for such entries, while WriteFile reports the problem and writes nothing. The tests that touch
 * the disk work in a temporary directory of their own and remove it at the end.
 */
#include "engine/assets/bundle.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "engine/assets/bundle_writer.h"

namespace engine {
namespace {

// Just the signature and some bytes: the reader checks the signature, decoding is the renderer's.
const std::vector<uint8_t> kPngLike = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 1, 2, 3};

// The numbers within each field differ from one another, so a reader that swaps two of them fails
// the comparison. The texture name is not checked here, which lets tests point a sprite at a
// texture that does not exist.
BundleSpriteInfo SpriteOn(std::string texture) {
    BundleSpriteInfo info;
    info.texture = std::move(texture);
    info.rect = {2, 4, 30, 20};
    info.pivot = {0.25f, 0.75f};
    info.border = {5, 6, 7, 8};
    info.pixelsPerUnit = 50;
    return info;
}

// Holds at least one entry of each type. The "atlas" texture has to stay first, because the damage
// test patches its table entry at fixed byte positions.
std::vector<uint8_t> SampleBundle() {
    BundleWriter writer;
    writer.AddTexture("atlas", kPngLike);
    writer.AddSprite("btn_pink", SpriteOn("atlas"));
    writer.AddSkeleton("body", R"({"bones":[]})");
    writer.AddMaterial("grey", R"({"shader":"grey"})");
    writer.AddJson("list", "[1,2,3]");
    writer.AddJson("btn_pink", "{}"); // the same name with another type is another entry
    return writer.Finish();
}

// Overwrites four bytes, lowest first: 2 becomes 2, 0, 0, 0. The vector must already reach past at
// + 3, as nothing is grown or checked.
void PutU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

TEST(Bundle, RoundTripsEveryEntryType) {
    const BundleResult result = Bundle::Parse(SampleBundle(), "ui/common.bytes");
    ASSERT_TRUE(result.Ok()) << result.Describe();
    const Bundle& bundle = *result.bundle;
    ASSERT_TRUE(bundle.FindTexture("atlas"));
    EXPECT_EQ(std::vector<uint8_t>(bundle.FindTexture("atlas")->begin(), bundle.FindTexture("atlas")->end()), kPngLike);
    const BundleSpriteInfo* sprite = bundle.FindSprite("btn_pink");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture, "atlas");
    EXPECT_EQ(sprite->rect, (Rect{2, 4, 30, 20}));
    EXPECT_EQ(sprite->pivot, (Vec2{0.25f, 0.75f}));
    EXPECT_EQ(sprite->border.left, 5);
    EXPECT_EQ(sprite->border.top, 8);
    EXPECT_EQ(sprite->pixelsPerUnit, 50);
    EXPECT_EQ(bundle.FindSkeleton("body"), R"({"bones":[]})");
    EXPECT_EQ(bundle.FindMaterial("grey"), R"({"shader":"grey"})");
    EXPECT_EQ(bundle.FindJson("list"), "[1,2,3]");
    EXPECT_EQ(bundle.FindJson("btn_pink"), "{}");
    // Names come in the order they were added, not sorted, and the sprite that is also called
    // "btn_pink" is not among them.
    EXPECT_EQ(bundle.Names(BundleEntryType::Json), (std::vector<std::string>{"list", "btn_pink"}));
}

TEST(Bundle, LookupsAreByExactNameAndType) {
    const BundleResult result = Bundle::Parse(SampleBundle(), "b");
    ASSERT_TRUE(result.Ok());
    const Bundle& bundle = *result.bundle;
    // The first five lookups use names that do exist, but under another type. The rest try
    // different case, a prefix and an empty name.
    EXPECT_EQ(bundle.FindSprite("atlas"), nullptr);
    EXPECT_FALSE(bundle.FindTexture("btn_pink"));
    EXPECT_FALSE(bundle.FindJson("body"));
    EXPECT_FALSE(bundle.FindSkeleton("grey"));
    EXPECT_FALSE(bundle.FindMaterial("list"));
    EXPECT_EQ(bundle.FindSprite("Btn_Pink"), nullptr);
    EXPECT_EQ(bundle.FindSprite("btn_pin"), nullptr);
    EXPECT_EQ(bundle.FindSprite(""), nullptr);
}

TEST(Bundle, EveryTruncationIsAnErrorNamingThePath) {
    const std::vector<uint8_t> full = SampleBundle();
    // Stops one byte short of the full size, which would be valid. Even losing the last byte has
    // to be noticed.
    for (size_t size = 0; size < full.size(); ++size) {
        const BundleResult result = Bundle::Parse({full.begin(), full.begin() + size}, "thumb/icon.bytes");
        // Stops at the first accepted cut, as the checks below only make sense for a refused one.
        ASSERT_FALSE(result.Ok()) << "accepted a file cut at " << size;
        EXPECT_EQ(result.path, "thumb/icon.bytes");
        EXPECT_FALSE(result.error.empty());
    }
}

TEST(Bundle, DamagedHeadersAndTablesAreRefusedWithAReason) {
    const std::vector<uint8_t> good = SampleBundle();
    // First entry: type at 12, name length at 13, name "atlas" at 15, offset at 20, length at 24.
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
        const char* reason;
    };
    // With offset 0xffffffff and length 2 the end wraps round to 1 in 32 bits and would seem to
    // lie inside the file, so the sum must not be trusted at that width. The PNG case reads the
    // low two bytes of the offset at 20 to find the texture's first byte and spoils the signature
    // there; this works while that offset is below 65536.
    const Case cases[] = {
        {"wrong magic", [](auto& b) { b[0] = 'X'; }, "wrong magic"},
        {"other version", [](auto& b) { PutU32(b, 4, 2); }, "version 2"},
        {"huge count", [](auto& b) { PutU32(b, 8, 0xffffffff); }, "does not fit"},
        {"offset past the end", [](auto& b) { PutU32(b, 20, static_cast<uint32_t>(b.size())); }, "past the end"},
        {"length past the end", [](auto& b) { PutU32(b, 24, 0xfffffff0); }, "past the end"},
        {"offset overflow", [](auto& b) { PutU32(b, 20, 0xffffffff); PutU32(b, 24, 2); }, "past the end"},
        {"unknown type", [](auto& b) { b[12] = 9; }, "unknown type"},
        {"empty name", [](auto& b) { b[13] = 0; b[14] = 0; }, "name length"},
        {"texture not a PNG", [](auto& b) { b[b[20] | (b[21] << 8)] = 0; }, "not a PNG"},
    };
    for (const Case& c : cases) {
        // Each case damages a fresh copy, so the faults do not add up.
        std::vector<uint8_t> bytes = good;
        c.damage(bytes);
        const BundleResult result = Bundle::Parse(bytes, "damaged.bytes");
        EXPECT_FALSE(result.Ok()) << c.what;
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << c.what << ": " << result.error;
        EXPECT_NE(result.Describe().find("damaged.bytes"), std::string::npos);
    }
}

TEST(Bundle, InconsistentEntriesAreRefused) {
    {
        BundleWriter writer;
        writer.AddSprite("orphan", SpriteOn("nowhere"));
        const BundleResult result = Bundle::Parse(writer.Finish(), "a");
        EXPECT_FALSE(result.Ok());
        EXPECT_NE(result.error.find("missing texture"), std::string::npos);
    }
    {
        BundleWriter writer;
        writer.AddTexture("atlas", std::vector<uint8_t>{1, 2, 3});
        EXPECT_NE(Bundle::Parse(writer.Finish(), "a").error.find("not a PNG"), std::string::npos);
    }
    {
        BundleWriter writer;
        writer.AddTexture("atlas", kPngLike);
        BundleSpriteInfo bad = SpriteOn("atlas");
        // The sprite is 30 wide, so a left border of 40 cannot fit.
        bad.border.left = 40; // wider than the sprite
        writer.AddSprite("s", bad);
        EXPECT_NE(Bundle::Parse(writer.Finish(), "a").error.find("inconsistent"), std::string::npos);
    }
    {
        BundleWriter writer;
        writer.AddTexture("atlas", kPngLike);
        BundleSpriteInfo bad = SpriteOn("atlas");
        // Every ordered comparison with NaN is false, so a test such as "width is below zero"
        // would let it through; it needs a check of its own and gets a different reason.
        bad.rect.w = std::numeric_limits<float>::quiet_NaN();
        writer.AddSprite("s", bad);
        EXPECT_NE(Bundle::Parse(writer.Finish(), "a").error.find("damaged record"), std::string::npos);
    }
    {
        // Two entries of one type and name: written by hand, the writer refuses it.
        std::vector<uint8_t> bytes = {'D', 'R', 'B', 'N', 1, 0, 0, 0, 2, 0, 0, 0};
        for (int i = 0; i < 2; ++i) {
            // One table entry: a type byte, the name length 1 in two bytes, the name "x", then a
            // zero offset and a zero length. The payload is empty, so the repeated name is the
            // only thing left to refuse.
            const uint8_t entry[] = {5, 1, 0, 'x', 0, 0, 0, 0, 0, 0, 0, 0};
            bytes.insert(bytes.end(), std::begin(entry), std::end(entry));
        }
        EXPECT_NE(Bundle::Parse(bytes, "a").error.find("twice"), std::string::npos);
    }
}

TEST(BundleWriter, RefusesToWriteWhatTheReaderWouldRefuse) {
    // The process id keeps test runs at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("bundle_writer_test_" + std::to_string(::getpid()));
    std::string error;
    {
        BundleWriter writer;
        writer.AddJson("x", "{}");
        writer.AddJson("x", "[]");
        EXPECT_FALSE(writer.WriteFile(dir / "a.bytes", error));
        EXPECT_NE(error.find("twice"), std::string::npos);
    }
    {
        BundleWriter writer;
        writer.AddSprite("s", SpriteOn("atlas"));
        EXPECT_FALSE(writer.WriteFile(dir / "a.bytes", error));
        EXPECT_NE(error.find("texture the bundle does not have"), std::string::npos);
    }
    {
        BundleWriter writer;
        writer.AddJson("", "{}");
        // Problem tells what is wrong without trying to write a file.
        EXPECT_FALSE(writer.Problem().empty());
    }
    // A refused write must not leave a file behind. The removal below is no error if the directory
    // was never made.
    EXPECT_FALSE(std::filesystem::exists(dir / "a.bytes"));
    std::filesystem::remove_all(dir);
}

TEST(Bundle, FilesAreReadAndMissingOnesReported) {
    const auto dir = std::filesystem::temp_directory_path() / ("bundle_test_" + std::to_string(::getpid()));
    BundleWriter writer;
    writer.AddJson("x", "{}");
    std::string error;
    // The test makes neither the directory nor its "ui" folder, so WriteFile has to create the
    // parents itself.
    ASSERT_TRUE(writer.WriteFile(dir / "ui" / "common.bytes", error)) << error;
    EXPECT_TRUE(Bundle::ReadFile(dir / "ui" / "common.bytes").Ok());
    const BundleResult missing = Bundle::ReadFile(dir / "ui" / "none.bytes");
    EXPECT_FALSE(missing.Ok());
    // A missing file comes back as a failed result that names the file, not as an exception.
    EXPECT_NE(missing.Describe().find("none.bytes: no such file"), std::string::npos);
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace engine
