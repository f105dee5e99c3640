// Checks what the asset generator produced for the build (the packaged folder) and that it
// produces the same bytes on every run.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include "engine/assets/bundle.h"
#include "engine/assets/sprite_library.h"
#include "engine/render/offscreen_renderer.h"

// posix_spawn takes the environment as an argument; passing this one gives the child the test's
// own.
extern char** environ;

namespace engine {
namespace {
namespace fs = std::filesystem;

// Output of the build itself: the sprite and sound tests read it, and the repeatability test
// compares fresh runs with it.
const fs::path kPackaged = DRESSUP_PACKAGED_DIR;

// A file that cannot be opened gives an empty vector, not an error, so a missing counterpart of a
// non-empty file shows up as a difference in bytes.
std::vector<uint8_t> ReadAll(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

struct Listed {
    std::string name;
    int width = 0;
    int height = 0;
    Insets border;
};

// The names, sizes and borders documented in tools/assetgen/UI_SPRITES.md.
std::vector<Listed> DocumentedSprites() {
    std::ifstream file(ASSETGEN_SPRITE_LIST);
    // Matches table rows such as "| `some_name` | 120x80 | 8, 8, 8, 8 |". The name may hold only
    // lower-case letters and underscores; headings, prose and other lines that do not match are
    // skipped.
    const std::regex row(R"(^\| `([a-z_]+)` \| (\d+)x(\d+) \| ([0-9, ]*)\|)");
    std::vector<Listed> listed;
    for (std::string line; std::getline(file, line);) {
        std::smatch m;
        if (!std::regex_search(line, m, row)) {
            continue;
        }
        Listed entry{m[1], std::stoi(m[2]), std::stoi(m[3]), {}};
        float b[4] = {0, 0, 0, 0};
        // sscanf stops at the first number it cannot read, so a blank border cell leaves all four
        // values at 0.
        std::sscanf(m[4].str().c_str(), "%f, %f, %f, %f", &b[0], &b[1], &b[2], &b[3]);
        entry.border = {b[0], b[1], b[2], b[3]};
        listed.push_back(entry);
    }
    return listed;
}

// Nine quads for a sliced sprite at dest (output pixels, y down); corners keep their size.
void DrawSliced(Renderer& renderer, const Sprite& sprite, Rect dest) {
    // Texture coordinates run from 0 to 1 over the whole texture, while the sprite's rectangle is
    // in pixels within it, hence the division by the texture's size.
    const float tw = static_cast<float>(sprite.texture->Width());
    const float th = static_cast<float>(sprite.texture->Height());
    const Rect& r = sprite.rect;
    // Four cut lines per axis bound three columns and three rows. With x 10, width 420 and side
    // borders of 30 the columns are cut at 10, 40, 400 and 430, so only the middle one takes up
    // the stretching.
    const float xs[4] = {dest.x, dest.x + sprite.border.left, dest.x + dest.w - sprite.border.right, dest.x + dest.w};
    const float ys[4] = {dest.y, dest.y + sprite.border.top, dest.y + dest.h - sprite.border.bottom, dest.y + dest.h};
    // The source is cut at the same border distances, which maps the corner quads pixel for pixel
    // whatever the size of dest.
    const float us[4] = {r.x / tw, (r.x + sprite.border.left) / tw, (r.x + r.w - sprite.border.right) / tw, (r.x + r.w) / tw};
    const float vs[4] = {r.y / th, (r.y + sprite.border.top) / th, (r.y + r.h - sprite.border.bottom) / th, (r.y + r.h) / th};
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    // Vertices are stored row by row, four to a row, so the one at column i and row j has index j
    // * 4 + i.
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 4; ++i) {
            vertices.push_back({{xs[i], ys[j]}, Color::White(), {us[i], vs[j]}});
        }
    }
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const int a = j * 4 + i;
            // Two triangles share the diagonal from a to a + 5: the first quad gives 0, 1, 5 and
            // 0, 5, 4. With zero borders the outer quads have no area and the middle one covers
            // the sprite.
            indices.insert(indices.end(), {a, a + 1, a + 5, a, a + 5, a + 4});
        }
    }
    renderer.DrawTriangles(sprite.texture.get(), vertices, indices);
}

// Tall enough for every documented sprite at 1:1 and the stretched slices below them.
constexpr int kSheetHeight = 6000;

// Gives each sprite test its own offscreen renderer and a library filled from the packaged UI
// bundles. The library is built on the renderer and declared after it, so it is destroyed first.
class AssetgenTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_renderer = OffscreenRenderer::Create(1280, kSheetHeight);
        ASSERT_NE(m_renderer, nullptr);
        m_library = std::make_unique<SpriteLibrary>(*m_renderer);
        // A bundle that fails to load ends the set-up, and GoogleTest then skips the test body. A
        // new UI bundle with documented sprites has to be added to these lines, because the
        // library's total is compared with the length of the documented list.
        ASSERT_TRUE(m_library->AddBundleFile(kPackaged / "ui" / "common.bytes"));
        ASSERT_TRUE(m_library->AddBundleFile(kPackaged / "ui" / "stage.bytes"));
        ASSERT_TRUE(m_library->AddBundleFile(kPackaged / "ui" / "dress.bytes"));
        ASSERT_TRUE(m_library->AddBundleFile(kPackaged / "ui" / "cards.bytes"));
        ASSERT_TRUE(m_library->AddBundleFile(kPackaged / "ui" / "colour.bytes"));
        ASSERT_TRUE(m_library->AddBundleFile(kPackaged / "ui" / "celebration.bytes"));
        ASSERT_TRUE(m_library->AddBundleFile(kPackaged / "ui" / "scenes.bytes"));
        ASSERT_TRUE(m_library->AddBundleFile(kPackaged / "ui" / "home.bytes"));
        ASSERT_TRUE(m_library->AddBundleFile(kPackaged / "ui" / "photo.bytes"));
        ASSERT_TRUE(m_library->AddBundleFile(kPackaged / "ui" / "motion.bytes"));
        ASSERT_TRUE(m_library->AddBundleFile(kPackaged / "ui" / "studiogrid.bytes"));
        ASSERT_TRUE(m_library->AddBundleFile(kPackaged / "ui" / "studio.bytes"));
        ASSERT_TRUE(m_library->AddBundleFile(kPackaged / "ui" / "slides.bytes"));
    }
    std::unique_ptr<OffscreenRenderer> m_renderer;
    std::unique_ptr<SpriteLibrary> m_library;
};

TEST_F(AssetgenTest, EveryDocumentedSpriteIsInTheBundleWithItsSizeAndBorder) {
    const auto listed = DocumentedSprites();
    // A list that cannot be opened, or whose table layout changed, yields few or no rows; stopping
    // here keeps the loop below from passing on nothing.
    ASSERT_GE(listed.size(), 30u);
    // Equal totals also catch a sprite that is packaged but not documented, which looking up the
    // listed names alone would miss.
    EXPECT_EQ(m_library->Count(), listed.size()) << "the list and the bundle differ";
    for (const Listed& entry : listed) {
        SpritePtr sprite = m_library->FindSprite(entry.name);
        ASSERT_NE(sprite, nullptr) << entry.name;
        EXPECT_EQ(sprite->Width(), entry.width) << entry.name;
        EXPECT_EQ(sprite->Height(), entry.height) << entry.name;
        EXPECT_EQ(sprite->border.left, entry.border.left) << entry.name;
        EXPECT_EQ(sprite->border.bottom, entry.border.bottom) << entry.name;
        EXPECT_EQ(sprite->border.right, entry.border.right) << entry.name;
        EXPECT_EQ(sprite->border.top, entry.border.top) << entry.name;
    }
}

// Draws every sprite at 1:1 and sliced ones also stretched, on a sheet saved beside the test for
// looking at; checks that each sprite has ink and that stretching keeps the corners.
TEST_F(AssetgenTest, SpritesHaveInkAndSlicedCornersSurviveStretching) {
    const auto listed = DocumentedSprites();
    // This colour has to stay equal to bg below, which is how drawn pixels are told from empty
    // ones.
    const Color background = Color::FromRgba8(120, 110, 140);
    m_renderer->BeginFrame(background);
    float x = 10;
    float y = 10;
    float rowHeight = 0;
    std::vector<std::pair<std::string, Rect>> placed;
    for (const Listed& entry : listed) {
        SpritePtr sprite = m_library->FindSprite(entry.name);
        ASSERT_NE(sprite, nullptr);
        // Sprites fill rows from left to right. At x 1100 a sprite 200 wide would end at 1300,
        // beyond 1270, so it moves to x 10 on a new row, placed 10 pixels below the tallest sprite
        // of the row just filled.
        if (x + sprite->Width() > 1270) {
            x = 10;
            y += rowHeight + 10;
            rowHeight = 0;
        }
        const Rect dest{x, y, sprite->Width(), sprite->Height()};
        DrawSliced(*m_renderer, *sprite, dest); // a zero border draws it whole
        placed.emplace_back(entry.name, dest);
        x += sprite->Width() + 10;
        rowHeight = std::max(rowHeight, sprite->Height());
    }
    y += rowHeight + 20;
    // The tallest stretched sprite, bigPanel, is 300 high, so this makes sure the last row ends
    // within the sheet before anything is drawn there.
    ASSERT_LE(y + 300, kSheetHeight) << "the sprites no longer fit on the sheet";
    const Rect wideButton{10, y, 420, 110};
    const Rect bigPanel{450, y, 600, 300};
    DrawSliced(*m_renderer, *m_library->FindSprite("btn_pink"), wideButton);
    DrawSliced(*m_renderer, *m_library->FindSprite("frame_panel"), bigPanel);
    DrawSliced(*m_renderer, *m_library->FindSprite("input_box"), {10, y + 130, 420, 72});
    DrawSliced(*m_renderer, *m_library->FindSprite("toast_bg"), {10, y + 220, 420, 64});
    m_renderer->EndFrame();
    // Saving comes before the pixel checks, so the sheet can be looked at even when they fail.
    ASSERT_TRUE(m_renderer->SaveScreenshot((fs::path(ASSETGEN_PREVIEW_DIR) / "ui_common_sheet.png").string()));
    const auto pixels = m_renderer->ReadPixels();
    // Pixels are four bytes each in rows of 1280, the width given to the renderer; alpha is left
    // out of the comparison.
    const auto at = [&](int px, int py) {
        const size_t i = (static_cast<size_t>(py) * 1280 + px) * 4;
        return std::array<int, 3>{pixels[i], pixels[i + 1], pixels[i + 2]};
    };
    const std::array<int, 3> bg{120, 110, 140};
    for (const auto& [name, rect] : placed) {
        int ink = 0;
        for (int py = static_cast<int>(rect.y); py < rect.y + rect.h; ++py) {
            for (int px = static_cast<int>(rect.x); px < rect.x + rect.w; ++px) {
                ink += at(px, py) != bg ? 1 : 0;
            }
        }
        // More than a tenth of the area must differ from the background: a 100x50 sprite needs
        // over 500 such pixels.
        EXPECT_GT(ink, rect.w * rect.h / 10) << name << " is nearly empty";
    }
    // Stretched slices: the top-left and bottom-right corners match the 1:1 drawings.
    const auto corner = [&](const std::string& name, Rect stretched) {
        // The name must be one of the documented sprites, since the 1:1 drawing is looked up among
        // those placed above.
        const Rect original = std::find_if(placed.begin(), placed.end(), [&](auto& p) { return p.first == name; })->second;
        const Sprite& sprite = *m_library->FindSprite(name);
        // Samples every third pixel and stays 2 pixels away from the corner's edges, where
        // blending with neighbouring slices or the background could differ. A top border of 12
        // gives dy 2, 5 and 8.
        for (int dy = 2; dy < sprite.border.top - 2; dy += 3) {
            for (int dx = 2; dx < sprite.border.left - 2; dx += 3) {
                ASSERT_EQ(at(static_cast<int>(stretched.x) + dx, static_cast<int>(stretched.y) + dy),
                          at(static_cast<int>(original.x) + dx, static_cast<int>(original.y) + dy))
                    << name << " top-left corner at " << dx << "," << dy;
            }
        }
        for (int dy = 2; dy < sprite.border.bottom - 2; dy += 3) {
            for (int dx = 2; dx < sprite.border.right - 2; dx += 3) {
                // Offsets count inward from the last pixel. For wideButton the right edge is 10 +
                // 420 = 430, so dx 2 reads column 427, and the 1:1 drawing is read at the same
                // distance from its own edge.
                ASSERT_EQ(at(static_cast<int>(stretched.x + stretched.w) - 1 - dx, static_cast<int>(stretched.y + stretched.h) - 1 - dy),
                          at(static_cast<int>(original.x + original.w) - 1 - dx, static_cast<int>(original.y + original.h) - 1 - dy))
                    << name << " bottom-right corner at " << dx << "," << dy;
            }
        }
    };
    // These two have their corners compared; the stretched input_box and toast_bg are only drawn
    // on the sheet.
    corner("btn_pink", wideButton);
    corner("frame_panel", bigPanel);
}

// Starts the program and returns without waiting, so that two can run at once. The first argument
// is used as the path itself, with no search through PATH. A failed start returns -1, which
// WaitProgram accepts and passes on.
pid_t StartProgram(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) {
        // argv borrows the strings in args, which live until the spawn returns; the cast is needed
        // because posix_spawn takes non-const pointers.
        argv.push_back(const_cast<char*>(a.c_str()));
    }
    // posix_spawn finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        return -1;
    }
    return pid;
}

int WaitProgram(pid_t pid) {
    if (pid < 0) {
        return -1;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // An exit code exists only after a normal exit; a program ended by a signal gives -1, so it
    // cannot pass for success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int RunProgram(const std::vector<std::string>& args) { return WaitProgram(StartProgram(args)); }

TEST(Assetgen, ProducesTheSameBytesOnEveryRun) {
    // The process id keeps test processes running at the same time out of each other's folders.
    const fs::path base = fs::temp_directory_path() / ("assetgen_test_" + std::to_string(::getpid()));
    // Two runs side by side: the output must not depend on timing either.
    const pid_t a = StartProgram({ASSETGEN_PATH, "--out", (base / "a").string()});
    const pid_t b = StartProgram({ASSETGEN_PATH, "--out", (base / "b").string()});
    // Both runs must have finished successfully before the folders are walked, or half-written
    // files would be compared.
    ASSERT_EQ(WaitProgram(a), 0);
    ASSERT_EQ(WaitProgram(b), 0);
    // The sum below comes to 502. Of these, 286 are the 137 items and 6 face sets counted twice,
    // as each has an attachment list beside it, so adding one item raises the total by 2.
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(base / "a")) {
        if (!entry.is_regular_file()) {
            continue;
        }
        const fs::path relative = fs::relative(entry.path(), base / "a");
        const auto first = ReadAll(entry.path());
        EXPECT_EQ(first, ReadAll(base / "b" / relative)) << relative;
        EXPECT_EQ(first, ReadAll(kPackaged / relative)) << relative << " differs from the build's";
        ++files;
    }
    // The UI atlases (common, house clips, stage, editor, cards, colour, celebration, scene editor,
    // home, photo, motion tips), the program's icon, the reward pictures, two sounds, then the character art: the
    // base group, 137 items and 6 face sets with their attachment lists, the file list, 19 thumbnail
    // groups and the tab icons; the scene pictures: the default background, 24 backgrounds, 117
    // props, 6 bubbles and 6 words; the scene icons: 21 category groups and the tab icons; the slide
    // show sprites; the studio's; the studio grid cells.
    EXPECT_EQ(files, 11 + 1 + 1 + 2 + 1 + 2 * (137 + 6) + 1 + 19 + 1 + (1 + 24 + 117 + 6 + 6) + (21 + 1) + 1 + 1 + 1);
    // Spot checks by name: the total alone would still match if one file were missing and an
    // unexpected one took its place.
    for (const char* relative : {"icon.png", "thumb/10001.bytes", "thumb/20001.bytes", "SpineDressJson/SpineFileList",
                                 "thumb/dressneck.bytes", "item/20016.bytes", "item/701801.bytes"}) {
        EXPECT_TRUE(fs::exists(base / "a" / relative)) << relative;
    }
    // An unknown option has to end in a failing exit code, not be ignored.
    EXPECT_NE(RunProgram({ASSETGEN_PATH, "--bogus"}), 0);
    fs::remove_all(base);
}

struct Wav {
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::vector<int16_t> samples;
};

// Reads only the plain layout with a 44-byte header, where the format fields sit at fixed offsets
// and the samples follow at once. A file that is too short or laid out differently comes back
// without samples, which is the sign of failure callers test.
Wav ReadWav(const fs::path& path) {
    const auto bytes = ReadAll(path);
    Wav wav;
    if (bytes.size() < 44 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return wav;
    }
    // WAV integers have the low byte first: the bytes 34 and 86 give 34 + 86 * 256 = 22050.
    const auto u16 = [&](size_t at) { return bytes[at] | (bytes[at + 1] << 8); };
    const auto u32 = [&](size_t at) { return static_cast<uint32_t>(u16(at) | (u16(at + 2) << 16)); };
    // Format code 1 is uncompressed PCM; other encodings could not be read as plain 16-bit
    // samples.
    if (u16(20) != 1) {
        return wav;
    }
    wav.channels = u16(22);
    wav.rate = static_cast<int>(u32(24));
    wav.bits = u16(34);
    const uint32_t size = u32(40);
    // By now channels, rate and bits are filled in, so a failure here shows only in the empty
    // samples.
    if (std::memcmp(bytes.data() + 36, "data", 4) != 0 || 44 + size > bytes.size()) {
        return wav;
    }
    wav.samples.resize(size / 2);
    // Bytes are copied unchanged, which suits a little-endian machine. Halving and doubling drops
    // an odd last byte: a size of 7 gives 3 samples and copies 6 bytes.
    std::memcpy(wav.samples.data(), bytes.data() + 44, size / 2 * 2);
    return wav;
}

TEST(Assetgen, SoundsAreShortMono16BitWavs) {
    for (const char* name : {"click.wav", "music_loop.wav"}) {
        const Wav wav = ReadWav(kPackaged / "Sound" / name);
        EXPECT_EQ(wav.channels, 1) << name;
        EXPECT_EQ(wav.rate, 22050) << name;
        EXPECT_EQ(wav.bits, 16) << name;
        // Stops the test here because the checks after the loop call back() and front(), which
        // need at least one sample.
        ASSERT_FALSE(wav.samples.empty()) << name;
        int peak = 0;
        for (int16_t s : wav.samples) {
            // As an int, -32768 becomes 32768, so a negative sample at full scale also fails the
            // clipping check below.
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        }
        EXPECT_GT(peak, 8000) << name << " is nearly silent";
        EXPECT_LT(peak, 32767) << name << " clips";
    }
    const Wav click = ReadWav(kPackaged / "Sound" / "click.wav");
    // At 22050 samples a second the limit is 4410 samples.
    EXPECT_LT(click.samples.size(), 22050u / 5); // under 0.2 s
    EXPECT_LT(std::abs(click.samples.back()), 200); // ends silent: no click at the end of the click
    const Wav music = ReadWav(kPackaged / "Sound" / "music_loop.wav");
    const double seconds = static_cast<double>(music.samples.size()) / music.rate;
    EXPECT_GE(seconds, 4);
    EXPECT_LE(seconds, 15);
    // Looping joins the last sample to the first: no jump there.
    EXPECT_LT(std::abs(music.samples.back() - music.samples.front()), 1500);
}

} // namespace
} // namespace engine
