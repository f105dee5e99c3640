/*
 * Runs one slide: its title, its strip of frames, the full-screen show and the capture of the
 * strip for Download or Share. Building goes parts first, then frames, then button state, because
 * each step uses the one before. The show is a chain in which PlayAllSlideAnim picks a frame,
 * ShowFrame borrows its scene for the shared show view, and the sequence's last callback puts it
 * back and calls PlayAllSlideAnim again. A capture likewise borrows whole frames and returns them
 * from a routine some frames later. The views, the mask camera and the screenshot manager are
 * shared by all slides through SlidePanel and SlideData.
 */
#include "scenes/slide_item.h"

#include <filesystem>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/routines.h"
#include "engine/store/value_store.h"
#include "engine/tween/node_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/template_library.h"
#include "framework/events/event_center.h"
#include "framework/events/event_type.h"
#include "framework/assets/loader_manager.h"
#include "framework/launch/game_lanuch.h"
#include "framework/panels/panel_controller.h"
#include "framework/tables/tools.h"
#include "scenes/cg_item.h"
#include "scenes/slide_panel.h"
#include "stage/photo_screenshot_tool.h"
#include "stage/screenshot_manager.h"
#include "stage/slide_data.h"
#include "state/state_services.h"

namespace {

// Gives null for a missing part after logging it, and the callers carry on without that part.
engine::Node* Part(engine::Node& slide, std::string_view path) {
    engine::Node* node = slide.TryFind(path);
    if (!node) engine::Log::Once(engine::LogLevel::Error, path, "slides: " + std::string(SlideItem::kTemplate) + " has no " + std::string(path));
    return node;
}

engine::TweenManager* Tweens() { return WQ::PanelController::Instance().Tweens(); }

engine::Image* ImageOf(engine::Button* button) { return button ? button->GetNode().GetComponent<engine::Image>() : nullptr; }

engine::ValueStore* Values() { return StateServices::ValueStore("the slide titles"); }

} // namespace

SlideItem::SlideItem(engine::Node& slide, int serialNumber)
    : mTrans(&slide), mSerialNumber(serialNumber), mGrayMat(engine::NewMaterial(kGrayMaterial)) {
    BindParts();
    BuildFrames();
    SetBtnSatus();
}

// Defined here, where CGItem is a complete type, because the header only forward-declares it and
// the list of unique_ptr must be able to delete it. Teardown work is in Dispose, which the owner
// calls first.
SlideItem::~SlideItem() = default;

// Reads 0 without a clock. clickTime starts at -2, so a first capture at time 0 gives 0 - (-2) = 2
// and is let through.
double SlideItem::Now() const {
    const engine::Clock* clock = PhotoServices::Current().clock;
    return clock ? clock->UnscaledTime() : 0;
}

std::string SlideItem::TitleKey() const {
    const engine::Node* slide = Trans();
    // The position is taken from the node's place at the time of the call, so moving a slide among
    // its siblings changes the key its title is read from and saved to.
    const int position = slide ? slide->SiblingIndex() + 1 : mSerialNumber;
    return std::string(kTitleKey) + "_" + std::to_string(position);
}

engine::Button* SlideItem::ButtonAt(const char* path) const {
    engine::Node* slide = Trans();
    engine::Node* node = slide ? Part(*slide, path) : nullptr;
    return node ? node->GetComponent<engine::Button>() : nullptr;
}

void SlideItem::BindParts() {
    engine::Node* slide = Trans();
    if (!slide) return;
    mCGItemParent = engine::NodeHandle(Part(*slide, "Scroll View/Viewport/Content"));
    mNameInputField = engine::NodeHandle(Part(*slide, "Name"));
    // The handlers below capture a bare this, so each listener is registered with the slide's
    // lifetime; one added without it could call into a destroyed slide.
    const engine::LifetimeRef life = m_life.Ref();
    if (engine::Node* name = mNameInputField.Get())
        if (auto* field = name->GetComponent<engine::InputField>()) {
            engine::ValueStore* values = Values();
            const engine::ValueLoadResult stored = values->Exists(TitleKey()) ? values->Load(TitleKey()) : engine::ValueLoadResult{};
            // Falls back to the default title when nothing usable is stored, for example the
            // localised text followed by "_2" for slide 2.
            field->SetText(stored.Ok() && stored.value.is_string()
                               ? stored.value.get<std::string>()
                               : WQ::Tools::GetLanguage(kDefaultTitleText) + "_" + std::to_string(mSerialNumber));
            field->OnEndEdit().AddListener([this](const std::string& text) { OnTitleEndEdit(text); }, life);
        }
    mBtnDownload = ButtonAt("BtnsParent/BtnDownload");
    mBtnPlaySlide = ButtonAt("BtnsParent/BtnPlaySlide");
    mBtnShare = ButtonAt("BtnsParent/BtnShare");
    mBtnEditName = ButtonAt("EditNameBtn");
    // Pairs each button with its member function so that one loop can wire them; a button missing
    // from the template is passed over.
    const std::pair<engine::Button*, void (SlideItem::*)()> buttons[] = {{mBtnDownload, &SlideItem::OnDownloadBtnClick},
                                                                          {mBtnPlaySlide, &SlideItem::OnPlayBtnClick},
                                                                          {mBtnShare, &SlideItem::OnShareBtnClick},
                                                                          {mBtnEditName, &SlideItem::OnEditNameBtnClick}};
    for (const auto& [button, handler] : buttons)
        if (button) button->OnClicked().AddListener([this, handler] { (this->*handler)(); }, life);
    using WQ::EventCenter;
    // These are broadcast events: each slide registers for them, not just the one whose button was
    // pressed.
    EventCenter::AddListener<EventType::RefreshSlideItemBtnStatus>(WQ::Bind(this, &SlideItem::SetBtnSatus, life));
    EventCenter::AddListener<EventType::ShareSlideExportPhoneGallery>(WQ::Bind(this, &SlideItem::ExportPhoneGallery, life));
    EventCenter::AddListener<EventType::ShareSlidePictureNative>(WQ::Bind(this, &SlideItem::SharePictureNative, life));
}

void SlideItem::BuildFrames() {
    engine::TemplateLibrary* templates = WQ::PanelController::Instance().Templates();
    engine::Node* parent = mCGItemParent.Get();
    if (!templates || !parent) return;
    SlideData& slide = SlideData::Instance();
    for (int k = 1; k <= kFrameCount; ++k) {
        engine::Node* frame = templates->Instantiate(CGItem::kTemplate, *parent);
        if (!frame) {
            engine::Log::Error(std::string("slides: cannot make a frame from ") + CGItem::kTemplate);
            break;
        }
        frame->SetName("Frame" + std::to_string(k));
        // Preset k - 1 goes to frame k, and only in the slide that finds the flag unset. With
        // three presets, frames 1 to 3 get one and frames 4 and 5 start without.
        std::optional<SweetHeartBaby> scheme;
        if (!slide.IsInitedSweetHeart && static_cast<size_t>(k - 1) < slide.SweetHeartsSchemeList.size())
            scheme = slide.SweetHeartsSchemeList[k - 1];
        // The second number is unique across slides as long as a slide has fewer than 100 frames:
        // frame 3 of slide 2 gets 3 + 200 = 203.
        mCGItemList.push_back(std::make_unique<CGItem>(*frame, k, k + 100 * mSerialNumber, std::move(scheme), *this));
    }
    // Set even when there were fewer presets than frames, so the next slide does not take the same
    // ones. The early return above leaves it unset.
    slide.IsInitedSweetHeart = true;
}

std::vector<CGItem*> SlideItem::FramesWithData() const {
    std::vector<CGItem*> frames;
    // Keeps strip order, which becomes the order of the show and of the picture. The pointers
    // belong to mCGItemList and must not outlive it.
    for (const auto& frame : mCGItemList)
        if (frame->IsHaveData()) frames.push_back(frame.get());
    return frames;
}

void SlideItem::SetBtnSatus() {
    const bool any = !FramesWithData().empty();
    // The edit-name button is left out, since a title can be changed on a slide with no data.
    for (engine::Button* button : {mBtnDownload, mBtnPlaySlide, mBtnShare}) {
        if (!button) continue;
        button->SetInteractable(any);
        if (engine::Image* image = ImageOf(button)) image->SetSharedMaterial(any ? nullptr : mGrayMat);
    }
}

// ---- title

void SlideItem::OnEditNameBtnClick() {
    if (engine::Node* name = mNameInputField.Get())
        if (auto* field = name->GetComponent<engine::InputField>()) field->ActivateInputField();
}

void SlideItem::OnTitleEndEdit(const std::string& text) {
    // An empty title is not stored, so the last saved one remains and is read back the next time
    // the slide is built.
    if (text.empty()) return;
    Values()->Save(TitleKey(), engine::ValueJson(text));
}

// ---- the show

void SlideItem::OnPlayBtnClick() {
    mIsClickedShare = false;
    // The set of frames is fixed here for the coming show, which steps through it by mIndex.
    mHasDataCGItem = FramesWithData();
    PlayAllSlideAnim();
}

// Says whether a sequence is running now. m_isPauseSlide is only a request, so both can be true
// from the pause click until the hold ends.
bool SlideItem::IsPlaying() const { return mSequence.IsActive() && mSequence.IsPlaying(); }

void SlideItem::PlayAllSlideAnim() {
    if (IsPlaying() || mHasDataCGItem.empty()) return;
    // mIndex is the next frame to show, so the current one is mIndex - 1. With two frames it goes
    // 0, 1, 2, and the third call hides the view and starts over at 0.
    if (mIndex < static_cast<int>(mHasDataCGItem.size())) {
        CGItem* frame = mHasDataCGItem[mIndex++];
        ShowFrame(*frame);
        return;
    }
    if (engine::Node* show = SlidePanel::ShowPanelGo.Get()) show->SetActive(false);
    mIndex = 0;
}

void SlideItem::ShowFrame(CGItem& frame) {
    engine::Node* show = SlidePanel::ShowPanelGo.Get();
    engine::Node* stage = SlidePanel::ShowPanelSceneItemParent.Get();
    engine::Node* cover = SlidePanel::ShowPanelFade.Get();
    engine::Node* scene = frame.SceneItemParent();
    engine::TweenManager* tweens = Tweens();
    if (!show || !stage || !cover || !scene || !tweens) return;
    mCurCGItem = &frame;
    // weak_from_this gives a usable pointer only when a shared_ptr owns the slide. The panel's
    // pause and close buttons reach the show through it.
    SlideData::Instance().CurSlideItem = weak_from_this();
    auto* fade = cover->GetComponent<engine::Image>();
    if (fade) fade->SetColor(engine::Color::White());
    // Kept for PutBack and read before SetSize replaces it. There is one slot for it, which is
    // enough because one scene is out at a time.
    mWidthAndHeight = scene->SizeDelta();
    scene->SetParent(stage);
    scene->SetLocalScale(1);
    scene->SetAnchoredPosition({0, 0});
    // The frame's scene fills the show view (the screen, in canvas units).
    scene->SetSize(show->Size());
    if (engine::Node* bg = SlidePanel::ShowPanelBG.Get())
        if (auto* image = bg->GetComponent<engine::Image>()) {
            const std::unique_ptr<WQ::ILoader>& loader = WQ::LoaderManager::Instance().loader;
            // The background's asset name is its number, so 12 loads "12". With no number or no
            // loader the sprite is cleared, or the previous frame's background would stay.
            image->SetSprite(frame.BGID > 0 && loader ? loader->GetABAsset(std::to_string(frame.BGID)) : nullptr);
        }
    show->SetActive(true);
    // When the show is already paused the white cover stays off; the sequence is paused at its
    // start and would never fade it away.
    cover->SetActive(!m_isPauseSlide);
    mSequence = tweens->CreateSequence();
    if (fade) mSequence.Append(engine::TweenFade(*tweens, *fade, 0.f, kFadeSeconds));
    mSequence.AppendInterval(kHoldSeconds);
    mSequence.AppendCallback([this] {
        // Paused during the hold: the show stays on this frame until resumed.
        if (m_isPauseSlide) mSequence.Kill();
    });
    if (fade) mSequence.Append(engine::TweenFade(*tweens, *fade, 1.f, kFadeSeconds));
    mSequence.AppendCallback([this] {
        // This sequence is done; the next frame starts its own.
        mSequence = {};
        if (mCurCGItem) PutBack(*mCurCGItem);
        PlayAllSlideAnim();
    });
    mSequence.SetOwner(m_life.Ref());
    if (m_isPauseSlide) mSequence.Pause();
}

void SlideItem::PutBack(CGItem& frame) {
    engine::Node* scene = frame.SceneItemParent();
    engine::Node* home = frame.SceneContentParent();
    // A scene already home is left alone, so repeated calls do no harm and cannot give it a size
    // saved from another frame.
    if (!scene || !home || scene->Parent() == home) return;
    scene->SetParent(home);
    scene->SetLocalScale(kFrameSceneScale);
    scene->SetAnchoredPosition({0, 0});
    scene->SetSizeDelta(mWidthAndHeight);
}

void SlideItem::RestartSlideAnim() {
    // Resuming moves on instead of replaying: the held frame, mIndex - 1, goes home and the next
    // one starts. Paused on the last frame, it ends the show.
    if (!m_isPauseSlide) return;
    m_isPauseSlide = false;
    mSequence.Kill();
    mSequence = {};
    if (mIndex >= 1 && mIndex <= static_cast<int>(mHasDataCGItem.size())) PutBack(*mHasDataCGItem[mIndex - 1]);
    PlayAllSlideAnim();
}

void SlideItem::StopSlideAnim() {
    mSequence.Kill();
    mSequence = {};
    // The frame on show goes back even when its sequence ended paused on it.
    if (mCurCGItem) PutBack(*mCurCGItem);
    mIndex = 0;
}

// ---- the strip's picture

void SlideItem::OnDownloadBtnClick() {
    mIsClickedShare = false;
    // Written before every capture, since the manager is shared and the other button leaves the
    // setting the opposite way.
    if (ScreenshotManager* manager = SlideData::Instance().ScreenshotManager()) manager->Config().writeToGallery = true;
    Capture();
}

void SlideItem::OnShareBtnClick() {
    mIsClickedShare = true;
    // Has to be set before Capture, which clears it on refusal; otherwise the routine takes it
    // once the picture exists.
    mScreenshotCallback = [this] { ShareStep(); };
    if (ScreenshotManager* manager = SlideData::Instance().ScreenshotManager()) manager->Config().writeToGallery = false;
    Capture();
}

void SlideItem::Capture() {
    WQ::GameLanuch* launcher = WQ::GameLanuch::_instance;
    // A missing launcher counts as no permission. It also runs the routine started below.
    const bool permitted = launcher && launcher->HasUserAuthorizedPermission();
    if (!permitted || m_capturing || Now() - clickTime < kScreenshotDelay) {
        // A refused capture takes its share with it: a later Download must not open the share panel.
        mScreenshotCallback = nullptr;
        return;
    }
    SlideData& slide = SlideData::Instance();
    mHasDataCGItem = FramesWithData();
    engine::Node* view = SlidePanel::ScreenshotGo.Get();
    engine::Node* content = SlidePanel::ScreenshotParent.Get();
    engine::Node* area = slide.SelectAreaTrans();
    CaptureCamera* camera = slide.MaskCamera();
    engine::VerticalLayoutGroup* layout = SlidePanel::VerticalLayoutGroup();
    // Noted before the checks below, so an attempt that finds no data or a missing view also
    // starts the 2 s wait.
    clickTime = Now();
    if (mHasDataCGItem.empty() || !view || !content || !area || !camera || !layout || !slide.ScreenshotManager()) {
        mScreenshotCallback = nullptr;
        return;
    }
    for (CGItem* frame : mHasDataCGItem)
        if (engine::Node* node = frame->Trans()) node->SetParent(content);
    for (const auto& child : content->Children()) child->SetLocalScale(kCaptureScale);
    view->SetActive(true);
    // Laid out after the frames are in and scaled, because the preferred height read next must
    // cover them. A preferred height of 690 gives an area of 370.4 by 600.
    engine::LayoutTree(*view);
    area->SetSizeDelta({kCaptureWidth, layout->PreferredSize().y - kCaptureHeightCut});
    slide.SetMaskIamge(true);
    camera->subject = engine::NodeHandle(content);
    camera->GetNode().SetActive(true);
    // Stays set until the routine has put everything back, so a second click cannot move the
    // frames again in between.
    m_capturing = true;
    launcher->Routines().Start(CaptureRoutine(mHasDataCGItem), m_life.Ref());
}

engine::Routine SlideItem::CaptureRoutine(std::vector<CGItem*> frames) {
    // The picture is taken one frame after the view was set up, and the strip is restored one
    // frame after that.
    co_await engine::NextFrame();
    SlideData& slide = SlideData::Instance();
    ScreenshotManager* manager = slide.ScreenshotManager();
    const bool captured = manager && manager->Capture();
    co_await engine::NextFrame();
    engine::Node* parent = mCGItemParent.Get();
    for (const auto& frame : mCGItemList)
        if (engine::Node* node = frame->Trans(); node && parent) {
            node->SetParent(parent);
            node->SetLocalScale(1);
            // All frames are moved to the end in list order, including those that never left.
            // Returning just the borrowed ones would place them after the empty frames.
            node->SetAsLastSibling();
        }
    if (CaptureCamera* camera = slide.MaskCamera()) {
        camera->subject = {};
        camera->GetNode().SetActive(false);
    }
    if (engine::Node* view = SlidePanel::ScreenshotGo.Get()) view->SetActive(false);
    slide.SetMaskIamge(false);
    m_capturing = false;
    (void)frames;
    if (mIsClickedShare || mScreenshotCallback) {
        // Moved out before the call so it runs at most once. The share path ends here without a
        // toast.
        std::function<void()> callback = std::move(mScreenshotCallback);
        mScreenshotCallback = nullptr;
        if (callback && captured) callback();
        co_return;
    }
    co_await engine::WaitSeconds(kToastDelay);
    // Said only once the file is there.
    const std::string written = manager ? manager->Config().fileName : std::string();
    std::error_code error;
    // The error_code overload does not throw; a path that cannot be checked counts as not saved.
    const bool exists = captured && !written.empty() && std::filesystem::exists(written, error);
    WQ::Tools::ShowToast(WQ::Tools::GetLanguage(exists ? kSavedToPhotosText : kNotSavedText));
}

void SlideItem::ShareStep() {
    ScreenshotManager* manager = SlideData::Instance().ScreenshotManager();
    engine::Renderer* renderer = PhotoServices::Current().renderer;
    // The frame count passed to the panel comes from mHasDataCGItem as Capture left it, so an
    // empty list means there is nothing to share.
    if (!manager || !manager->HasCapture() || !renderer || mHasDataCGItem.empty()) return;
    if (!WQ::PanelController::HasPanelType(kSharePanel)) {
        engine::Log::Once(engine::LogLevel::Info, "slides.share", "slides: there is no share panel yet; Share opens nothing");
        return;
    }
    CapturedPicture picture = PictureOf(*renderer, manager->LastCapture());
    WQ::PanelController::Instance().Open(kSharePanel, {picture.sprite, 1, static_cast<int>(mHasDataCGItem.size())});
}

void SlideItem::ExportPhoneGallery() {
    ScreenshotManager* manager = SlideData::Instance().ScreenshotManager();
    if (!manager || !manager->HasCapture() || manager->Config().fileName.empty()) return;
    if (!manager->Export(manager->Config().fileName)) {
        // A failed export returns before Reset, so the manager keeps its capture.
        WQ::Tools::ShowToast(WQ::Tools::GetLanguage(kNotSavedText));
        return;
    }
    WQ::Tools::ShowToast(WQ::Tools::GetLanguage(kSavedToPhotosText));
    manager->Reset();
}

void SlideItem::SharePictureNative() {
    ScreenshotManager* manager = SlideData::Instance().ScreenshotManager();
    if (!manager || manager->Config().fileName.empty()) return;
    WQ::Tools::Instance().ShareSprite(manager->Config().fileName, "share", "share");
}

void SlideItem::Dispose() {
    // First, while the frames still exist, because it may have to put a scene back into one of
    // them.
    StopSlideAnim();
    mHasDataCGItem.clear();
    mCurCGItem = nullptr;
    if (m_capturing) {
        // A capture cut short leaves the capture objects as they were before it.
        SlideData& slide = SlideData::Instance();
        if (CaptureCamera* camera = slide.MaskCamera()) {
            camera->subject = {};
            camera->GetNode().SetActive(false);
        }
        slide.SetMaskIamge(false);
        m_capturing = false;
    }
    for (const auto& frame : mCGItemList) frame->Dispose();
    mCGItemList.clear();
    // Ends the listeners, the sequence and any running capture routine. The routine then never
    // reaches its own restoring steps, which is why they are repeated above.
    m_life.End();
}
