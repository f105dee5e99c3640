// The photo import tool in the real game, headless, on a small screen of its own with an image
// target (as a screen that imports a backdrop uses it); the gallery answers through the script's
// gallery-pick, and refusals show their toast.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "engine/ui/image.h"
#include "engine/ui/ui_root.h"
#include "headless_game.h"
#include "scenes/photo_import_tool.h"
#include "temp_folder.h"
#include "tests/support/test_pictures.h"

namespace {

// The fixture runs the tool against a bare node in a real headless game. The tool reports back
// through two callbacks that only count, so a test can tell a completed import or removal from one
// that never happened.
class PhotoImportGame : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(m_folder / "data");
        HeadlessGame game;
        game.width = 1280;
        game.height = 720;
        host = game.Start(m_folder.Path());
        ASSERT_NE(host, nullptr);
        engine::Node* screen = host->Ui().GetCanvas(engine::CanvasLayer::Canvas).CreateChild("ImportTest");
        target = screen->CreateChild("BG");
        // Disabled at first, so an enabled image later proves that an import reached it.
        target->AddComponent<engine::Image>()->SetEnabled(false);
        // This size is the box that pictures are fitted into; the sizes expected in the tests
        // derive from it.
        target->SetSize({1920, 1080});
        tool = std::make_unique<PhotoImportTool>(engine::NodeHandle(target), [this] { ++imported; },
                                                 [this] { ++removed; });
    }
    // The tool goes before the node it works on, and the node before the host that owns the UI.
    // The null check matters because gtest still calls this after a fatal failure in `SetUp`, when
    // `target` may not be set.
    void TearDown() override {
        tool.reset();
        if (target) target->Parent()->Destroy();
        host.reset();
    }

    // Imports with the gallery answering `answer` (a file of the folder, or "cancel").
    void Import(const std::string& answer) {
        // The word `cancel` goes to the script as it is; anything else becomes a full path in the
        // temp folder. The answer is queued before the import asks for it, and the frames
        // afterwards let it arrive.
        const std::string pick = answer == "cancel" ? answer : (m_folder / answer).string();
        ::Run(*host, "gallery-pick \"" + pick + "\"\n");
        tool->Import(PhotoImportTool::kUnlimited);
        ::Run(*host, "frames 2\n");
    }
    std::filesystem::path Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        return test_support::WriteBytes(m_folder / name, bytes);
    }
    engine::Image* Image() const { return target->GetComponent<engine::Image>(); }

    TempFolder m_folder;
    std::unique_ptr<GameHost> host;
    engine::Node* target = nullptr;
    std::unique_ptr<PhotoImportTool> tool;
    int imported = 0;
    int removed = 0;
};

} // namespace

TEST_F(PhotoImportGame, PictureIsFittedTurnedWithinTheTargetMirroredAndRemoved) {
    Write("tall.png", test_support::PngBytes(1000, 3000));
    Import("tall.png");
    EXPECT_EQ(imported, 1);
    ASSERT_TRUE(Image()->Enabled());
    ASSERT_NE(Image()->GetSprite(), nullptr);
    // The scale is min(1, 1920 / 1000, 1080 / 3000) = 0.36, so 1000 x 3000 becomes 360 x 1080.
    EXPECT_FLOAT_EQ(target->Size().x, 360);
    EXPECT_FLOAT_EQ(target->Size().y, 1080);

    // On its side: scaled by min(1, 1920 / 3000, 1080 / 1000), lying 1920 x 640 within the target.
    tool->Rotate();
    EXPECT_FLOAT_EQ(target->Size().x, 1920);
    EXPECT_FLOAT_EQ(target->Size().y, 640);
    tool->Mirror();
    // Mirroring shows as a negative x scale, and a second call undoes it.
    EXPECT_FLOAT_EQ(target->LocalScale().x, -1);
    tool->Mirror();
    EXPECT_FLOAT_EQ(target->LocalScale().x, 1);
    for (int turn = 0; turn < 3; ++turn) tool->Rotate();
    EXPECT_FLOAT_EQ(target->Size().x, 360); // four turns: upright again
    ::Run(*host, "frames 1\nshot turned.png\n");

    // Left mirrored and turned on purpose, so that `Delete` has both states to reset.
    tool->Mirror();
    tool->Rotate();
    tool->Delete();
    EXPECT_EQ(removed, 1);
    EXPECT_FALSE(Image()->Enabled());
    EXPECT_EQ(Image()->GetSprite(), nullptr);
    EXPECT_FLOAT_EQ(target->LocalScale().x, 1);
    EXPECT_EQ(tool->mRotateCounter, 0);
    EXPECT_FALSE(tool->mIsMirror);

    // The next import starts upright and unmirrored; a JPEG is shown the same way.
    Write("photo.jpg", test_support::JpegBytes(800, 600));
    Import("photo.jpg");
    EXPECT_EQ(imported, 2);
    EXPECT_TRUE(Image()->Enabled());
    // 800 x 600 already fits, and the scale is capped at 1, so the picture is not enlarged.
    EXPECT_FLOAT_EQ(target->Size().x, 800);
    EXPECT_FLOAT_EQ(target->Size().y, 600);
}

TEST_F(PhotoImportGame, RefusedPicturesChangeNothingAndSayWhy) {
    Write("shown.png", test_support::PngBytes(400, 300));
    Import("shown.png");
    ASSERT_EQ(imported, 1);
    const engine::SpritePtr shown = Image()->GetSprite();

    // At four bytes a pixel, these dimensions would need 40 GB once decoded.
    Write("huge.png", test_support::PngHeader(100000, 100000));
    const std::vector<uint8_t> png = test_support::PngBytes(200, 200);
    // The first half keeps a valid start, so the damage shows only when the data runs out.
    Write("cut.png", std::vector<uint8_t>(png.begin(), png.begin() + static_cast<long>(png.size() / 2)));
    // The picture is only 200 x 200, padded to 60 MiB, so the refusal must come from the file's
    // size and not its dimensions.
    std::filesystem::resize_file(Write("big.png", png), 60u * 1024 * 1024);
    std::filesystem::create_directory(m_folder / "folder.png");
    // Opening a pipe for reading normally blocks until a writer appears, and none ever does here.
    // An import that simply opened it would hang the test.
    mkfifo((m_folder / "pipe.png").c_str(), 0600);
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"huge.png", "This picture is too large."},
        {"big.png", "This picture is too large."},
        {"cut.png", "This picture cannot be opened."},
        {"folder.png", "This picture cannot be opened."},
        {"pipe.png", "This picture cannot be opened."},
    };
    // After each refusal the first picture must still be in place. The three second wait clears
    // the toast, so the next case cannot pass on an old message.
    for (const auto& [file, toast] : cases) {
        SCOPED_TRACE(file);
        Import(file);
        ::Run(*host, "expect-panel WQ.ToastTip\nexpect-text ToastTip/Text \"" + toast + "\"\nwait 3\n");
        EXPECT_EQ(imported, 1);
        EXPECT_EQ(Image()->GetSprite(), shown);
        EXPECT_FLOAT_EQ(target->Size().x, 400);
    }

    // Cancelling is not an error: no toast appears and the picture stays.
    Import("cancel");
    ::Run(*host, "expect-no-panel WQ.ToastTip\n");
    EXPECT_EQ(imported, 1);
    EXPECT_EQ(Image()->GetSprite(), shown);
}

TEST_F(PhotoImportGame, WithoutChooserOrPickPathTheToastSaysSo) {
    // Calls the tool directly, because the fixture's `Import` would supply a gallery answer.
    tool->Import(PhotoImportTool::kUnlimited);
    ::Run(*host, "frames 2\nexpect-text ToastTip/Text \"No file chooser is available.\"\n");
    EXPECT_EQ(imported, 0);
    EXPECT_FALSE(Image()->Enabled());
}

TEST_F(PhotoImportGame, AnAnswerArrivingAfterTheToolIsGoneTouchesNothing) {
    Write("late.png", test_support::PngBytes(100, 100));
    ::Run(*host, "gallery-pick \"" + (m_folder / "late.png").string() + "\"\n");
    tool->Import(PhotoImportTool::kUnlimited);
    // No frame runs between the request and the disposal, so the answer is still pending when the
    // tool goes away. The frames that follow give it the chance to arrive, and neither the counter
    // nor the image may change.
    tool->Dispose();
    tool.reset();
    ::Run(*host, "frames 2\n");
    EXPECT_EQ(imported, 0);
    EXPECT_FALSE(Image()->Enabled());
}
