#pragma once
// The home screen's two ways to photograph the home scene.
//
// Photo mode ("ScreenPanel"): the home interface gives way to a photo interface with a frame choice
// (full screen, 1:1, 2:3), a capture saved as a PNG into the photo folder, a share, a gallery
// picture laid on the background as a backdrop (mirror, quarter turns, remove), the pickers of the
// placed characters, the slides button and "Return". The interface comes back after every capture,
// whatever its outcome, and after a share when the share panel closes.
//
// Watch mode: the interface shrinks to the scene, a photo button and an exit button; the photo
// button captures the whole screen with the stage's capture tool and opens the share panel with the
// picture and the tool; the buttons come back 2 s later.
//
// Captures, timers and the gallery answer are bound to this object's lifetime: when the home screen
// is destroyed they are skipped.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/lifetime.h"
#include "engine/core/routine.h"
#include "engine/render/frame_capture.h"
#include "engine/render/types.h"
#include "engine/ui/node.h"
#include "stage/photo_screenshot_tool.h"

class MakerPoseDrawer;
class MakerScreenHost;

// The frame choices; the value is the position in the frame icon list.
enum class MakerPatternRect { Rect_23 = 0, Rect_Full = 1, Rect_11 = 2 };

// A gallery picture ready to be shown: RGBA pixels no larger than kMaxSide a side.
struct BackdropPicture {
    static constexpr size_t kMaxBytes = 50u * 1024 * 1024;
    static constexpr int kMaxSide = 4096;
    engine::PixelImage image;
    std::string error; // why the file was refused; empty on success
    explicit operator bool() const { return !image.Empty(); }
};
// Reads a picture file for the backdrop: refused (with the reason) when larger than kMaxBytes, not
// a regular file or not a decodable PNG or JPEG; scaled down, one factor for both sides, when a
// side exceeds kMaxSide.
BackdropPicture LoadBackdropPicture(const std::filesystem::path& path);
// The backdrop's size for a picture of w x h after `quarterTurns` turns on a screen of `screen`
// units: upright pictures taller than the screen are fitted to its height, turned ones wider than
// the screen's width fitted to it; one factor for both sides, so the picture keeps its proportions.
engine::Vec2 BackdropSize(engine::Vec2 picture, int quarterTurns, engine::Vec2 screen);

// The window's size in pixels (the renderer's output), which the capture rules and the placing of
// a new character measure; (0, 0) before a renderer is registered.
engine::Vec2 WindowPixels();
// Where a newly placed character starts on x: on a window wider than 2140 pixels, -((width - 2140)
// / 2) in whole pixels, truncated toward zero; nullopt (keep the template's position) otherwise.
std::optional<int> NewRoleStartX(int windowPixelWidth);

class MakerPhotoMode {
public:
    static constexpr double kWatchButtonsDelay = 2.0;
    static constexpr int kPhotoSaved = 10053;
    static constexpr int kPhotoNotSaved = 10902;

    MakerPhotoMode(MakerScreenHost& host, MakerPoseDrawer& pickers);
    ~MakerPhotoMode();
    MakerPhotoMode(const MakerPhotoMode&) = delete;
    MakerPhotoMode& operator=(const MakerPhotoMode&) = delete;

    // Wiring, at the home screen's build: finds the nodes, binds the buttons, hides the mask, the
    // backdrop and its tools. Also wires the watch-mode buttons.
    void InitScreen();

    // ---- photo mode
    // Enters photo mode (bound to the home screen's camera button).
    void OpenScreenPanel();
    // "Return": the home screen shows again on the character tab, then ResetAndDoSomething.
    void OnReturnClick();
    // Leaves photo mode: interface and banner back, backdrop removed, selection and pickers reset.
    void ResetAndDoSomething();
    // The next frame: full screen, square, two by three, full screen...
    void RectPatternButtonOnClick();
    void ChangePattern_Icon();
    // "ScreenShoot": a capture that ends in a save.
    void ScreenShootOnClick();
    // "Share": a capture that ends in the share panel.
    void Share();
    // Saves the last capture as a PNG (toast 10053, or 10902 when it cannot be written) and shows
    // the photo interface again. Also EventType.ShareMainExportPhoneGallery.
    void exportToPhoneGallery();
    // Saves the last capture and hands the file to the share sheet; EventType.ShareMainPictureNative.
    void sharePictureOnNative();
    // EventType.ShareMainSetScreenPanelActive.
    void setScreenPanelActive(bool active);
    // "PickUp": a gallery picture as the backdrop (maxSize is not used: every picture is bounded).
    void PickImage(int maxSize);
    // Shows an RGBA picture as the backdrop at its fitted size.
    void SetNativeSize(engine::PixelImage picture);
    void LimitRect();
    void MirrorButtonOnClick();
    void RotateButtonOnClick();
    void DeleteButtonOnClick();
    void SlideButtonOnClick();

    // ---- watch mode
    void WatchHandle(bool isOn);
    // "PhotoBtn".
    void onMainShareBtnClick();
    void onScreenshotSpriteCompletedHandler(engine::SpritePtr picture);

    // ---- what the home screen and tests read
    bool IsInPhotoMode() const;
    bool mIsFullScreen = true;
    bool mIsMirror = false;
    bool mIsClickScreenshot = false;
    int mRotateCount = 0;
    MakerPatternRect CurrentPattern() const { return mPatternRect; }
    const engine::PixelImage& CurScreenshotTexture() const { return mCurScreenshotTexture; }
    engine::SpritePtr CurConvertedSprite() const { return mCurConvertedSprite; }
    const std::string& ScrPathName() const { return mScrPathName; }
    engine::Node* FrameRect() const { return mRectTrans.Get(); }
    engine::Node* Backdrop() const { return mPickUpPhoto.Get(); }
    const engine::PixelImage& BackdropImage() const { return m_Tex; }
    PhotoScreenshotTool* WatchCaptureTool() const { return mPhotoScreenshotTool.get(); }

private:
    engine::Routine CaptureRoutine();
    // The two reads of a capture: the whole frame, or the photo frame's rectangle.
    void FullScreenRect();
    void ScreenRect();
    void KeepCapture(CapturedPicture picture);
    engine::Routine ShareButtonOnClick();
    engine::Routine ShowAfterSharePanel();
    engine::Routine WatchButtonsBack();
    // Writes the last capture into the photo folder; the path, or empty (logged) on failure.
    std::filesystem::path WriteCapture();
    void ApplyPattern();
    void ShowNode(const engine::NodeHandle& node, bool shown);
    void OnPicked(const std::filesystem::path& path);
    // Puts the picture, turned by mRotateCount, into the backdrop image.
    void ShowTurnedPicture();
    engine::Vec2 PanelSize() const;

    MakerScreenHost& m_host;
    MakerPoseDrawer& m_pickers;
    engine::NodeHandle ScreenPanel, mPhotoSetPanel, mMaskPanel, mRectTrans, mUI;
    engine::NodeHandle mIcon_Full, mIcon_23, mIcon_11;
    engine::NodeHandle mPickUpPhoto;
    engine::NodeHandle mWatchBtnOn, mWatchBtnOff, PhotoBtn;
    MakerPatternRect mPatternRect = MakerPatternRect::Rect_Full;
    int mIndex = 1;
    engine::PixelImage mCurScreenshotTexture;
    engine::SpritePtr mCurConvertedSprite;
    std::string mScrPathName;
    engine::PixelImage m_Tex; // the backdrop's picture, upright; empty when none
    std::unique_ptr<PhotoScreenshotTool> mPhotoScreenshotTool;
    engine::Lifetime m_life;
};
