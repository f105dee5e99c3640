#pragma once
// The photo capture tool of the screens that photograph a scene (the home screen, the studio): a
// frame overlay ("prefabs/RectPattern", frame "rectT") over its owner's panel, three frame patterns,
// a capture of the whole screen or of the pixels inside the frame, the picture as a sprite for the
// owner, its export as a PNG into the photo folder, and the share of the exported file. Its steps
// run as routines on the host the owner passes, bound to the tool: a dropped tool's capture stops.
#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/date_time.h"
#include "engine/core/lifetime.h"
#include "engine/core/routine.h"
#include "engine/render/frame_capture.h"
#include "engine/render/types.h"
#include "engine/ui/node.h"

namespace engine {
class CanvasGroup;
class Clock;
class Device;
class Renderer;
class Routines;
class UiRoot;
} // namespace engine

enum class PatternRect { RECT_23 = 0, RECT_FULL = 1, RECT_11 = 2 };

// The engine services captures use; set by the stage layer's install.
struct PhotoServices {
    engine::Renderer* renderer = nullptr;
    engine::UiRoot* ui = nullptr;
    engine::Device* device = nullptr;
    const engine::Clock* clock = nullptr;
    std::filesystem::path folder; // the photo folder
    engine::NodeHandle screenshotLayer; // "Screenshot" on the top canvas: the slides' capture objects
    int androidSdkVersion = 0;

    static PhotoServices& Current();
};

// The frame size of a pattern on a screen of w x h pixels (frame units are screen pixels).
engine::Vec2 PatternFrameSize(PatternRect pattern, int w, int h);
// The screen rectangle (origin bottom left) of a frame of frameSize at framePosition (both in the
// parent's units, relative to the parent's centre), the parent being parentSize units across a
// screen of w x h pixels; not clipped.
engine::CaptureRect FramePixels(engine::Vec2 frameSize, engine::Vec2 framePosition, engine::Vec2 parentSize, int w, int h);
// A captured picture: its pixels and a sprite over the whole of it (pivot at the lower left).
struct CapturedPicture {
    engine::PixelImage pixels;
    engine::SpritePtr sprite;
    bool Empty() const { return pixels.Empty(); }
};
// A picture of pixels (RGB or RGBA) with its sprite; empty when the pixels are.
CapturedPicture PictureOf(engine::Renderer& renderer, engine::PixelImage pixels);
// Reads rect (clipped to the screen: the picture is the size of what is read) of the renderer's
// last finished frame; empty when nothing of rect is on screen.
CapturedPicture CaptureFramePicture(engine::Renderer& renderer, engine::CaptureRect rect);
// Writes the image as a PNG into folder under a free name from the local time; the path written,
// or empty (logged) when it cannot be written.
std::filesystem::path WritePhoto(const engine::PixelImage& image, const std::filesystem::path& folder,
                                 const engine::DateTime& local);

class PhotoScreenshotTool {
public:
    PhotoScreenshotTool(engine::Node* parent, int indexInParent, engine::Routines& host);
    PhotoScreenshotTool(engine::Node* parent, int indexInParent, engine::Routines& host, std::function<void()> start,
                        std::function<void()> end, std::function<void()> exported);

    void SetRectType(PatternRect pattern);
    int AutoSetRectType();
    void Screenshot(bool isExportPhoneGallery);
    void ExportPhotoToGallery();
    void SharePhotoToNative();
    void Dispose();

    std::function<void()> onScreenshotStartCallBack;
    std::function<void()> onScreenshotEndCallBack;
    std::function<void()> onSuccessExpotrGalleryCallBack;
    std::function<void(engine::SpritePtr)> onScreenshotSpriteCompletedCallBack;

    // What the owners and tests read.
    engine::Node* Overlay() const { return mRoot.Get(); }
    engine::Node* Frame() const { return mRectT.Get(); }
    bool IsFullScreen() const { return mIsFullScreen; }
    int PatternIndex() const { return mPatternIndex; }
    const engine::PixelImage& Picture() const { return mCurTexure2d; }
    engine::SpritePtr PictureSprite() const { return mConvertedSprite; }
    const std::string& ExportedPath() const { return mScrPathName; }
    // False when the last export could not write its file.
    bool LastExportWritten() const { return mLastExportWritten; }

private:
    void Build();
    void ShowOverlay(bool show);
    engine::Routine CaptureRoutine(bool fullScreen);
    engine::Routine ExportRoutine();
    engine::CaptureRect FramedRect() const;

    engine::NodeHandle mRoot;
    engine::NodeHandle mRectT;
    engine::NodeHandle mSelfParent;
    int mPatternIndex = 1;
    int mIndexOfChilds = 0;
    float mScaleY = 1;
    bool mIsFullScreen = false;
    bool mIsExportPhoneGallery = false;
    std::string mScrPathName;
    PatternRect mPatternRect = PatternRect::RECT_FULL;
    engine::PixelImage mCurTexure2d;
    engine::SpritePtr mConvertedSprite;
    engine::Routines& mHost;
    bool mLastExportWritten = false;
    engine::Lifetime mLife;
};
