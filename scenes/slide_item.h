#pragma once
// One slide of the slide show panel: a titled strip of five frames (CGItem) with Play (the frames
// that have data full screen, one after another: 1 s fade in, 1 s hold, 1 s fade out), Download (a
// picture of the strip into the photo folder) and Share (that picture to the share panel). Its
// title is kept in the value store, plain, under "SlideTitleText_" + its position.
//
// The strip's picture: the frames with data move, in frame order and at 0.75, into the capture
// view; the capture camera draws that view alone at the selection area's size (370.4 wide, the
// view's preferred height less 90 high, times the canvas scale), past the screen's edge if need
// be; then the frames go back, in order. A capture refused (no storage permission, or within 2 s
// of the last) does nothing, and drops a pending share.
//
// Shows and captures are bound to the slide's lifetime: disposing it stops them.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/lifetime.h"
#include "engine/core/routine.h"
#include "engine/render/types.h"
#include "engine/tween/tween.h"
#include "engine/ui/node.h"
#include "engine/ui/ui_material.h"
#include "stage/slide_show.h"
#include "state/save_records.h"

namespace engine {
class Button;
class Image;
class InputField;
} // namespace engine

class CGItem;
class ScreenshotManager;

class SlideItem final : public SlideShow, public std::enable_shared_from_this<SlideItem> {
public:
    static constexpr const char* kTemplate = "prefabs/SlideItem";
    static constexpr const char* kTitleKey = "SlideTitleText";
    static constexpr const char* kGrayMaterial = "BtnGrayMat";
    static constexpr const char* kSharePanel = "SharePanel";
    static constexpr int kFrameCount = 5;
    static constexpr int kDefaultTitleText = 10171;
    static constexpr int kSavedToPhotosText = 10121;
    static constexpr int kNotSavedText = 10902;
    static constexpr double kScreenshotDelay = 2.0;
    static constexpr double kToastDelay = 0.5;
    static constexpr double kFadeSeconds = 1.0;
    static constexpr double kHoldSeconds = 1.0;
    static constexpr float kCaptureScale = 0.75f;
    static constexpr float kCaptureWidth = 370.4f;
    static constexpr float kCaptureHeightCut = 90.f;
    static constexpr float kFrameSceneScale = 0.21f;

    // Binds the slide object's parts and buttons and builds its five frames; presets go to the
    // first slide built while SlideData::IsInitedSweetHeart is false.
    SlideItem(engine::Node& slide, int serialNumber);
    ~SlideItem() override;
    SlideItem(const SlideItem&) = delete;
    SlideItem& operator=(const SlideItem&) = delete;

    engine::Node* Trans() const { return mTrans.Get(); }
    int SerialNumber() const { return mSerialNumber; }
    // "SlideTitleText_" + the slide's position among its siblings + 1.
    std::string TitleKey() const;
    const std::vector<std::unique_ptr<CGItem>>& Frames() const { return mCGItemList; }

    // Greys the three buttons (not interactable, grey material) unless a frame has data.
    void SetBtnSatus();
    // The show.
    void PlayAllSlideAnim();
    bool IsPauseSlide() const override { return m_isPauseSlide; }
    void SetPauseSlide(bool pause) override { m_isPauseSlide = pause; }
    void RestartSlideAnim() override;
    void StopSlideAnim() override;
    // A sequence is running (not paused, not complete).
    bool IsPlaying() const;
    void Dispose();

    void OnPlayBtnClick();
    void OnDownloadBtnClick();
    void OnShareBtnClick();
    void OnEditNameBtnClick();
    void OnTitleEndEdit(const std::string& text);
    // EventType.ShareSlideExportPhoneGallery and ShareSlidePictureNative (nothing raises them).
    void ExportPhoneGallery();
    void SharePictureNative();

    bool mIsClickedShare = false;
    int Index() const { return mIndex; }

private:
    void BindParts();
    void BuildFrames();
    std::vector<CGItem*> FramesWithData() const;
    void ShowFrame(CGItem& frame);
    void PutBack(CGItem& frame);
    // The steps after the fade in: hold, then (unless paused) fade out and the next frame.
    void AfterFadeIn();
    void Capture();
    engine::Routine CaptureRoutine(std::vector<CGItem*> frames);
    void ShareStep();
    engine::Button* ButtonAt(const char* path) const;
    double Now() const;

    engine::NodeHandle mTrans, mCGItemParent, mNameInputField;
    engine::Button* mBtnDownload = nullptr;
    engine::Button* mBtnPlaySlide = nullptr;
    engine::Button* mBtnShare = nullptr;
    engine::Button* mBtnEditName = nullptr;
    int mSerialNumber = 0;
    // The three buttons' grey, shared while they cannot be used.
    engine::UiMaterialPtr mGrayMat;
    std::vector<std::unique_ptr<CGItem>> mCGItemList;
    std::vector<CGItem*> mHasDataCGItem;
    bool m_isPauseSlide = false;
    std::function<void()> mScreenshotCallback;
    engine::Sequence mSequence;
    CGItem* mCurCGItem = nullptr;
    int mIndex = 0;
    engine::Vec2 mWidthAndHeight{};
    double clickTime = -kScreenshotDelay;
    bool m_capturing = false;
    engine::Lifetime m_life;
};
