/*
 * Runs the studio screen, where role cards put characters on a stage that can be arranged,
 * photographed and saved. OnInit and Inited prepare the node groups, buttons and bus listeners;
 * OnShow then fills the background, props and cards before it restores saved placements onto those
 * cards. A card's index ties together its place in mStudioGridRoles, the key of its character in
 * mMoveRoleInstanceDict and mCurrentRoleIndex. Buttons and events act on that shared state,
 * placements are written on closing or on OnAppHome, and dispose() takes everything down once.
 */
#include "scenes/studio_panel.h"

#include <algorithm>
#include <filesystem>

#include "ads/ads_controller.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/template_library.h"
#include "engine/ui/toggle.h"
#include "framework/analytics/event_analytics.h"
#include "framework/events/event_center.h"
#include "framework/events/frame_event_type.h"
#include "framework/launch/game_lanuch.h"
#include "framework/assets/loader_manager.h"
#include "framework/panels/panel_controller.h"
#include "framework/panels/toast_tip.h"
#include "framework/tables/common_data.h"
#include "framework/tables/helper.h"
#include "home/maker_save_files.h"
#include "scenes/photo_import_tool.h"
#include "scenes/studio_edit_bar.h"
#include "scenes/studio_move_role_item.h"
#include "scenes/studio_role_item.h"
#include "scenes/studio_slide_view.h"
#include "stage/photo_screenshot_tool.h"
#include "state/event_keys.h"
#include "state/maker_common_data.h"
#include "state/rig/local_data_manager.h"
#include "state/rig/spine_manager.h"
#include "state/state_services.h"
#include "state/wq_local_data_manager.h"

namespace {

// The open studio, held weakly.
struct OpenStudio {
    // The bare pointer is usable only while life has not expired; Current() tests that before it
    // hands the panel out.
    StudioPanel* panel = nullptr;
    engine::LifetimeRef life;
};
OpenStudio& OpenInstance() {
    static OpenStudio s_open;
    return s_open;
}

// Runs the studio's per-frame work while its node lives.
class StudioFrameHook final : public engine::Component {
public:
    explicit StudioFrameHook(std::function<void()> work) : m_work(std::move(work)) {}
    void Update(float) override {
        if (m_work) m_work();
    }

private:
    std::function<void()> m_work;
};

// GroupOf indexes the nodes found from these paths by the numeric value of Group, so the order
// here must follow that enum.
constexpr const char* kGroupPaths[] = {
    "Preview", "Preview/LeftBtnsGroup", "Preview/RightRoleScrollView", "Preview/EditRoleGroup",
    "Preview/APFRoleGroup", "PhotoImporter", "Preview/SlideGroup", "FakePreview",
};

engine::TemplateLibrary* Templates() { return WQ::PanelController::Instance().Templates(); }

void SetBanner(bool shown) {
    const std::unique_ptr<WQ::IAds>& ads = WQ::AdsController::Instance().AdsInstance;
    if (!ads) return;
    if (shown) ads->ShowBanner(1);
    else ads->HideBanner();
}

// Prefers the launcher's routines and falls back on the engine's. The result can be null, which
// EnsureScreenshotTool tests for.
engine::Routines* LauncherRoutines() {
    if (WQ::GameLanuch::_instance) return &WQ::GameLanuch::_instance->Routines();
    return WQ::PanelController::Engine().routines;
}

} // namespace

StudioPanel::StudioPanel() = default;

StudioPanel::~StudioPanel() { dispose(); }

StudioPanel* StudioPanel::Current() {
    const OpenStudio& open = OpenInstance();
    return open.panel && !open.life.Expired() ? open.panel : nullptr;
}

// ---- lifecycle

void StudioPanel::OnInit() {
    PanelPath = "Panel/StudioPanel";
    panelOrder = WQ::PanelOrder::Canvas;
    cacheType = WQ::CacheType::RealTime;
    isLoading = true;
    // Replaces whatever studio was registered before, so from here on Current() answers with this
    // one.
    OpenInstance() = {this, Lifetime()};
    mCurrentRoleIndex = -1;
    WQ::CommonData::Instance().IsInStudio = true;
    // A template that fails to load is logged at this point and does not stop the panel from
    // opening.
    if (engine::TemplateLibrary* templates = Templates())
        for (const char* path : {StudioRoleItem::kTemplate, StudioMoveRoleItem::kTemplate})
            if (engine::TemplateLoad load = templates->Load(path); !load) engine::Log::Error(load.error);
    // Both helpers must exist before Inited runs, which initialises them and binds the Slide
    // button to the slide view.
    mEditBar = std::make_unique<StudioEditBar>(*this);
    mSlideView = std::make_unique<StudioSlideView>(*this);
}

void StudioPanel::Inited() {
    mMainBG = engine::NodeHandle(&BindNode("MainBG"));
    mImportBG = engine::NodeHandle(&BindNode("ImportBG"));
    mUIMask = engine::NodeHandle(&BindNode("UIMask"));
    mBGContent = engine::NodeHandle(&BindNode("BGContent"));
    mRoleContent = engine::NodeHandle(&BindNode("RoleContent"));
    mClose = engine::NodeHandle(&BindNode("Close"));
    mCardContent = engine::NodeHandle(&BindNode("Preview/RightRoleScrollView/Viewport/Content"));
    // ShowGroup works through mGroups, so the groups have to be found before the first visibility
    // change below.
    FindGroups();
    mImportBG->SetActive(false);
    mUIMask->SetActive(false);
    ShowGroup(Group::Preview, true);
    ShowGroup(Group::LeftBtns, true);
    for (Group hidden : {Group::RoleList, Group::EditBar, Group::Picker, Group::PhotoImporter, Group::Slide, Group::FakePreview})
        ShowGroup(hidden, false);
    if (auto* group = mCardContent->GetComponent<engine::ToggleGroup>()) group->SetAllowSwitchOff(false);
    BindControls();
    AddListeners();
    Root()->AddComponent<StudioFrameHook>([this] { PerFrame(); });
    StudioStaticTool& tool = StudioStaticTool::Instance();
    tool.ResetGridItemScrollViewPos();
    tool.ResetCloseGridItemScrollViewBtnPos();
    // The helpers start after the groups, controls and listeners are in place and the picker has
    // been sent to its home position.
    mEditBar->Init();
    mSlideView->Init();
    SetLabels();
}

void StudioPanel::FindGroups() {
    mGroups.clear();
    for (const char* path : kGroupPaths) mGroups.emplace_back(&BindNode(path));
}

void StudioPanel::SetLabels() {
    SetLanguageText("Preview/LeftBtnsGroup/Slide/Text", 10171);
    SetLanguageText("Preview/LeftBtnsGroup/Share/Text", 10089);
    SetLanguageText("Preview/LeftBtnsGroup/Screenshot/Text", 10087);
    SetLanguageText("Preview/LeftBtnsGroup/Resize/Text", 10245);
    SetLanguageText("Preview/LeftBtnsGroup/Import/Text", 10088);
    SetLanguageText("Preview/LeftBtnsGroup/Preview/Text", 10238);
}

void StudioPanel::BindControls() {
    BindButton("Close", [this] { onMainCloseBtnClick(); });
    BindButton("Preview/LeftBtnsGroup/Slide", [this] { mSlideView->onMainSlideBtnClick(); });
    BindButton("Preview/LeftBtnsGroup/Share", [this] { onMainShareBtnClickNew(); });
    BindButton("Preview/LeftBtnsGroup/Screenshot", [this] { onMainScreenshotBtnClick(); });
    BindButton("Preview/LeftBtnsGroup/Resize", [this] { onMainResizeBtnClick(); });
    BindButton("Preview/LeftBtnsGroup/Import", [this] { onMainImportBtnClick(); });
    BindButton("Preview/LeftBtnsGroup/Preview", [this] { onMainPreviewBtnClick(); });
    BindButton("PhotoImporter/Delete", [this] { onPhotoImporterDeleteBtnClick(); });
    BindButton("PhotoImporter/Mirror", [this] { onPhotoImporterMirrorBtnClick(); });
    BindButton("PhotoImporter/Rotate", [this] { onPhotoImporterRotateBtnClick(); });
    BindButton("PhotoImporter/Close", [this] { onPhotoImporterCloseBtnClick(); });
}

void StudioPanel::BindButton(std::string_view path, std::function<void()> handler) {
    auto& button = Bind<engine::Button>(path);
    const int id = button.OnClicked().AddListener(std::move(handler), Lifetime());
    // The node handle and listener id are kept so that dispose can remove exactly these listeners
    // and leave others on the same button alone.
    mButtonListeners.emplace_back(button.GetNode().Handle(), id);
}

void StudioPanel::AddListeners() {
    using Items = std::vector<LocalRoomDataItem>;
    using Roles = std::vector<LocalRoleData>;
    mListeners.Add<EventType::StudioRefreshSceneMoveRoleLayer>(WQ::Bind(this, &StudioPanel::refreshSceneRoleLayer));
    mListeners.Add<EventType::StudioHideAllRoleItems>(WQ::Bind(this, &StudioPanel::hideAllStuidoRoleItems));
    mListeners.Add<EventType::StudioHideAllMoveRoleItems>(WQ::Bind(this, &StudioPanel::hideAllStudioMoveRoles));
    mListeners.Add<EventType::StudioAddBGByID>(WQ::Bind(this, &StudioPanel::addBGByID));
    // The event carries a plain list while the handler takes an optional one, so a lambda converts
    // between them. The roles event below needs the same step.
    mListeners.Add<EventType::StudioAddRoomItemsByList>(
        WQ::Callback<Items>::Make(this, 89, [this](const Items& items) { addRoomItemsByList(items); }));
    mListeners.Add<EventType::StudioSetUIMask>(WQ::Bind(this, &StudioPanel::setUIMaskImage));
    mListeners.Add<EventType::StuidoAddRolesByList>(
        WQ::Callback<Roles>::Make(this, 91, [this](const Roles& roles) { addRolesByList(roles); }));
    mListeners.Add<EventType::SlideClearAllRolesAndRoomItems>(WQ::Bind(this, &StudioPanel::clearAllRolesAndRoomItems));
    mListeners.Add<WQ::FrameEventType::OnAppHome>(WQ::Bind(this, &StudioPanel::OnAppHome));
}

void StudioPanel::OnShow(const Args& args) {
    PanelBase::OnShow();
    WQ::EventAnalytics::Instance().EventTrack("studiostart", "lastsurface", WQ::CommonData::Instance().LastPanelName);
    SetBanner(false);
    mBGID = args.bgId;
    // A missing list becomes an empty one in the panel's own copy, while the calls below receive
    // the optional as it came and can tell the two apart.
    mLocalRoomDataItems = args.props.value_or(std::vector<LocalRoomDataItem>{});
    mLocalRoleDatas = args.roles.value_or(std::vector<LocalRoleData>{});
    if (args.shareNow) onMainShareBtnClickNew();
    addBGByID(mBGID);
    addRoomItemsByList(args.props);
    addRolesByList(args.roles);
    // Must follow addRolesByList: saved placements are matched against the cards, and without
    // cards each of them would be skipped.
    loadPersistentData();
    StudioStaticTool& tool = StudioStaticTool::Instance();
    tool.BGID = mBGID;
    tool.StudioRoomItems = args.props;
    // The tool gets a pointer to this panel's own dictionary, not a copy. dispose compares that
    // pointer to find out whether the tool still serves this panel.
    tool.StudioRoles = &mMoveRoleInstanceDict;
    if (!mPreviewSubscribers.empty()) RaisePreviewModeChanged(mPreviewTag);
}

void StudioPanel::OnClosed() {
    // Brings back the banner that OnShow took away.
    SetBanner(true);
    dispose();
    StudioStaticTool::Instance().IsSlideEdit = false;
    WQ::CommonData::Instance().IsInStudio = false;
    PanelBase::OnClosed();
}

void StudioPanel::Destroy(const std::string& name) {
    dispose();
    PanelBase::Destroy(name);
    // Clears the registration only if it is still this panel's, so a studio opened in the meantime
    // stays reachable through Current().
    if (OpenInstance().panel == this) OpenInstance() = {};
}

void StudioPanel::PerFrame() {
    if (mSlideView) mSlideView->Update();
}

// Saves here as well as on the Close button, so placements are written even if the studio is not
// closed through it.
void StudioPanel::OnAppHome() { savePersistentData(); }

void StudioPanel::dispose() {
    // OnClosed, Destroy and the destructor all lead here, and the flag lets the first call do the
    // work while later ones return.
    if (mDisposed) return;
    mDisposed = true;
    // Emptied first, so no preview change can reach characters that are about to be taken down.
    mPreviewSubscribers.clear();
    if (mPhotoImporter) mPhotoImporter->Dispose();
    mPhotoImporter.reset();
    if (mPhotoScreenshotTool) mPhotoScreenshotTool->Dispose();
    mPhotoScreenshotTool.reset();
    // The handle is empty if the button's node has already gone, and then there is nothing left to
    // remove.
    for (const auto& [node, id] : mButtonListeners)
        if (engine::Node* n = node.Get())
            if (auto* button = n->GetComponent<engine::Button>()) button->OnClicked().RemoveListener(id);
    mButtonListeners.clear();
    if (mEditBar) mEditBar->Dispose();
    mLocalRoomDataItems.clear();
    mLocalRoleDatas.clear();
    for (auto& card : mStudioGridRoles) card->Dispose();
    mStudioGridRoles.clear();
    // This makes the characters let go of their rigs. The rigs themselves survive it, because
    // mStuidoSpineItems shares ownership of them until the loop below has cleared their
    // animations.
    mMoveRoleInstanceDict.ForEach([](int, StudioMoveRoleItemRef& ref) {
        if (StudioMoveRoleItem* item = ref.Get()) item->Dispose();
    });
    mMoveRoleInstanceDict.Clear();
    // A rig without a scene object is passed over, as it has nothing on stage to reset.
    for (const std::shared_ptr<SpineItem>& rig : mStuidoSpineItems)
        if (rig && rig->SceneObject()) SpineManager::Instance().ClearSpineAnimation(*rig);
    mStuidoSpineItems.clear();
    if (mSlideView) mSlideView->Dispose();
    mListeners.RemoveAll();
    StudioStaticTool& tool = StudioStaticTool::Instance();
    // The shared tool is reset only if it points at this panel's dictionary or at none. If another
    // studio has set its own dictionary since, that studio's data is left alone.
    if (tool.StudioRoles == &mMoveRoleInstanceDict || !tool.StudioRoles) tool.Dispose();
}

// ---- groups and children

engine::CanvasGroup* StudioPanel::GroupOf(Group group) const {
    // Gives null for a value beyond the list, for a node that has gone and for a node without a
    // canvas group, so callers need no check of their own first.
    const size_t index = static_cast<size_t>(group);
    engine::Node* node = index < mGroups.size() ? mGroups[index].Get() : nullptr;
    return node ? node->GetComponent<engine::CanvasGroup>() : nullptr;
}

void StudioPanel::ShowGroup(Group group, bool shown) const { WQ::Helper::SetActive(GroupOf(group), shown); }

bool StudioPanel::IsGroupShown(Group group) const {
    const engine::CanvasGroup* canvas = GroupOf(group);
    // Only full opacity counts as shown: a group at alpha 0.5 is reported as hidden.
    return canvas && canvas->Alpha() >= 1.f;
}

engine::Node* StudioPanel::Child(std::string_view path) const {
    engine::Node* root = Root();
    return root ? root->TryFind(path) : nullptr;
}

StudioRoleItem* StudioPanel::Card(int index) const {
    // The initial mCurrentRoleIndex of -1 fails this test, so CurrentCard and CurrentMoveRole give
    // null until a card has been tapped.
    if (index < 0 || static_cast<size_t>(index) >= mStudioGridRoles.size()) return nullptr;
    return mStudioGridRoles[static_cast<size_t>(index)].get();
}

StudioRoleItem* StudioPanel::CurrentCard() const { return Card(mCurrentRoleIndex); }

StudioMoveRoleItem* StudioPanel::CurrentMoveRole() const {
    const StudioRoleItem* card = CurrentCard();
    // Also null for a card whose character has not been put on the stage yet.
    return card ? card->GetInstantiateObjData() : nullptr;
}

// ---- preview-mode subscribers

void StudioPanel::SubscribePreviewMode(StudioMoveRoleItem& character) { mPreviewSubscribers.emplace_back(&character); }

void StudioPanel::UnsubscribePreviewMode(StudioMoveRoleItem& character) {
    std::erase_if(mPreviewSubscribers, [&](const StudioMoveRoleItemRef& ref) { return ref.Get() == &character; });
}

void StudioPanel::RaisePreviewModeChanged(bool shown) {
    // Characters destroyed without unsubscribing are dropped here. The loop then walks a copy, so
    // it stays valid if a handler changes the subscriber list.
    std::erase_if(mPreviewSubscribers, [](const StudioMoveRoleItemRef& ref) { return !ref; });
    const std::vector<StudioMoveRoleItemRef> subscribers = mPreviewSubscribers;
    for (const StudioMoveRoleItemRef& ref : subscribers)
        if (StudioMoveRoleItem* item = ref.Get()) item->OnPreviewModeChangedHandler(shown);
}

// ---- the stage

void StudioPanel::addBGByID(int id) {
    const std::unique_ptr<WQ::ILoader>& loader = WQ::LoaderManager::Instance().loader;
    engine::SpritePtr picture = loader ? loader->GetABAsset(std::to_string(id)) : nullptr;
    engine::Node* main = mMainBG.Get();
    auto* image = main ? main->GetComponent<engine::Image>() : nullptr;
    // Without a picture both the old background and the tool's BGID stay, so the recorded id keeps
    // matching what is on screen.
    if (!image || !picture) return;
    // The picture covers the stage's widest screen (20:9 at the reference height), as at home.
    image->SetSprite(std::move(picture));
    image->SetColor(engine::Color::White());
    StudioStaticTool::Instance().BGID = id;
}

// Props are added to what BGContent already holds; clearing is a separate step,
// clearAllRolesAndRoomItems. A missing list creates nothing but is still recorded in the tool.
void StudioPanel::addRoomItemsByList(const std::optional<std::vector<LocalRoomDataItem>>& list) {
    if (list)
        if (engine::Node* content = mBGContent.Get())
            for (const LocalRoomDataItem& item : *list) LocalDataManager::Instance().CreateRoomItem(item, content);
    StudioStaticTool::Instance().StudioRoomItems = list;
}

engine::Node* StudioPanel::SpawnCard() {
    engine::TemplateLibrary* templates = Templates();
    engine::Node* content = mCardContent.Get();
    return templates && content ? templates->Instantiate(StudioRoleItem::kTemplate, *content) : nullptr;
}

void StudioPanel::ReleaseCard(engine::Node& card) { card.Destroy(); }

void StudioPanel::addRolesByList(const std::optional<std::vector<LocalRoleData>>& list) {
    // The old cards go even when no list was given, so a missing list leaves the studio without
    // cards.
    mStudioGridRoles.clear();
    if (!list) return;
    auto* group = mCardContent ? mCardContent->GetComponent<engine::ToggleGroup>() : nullptr;
    const engine::LifetimeRef life = Lifetime();
    int index = 0;
    for (const LocalRoleData& record : *list) {
        engine::Node* node = SpawnCard();
        // A failed spawn ends the list, and the cards built so far stay usable.
        if (!node) break;
        node->SetName("Card" + std::to_string(index));
        node->SetLocalScale(1.f);
        auto card = std::make_unique<StudioRoleItem>(*node, record, index, [this](engine::Node& n) { ReleaseCard(n); });
        if (engine::Toggle* toggle = card->GetUIToggle()) toggle->SetGroup(group);
        // The toggle may report a change after the panel has gone, so the handler tests the
        // lifetime before it uses this.
        card->SetToggleChangedHandler([this, life](bool on) {
            if (!life.Expired()) onRoleCardToggleValueChanged(on);
        });
        card->SetBGBtnClickHandler([this](int i) { onRoleCardBGBtnClick(i); });
        mStudioGridRoles.push_back(std::move(card));
        // Advances together with push_back, which keeps a card's index equal to its place in
        // mStudioGridRoles, as Card() requires.
        ++index;
    }
    if (!mStudioGridRoles.empty()) ShowGroup(Group::RoleList, true);
}

void StudioPanel::createRole(int index, engine::Node& parent) {
    StudioRoleItem* card = Card(index);
    // A card has at most one character, so a repeated tap or a restore after a tap creates no
    // second one.
    if (!card || card->GetInstantiateObjData()) return;
    std::optional<LocalRoleData> copy = card->GetLocalRoleData();
    engine::TemplateLibrary* templates = Templates();
    if (!copy || !templates) return;
    engine::Node* object = templates->Instantiate(StudioMoveRoleItem::kTemplate, parent);
    if (!object) return;
    object->SetName("Stage" + std::to_string(index));
    StudioMoveRoleItem* character = StudioMoveRoleItem::AttachTo(*object);
    engine::Node* rigParent = object->TryFind("Item/Role");
    // If the template lacks "Item/Role", the rig hangs from the object itself and does not follow
    // the turn and mirror of "Item".
    std::shared_ptr<SpineItem> rig = LocalDataManager::Instance().CreateRoleInstance(*copy, rigParent ? rigParent : object);
    character->BindSpineItem(rig);
    object->SetAnchoredPosition(StudioStaticTool::Instance().GetRoleInitAnchorPos());
    SubscribePreviewMode(*character);
    // Sent straight after subscribing so that the new character learns the current mode. Without
    // it, its overlap check would stay off until the next preview change.
    RaisePreviewModeChanged(mPreviewTag);
    // The panel holds its own share of the rig, which dispose needs after the characters have let
    // go of theirs.
    mStuidoSpineItems.push_back(rig);
    mMoveRoleInstanceDict.Add(index, StudioMoveRoleItemRef(character));
    card->InstantiateOrNot = true;
    card->BindMoveRoleItem(character);
}

void StudioPanel::refreshSceneRoleLayer() {
    std::vector<StudioMoveRoleItem*> characters;
    mMoveRoleInstanceDict.ForEach([&](int, const StudioMoveRoleItemRef& ref) {
        if (StudioMoveRoleItem* item = ref.Get()) characters.push_back(item);
    });
    // The higher a character stands, the lower its sibling index: at heights 200 and -50 the first
    // gets 0 and the second 1. The sort is stable, so characters at equal height keep their
    // relative order from one refresh to the next.
    std::stable_sort(characters.begin(), characters.end(), [](StudioMoveRoleItem* a, StudioMoveRoleItem* b) {
        return a->GetNode().AnchoredPosition().y > b->GetNode().AnchoredPosition().y;
    });
    for (size_t rank = 0; rank < characters.size(); ++rank) characters[rank]->GetNode().SetSiblingIndex(static_cast<int>(rank));
}

void StudioPanel::hideAllStuidoRoleItems() {
    for (auto& card : mStudioGridRoles) card->Dispose();
    mStudioGridRoles.clear();
}

void StudioPanel::hideAllStudioMoveRoles() {
    mMoveRoleInstanceDict.ForEach([](int, StudioMoveRoleItemRef& ref) {
        if (StudioMoveRoleItem* item = ref.Get()) item->DestroySelfObj();
    });
    // The entries are weak references to objects just destroyed, so they are dropped here and
    // their card indices become free again.
    mMoveRoleInstanceDict.Clear();
}

void StudioPanel::clearAllRolesAndRoomItems() {
    for (engine::Node* content : {mRoleContent.Get(), mBGContent.Get()})
        if (content)
            for (const auto& child : content->Children()) child->Destroy();
}

void StudioPanel::hideCurRoleItemUI(int index) {
    StudioRoleItem* card = Card(index);
    if (!card) return;
    card->SetSelectedFrame(false);
    if (engine::Toggle* toggle = card->GetUIToggle()) toggle->SetIsOn(false);
}

void StudioPanel::setCurMoveRoleToCanMove() {
    if (StudioMoveRoleItem* character = CurrentMoveRole()) character->IsCanMoveSelf = true;
}

void StudioPanel::setCurMoveRoleToNotCanMove() {
    if (StudioMoveRoleItem* character = CurrentMoveRole()) character->IsCanMoveSelf = false;
}

void StudioPanel::setAllRoleItmeMove(int index) {
    mMoveRoleInstanceDict.ForEach([index](int key, StudioMoveRoleItemRef& ref) {
        // Makes one character movable and locks the others. An index with no character, such as
        // -1, locks them all.
        if (StudioMoveRoleItem* item = ref.Get()) item->IsCanMoveSelf = key == index;
    });
}

void StudioPanel::simulateRoleCardClick(int index) {
    // Puts the character on stage without selecting it: mCurrentRoleIndex and the selection frames
    // are not changed here.
    if (engine::Node* content = mRoleContent.Get()) createRole(index, *content);
}

// ---- cards

void StudioPanel::onRoleCardBGBtnClick(int index) {
    StudioRoleItem* card = Card(index);
    if (!card) return;
    mCurrentRoleIndex = index;
    // The character has to exist before setAllSelectedBG runs, because that call makes the
    // selected character movable. On a first tap it would otherwise stay locked.
    if (!card->GetInstantiateObjData())
        if (engine::Node* content = mRoleContent.Get()) createRole(index, *content);
    card->SetToggleByIndex(index);
    setAllSelectedBG(index);
}

void StudioPanel::setAllSelectedBG(int index) {
    StudioRoleItem* tapped = Card(index);
    if (!tapped) return;
    // Read before the loop, which overwrites the flag. If card 1 is tapped while it is selected,
    // no card ends up selected; if it is tapped while card 2 is selected, the selection moves to
    // card 1.
    const bool deselectAll = tapped->IsSelected;
    for (auto& card : mStudioGridRoles) {
        const bool selected = !deselectAll && card.get() == tapped;
        card->SetSelectedFrame(selected);
        card->IsSelected = selected;
        // The right to move follows the selection, so drags and background taps act on the
        // selected character alone.
        if (StudioMoveRoleItem* character = card->GetInstantiateObjData()) character->IsCanMoveSelf = selected;
    }
    // IsSelected already has its new value here, so deselecting hides the edit bar. While the
    // picker is open the bar is left as it is.
    if (!IsGroupShown(Group::Picker)) ShowGroup(Group::EditBar, tapped->IsSelected);
}

void StudioPanel::onRoleCardToggleValueChanged(bool on) {
    // Switching off is ignored; hiding the bar is up to setAllSelectedBG.
    if (on) ShowGroup(Group::EditBar, true);
}

// ---- placements

void StudioPanel::loadPersistentData() {
    std::error_code error;
    // The error code keeps a failure from throwing. Its value is not read, and loading goes on
    // with the ids that can be listed.
    std::filesystem::create_directories(StateServices::PersistentDataPath() / kSaveFolder, error);
    std::vector<std::pair<engine::Node*, int>> siblings;
    for (int id : MakerSaveFiles::SaveIds(kSaveFolder)) {
        std::optional<StudioSaveData> record =
            WQ::LocalDataManager::ReadData<StudioSaveData>(MakerSaveFiles::RelativePath(kSaveFolder, id));
        if (!record) continue;
        // The id the file was found under replaces the one stored inside the record.
        record->SaveID = id;
        // Placements are matched by SaveID and not by card index, so they still find their
        // characters when the cards come in another order. A placement with no matching card is
        // skipped.
        auto match = std::find_if(mStudioGridRoles.begin(), mStudioGridRoles.end(), [id](const auto& card) {
            const std::optional<LocalRoleData> copy = card->GetLocalRoleData();
            return copy && copy->SaveID == id;
        });
        if (match == mStudioGridRoles.end()) continue;
        replaceRoleItem(**match, *record);
        if (StudioMoveRoleItem* character = (*match)->GetInstantiateObjData())
            siblings.emplace_back(&character->GetNode(), record->RoleSiblingIndex);
    }
    // Drawing order once every character stands: lowest index first, so each lands where it was.
    std::stable_sort(siblings.begin(), siblings.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    for (const auto& [node, index] : siblings) node->SetSiblingIndex(index);
    // Restoring switches toggles on, and their handler shows the edit bar. No card is selected
    // after loading, so the bar is hidden again at the end.
    ShowGroup(Group::EditBar, false);
}

// Puts a saved placement back on its card, creating the character if needed. A record marked as
// not on stage only sets the card's flag and switches its toggle off.
void StudioPanel::replaceRoleItem(StudioRoleItem& card, const StudioSaveData& record) {
    card.InstantiateOrNot = record.IsInstantiateRole;
    if (record.IsInstantiateRole) {
        if (engine::Node* content = mRoleContent.Get()) createRole(card.Index, *content);
        if (StudioMoveRoleItem* character = card.GetInstantiateObjData()) {
            character->IsReverseRight = record.IsReverseRight;
            // The names must be set before the Play calls below, which read them from the
            // character. An absent name becomes an empty string, which those calls treat as
            // nothing to play.
            character->ActionName = record.ActionName.value_or("");
            character->PoseName = record.PoseName.value_or("");
            character->FaceName = record.FaceName.value_or("");
            engine::Node& position = character->GetNode();
            position.SetAnchoredPosition({record.RolePosX, record.RolePosY});
            // Overall size belongs to the position node and mirroring to the x scale of the
            // rotation node, so the two can be restored independently.
            position.SetLocalScale(engine::Vec2{record.RoleScaleX, record.RoleScaleY});
            if (engine::Node* rotate = character->RotateTrans()) rotate->SetLocalScale(engine::Vec2{record.RoleReverseX, 1});
            // The record holds the angle in scene space, so this call takes the parents' rotation
            // off before turning the node.
            character->SetSceneRotation(record.RoleRotationZ);
            card.IsSelected = false;
            character->PlayActionAnimationLoop();
            character->PlayPoseAnimation();
            // The face goes on last, over whatever the action and pose have set.
            character->PlayFaceAnimation();
            character->IsCanMoveSelf = false;
        }
    }
    if (engine::Toggle* toggle = card.GetUIToggle()) toggle->SetIsOn(record.IsInstantiateRole);
}

// The counterpart of replaceRoleItem: a value written here takes effect later only if that method
// applies it. IsSelected, for one, is recorded, but a restored card starts unselected.
StudioSaveData StudioPanel::PlacementOf(const StudioRoleItem& card, const StudioMoveRoleItem& character) const {
    StudioSaveData record;
    // A card without a record is given the id 0.
    record.SaveID = card.Record() ? card.Record()->SaveID : 0;
    record.IsInstantiateRole = true;
    record.IsReverseRight = character.IsReverseRight;
    record.ActionName = character.ActionName;
    record.PoseName = character.PoseName;
    record.FaceName = character.FaceName;
    record.IsSelected = card.IsSelected;
    const engine::Node& position = character.GetNode();
    record.RolePosX = position.AnchoredPosition().x;
    record.RolePosY = position.AnchoredPosition().y;
    record.RoleScaleX = position.LocalScale().x;
    record.RoleScaleY = position.LocalScale().y;
    record.RoleScaleZ = 1;
    record.RoleSiblingIndex = position.SiblingIndex();
    // Taken in scene space and within [0, 360), the form that SetSceneRotation accepts on loading.
    record.RoleRotationZ = character.SceneRotation();
    const engine::Node* rotate = character.RotateTrans();
    // Without a rotation node the value 1 is stored, which means not mirrored.
    record.RoleReverseX = rotate ? rotate->LocalScale().x : 1;
    return record;
}

void StudioPanel::savePersistentData() {
    // While a slide is being edited the characters on stage belong to that slide, so nothing is
    // written over the studio's own placements.
    if (StudioStaticTool::Instance().IsSlideEdit || mStudioGridRoles.empty()) return;
    std::error_code error;
    std::filesystem::create_directories(StateServices::PersistentDataPath() / kSaveFolder, error);
    for (const auto& card : mStudioGridRoles) {
        const StudioMoveRoleItem* character = card->GetInstantiateObjData();
        // Cards whose character is not on stage write no record.
        if (!card->InstantiateOrNot || !character) continue;
        // A failed write is logged by the store; the studio carries on.
        WQ::LocalDataManager::SaveData(PlacementOf(*card, *character), kSavePath);
    }
}

// ---- modes and buttons

void StudioPanel::setPreviewMode() {
    // True means the controls are shown. Hiding them also stops the characters' overlap check, so
    // a drag in that mode leaves the picker where it is.
    mPreviewTag = !mPreviewTag;
    ShowGroup(Group::Preview, mPreviewTag);
    RaisePreviewModeChanged(mPreviewTag);
}

void StudioPanel::onMainPreviewBtnClick() {
    setPreviewMode();
    MarkButtonClick(WQ::MarkButtonType::PREVIEW);
}

void StudioPanel::setUIMaskImage(bool on) {
    if (engine::Node* mask = mUIMask.Get()) mask->SetActive(on);
}

void StudioPanel::onMainCloseBtnClick() {
    // With the controls hidden, the first press only brings them back; a second press is needed to
    // leave the studio.
    if (!mPreviewTag) {
        setPreviewMode();
        return;
    }
    // During slide editing the edit bar's close handler takes the place of the save.
    if (StudioStaticTool::Instance().IsSlideEdit) mEditBar->onAPFCloseBtnClick();
    else savePersistentData();
    WQ::CommonData::Instance().IsInStudio = false;
    Close();
    WQ::PanelController::Instance().Open("MakerPanel", {0});
}

void StudioPanel::onMainShareBtnClickNew() {
    constexpr const char* kShare = "SharePanelNew";
    // The click is counted even when there is no share window to open.
    MarkButtonClick(WQ::MarkButtonType::SHARE);
    if (!WQ::PanelController::HasPanelType(kShare)) {
        engine::Log::Once(engine::LogLevel::Warning, "studio.share", "StudioPanel: there is no share window yet; Share opens nothing");
        return;
    }
    MakerCommonData::Instance().ExitGameID = kExitByShare;
    WQ::PanelController& panels = WQ::PanelController::Instance();
    // Open can give nothing while the window is still loading, so that state counts as success and
    // the mask goes up already.
    if (panels.Open(kShare) || panels.IsLoading(kShare)) setUIMaskImage(true);
}

void StudioPanel::onMainShareBtnClick() {
    constexpr const char* kShare = "SharePanel";
    if (!WQ::GameLanuch::_instance || !WQ::GameLanuch::_instance->HasUserAuthorizedPermission()) return;
    MakerCommonData::Instance().ExitGameID = kExitByShare;
    MarkButtonClick(WQ::MarkButtonType::SHARE);
    // The request for a full frame takes effect only if this call creates the tool; an existing
    // tool keeps its current frame.
    EnsureScreenshotTool(true);
    if (!mPhotoScreenshotTool) return;
    const engine::LifetimeRef life = Lifetime();
    // The picture arrives later, so the callback tests the panel's lifetime first. An empty sprite
    // means there is no picture to share, and no window is opened.
    mPhotoScreenshotTool->onScreenshotSpriteCompletedCallBack = [this, life](engine::SpritePtr sprite) {
        if (life.Expired() || !sprite) return;
        if (!WQ::PanelController::HasPanelType(kShare)) {
            engine::Log::Once(engine::LogLevel::Warning, "studio.share.picture", "StudioPanel: there is no share window yet");
            return;
        }
        WQ::PanelController& panels = WQ::PanelController::Instance();
        if (panels.Open(kShare, {sprite, mPhotoScreenshotTool.get()}) || panels.IsLoading(kShare)) setUIMaskImage(true);
    };
    mPhotoScreenshotTool->Screenshot(false);
}

void StudioPanel::EnsureScreenshotTool(bool fullFrame) {
    // The tool is made on first use and then kept, so the first caller decides whether it starts
    // with the full frame. Callers must still test the member, since missing routines or a missing
    // root leave it null.
    if (mPhotoScreenshotTool) return;
    engine::Routines* routines = LauncherRoutines();
    if (!routines || !Root()) return;
    const engine::LifetimeRef life = Lifetime();
    // Clears toast, controls and Close button off the screen for the capture; the end callback
    // brings the controls and button back. Both test the lifetime because a capture can finish
    // after the panel has closed.
    auto start = [this, life] {
        if (life.Expired()) return;
        WQ::PanelController::Instance().Close(WQ::ToastTip::kTypeName);
        ShowGroup(Group::Preview, false);
        if (engine::Node* close = mClose.Get()) close->SetActive(false);
    };
    auto end = [this, life] {
        if (life.Expired()) return;
        ShowGroup(Group::Preview, true);
        if (engine::Node* close = mClose.Get()) close->SetActive(true);
    };
    mPhotoScreenshotTool = std::make_unique<PhotoScreenshotTool>(Root(), kCaptureChildIndex, *routines, start, end, nullptr);
    if (fullFrame) mPhotoScreenshotTool->SetRectType(PatternRect::RECT_FULL);
}

void StudioPanel::onMainScreenshotBtnClick() {
    EnsureScreenshotTool(true);
    MarkButtonClick(WQ::MarkButtonType::Screenshot);
    if (!mPhotoScreenshotTool) return;
    // Drops a callback left by an earlier share, which would otherwise open the share window after
    // a plain screenshot.
    mPhotoScreenshotTool->onScreenshotSpriteCompletedCallBack = {};
    mPhotoScreenshotTool->Screenshot(true);
}

void StudioPanel::onMainResizeBtnClick() {
    // Passing false leaves a newly made tool with its own starting frame, from which
    // AutoSetRectType goes on.
    EnsureScreenshotTool(false);
    MarkButtonClick(WQ::MarkButtonType::SIZE);
    if (mPhotoScreenshotTool) mPhotoScreenshotTool->AutoSetRectType();
}

void StudioPanel::onMainImportBtnClick() {
    // The importer is kept after its first use, so later imports go through the same tool and the
    // same callbacks.
    if (!mPhotoImporter) {
        const engine::LifetimeRef life = Lifetime();
        // The first callback swaps the controls for the importer's own buttons and the second
        // swaps them back. Both may run after the panel has gone, hence the lifetime tests.
        mPhotoImporter = std::make_unique<PhotoImportTool>(
            mImportBG,
            [this, life] {
                if (life.Expired()) return;
                ShowGroup(Group::Preview, false);
                ShowGroup(Group::PhotoImporter, true);
            },
            [this, life] {
                if (life.Expired()) return;
                ShowGroup(Group::Preview, true);
                ShowGroup(Group::PhotoImporter, false);
            });
    }
    MarkButtonClick(WQ::MarkButtonType::PHOTO_ADD);
    mPhotoImporter->Import(PhotoImportTool::kUnlimited);
}

void StudioPanel::onPhotoImporterDeleteBtnClick() {
    if (!mPhotoImporter) return;
    mPhotoImporter->Delete();
    // The groups are switched here directly, so the controls return whether or not the importer
    // runs its closing callback on Delete.
    ShowGroup(Group::Preview, true);
    ShowGroup(Group::PhotoImporter, false);
}

void StudioPanel::onPhotoImporterMirrorBtnClick() {
    if (mPhotoImporter) mPhotoImporter->Mirror();
}

void StudioPanel::onPhotoImporterRotateBtnClick() {
    if (mPhotoImporter) mPhotoImporter->Rotate();
}

void StudioPanel::onPhotoImporterCloseBtnClick() {
    if (mPhotoImporter) mPhotoImporter->Delete();
}
