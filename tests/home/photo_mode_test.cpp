// Photo mode and watch mode on a fake home panel at 2400x1080: frames, captures saved and shared,
// the gallery backdrop, leaving, watch mode, and a home destroyed while work is pending.
#include <gtest/gtest.h>

#include "engine/render/frame_capture.h"
#include "engine/ui/canvas_group.h"
#include "framework/events/event_center.h"
#include "framework/events/event_type.h"
#include "state/maker_common_data.h"
#include "tests/home/photo_fixture.h"

namespace photo_test {
namespace {

// Drives photo mode and watch mode by tapping buttons on the fake home panel, then compares node
// visibility and sizes, saved files, and the toasts and panel requests recorded by the fake host.
// Captures, gallery answers and the two-second timer finish while frames run, so a test taps, runs
// frames and then checks; a check placed before the frames sees the pending state. The helpers
// read one node each and treat a null node as not shown, so a path that finds nothing gives false
// instead of crashing.
bool Shown(const engine::Node* node) { return node && node->ActiveSelf(); }
// Looks at the Image component's own enabled flag, which is separate from whether the node is
// active. A null node or one without an Image also counts as off.
bool ImageOn(const engine::Node* node) {
    const auto* image = node ? node->GetComponent<engine::Image>() : nullptr;
    return image && image->Enabled();
}

// Writes a w x h PNG (a gradient) and returns its path.
std::filesystem::path PngFile(const std::filesystem::path& path, int w, int h) {
    // Three bytes per pixel; the cast comes first so that the whole product is computed in size_t.
    engine::PixelImage image{w, h, 3, std::vector<uint8_t>(static_cast<size_t>(w) * h * 3)};
    // Bytes count from 0 to 250 and start over, so byte 251 is 0 again.
    for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<uint8_t>(i % 251);
    const std::vector<uint8_t> png = engine::EncodePng(image);
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before its path is handed out.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return path;
}

// Photo mode starts without a mask, and each tap moves one step through square, narrow and full
// screen before the square returns. The mask and mIsFullScreen must stay opposites at every step.
TEST_F(PhotoModeTest, EnteringCyclesFramesWithTheMaskOnlyWhenFramed) {
    photo->OpenScreenPanel();
    EXPECT_TRUE(Shown(Screen()));
    EXPECT_FALSE(Shown(root->Find("UI")));
    EXPECT_FALSE(host->banner);
    EXPECT_TRUE(WQ::CommonData::Instance().IsInStudio);
    EXPECT_EQ(WQ::CommonData::Instance().CurOpenPanelName, "PhotoPanel");
    EXPECT_FALSE(Shown(Screen("MaskPanel")));

    struct Step {
        float w, h;
        bool mask;
        const char* icon; // the one frame icon whose image is on
    };
    // The narrow frame is the screen's own proportion set upright: 1080 * 1080 / 2400 = 486. The
    // fourth step repeats the first to prove that the cycle closes.
    const Step steps[] = {{1080, 1080, true, "RectPattern/Icon/11"},
                          {486, 1080, true, "RectPattern/Icon/23"},
                          {2400, 1080, false, "RectPattern/Icon"},
                          {1080, 1080, true, "RectPattern/Icon/11"}};
    for (const Step& step : steps) {
        Tap(Screen("RectPattern"));
        const engine::Vec2 frame = Screen("MaskPanel/rectT")->Size();
        EXPECT_FLOAT_EQ(frame.x, step.w);
        EXPECT_FLOAT_EQ(frame.y, step.h);
        EXPECT_EQ(Shown(Screen("MaskPanel")), step.mask);
        EXPECT_EQ(photo->mIsFullScreen, !step.mask);
        for (const char* icon : {"RectPattern/Icon", "RectPattern/Icon/23", "RectPattern/Icon/11"})
            EXPECT_EQ(ImageOn(Screen(icon)), std::string_view(icon) == step.icon) << icon << " at width " << step.w;
    }
}

// Follows a capture from the tap to the file: the interface is hidden at once, the picture is read
// on a later frame, and then the interface, the toast and the saved PNG appear.
TEST_F(PhotoModeTest, ACaptureSavesAPngOfTheFrameAndTheInterfaceComesBack) {
    int hideLines = 0;
    WQ::EventCenter::AddListener<EventType::OnScreenshootHideLine>(WQ::Callback<>::Make(this, 1, [&] { ++hideLines; }));
    photo->OpenScreenPanel();
    Tap(Screen("RectPattern")); // square
    Tap(Screen("ScreenShoot"));
    // Checked before any frame runs, so the event has to be raised inside the tap itself, ahead of
    // the read.
    EXPECT_EQ(hideLines, 1);
    EXPECT_FALSE(Shown(Screen())) << "the interface is hidden for the frame that is read";
    loop.RunFrames(2);
    EXPECT_TRUE(Shown(Screen()));
    EXPECT_FALSE(photo->mIsClickScreenshot);
    EXPECT_EQ(host->toasts, std::vector<int>{10053});
    ASSERT_EQ(Photos().size(), 1u);
    const engine::PngDecode saved = engine::DecodePng(ReadBytes(Photos()[0]));
    ASSERT_TRUE(saved) << saved.error;
    // The saved picture is cut to the chosen frame: 1080 of the 2400 pixels across, at full
    // height.
    EXPECT_EQ(saved.image.width, 1080);
    EXPECT_EQ(saved.image.height, 1080);
    EXPECT_EQ(Photos()[0].extension(), ".png");
    EXPECT_EQ(Photos()[0].stem().string().size(), 14u);
    // Reads the whole record file in one go; the default-constructed iterator marks the end of the
    // stream. The two searches below need both the scan request and the picture's file name to be
    // somewhere in it.
    const std::string records = [&] {
        std::ifstream in(dir.Path() / "native.jsonl");
        return std::string{std::istreambuf_iterator<char>(in), {}};
    }();
    EXPECT_NE(records.find("scanFile"), std::string::npos);
    EXPECT_NE(records.find(Photos()[0].filename().string()), std::string::npos);

    // A second one in the same second, full screen: another file.
    Tap(Screen("RectPattern"));
    // From the square, the first tap gives the 486 wide frame and this one the full screen, which
    // is why the next texture is 2400 wide.
    Tap(Screen("RectPattern"));
    Tap(Screen("ScreenShoot"));
    loop.RunFrames(2);
    ASSERT_EQ(Photos().size(), 2u);
    EXPECT_EQ(photo->CurScreenshotTexture().width, 2400);
    EXPECT_EQ(host->toasts, (std::vector<int>{10053, 10053}));
    EXPECT_TRUE(Shown(Screen()));
}

// The two failures end differently: a refused permission leaves no texture, file or toast, while a
// failed write shows its own toast. Both must leave the interface visible.
TEST_F(PhotoModeTest, ARefusedPermissionCapturesNothingAndAFailedWriteSaysSo) {
    photo->OpenScreenPanel();
    host->permission = false;
    Tap(Screen("ScreenShoot"));
    loop.RunFrames(3);
    EXPECT_EQ(host->permissionRequests, 1);
    EXPECT_TRUE(Shown(Screen()));
    EXPECT_TRUE(Photos().empty());
    EXPECT_TRUE(photo->CurScreenshotTexture().Empty());
    EXPECT_TRUE(host->toasts.empty());

    host->permission = true;
    // A regular file takes the folder's path, so no picture can be created beneath it.
    std::ofstream(dir.Path() / "blocked") << "a file where the folder should be";
    PhotoServices::Current().folder = dir.Path() / "blocked";
    engine::LogCapture log;
    Tap(Screen("ScreenShoot"));
    loop.RunFrames(3);
    EXPECT_EQ(host->toasts, std::vector<int>{10902});
    EXPECT_TRUE(Shown(Screen())) << "photo mode never sticks";
    EXPECT_FALSE(photo->mIsClickScreenshot);
    // A failed write must not leave a path behind that names a picture which was not saved.
    EXPECT_TRUE(photo->ScrPathName().empty());
}

// Sharing hands the picture to the panel without saving it to the photo folder, and keeps the
// interface hidden until the panel is gone.
TEST_F(PhotoModeTest, AShareReturnsWhenTheSharePanelClosesOrCannotOpen) {
    photo->OpenScreenPanel();
    Tap(Screen("Share"));
    loop.RunFrames(2);
    ASSERT_EQ(host->opened.size(), 1u);
    // This refers to an element of a list that grows with the second share below, so it should not
    // be used after that tap.
    const FakeScreenHost::Opened& share = host->opened[0];
    EXPECT_EQ(share.name, "SharePanel");
    ASSERT_EQ(share.para.size(), 3u);
    // The pointer form of any_cast gives null for another type, so the assertion can report it;
    // the value form used for the int throws instead.
    const auto* picture = std::any_cast<engine::SpritePtr>(&share.para[0]);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ((*picture)->Width(), 2400);
    EXPECT_EQ(std::any_cast<int>(share.para[1]), 0);
    EXPECT_EQ(MakerCommonData::Instance().ExitGameID, 3);
    EXPECT_TRUE(Photos().empty());
    loop.RunFrames(5);
    EXPECT_FALSE(Shown(Screen())) << "hidden while the share panel is open";
    // Removing the name plays the part of the user closing the panel. Nothing calls photo mode
    // directly; it has to notice within the next frame.
    host->open.erase("SharePanel");
    loop.RunFrames(1);
    EXPECT_TRUE(Shown(Screen()));

    // The host records a refused request too, hence two entries, but the interface returns without
    // waiting for a panel to close.
    host->refused.insert("SharePanel");
    Tap(Screen("Share"));
    loop.RunFrames(2);
    EXPECT_EQ(host->opened.size(), 2u);
    EXPECT_TRUE(Shown(Screen()));
}

// Upright pictures are limited by the screen height and those on their side by the screen width,
// with one factor for both sides. Pictures within that limit are not enlarged.
TEST_F(PhotoModeTest, BackdropSizesKeepTheirProportions) {
    struct Case {
        engine::Vec2 picture;
        int turns;
        engine::Vec2 expected;
    };
    const engine::Vec2 screen{2400, 1080};
    // With an even count the height decides: 1080 / 3000 = 0.36 turns 1000 into 360. With an odd
    // count the first side is held against 2400: 2400 / 4096 = 0.5859, and 819 becomes 479.88. The
    // expected sides stay in the picture's unturned order.
    const Case cases[] = {
        {{1000, 3000}, 0, {360, 1080}},   // taller than the screen: fitted to its height
        {{1000, 3000}, 1, {1000, 3000}},  // on its side, narrower than the screen: as it is
        {{4096, 819}, 0, {4096, 819}},    // lower than the screen: as it is
        {{4096, 819}, 1, {2400, 479.88f}}, // on its side, wider: one factor for both sides
        {{4096, 2048}, 2, {2160, 1080}},
        {{800, 600}, 3, {800, 600}},
    };
    for (const Case& c : cases) {
        const engine::Vec2 size = BackdropSize(c.picture, c.turns, screen);
        // The tolerance covers the rounded table value; the exact height of the fourth case is
        // 479.8828.
        EXPECT_NEAR(size.x, c.expected.x, 0.05) << c.picture.x << "x" << c.picture.y << " turned " << c.turns;
        EXPECT_NEAR(size.y, c.expected.y, 0.05) << c.picture.x << "x" << c.picture.y << " turned " << c.turns;
    }
}

TEST_F(PhotoModeTest, QuarterTurnsMoveEveryPixelClockwise) {
    // 3 x 2, one channel: a b c / d e f.
    const engine::PixelImage image{3, 2, 1, {'a', 'b', 'c', 'd', 'e', 'f'}};
    struct Case {
        int turns, width;
        std::string pixels;
    };
    // One turn reads the columns from the bottom up: d a / e b / f c. Counts wrap at four in both
    // directions, so -1 equals 3 and 5 equals 1.
    const Case cases[] = {{0, 3, "abcdef"}, {1, 2, "daebfc"}, {2, 3, "fedcba"}, {3, 2, "cfbead"}, {-1, 2, "cfbead"}, {5, 2, "daebfc"}};
    for (const Case& c : cases) {
        const engine::PixelImage turned = engine::QuarterTurnsClockwise(image, c.turns);
        EXPECT_EQ(turned.width, c.width) << c.turns;
        EXPECT_EQ(std::string(turned.pixels.begin(), turned.pixels.end()), c.pixels) << c.turns;
    }
}

// The expected values fit half of the width beyond 2140, negated and cut toward zero: 2400 gives
// -260 / 2 = -130, 2143 gives -3 / 2 = -1 and 2141 gives 0. That 0 is a real position, unlike the
// empty result at 2140 and below.
TEST_F(PhotoModeTest, ANewCharacterStartsLeftOfCentreOnlyOnWindowsWiderThan2140Pixels) {
    EXPECT_EQ(WindowPixels().x, 2400);
    EXPECT_EQ(NewRoleStartX(static_cast<int>(WindowPixels().x)), -130);
    EXPECT_EQ(NewRoleStartX(2141), 0);
    EXPECT_EQ(NewRoleStartX(2143), -1);
    EXPECT_EQ(NewRoleStartX(2140), std::nullopt);
    EXPECT_EQ(NewRoleStartX(1280), std::nullopt);
}

// Takes one picture through its whole life, then picks another to show that nothing of the first
// one's state is carried over.
TEST_F(PhotoModeTest, AGalleryBackdropIsFittedMirroredTurnedAndRemoved) {
    UseGalleryAnswer(PngFile(dir.Path() / "tall.png", 1000, 3000));
    photo->OpenScreenPanel();
    Tap(Screen("PickUp"));
    loop.RunFrames(1);
    engine::Node* backdrop = root->Find("BG/PickUpPhoto");
    ASSERT_TRUE(ImageOn(backdrop));
    EXPECT_TRUE(Shown(Screen("PhotoSetPanel")));
    EXPECT_FLOAT_EQ(backdrop->Size().x, 360);
    EXPECT_FLOAT_EQ(backdrop->Size().y, 1080);

    Tap(Screen("PhotoSetPanel/Mirror"));
    EXPECT_FLOAT_EQ(backdrop->LocalScale().x, -1);
    Tap(Screen("PhotoSetPanel/Rotate"));
    EXPECT_EQ(photo->mRotateCount, 1);
    // On its side and narrower than the screen: shown whole, 3000 across and 1000 high.
    EXPECT_FLOAT_EQ(backdrop->Size().x, 3000);
    EXPECT_FLOAT_EQ(backdrop->Size().y, 1000);
    EXPECT_EQ(backdrop->GetComponent<engine::Image>()->GetSprite()->Width(), 3000) << "turned in its pixels";
    EXPECT_FLOAT_EQ(backdrop->LocalScale().x, -1) << "a turned picture stays mirrored";
    // Starts at 2 because one turn is already made. The fourth makes the count even again, so the
    // height limit applies and the width returns to 360.
    for (int turn = 2; turn <= 4; ++turn) Tap(Screen("PhotoSetPanel/Rotate"));
    EXPECT_FLOAT_EQ(backdrop->Size().x, 360) << "four turns bring it upright";

    // Deleting also resets scale, rotation, turn count and mirror flag; otherwise the next picture
    // would appear mirrored or turned.
    Tap(Screen("PhotoSetPanel/Delete"));
    EXPECT_FALSE(ImageOn(backdrop));
    EXPECT_FALSE(Shown(Screen("PhotoSetPanel")));
    EXPECT_FLOAT_EQ(backdrop->LocalScale().x, 1);
    EXPECT_FLOAT_EQ(backdrop->Rotation(), 0);
    EXPECT_EQ(photo->mRotateCount, 0);
    EXPECT_FALSE(photo->mIsMirror);

    // A side over 4096 pixels is scaled down before it is shown.
    UseGalleryAnswer(PngFile(dir.Path() / "wide.png", 5000, 1000));
    Tap(Screen("PickUp"));
    loop.RunFrames(1);
    ASSERT_TRUE(ImageOn(backdrop));
    // 4096 / 5000 scales the height from 1000 to 819.2, kept as 819 whole pixels. That is below
    // 1080, so the upright picture is not fitted further, although it is wider than the screen.
    EXPECT_FLOAT_EQ(backdrop->Size().x, 4096);
    EXPECT_FLOAT_EQ(backdrop->Size().y, 819);
}

TEST_F(PhotoModeTest, OversizedOrUndecodablePicturesAreRefused) {
    const std::filesystem::path big = dir.Path() / "big.png";
    std::ofstream(big) << "x";
    // Growing the file on disk reaches one byte past the limit without building that much data in
    // memory.
    std::filesystem::resize_file(big, BackdropPicture::kMaxBytes + 1);
    const std::filesystem::path junk = dir.Path() / "junk.png";
    std::ofstream(junk) << "not a picture at all";
    photo->OpenScreenPanel();
    for (const std::filesystem::path& file : {big, junk, dir.Path() / "missing.png"}) {
        EXPECT_FALSE(LoadBackdropPicture(file)) << file;
        EXPECT_FALSE(LoadBackdropPicture(file).error.empty()) << file;
        UseGalleryAnswer(file);
        // A new capture for each file, so a message about an earlier one cannot satisfy the check.
        engine::LogCapture log;
        Tap(Screen("PickUp"));
        loop.RunFrames(1);
        EXPECT_TRUE(log.Contains("refused")) << file;
        EXPECT_FALSE(ImageOn(root->Find("BG/PickUpPhoto"))) << file;
        EXPECT_FALSE(Shown(Screen("PhotoSetPanel"))) << file;
    }
}

TEST_F(PhotoModeTest, ReturnRestoresTheHomeInterfaceBannerAndSelection) {
    std::vector<std::pair<bool, bool>> poseEvents;
    WQ::EventCenter::AddListener<EventType::ShowPoseVerticalPanel>(
        WQ::Callback<bool, bool>::Make(this, 2, [&](bool a, bool b) { poseEvents.push_back({a, b}); }));
    // A real selection is made first, so that finding it empty after leaving proves it was
    // cleared.
    RoomMoveItem* selected = Make(Prop(701001));
    ASSERT_NE(selected, nullptr);
    SlideData::Instance().CurrentSelectRole = RoomMoveItemRef(selected);
    UseGalleryAnswer(PngFile(dir.Path() / "tall.png", 1000, 3000));
    photo->OpenScreenPanel();
    Tap(Screen("PickUp"));
    loop.RunFrames(1);
    Tap(Screen("Return"));
    ASSERT_FALSE(host->opened.empty());
    EXPECT_EQ(host->opened.back().name, "MakerPanel");
    EXPECT_EQ(std::any_cast<int>(host->opened.back().para.at(0)), 0);
    EXPECT_FALSE(Shown(Screen()));
    EXPECT_TRUE(Shown(root->Find("UI")));
    EXPECT_TRUE(host->banner);
    EXPECT_FALSE(WQ::CommonData::Instance().IsInStudio);
    EXPECT_EQ(SlideData::Instance().CurrentSelectRole.Get(), nullptr);
    EXPECT_TRUE(SlideData::Instance().IsStopRoleAnim);
    EXPECT_FALSE(ImageOn(root->Find("BG/PickUpPhoto")));
    // The listener was added before photo mode opened, so this list covers entering and leaving
    // together, in order.
    EXPECT_EQ(poseEvents, (std::vector<std::pair<bool, bool>>{{true, false}, {false, false}}));
}

TEST_F(PhotoModeTest, WatchModeShowsOnlyTheSceneAndItsTwoButtons) {
    engine::Node* vertical = root->Find("UI/Vertical");
    const char* hidden[] = {"UI/Vertical/SetButton", "UI/Vertical/RoleVerticalGroup", "UI/Vertical/BgVerticalGroup",
                            "UI/Vertical/LockBG", "UI/Vertical/Tabbar", "UI/FuncBtns", "UI/MainBtn"};
    // Turned on beforehand to show that watch mode closes it. Unlike the other parts, it stays
    // closed when watch mode ends.
    root->Find("UI/Vertical/PoseVerticalGroup")->SetActive(true);
    for (bool on : {true, false, true}) {
        Tap(root->Find(on ? "UI/Vertical/WatchBtnOn" : "UI/Vertical/WatchBtnOff"));
        EXPECT_EQ(Shown(root->Find("UI/Vertical/WatchBtnOn")), !on);
        EXPECT_EQ(Shown(root->Find("UI/Vertical/WatchBtnOff")), on);
        EXPECT_EQ(Shown(root->Find("UI/Vertical/PhotoBtn")), on);
        // Only the image of this node is switched off: the watch and photo buttons are its
        // children and would vanish with an inactive parent.
        EXPECT_EQ(ImageOn(vertical), !on);
        EXPECT_FALSE(Shown(root->Find("UI/Vertical/PoseVerticalGroup")));
        for (const char* path : hidden) EXPECT_EQ(Shown(root->Find(path)), !on) << path << (on ? " on" : " off");
    }
}

TEST_F(PhotoModeTest, TheWatchPhotoSharesPictureAndToolAndTheButtonsReturnAfterTwoSeconds) {
    photo->WatchHandle(true);
    Tap(root->Find("UI/Vertical/PhotoBtn"));
    EXPECT_FALSE(Shown(root->Find("UI/Vertical/PhotoBtn")));
    EXPECT_FALSE(Shown(root->Find("UI/Vertical/WatchBtnOff")));
    EXPECT_EQ(host->guideHides, 1);
    loop.RunFrames(3);
    ASSERT_EQ(host->opened.size(), 1u);
    EXPECT_EQ(host->opened[0].name, "SharePanel");
    ASSERT_EQ(host->opened[0].para.size(), 2u);
    const auto* picture = std::any_cast<engine::SpritePtr>(&host->opened[0].para[0]);
    ASSERT_TRUE(picture && *picture);
    EXPECT_EQ((*picture)->Width(), 2400);
    ASSERT_NE(photo->WatchCaptureTool(), nullptr);
    // The panel receives a plain pointer, which does not keep the tool alive.
    EXPECT_EQ(std::any_cast<PhotoScreenshotTool*>(host->opened[0].para[1]), photo->WatchCaptureTool());
    ASSERT_NE(photo->WatchCaptureTool()->Overlay(), nullptr);
    EXPECT_EQ(photo->WatchCaptureTool()->Overlay()->Parent(), root) << "the frame overlay sits in the home panel";

    // Refused or not, the buttons come back 2 s after the tap.
    host->permission = false;
    // Together with the three frames above this passes the first tap's two seconds, so its timer
    // cannot bring the buttons back during the second wait.
    loop.RunFrames(120);
    Tap(root->Find("UI/Vertical/PhotoBtn"));
    EXPECT_EQ(host->opened.size(), 1u);
    // The buttons are still hidden after 110 frames and back by 122, which brackets two seconds at
    // 60 frames a second.
    loop.RunFrames(110);
    EXPECT_FALSE(Shown(root->Find("UI/Vertical/PhotoBtn")));
    loop.RunFrames(12);
    EXPECT_TRUE(Shown(root->Find("UI/Vertical/PhotoBtn")));
    EXPECT_TRUE(Shown(root->Find("UI/Vertical/WatchBtnOff")));
}

// No frame runs between these requests and the destruction, so each one is still waiting in the
// loop when its owner goes away.
TEST_F(PhotoModeTest, ADestroyedHomeSkipsPendingCapturesTimersAndGalleryAnswers) {
    UseGalleryAnswer(PngFile(dir.Path() / "tall.png", 1000, 3000));
    photo->OpenScreenPanel();
    photo->ScreenShootOnClick();                   // capture waiting for the next frame
    photo->PickImage(-1);                          // gallery answer posted for the next frame
    photo->WatchHandle(true);
    photo->onMainShareBtnClick();                  // watch capture and the 2 s timer
    // The objects that work on the panel go before its nodes do, while the loop and the host live
    // on to run and record whatever is left.
    photo.reset();
    pickers.reset();
    root->Destroy();
    // Long enough to pass the two-second timer as well as the work due on the next frame.
    loop.RunFrames(150);
    EXPECT_TRUE(Photos().empty());
    EXPECT_TRUE(host->toasts.empty());
    EXPECT_TRUE(host->opened.empty());
}

} // namespace
} // namespace photo_test
