/*
 * Runs the home screen's photo mode and watch mode: choosing a backdrop picture, framing the shot,
 * capturing it, then saving or sharing it. InitScreen looks up the nodes and wires the buttons, so
 * it has to run before the other handlers have anything to act on. Screenshot and share both go
 * through CaptureRoutine, which hides the photo interface, waits a frame, keeps the pixels and
 * sprite, and then branches on mIsClickScreenshot. The backdrop is kept as unturned source pixels
 * plus a turn count and a mirror flag, from which the visible image is rebuilt. Watch mode
 * captures through a separate screenshot tool that hands its sprite to the share panel in a
 * callback. Routines and button listeners are tied to m_life, because they use this object after
 * the call that started them has returned.
 */
#include "home/maker_photo_mode.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/routines.h"
#include "engine/device/device.h"
#include "engine/render/picture_loader.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "framework/events/event_center.h"
#include "framework/events/event_type.h"
#include "framework/panels/panel_base.h"
#include "framework/panels/panel_controller.h"
#include "framework/panels/toast_tip.h"
#include "framework/tables/common_data.h"
#include "framework/tables/helper.h"
#include "framework/tables/tools.h"
#include "framework/widgets/click_effect.h"
#include "home/maker_pose_drawer.h"
#include "home/maker_screen_host.h"
#include "stage/slide_data.h"
#include "stage/stage_cells.h"
#include "state/maker_common_data.h"

namespace {

constexpr const char* kPhotoPanelName = "PhotoPanel";
constexpr const char* kSharePanel = "SharePanel";
constexpr int kExitByShare = 3;

// Accepts a null root, so lookups below a missing "ScreenPanel" each log their own path and yield
// null instead of crashing. The path is also the log key, which keeps a repeated lookup from
// flooding the log.
engine::Node* Required(engine::Node* root, std::string_view path) {
    engine::Node* node = root ? root->TryFind(path) : nullptr;
    if (!node) engine::Log::Once(engine::LogLevel::Error, path, "home: the node " + std::string(path) + " is missing");
    return node;
}

// A missing node, an empty action or a node without a Button is passed over silently; Required has
// already reported the missing node.
void RegisterBtnOnClick(engine::Node* node, std::function<void()> action, engine::LifetimeRef owner) {
    if (!node || !action) return;
    if (auto* button = node->GetComponent<engine::Button>()) button->OnClicked().AddListener(std::move(action), owner);
}

engine::Image* ImageOf(const engine::NodeHandle& node) {
    engine::Node* n = node.Get();
    return n ? n->GetComponent<engine::Image>() : nullptr;
}

void SetImageEnabled(const engine::NodeHandle& node, bool enabled) {
    if (engine::Image* image = ImageOf(node)) image->SetEnabled(enabled);
}

void SetClickEffectShown(bool shown) {
    if (WQ::ClickEffect::HasInstance()) WQ::ClickEffect::Instance().SetActive(shown);
}

} // namespace

// On failure the image stays empty and error carries the loader's reason, which OnPicked logs. The
// size limits go to the loader itself, so an oversized picture is refused there and not scaled
// down here.
BackdropPicture LoadBackdropPicture(const std::filesystem::path& path) {
    engine::PictureLimits limits;
    limits.maxBytes = BackdropPicture::kMaxBytes;
    limits.maxSide = BackdropPicture::kMaxSide;
    engine::PictureLoad load = engine::LoadPicture(path, limits);
    BackdropPicture picture;
    if (load) picture.image = std::move(load.image);
    else picture.error = load.reason;
    return picture;
}

engine::Vec2 BackdropSize(engine::Vec2 picture, int quarterTurns, engine::Vec2 screen) {
    const bool onItsSide = quarterTurns % 2 != 0;
    const float limit = onItsSide ? screen.x : screen.y;
    const float side = onItsSide ? picture.x : picture.y;
    // Both sides are multiplied by one factor, so the proportions hold, and the factor never
    // exceeds 1, so a small picture is not enlarged. An upright 2000 x 3000 picture on a screen
    // 1500 high gets 1500 / 3000 = 0.5 and becomes 1000 x 1500. The test for side > 0 keeps the
    // division from meeting zero.
    const float factor = side > limit && side > 0 ? limit / side : 1;
    return {picture.x * factor, picture.y * factor};
}

// Real window pixels, unlike PanelSize, which is in the panel's layout units. Without a renderer
// the result is 0 x 0.
engine::Vec2 WindowPixels() {
    const engine::Renderer* renderer = PhotoServices::Current().renderer;
    return renderer ? engine::Vec2{static_cast<float>(renderer->Width()), static_cast<float>(renderer->Height())} : engine::Vec2{};
}

std::optional<int> NewRoleStartX(int windowPixelWidth) {
    constexpr int kWideScreen = 2140;
    if (windowPixelWidth <= kWideScreen) return std::nullopt;
    // Half of the width beyond the threshold, as a negative offset: a window 2400 pixels wide
    // gives -((2400 - 2140) / 2) = -130. The division is on integers, so 2141 gives 0, which is
    // still a value and not the nullopt returned at 2140 and below.
    return -((windowPixelWidth - kWideScreen) / 2);
}

MakerPhotoMode::MakerPhotoMode(MakerScreenHost& host, MakerPoseDrawer& pickers) : m_host(host), m_pickers(pickers) {}

MakerPhotoMode::~MakerPhotoMode() {
    // The tool exists only after a first capture from watch mode, hence the check.
    if (mPhotoScreenshotTool) mPhotoScreenshotTool->Dispose();
}

void MakerPhotoMode::ShowNode(const engine::NodeHandle& node, bool shown) {
    if (engine::Node* n = node.Get()) n->SetActive(shown);
}

engine::Vec2 MakerPhotoMode::PanelSize() const { return m_host.ScreenRoot().Size(); }

// Read from the node's active flag, not from a stored mode. It is therefore also false while a
// capture has the photo interface hidden, including the time the share panel is open on top.
bool MakerPhotoMode::IsInPhotoMode() const {
    const engine::Node* panel = ScreenPanel.Get();
    return panel && panel->ActiveSelf();
}

// ---- wiring

void MakerPhotoMode::InitScreen() {
    engine::Node* root = &m_host.ScreenRoot();
    engine::Node* screen = Required(root, "ScreenPanel");
    ScreenPanel = engine::NodeHandle(screen);
    mPhotoSetPanel = engine::NodeHandle(Required(screen, "PhotoSetPanel"));
    mMaskPanel = engine::NodeHandle(Required(screen, "MaskPanel"));
    mRectTrans = engine::NodeHandle(Required(screen, "MaskPanel/rectT"));
    mIcon_Full = engine::NodeHandle(Required(screen, "RectPattern/Icon"));
    mIcon_23 = engine::NodeHandle(Required(screen, "RectPattern/Icon/23"));
    mIcon_11 = engine::NodeHandle(Required(screen, "RectPattern/Icon/11"));
    // The backdrop lies under "BG", outside "ScreenPanel", so hiding the photo interface for a
    // capture leaves the chosen picture in the shot.
    mPickUpPhoto = engine::NodeHandle(Required(root, "BG/PickUpPhoto"));
    mUI = engine::NodeHandle(Required(root, "UI"));
    StageCells::Instance().MakerUI = mUI;

    // Each listener below captures this, so each is registered with the lifetime of this object.
    // The listeners are added, not replaced; a second InitScreen would make one tap act twice, and
    // a mirror tap would then cancel itself.
    const engine::LifetimeRef life = m_life.Ref();
    RegisterBtnOnClick(Required(screen, "Return"), [this] { OnReturnClick(); }, life);
    RegisterBtnOnClick(Required(screen, "Share"), [this] { Share(); }, life);
    RegisterBtnOnClick(Required(screen, "PickUp"), [this] { PickImage(-1); }, life);
    RegisterBtnOnClick(Required(screen, "ScreenShoot"), [this] { ScreenShootOnClick(); }, life);
    RegisterBtnOnClick(Required(screen, "PhotoSetPanel/Delete"), [this] { DeleteButtonOnClick(); }, life);
    RegisterBtnOnClick(Required(screen, "PhotoSetPanel/Mirror"), [this] { MirrorButtonOnClick(); }, life);
    RegisterBtnOnClick(Required(screen, "PhotoSetPanel/Rotate"), [this] { RotateButtonOnClick(); }, life);
    RegisterBtnOnClick(Required(screen, "RectPattern"), [this] { RectPatternButtonOnClick(); }, life);
    RegisterBtnOnClick(Required(screen, "Slide"), [this] { SlideButtonOnClick(); }, life);

    mWatchBtnOn = engine::NodeHandle(Required(root, "UI/Vertical/WatchBtnOn"));
    mWatchBtnOff = engine::NodeHandle(Required(root, "UI/Vertical/WatchBtnOff"));
    PhotoBtn = engine::NodeHandle(Required(root, "UI/Vertical/PhotoBtn"));
    RegisterBtnOnClick(mWatchBtnOn.Get(), [this] { WatchHandle(true); }, life);
    RegisterBtnOnClick(mWatchBtnOff.Get(), [this] { WatchHandle(false); }, life);
    RegisterBtnOnClick(PhotoBtn.Get(), [this] { onMainShareBtnClick(); }, life);

    // The starting state: no mask, no backdrop image and no backdrop tools. The image component is
    // disabled rather than its node, and ShowTurnedPicture enables it again once there is a
    // picture.
    ShowNode(mMaskPanel, false);
    SetImageEnabled(mPickUpPhoto, false);
    ShowNode(mPhotoSetPanel, false);
    ChangePattern_Icon();
}

// ---- entering and leaving

void MakerPhotoMode::OpenScreenPanel() {
    WQ::CommonData& common = WQ::CommonData::Instance();
    common.CurOpenPanelName = kPhotoPanelName;
    common.IsInStudio = true;
    if (const engine::Clock* clock = PhotoServices::Current().clock) common.CurPanelStayTime = static_cast<float>(clock->UnscaledTime());
    // A character still selected from the home screen has its pose button dismissed and the pose
    // drawer's listeners told, before the home interface is hidden.
    if (RoomMoveItem* selected = SlideData::Instance().CurrentSelectRole.Get()) {
        selected->DisPoseBtn();
        WQ::EventCenter::Broadcast<EventType::ShowPoseVerticalPanel>(true, false);
    }
    ShowNode(mUI, false);
    ShowNode(ScreenPanel, true);
    m_host.SetBannerShown(false);
    m_pickers.RefreshPoseItemUI(true);
}

void MakerPhotoMode::OnReturnClick() {
    m_host.OpenPanel("MakerPanel", {0});
    ResetAndDoSomething();
}

// Undoes what OpenScreenPanel changed and also drops the backdrop with its turn and mirror, so the
// next visit starts without a picture. The chosen frame is not reset: mIndex and mPatternRect keep
// their values.
void MakerPhotoMode::ResetAndDoSomething() {
    WQ::CommonData::Instance().IsInStudio = false;
    ShowNode(mUI, true);
    ShowNode(ScreenPanel, false);
    DeleteButtonOnClick();
    m_host.SetBannerShown(true);
    SlideData& slide = SlideData::Instance();
    slide.ResetSlideSelectRole();
    slide.ResetActionItemsBG();
    slide.ResetPoseItemsBG();
    slide.ResetFaceItemsBG();
    slide.ResetSlideAllRole();
    m_pickers.ShowVerticalGroupAnim(false);
    WQ::EventCenter::Broadcast<EventType::ShowPoseVerticalPanel>(false, false);
}

// ---- frames

void MakerPhotoMode::RectPatternButtonOnClick() {
    // The index only grows, and its remainder by 3 picks the frame. From 1 (full screen) a tap
    // gives 2 (1:1), and the next gives 3 % 3 = 0 (2:3).
    ++mIndex;
    mPatternRect = static_cast<MakerPatternRect>(mIndex % 3);
    ChangePattern_Icon();
    ApplyPattern();
}

void MakerPhotoMode::ChangePattern_Icon() {
    // List position equals the frame value: 2:3, full screen, 1:1.
    const engine::NodeHandle* pattern_Icon[] = {&mIcon_23, &mIcon_Full, &mIcon_11};
    for (int i = 0; i < 3; ++i) SetImageEnabled(*pattern_Icon[i], i == mIndex % 3);
}

void MakerPhotoMode::ApplyPattern() {
    mIsFullScreen = mPatternRect == MakerPatternRect::Rect_Full;
    ShowNode(mMaskPanel, !mIsFullScreen);
    // The frame is sized in the panel's units, which are the screen's pixels at the reference
    // height, so the frame covers the same part of the screen at every size.
    const engine::Vec2 panel = PanelSize();
    // The cast between the two enums goes by number, so MakerPatternRect and the global
    // PatternRect must keep equal values for the same frame. Reordering one alone would size the
    // frame for another shape.
    if (engine::Node* frame = mRectTrans.Get())
        frame->SetSize(PatternFrameSize(static_cast<::PatternRect>(mPatternRect), static_cast<int>(std::lround(panel.x)),
                                        static_cast<int>(std::lround(panel.y))));
}

// ---- capture, save, share

void MakerPhotoMode::ScreenShootOnClick() {
    // Set before the routine starts, because CaptureRoutine reads it after the frame wait to
    // choose between saving and sharing. Share sets it to false for the same reason.
    mIsClickScreenshot = true;
    WQ::EventCenter::Broadcast<EventType::OnScreenshootHideLine>();
    m_host.ScreenRoutines().Start(CaptureRoutine(), m_life.Ref());
    WQ::PanelBase::MarkButtonClick(WQ::MarkButtonType::Screenshot);
}

void MakerPhotoMode::Share() {
    mIsClickScreenshot = false;
    WQ::EventCenter::Broadcast<EventType::OnScreenshootHideLine>();
    m_host.ScreenRoutines().Start(ShareButtonOnClick(), m_life.Ref());
    MakerCommonData::Instance().ExitGameID = kExitByShare;
    WQ::PanelBase::MarkButtonClick(WQ::MarkButtonType::SHARE);
}

engine::Routine MakerPhotoMode::ShareButtonOnClick() {
    // An open toast would be drawn into the picture, so it is closed before the capture waits for
    // its frame.
    WQ::PanelController::Instance().Close(WQ::ToastTip::kTypeName);
    co_await CaptureRoutine();
}

engine::Routine MakerPhotoMode::CaptureRoutine() {
    // Leaves before anything is hidden, so a refused permission needs no restoring. Past this
    // point each way out must bring the photo interface back: the save path does so in
    // exportToPhoneGallery, a failed share at once, and a successful one when the share panel
    // closes.
    if (!m_host.HasStoragePermission()) co_return;
    ShowNode(ScreenPanel, false);
    SetClickEffectShown(false);
    // The frame drawn without the photo interface is the one read.
    co_await engine::NextFrame();
    // If the frame node is gone there is no rectangle to cut, so the whole screen is taken
    // instead.
    if (mIsFullScreen || !mRectTrans.Get()) FullScreenRect();
    else ScreenRect();
    SetClickEffectShown(true);
    if (mIsClickScreenshot) {
        exportToPhoneGallery();
        co_return;
    }
    if (!mCurConvertedSprite || !m_host.OpenPanel(kSharePanel, {mCurConvertedSprite, 0, 0})) {
        setScreenPanelActive(true);
        co_return;
    }
    m_host.ScreenRoutines().Start(ShowAfterSharePanel(), m_life.Ref());
}

// The whole last frame.
void MakerPhotoMode::FullScreenRect() {
    if (engine::Renderer* renderer = PhotoServices::Current().renderer)
        KeepCapture(CaptureFramePicture(*renderer, engine::CaptureRect{0, 0, renderer->Width(), renderer->Height()}));
}

// The frame's rectangle of the last frame, clipped to the screen.
void MakerPhotoMode::ScreenRect() {
    engine::Renderer* renderer = PhotoServices::Current().renderer;
    const engine::Node* frame = mRectTrans.Get();
    if (!renderer || !frame) return;
    const int w = renderer->Width(), h = renderer->Height();
    KeepCapture(CaptureFramePicture(*renderer, FramePixels(frame->Size(), frame->LocalPosition(), PanelSize(), w, h)));
}

// Pixels and sprite are replaced together, so the file written from the one shows the same shot as
// the panel given the other.
void MakerPhotoMode::KeepCapture(CapturedPicture picture) {
    if (picture.Empty()) return;
    mCurScreenshotTexture = std::move(picture.pixels);
    mCurConvertedSprite = std::move(picture.sprite);
}

// Polls until the share panel has closed. It must be started after OpenPanel has succeeded, since
// the wait ends at once if the panel is not open.
engine::Routine MakerPhotoMode::ShowAfterSharePanel() {
    co_await engine::WaitWhile([this] { return m_host.IsPanelOpen(kSharePanel); });
    setScreenPanelActive(true);
}

// An empty path means there was no capture or the write failed, and both callers test for it.
// mScrPathName changes only after a successful write, so it keeps naming the last file written.
std::filesystem::path MakerPhotoMode::WriteCapture() {
    if (mCurScreenshotTexture.Empty()) return {};
    const PhotoServices& services = PhotoServices::Current();
    const engine::DateTime now = services.clock ? services.clock->LocalNow() : engine::DateTime{};
    std::filesystem::path path = WritePhoto(mCurScreenshotTexture, services.folder, now);
    if (!path.empty()) mScrPathName = path.string();
    return path;
}

void MakerPhotoMode::exportToPhoneGallery() {
    const std::filesystem::path written = WriteCapture();
    // The photo interface returns before the result is examined, so a failed write cannot leave
    // the screen without its buttons.
    setScreenPanelActive(true);
    if (written.empty()) {
        m_host.ShowToastText(kPhotoNotSaved);
    } else {
        // The gallery scan needs a file that exists, so it runs only after a successful write.
        WQ::Tools::ScanFile({written.string()});
        m_host.ShowToastText(kPhotoSaved);
    }
    mIsClickScreenshot = false;
}

void MakerPhotoMode::sharePictureOnNative() {
    const std::filesystem::path written = WriteCapture();
    if (written.empty()) return;
    engine::Log::Info("打开安卓原生分享");
    WQ::Tools::Instance().ShareSprite(written.string(), "share", "share");
}

void MakerPhotoMode::setScreenPanelActive(bool active) { ShowNode(ScreenPanel, active); }

// ---- backdrop

void MakerPhotoMode::PickImage(int /*maxSize*/) {
    WQ::PanelBase::MarkButtonClick(WQ::MarkButtonType::PHOTO_ADD);
    engine::Device* device = PhotoServices::Current().device;
    if (!device) {
        engine::Log::Once(engine::LogLevel::Warning, "home.gallery", "home: no gallery picker");
        return;
    }
    const engine::LifetimeRef life = m_life.Ref();
    device->Gallery().Pick("Select a PNG image", "image/png", [this, life](const std::optional<std::filesystem::path>& path) {
        // The picker answers later, possibly after this object is gone. The lifetime must be
        // tested before this is touched, which is why the lambda holds its own copy of the
        // reference. No path means nothing was picked.
        if (life.Expired() || !path) return;
        OnPicked(*path);
    });
}

void MakerPhotoMode::OnPicked(const std::filesystem::path& path) {
    const BackdropPicture picture = LoadBackdropPicture(path);
    if (!picture) {
        engine::Log::Error("home: the picture " + path.string() + " is refused: " + picture.error);
        return;
    }
    SetNativeSize(picture.image);
}

void MakerPhotoMode::SetNativeSize(engine::PixelImage picture) {
    // Only four-channel pixels are accepted, and a rejected picture leaves the current backdrop as
    // it was. Turn and mirror are not reset here, so a picture picked without deleting the
    // previous one takes them over.
    if (picture.Empty() || picture.channels != 4) return;
    m_Tex = std::move(picture);
    ShowNode(mPhotoSetPanel, true);
    ShowTurnedPicture();
}

// The turn is made in the pixels, not by rotating the node: the picture then draws as an upright
// rectangle, the one shape every renderer copies exactly (SDL's software triangles read outside a
// quarter-turned texture and crash).
void MakerPhotoMode::ShowTurnedPicture() {
    engine::Renderer* renderer = PhotoServices::Current().renderer;
    engine::Image* image = ImageOf(mPickUpPhoto);
    if (!renderer || !image || m_Tex.Empty()) return;
    // Each turn is made afresh from the untouched m_Tex with the full count, so m_Tex must never
    // be overwritten with the turned copy or the turns would add up.
    const engine::PixelImage turned = engine::QuarterTurnsClockwise(m_Tex, mRotateCount);
    image->SetEnabled(true);
    image->SetSprite(WQ::Helper::ConvertToSprite(renderer->CreateTexture(turned.width, turned.height, turned.pixels.data())));
    LimitRect();
}

void MakerPhotoMode::LimitRect() {
    engine::Node* backdrop = mPickUpPhoto.Get();
    if (!backdrop || m_Tex.Empty()) return;
    const engine::Vec2 size = BackdropSize({static_cast<float>(m_Tex.width), static_cast<float>(m_Tex.height)},
                                           mRotateCount, PanelSize());
    // On its side the picture's width runs up the screen.
    backdrop->SetSize(mRotateCount % 2 != 0 ? engine::Vec2{size.y, size.x} : size);
}

void MakerPhotoMode::MirrorButtonOnClick() {
    mIsMirror = !mIsMirror;
    // Mirroring is a negative horizontal scale on the node, so it needs no new texture and stays
    // in place when the picture is turned afterwards.
    if (engine::Node* backdrop = mPickUpPhoto.Get()) backdrop->SetLocalScale(engine::Vec2{mIsMirror ? -1.f : 1.f, 1.f});
}

void MakerPhotoMode::RotateButtonOnClick() {
    ++mRotateCount;
    ShowTurnedPicture();
}

// Also called on leaving photo mode with no picture chosen, so each step has to work when there is
// nothing to delete. Releasing m_Tex makes later taps on rotate stop early in ShowTurnedPicture.
void MakerPhotoMode::DeleteButtonOnClick() {
    ShowNode(mPhotoSetPanel, false);
    if (engine::Image* image = ImageOf(mPickUpPhoto)) {
        image->SetEnabled(false);
        image->SetSprite(nullptr);
    }
    if (engine::Node* backdrop = mPickUpPhoto.Get()) {
        backdrop->SetLocalScale(1);
        backdrop->SetRotation(0);
    }
    mRotateCount = 0;
    mIsMirror = false;
    m_Tex = {};
}

void MakerPhotoMode::SlideButtonOnClick() {
    m_pickers.ShowVerticalGroupAnim(false);
    SlideData& slide = SlideData::Instance();
    slide.ResetSlideSelectRole();
    slide.ResetActionItemsBG();
    slide.ResetPoseItemsBG();
    slide.ResetFaceItemsBG();
    WQ::PanelBase::MarkButtonClick(WQ::MarkButtonType::SAVESLIDE);
    m_host.OpenPanel("SlidePanel", {});
}

// ---- watch mode

void MakerPhotoMode::WatchHandle(bool isOn) {
    ShowNode(mWatchBtnOn, !isOn);
    ShowNode(mWatchBtnOff, isOn);
    ShowNode(PhotoBtn, isOn);
    engine::Node& root = m_host.ScreenRoot();
    for (const char* path : {"UI/Vertical/SetButton", "UI/Vertical/RoleVerticalGroup", "UI/Vertical/BgVerticalGroup",
                             "UI/Vertical/LockBG", "UI/FuncBtns", "UI/MainBtn", "UI/Vertical/Tabbar"})
        if (engine::Node* node = Required(&root, path)) node->SetActive(!isOn);
    // Only the drawer's own image is switched off. Hiding the "UI/Vertical" node would take the
    // watch and photo buttons with it, as they are its children.
    if (engine::Node* drawer = root.TryFind("UI/Vertical"))
        if (auto* image = drawer->GetComponent<engine::Image>()) image->SetEnabled(!isOn);
    // Hidden in both directions, so leaving watch mode does not bring the pose drawer back.
    if (engine::Node* poses = root.TryFind("UI/Vertical/PoseVerticalGroup")) poses->SetActive(false);
}

void MakerPhotoMode::onMainShareBtnClick() {
    // The two buttons still visible in watch mode are hidden so they stay out of the picture.
    // WatchButtonsBack restores them after a delay whether or not the permission allowed a
    // capture.
    ShowNode(PhotoBtn, false);
    ShowNode(mWatchBtnOff, false);
    m_host.HideGuidePanel();
    if (m_host.HasStoragePermission()) {
        MakerCommonData::Instance().ExitGameID = kExitByShare;
        WQ::PanelBase::MarkButtonClick(WQ::MarkButtonType::SHARE);
        // Created on first use and kept for later captures. The callback is set before Screenshot
        // is called, so it is in place when the picture is ready.
        if (!mPhotoScreenshotTool)
            mPhotoScreenshotTool = std::make_unique<PhotoScreenshotTool>(&m_host.ScreenRoot(), 4, m_host.ScreenRoutines());
        mPhotoScreenshotTool->SetRectType(::PatternRect::RECT_FULL);
        mPhotoScreenshotTool->onScreenshotSpriteCompletedCallBack = [this](engine::SpritePtr picture) {
            onScreenshotSpriteCompletedHandler(std::move(picture));
        };
        mPhotoScreenshotTool->Screenshot(false);
    }
    m_host.ScreenRoutines().Start(WatchButtonsBack(), m_life.Ref());
}

engine::Routine MakerPhotoMode::WatchButtonsBack() {
    co_await engine::WaitSeconds(kWatchButtonsDelay);
    ShowNode(PhotoBtn, true);
    ShowNode(mWatchBtnOff, true);
}

void MakerPhotoMode::onScreenshotSpriteCompletedHandler(engine::SpritePtr picture) {
    // The share panel gets a plain pointer to the tool, while ownership stays with this object.
    m_host.OpenPanel(kSharePanel, {std::move(picture), mPhotoScreenshotTool.get()});
}
