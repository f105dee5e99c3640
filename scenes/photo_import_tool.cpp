/*
 * A picked gallery picture is decoded once and kept upright in mTexture2d, and what appears on
 * screen is rebuilt from that copy. Import passes the gallery's answer to OnGalleryAnswer, which
 * loads the file, stores the pixels and calls ShowPicture; Rotate raises the turn counter and
 * calls it again. ShowPicture uploads the turned pixels, then Fit sizes the target against the
 * frame measured in the constructor. Mirroring is independent of this path: it is a negative x
 * scale on the node.
 */
#include "scenes/photo_import_tool.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/render/picture_loader.h"
#include "engine/render/renderer.h"
#include "engine/ui/image.h"
#include "framework/tables/helper.h"
#include "framework/tables/tools.h"
#include "stage/photo_screenshot_tool.h"

namespace {

engine::Image* ImageOf(const engine::NodeHandle& node) {
    engine::Node* n = node.Get();
    return n ? n->GetComponent<engine::Image>() : nullptr;
}

} // namespace

// With an even number of turns only the height can shrink the picture: 800x1200 in a 600x900 frame
// gets 900/1200 = 0.75, so 600x900. After one turn the factor is min(1, 600/1200, 900/800) = 0.5,
// giving 400x600 before the turn. Small pictures are never enlarged, and the h and w checks keep
// zero sizes out of the divisions.
engine::Vec2 ImportedPictureSize(engine::Vec2 picture, int quarterTurns, engine::Vec2 frame) {
    const float w = picture.x, h = picture.y;
    float factor = 1;
    if (quarterTurns % 2 == 0) {
        if (h > frame.y && h > 0) factor = frame.y / h;
    } else if (w > 0 && h > 0) {
        factor = std::min({1.f, frame.x / h, frame.y / w});
    }
    return {w * factor, h * factor};
}

PhotoImportTool::PhotoImportTool(engine::NodeHandle targetImage, Callback onSuccess, Callback onShutdown)
    : onSuccessImportCallBack(std::move(onSuccess)),
      onShutdownCallBack(std::move(onShutdown)),
      showToast([](int id) { WQ::Tools::ShowToast(WQ::Tools::GetLanguage(id)); }),
      mTargetImage(std::move(targetImage)) {
    if (engine::Node* target = mTargetImage.Get()) m_frame = target->Size();
}

void PhotoImportTool::Import(int maxSize) {
    engine::Device* device = PhotoServices::Current().device;
    if (!device) {
        OnGalleryAnswer({engine::GalleryOutcome::NoChooser, {}}, maxSize);
        return;
    }
    // The answer may come after the tool is destroyed, so the callback checks this token before it
    // touches the captured this.
    const engine::LifetimeRef life = m_life.Ref();
    device->Gallery().PickOne(WQ::Tools::GetLanguage(kChooserTitle), {"image/png", "image/jpeg"},
                              [this, life, maxSize](const engine::GalleryAnswer& answer) {
                                  if (!life.Expired()) OnGalleryAnswer(answer, maxSize);
                              });
}

void PhotoImportTool::OnGalleryAnswer(const engine::GalleryAnswer& answer, int maxSize) {
    if (answer.outcome == engine::GalleryOutcome::Cancelled) return;
    if (answer.outcome == engine::GalleryOutcome::NoChooser) {
        engine::Log::Warning("photo import: no file chooser is available");
        if (showToast) showToast(kNoChooser);
        return;
    }
    engine::PictureLimits limits;
    // Zero and negative limits both count as unlimited, which still caps a side at 4096.
    limits.maxSide = maxSize > 0 ? maxSize : kUnlimitedSide;
    engine::PictureLoad load = engine::LoadPicture(answer.path, limits);
    if (!load) {
        engine::Log::Error("photo import: the picture " + answer.path.string() + " is refused: " + load.reason);
        if (showToast) showToast(load.error == engine::PictureError::TooLarge ? kTooLarge : kCannotOpen);
        return;
    }
    engine::Image* image = ImageOf(mTargetImage);
    if (!image) return;
    // A target without a sprite leaves the earlier mOldSprite in place.
    if (image->GetSprite()) mOldSprite = image->GetSprite();
    mTexture2d = std::move(load.image);
    ShowPicture();
    if (onSuccessImportCallBack) onSuccessImportCallBack();
}

// The turn is made in the pixels, as the home's backdrop does: an upright rectangle is the one
// shape every renderer copies exactly.
void PhotoImportTool::ShowPicture() {
    engine::Renderer* renderer = PhotoServices::Current().renderer;
    engine::Image* image = ImageOf(mTargetImage);
    // Without a picture a call to Rotate only counts the turn.
    if (!image || mTexture2d.Empty()) return;
    if (renderer) {
        // Each turn starts from the upright original with the total count, so the stored pixels
        // are never replaced by a turned copy.
        const engine::PixelImage turned = engine::QuarterTurnsClockwise(mTexture2d, mRotateCounter);
        image->SetSprite(WQ::Helper::ConvertToSprite(renderer->CreateTexture(turned.width, turned.height, turned.pixels.data())));
    }
    image->SetEnabled(true);
    Fit();
}

void PhotoImportTool::Fit() {
    engine::Node* target = mTargetImage.Get();
    if (!target || mTexture2d.Empty()) return;
    const engine::Vec2 size = ImportedPictureSize(
        {static_cast<float>(mTexture2d.width), static_cast<float>(mTexture2d.height)}, mRotateCounter, m_frame);
    // The node itself stays unrotated while its pixels are turned, so an odd count swaps the
    // sides: 400x600 becomes a 600x400 node.
    target->SetSize(mRotateCounter % 2 != 0 ? engine::Vec2{size.y, size.x} : size);
}

void PhotoImportTool::Mirror() {
    mIsMirror = !mIsMirror;
    if (engine::Node* target = mTargetImage.Get()) target->SetLocalScale(engine::Vec2{mIsMirror ? -1.f : 1.f, 1.f});
}

void PhotoImportTool::Rotate() {
    ++mRotateCounter;
    ShowPicture();
}

void PhotoImportTool::Delete() {
    // The counter and the flag are cleared with the picture, so the next import starts upright and
    // unmirrored.
    mRotateCounter = 0;
    mIsMirror = false;
    mTexture2d = {};
    if (engine::Node* target = mTargetImage.Get()) {
        target->SetLocalScale(engine::Vec2{1.f, 1.f});
        target->SetRotation(0);
    }
    if (engine::Image* image = ImageOf(mTargetImage)) {
        image->SetSprite(nullptr);
        image->SetEnabled(false);
    }
    if (onShutdownCallBack) onShutdownCallBack();
}

// A gallery answer that arrives after this still shows its picture, just without a callback.
void PhotoImportTool::Dispose() {
    onSuccessImportCallBack = nullptr;
    onShutdownCallBack = nullptr;
}
