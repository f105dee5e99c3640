/*
 * Photographs the screen or a framed part of it and can save the result as a PNG. SetRectType
 * sizes the frame, and Screenshot starts CaptureRoutine, which hides the overlay, waits a frame,
 * reads the pixels and reports the sprite through the callbacks. ExportRoutine then writes the
 * kept pixels and records the path that SharePhotoToNative uses. Both routines are tied to mLife,
 * and the services they need come from the shared PhotoServices.
 */
#include "stage/photo_screenshot_tool.h"

#include <algorithm>
#include <fstream>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/routines.h"
#include "engine/device/device.h"
#include "engine/device/photo_folder.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/template_library.h"
#include "framework/assets/loader_manager.h"
#include "framework/tables/helper.h"
#include "framework/tables/tools.h"

PhotoServices& PhotoServices::Current() {
    static PhotoServices services;
    return services;
}

// The height is the screen's in each pattern; only the width varies. On 1920 x 1080, RECT_23 gives
// 1080 / 1920 * 1080 = 607.5 wide, the screen's own ratio turned upright, and RECT_11 gives 1080 x
// 1080.
engine::Vec2 PatternFrameSize(PatternRect pattern, int w, int h) {
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    switch (pattern) {
    case PatternRect::RECT_23: return {fh / fw * fh, fh};
    case PatternRect::RECT_FULL: return {fw, fh};
    case PatternRect::RECT_11: return {fh, fh};
    }
    return {fw, fh};
}

// Scales the frame to pixels, then moves its origin from the centre to the lower left corner.
// Example: a 1080 x 1080 frame at (0, 0) in a 1920 x 1080 parent on a 960 x 540 screen has scale
// 0.5, so it is 540 x 540 pixels at x = (960 - 540) / 2 = 210, y = 0.
engine::CaptureRect FramePixels(engine::Vec2 frameSize, engine::Vec2 framePosition, engine::Vec2 parentSize, int w, int h) {
    // A parent without a size counts as one unit per pixel, which avoids a division by zero.
    const float scaleX = parentSize.x > 0 ? w / parentSize.x : 1;
    const float scaleY = parentSize.y > 0 ? h / parentSize.y : 1;
    const float width = frameSize.x * scaleX;
    const float height = frameSize.y * scaleY;
    // The frame's offset from the centre is in the parent's units as well.
    const float x = framePosition.x * scaleX + (w - width) * 0.5f;
    const float y = framePosition.y * scaleY + (h - height) * 0.5f;
    return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), static_cast<int>(std::lround(width)),
            static_cast<int>(std::lround(height))};
}

std::filesystem::path WritePhoto(const engine::PixelImage& image, const std::filesystem::path& folder,
                                 const engine::DateTime& local) {
    const std::vector<uint8_t> png = engine::EncodePng(image);
    if (png.empty()) return {};
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        engine::Log::Error("photo: cannot make the folder " + folder.string() + ": " + error.message());
        return {};
    }
    const std::filesystem::path path = engine::FreePhotoPath(folder, local);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing flushes the buffer, so the check below also catches errors that only show when the
    // last bytes are written, such as a full disk.
    out.close();
    if (!out) {
        engine::Log::Error("photo: cannot write " + path.string());
        // A partly written file is removed so no broken photo stays in the folder.
        std::filesystem::remove(path, error);
        return {};
    }
    return path;
}

CapturedPicture PictureOf(engine::Renderer& renderer, engine::PixelImage pixels) {
    CapturedPicture picture;
    picture.pixels = std::move(pixels);
    if (picture.Empty()) return picture;
    const engine::PixelImage& image = picture.pixels;
    const size_t count = static_cast<size_t>(image.width) * image.height;
    // Prefilled with 255, so an RGB image, which supplies no fourth channel, ends up fully opaque.
    std::vector<uint8_t> rgba(count * 4, 255);
    for (size_t i = 0; i < count; ++i)
        for (int k = 0; k < std::min(image.channels, 4); ++k) rgba[i * 4 + k] = image.pixels[i * image.channels + k];
    picture.sprite = WQ::Helper::ConvertToSprite(renderer.CreateTexture(image.width, image.height, rgba.data()));
    return picture;
}

CapturedPicture CaptureFramePicture(engine::Renderer& renderer, engine::CaptureRect rect) {
    return PictureOf(renderer, engine::ReadFrameRect(renderer, rect));
}

// ---- the tool

PhotoScreenshotTool::PhotoScreenshotTool(engine::Node* parent, int indexInParent, engine::Routines& host)
    : mSelfParent(parent), mIndexOfChilds(indexInParent), mHost(host) {
    Build();
}

PhotoScreenshotTool::PhotoScreenshotTool(engine::Node* parent, int indexInParent, engine::Routines& host,
                                         std::function<void()> start, std::function<void()> end,
                                         std::function<void()> exported)
    : PhotoScreenshotTool(parent, indexInParent, host) {
    // The delegated constructor has already run Build by now, so the callbacks are not available
    // while the overlay is made.
    onScreenshotStartCallBack = std::move(start);
    onScreenshotEndCallBack = std::move(end);
    onSuccessExpotrGalleryCallBack = std::move(exported);
}

void PhotoScreenshotTool::Build() {
    engine::Node* parent = mSelfParent.Get();
    const std::unique_ptr<WQ::ILoader>& loader = WQ::LoaderManager::Instance().loader;
    const engine::UiTemplate* prefab = loader ? loader->LoadPrefab("prefabs/RectPattern") : nullptr;
    if (!parent || !prefab) {
        engine::Log::Error("photo: the frame overlay prefabs/RectPattern cannot be made");
        return;
    }
    // The index is capped at the child count, so a number past the end appends the overlay as the
    // last child.
    engine::Node* overlay = parent->AddChild(prefab->Instantiate(), std::min(mIndexOfChilds, parent->ChildCount()));
    overlay->SetLocalScale(1);
    mRoot = engine::NodeHandle(overlay);
    mRectT = engine::NodeHandle(overlay->TryFind("rectT"));
    ShowOverlay(true);
    const engine::Renderer* renderer = PhotoServices::Current().renderer;
    const float screenHeight = renderer ? static_cast<float>(renderer->Height()) : parent->Size().y;
    // Pixels per parent unit in height, for example 1080 / 540 = 2. FramedRect divides by it later
    // to get the parent's height back.
    mScaleY = parent->Size().y > 0 ? screenHeight / parent->Size().y : 1;
}

void PhotoScreenshotTool::ShowOverlay(bool show) {
    engine::Node* overlay = mRoot.Get();
    if (!overlay) return;
    WQ::Helper::SetActive(overlay->GetComponent<engine::CanvasGroup>(), show);
}

void PhotoScreenshotTool::SetRectType(PatternRect pattern) {
    mPatternIndex = static_cast<int>(pattern);
    if (mPatternIndex < 0 || mPatternIndex > 2) return;
    const engine::Renderer* renderer = PhotoServices::Current().renderer;
    const int w = renderer ? renderer->Width() : 1920;
    const int h = renderer ? renderer->Height() : 1080;
    mIsFullScreen = pattern == PatternRect::RECT_FULL;
    ShowOverlay(!mIsFullScreen);
    if (engine::Node* frame = mRectT.Get()) frame->SetSizeDelta(PatternFrameSize(pattern, w, h));
}

int PhotoScreenshotTool::AutoSetRectType() {
    // Steps round the three patterns. From the initial index 1 the calls give 2, 0, 1 and so on.
    mPatternRect = static_cast<PatternRect>((mPatternIndex + 1) % 3);
    SetRectType(mPatternRect);
    return static_cast<int>(mPatternRect);
}

void PhotoScreenshotTool::Screenshot(bool isExportPhoneGallery) {
    mIsExportPhoneGallery = isExportPhoneGallery;
    mHost.Start(CaptureRoutine(mIsFullScreen), mLife.Ref());
}

// Needs a renderer, which CaptureRoutine has checked before calling. Without a frame or parent it
// falls back to the whole screen.
engine::CaptureRect PhotoScreenshotTool::FramedRect() const {
    const engine::Renderer* renderer = PhotoServices::Current().renderer;
    const int w = renderer->Width(), h = renderer->Height();
    const engine::Node* frame = mRectT.Get();
    const engine::Node* parent = mSelfParent.Get();
    if (!frame || !parent) return {0, 0, w, h};
    // mScaleY was taken at construction; the width's factor is taken now.
    const engine::Vec2 parentSize{parent->Size().x, h / mScaleY};
    return FramePixels(frame->Size(), frame->LocalPosition(), parentSize, w, h);
}

engine::Routine PhotoScreenshotTool::CaptureRoutine(bool fullScreen) {
    PhotoServices& services = PhotoServices::Current();
    engine::Device* device = services.device;
    // Without a device there is no permission to ask for, so it counts as granted.
    const bool granted = !device || device->Permission().IsGranted();
    // Below SDK 30 a missing permission ends this capture after the request, before any callback
    // has run; a new Screenshot call is needed. From 30 on the capture goes ahead without the
    // grant.
    if (!granted && services.androidSdkVersion < 30) {
        device->Permission().Request();
        co_return;
    }
    if (onScreenshotStartCallBack) onScreenshotStartCallBack();
    ShowOverlay(false);
    // The frame drawn without the overlay is the one read.
    co_await engine::NextFrame();
    if (!services.renderer) co_return;
    const int w = services.renderer->Width(), h = services.renderer->Height();
    CapturedPicture picture =
        CaptureFramePicture(*services.renderer, fullScreen ? engine::CaptureRect{0, 0, w, h} : FramedRect());
    // An empty capture leaves the earlier picture in place, so the sprite callback then receives
    // the earlier sprite, or null if there was none.
    if (!picture.Empty()) {
        mCurTexure2d = std::move(picture.pixels);
        mConvertedSprite = std::move(picture.sprite);
    }
    if (onScreenshotSpriteCompletedCallBack) onScreenshotSpriteCompletedCallBack(mConvertedSprite);
    if (onScreenshotEndCallBack) onScreenshotEndCallBack();
    if (mIsExportPhoneGallery) ExportPhotoToGallery();
}

void PhotoScreenshotTool::ExportPhotoToGallery() { mHost.Start(ExportRoutine(), mLife.Ref()); }

engine::Routine PhotoScreenshotTool::ExportRoutine() {
    co_await engine::NextFrame();
    const PhotoServices& services = PhotoServices::Current();
    // Reset before the empty check, so an export with nothing to write also reads as not written.
    mLastExportWritten = false;
    // Dispose may have emptied the picture during the frame's wait.
    if (mCurTexure2d.Empty()) co_return;
    const engine::DateTime now = services.clock ? services.clock->LocalNow() : engine::DateTime{};
    const std::filesystem::path path = WritePhoto(mCurTexure2d, services.folder, now);
    // The toast tells what happened: saved, or not saved.
    if (path.empty()) {
        WQ::Tools::ShowToast(WQ::Tools::GetLanguage(10902));
        co_return;
    }
    mScrPathName = path.string();
    mLastExportWritten = true;
    WQ::Tools::ShowToast(WQ::Tools::GetLanguage(10053));
    WQ::Tools::ScanFile({mScrPathName});
    if (onSuccessExpotrGalleryCallBack) onSuccessExpotrGalleryCallBack();
}

void PhotoScreenshotTool::SharePhotoToNative() { WQ::Tools::Instance().ShareSprite(mScrPathName, "share", "share"); }

// Drops the picture and the callbacks, which may capture the owner. The overlay and the last
// exported path stay.
void PhotoScreenshotTool::Dispose() {
    mCurTexure2d = {};
    mConvertedSprite.reset();
    onScreenshotStartCallBack = nullptr;
    onScreenshotEndCallBack = nullptr;
    onSuccessExpotrGalleryCallBack = nullptr;
    onScreenshotSpriteCompletedCallBack = nullptr;
}
