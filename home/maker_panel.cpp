/*
 * Builds the home screen and keeps its drawer, tabs, counters and red dots in step with events and
 * clicks. OnInit registers the listeners before any node exists; Inited then binds the nodes,
 * creates the pickers, photo mode and scene, and only at its end lets events through. OnShow picks
 * the tab and OnShowed runs the opener's callback. Work on characters, poses and pictures is
 * passed to the scene, pickers and photo mode, which reach the panel through its two hosts.
 * Destroy saves first, then takes everything down in a fixed order.
 */
#include "home/maker_panel.h"

#include <algorithm>
#include <cmath>

#include "ads/ads_controller.h"
#include "ads/ads_insert.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/store/value_store.h"
#include "engine/tween/node_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/clip_player.h"
#include "engine/ui/image.h"
#include "engine/ui/template_library.h"
#include "engine/ui/text.h"
#include "framework/assets/loader_manager.h"
#include "framework/base/const_class.h"
#include "framework/events/event_center.h"
#include "framework/events/frame_event_type.h"
#include "framework/panels/panel_controller.h"
#include "framework/tables/common_data.h"
#include "framework/tables/helper.h"
#include "framework/tables/tools.h"
#include "home/dress_data.h"
#include "home/dress_data_new.h"
#include "home/home_features.h"
#include "home/home_services.h"
#include "engine/ui/toggle.h"
#include "home/maker_bg_grid_item.h"
#include "home/maker_data.h"
#include "home/maker_hosts.h"
#include "home/maker_photo_mode.h"
#include "home/maker_pose_drawer.h"
#include "home/maker_role_grid_item.h"
#include "home/maker_scene.h"
#include "stage/room_data.h"
#include "stage/slide_data.h"
#include "state/event_keys.h"
#include "state/game_data.h"
#include "state/prefs_data.h"
#include "state/state_services.h"

namespace {

MakerPanel* s_instance = nullptr;
// Kept beside the raw pointer so that _instance can tell a dead panel from a living one without
// touching it.
engine::LifetimeRef s_instanceLife;

constexpr const char* kRoleAdd = "UI/Vertical/RoleVerticalGroup/Viewport/Content/Add";
constexpr const char* kBgAdd = "UI/Vertical/BgVerticalGroup/Viewport/Content/Add";

// Adds or removes one listener bound to a member operation. Listeners exist from creation, but
// the panel's nodes only once it is built (behind the loading screen): until then events are
// ignored.
template <auto Key, class... A>
void Wire(bool add, MakerPanel* panel, const bool& built, void (MakerPanel::*method)(A...), engine::LifetimeRef life) {
    // Made only for its type and identity. The wrapper built below takes over that identity, so
    // the adding call and the later removing call present the same one although each creates a new
    // lambda.
    const auto bound = WQ::Bind(panel, method, life);
    using Bound = std::decay_t<decltype(bound)>;
    Bound callback(
        [panel, method, &built](const std::decay_t<A>&... args) {
            // The flag is held by reference and read when the event arrives, so a listener added
            // before the build starts working once m_built turns true.
            if (built) (panel->*method)(args...);
        },
        bound.GetIdentity(), life);
    if (add) WQ::EventCenter::AddListener<Key>(std::move(callback));
    else WQ::EventCenter::RemoveListener<Key>(callback);
}

// The value store's int list under key, when it holds one.
void LoadIntList(std::string_view key, std::vector<int>& into) {
    // Leaves the target list as it was when the key is missing, the load fails or the value is not
    // an array. Otherwise the list is replaced and entries that are not integers are dropped: [3,
    // "a", 5] gives 3 and 5.
    engine::ValueStore* values = StateServices::ValueStore("the action badges");
    if (!values->Exists(key)) return;
    const engine::ValueLoadResult loaded = values->Load(key, DressDataNew::EncryptSettings());
    if (!loaded.Ok() || !loaded.value.is_array()) return;
    into.clear();
    for (const auto& element : loaded.value)
        if (element.is_number_integer()) into.push_back(element.get<int>());
}

void SetNode(engine::Node* node, bool active) {
    if (node) node->SetActive(active);
}

} // namespace

MakerPanel* MakerPanel::_instance() { return s_instanceLife.Expired() ? nullptr : s_instance; }

MakerPanel::MakerPanel()
    : m_cardHost(std::make_unique<MakerPanelCardHost>(*this)),
      m_screenHost(std::make_unique<MakerPanelScreenHost>(*this)) {}

// Defined here, where the types held by the unique_ptr members are complete.
MakerPanel::~MakerPanel() = default;

void MakerPanel::OnInit() {
    // Runs before the panel has nodes, so nothing here may bind or look up a node.
    PanelPath = "Panel/MakerPanel";
    panelOrder = WQ::PanelOrder::Canvas;
    cacheType = WQ::CacheType::RealTime;
    isLoading = true;
    s_instance = this;
    s_instanceLife = Lifetime();
    const engine::LifetimeRef life = Lifetime();
    // Whoever holds this callback may call it after the panel is gone; the lifetime check turns
    // that into nothing.
    CallBack = [this, life](bool yes) {
        if (!life.Expired()) AskCallBack(yes);
    };
    // A template that fails to load is logged and the panel goes on without it.
    if (engine::TemplateLibrary* templates = WQ::PanelController::Instance().Templates())
        for (const char* path : {"prefabs/PoseItem", "prefabs/FaceItem"})
            if (engine::TemplateLoad load = templates->Load(path); !load) engine::Log::Error(load.error);
    Listen(true);
}

void MakerPanel::Listen(bool add) {
    // Repeated calls with the same value do nothing, so no handler is registered twice. One list
    // serves both adding and removing, so an event added here is also removed on Destroy.
    if (m_listening == add) return;
    m_listening = add;
    const engine::LifetimeRef life = Lifetime();
    using E = EventType;
    using F = WQ::FrameEventType;
    Wire<F::OnAppHome>(add, this, m_built, &MakerPanel::Save, life);
    Wire<F::OnAppBack>(add, this, m_built, &MakerPanel::OnAppBack, life);
    Wire<E::OnGoldChange>(add, this, m_built, &MakerPanel::UpdateGold, life);
    Wire<E::GuideOver>(add, this, m_built, &MakerPanel::ShowSomething, life);
    Wire<E::SevenDayUpdateTask>(add, this, m_built, &MakerPanel::UpdateSevendayRed, life);
    Wire<E::TaskTouchScreenShotShare>(add, this, m_built, &MakerPanel::OnTaskTouchScreenShotShare, life);
    Wire<E::OnChangeTagToRole>(add, this, m_built, &MakerPanel::OnChangeTagToRole, life);
    Wire<E::ShowNoticePartnerPanel>(add, this, m_built, &MakerPanel::PlayFriendEffect, life);
    Wire<E::ShowPoseVerticalPanel>(add, this, m_built, &MakerPanel::OnShowPoseVerticalPanel, life);
    Wire<E::ShowCreateRoleRedBorder>(add, this, m_built, &MakerPanel::OnCreateRoleRedBorder, life);
    Wire<E::UpdateTaskRedPoint>(add, this, m_built, &MakerPanel::UpdateTaskRedPoint, life);
    Wire<E::ShowCreateBGRedBorder>(add, this, m_built, &MakerPanel::OnCreateBGRedBorder, life);
    Wire<E::BgItemCreated>(add, this, m_built, &MakerPanel::updateLockItem, life);
    Wire<E::SetHomeNewRole>(add, this, m_built, &MakerPanel::OnSetHomeNewRole, life);
    Wire<E::SetHomeNewBG>(add, this, m_built, &MakerPanel::OnSetHomeNewBG, life);
    Wire<E::UpdateMakerPanelShow>(add, this, m_built, &MakerPanel::showOtherPanel, life);
    Wire<E::GuideClickBGButton>(add, this, m_built, &MakerPanel::OnBgBtnClick, life);
    Wire<E::GuideClickBGAddButton>(add, this, m_built, &MakerPanel::OnBgAddBtnClick, life);
    Wire<E::GuideClickRoleButton>(add, this, m_built, &MakerPanel::OnRoleBtnClick, life);
    Wire<E::GuideShowOrHideMask>(add, this, m_built, &MakerPanel::OnGuideShowOrHideMask, life);
    Wire<E::GuideClickMakerCapsule>(add, this, m_built, &MakerPanel::OnCapsuleBtnClick, life);
    Wire<E::GuideSetCapsuleActive>(add, this, m_built, &MakerPanel::OnGuideSetCapsuleActive, life);
    Wire<E::GuideSetMakerFriendActive>(add, this, m_built, &MakerPanel::OnGuideSetMakerFriendActive, life);
    Wire<E::UpdateRoleSelectBg>(add, this, m_built, &MakerPanel::OnUpdateRoleSelectBg, life);
    Wire<E::RefreshMakerShopNewTag>(add, this, m_built, &MakerPanel::RefreshShopNewTag, life);
    Wire<E::ShareMainExportPhoneGallery>(add, this, m_built, &MakerPanel::OnShareMainExportPhoneGallery, life);
    Wire<E::ShareMainPictureNative>(add, this, m_built, &MakerPanel::OnShareMainPictureNative, life);
    Wire<E::ShareMainSetScreenPanelActive>(add, this, m_built, &MakerPanel::OnShareMainSetScreenPanelActive, life);
    Wire<E::ChristmasCelebrationHideUI>(add, this, m_built, &MakerPanel::OnChristmasHideUI, life);
    Wire<E::DrawActionHideUI>(add, this, m_built, &MakerPanel::CheckDrawAction, life);
    Wire<E::UpdateGuideStep>(add, this, m_built, &MakerPanel::UpdateGuideStep, life);
}

// The listener is tied to the panel's lifetime, which is why the click lambdas can capture this
// without a check of their own.
void MakerPanel::BindButton(std::string_view path, std::function<void()> onClick) {
    Bind<engine::Button>(path).OnClicked().AddListener(std::move(onClick), Lifetime());
}

// Must run before Inited binds the pose drawer and before the photo mode sets up its screen, since
// both are found in the tree only after being created and named here.
void MakerPanel::InstantiateParts() {
    engine::TemplateLibrary* templates = WQ::PanelController::Instance().Templates();
    if (!templates) return;
    engine::Node& vertical = BindNode("UI/Vertical");
    if (engine::Node* drawer = templates->Instantiate(kPoseDrawerTemplate, vertical)) {
        drawer->SetName("PoseVerticalGroup");
        // Places the drawer right after the scene list: with that list at index 2, the drawer gets
        // 3.
        drawer->SetSiblingIndex(BindNode("UI/Vertical/BgVerticalGroup").SiblingIndex() + 1);
    }
    if (engine::Node* screen = templates->Instantiate(kScreenTemplate, *Root())) screen->SetName("ScreenPanel");
}

void MakerPanel::Inited() {
    HomeFeatures& features = HomeFeatures::Get();
    if (WQ::CommonData::Instance().ABTest == 0) features.SevenDayGetTargetUnlockDay();
    InstantiateParts();
    // The pickers come first because the photo mode is given a reference to them.
    m_pickers = std::make_unique<MakerPoseDrawer>(*m_screenHost);
    m_photo = std::make_unique<MakerPhotoMode>(*m_screenHost, *m_pickers);
    m_photo->InitScreen();
    InitBtnText();

    // These handles are set before the scene is created, because the card host it receives answers
    // from BG and s_RoleContent.
    s_BGTransform = BindNode("BG/Content").Handle();
    BG = BindNode("BG").Handle();
    s_RoleContent = BindNode("Role").Handle();
    UI = BindNode("UI").Handle();
    m_scene = std::make_unique<MakerScene>(*m_cardHost);
    m_roleContent = &BindNode("UI/Vertical/RoleVerticalGroup/Viewport/Content");
    m_bgContent = &BindNode("UI/Vertical/BgVerticalGroup/Viewport/Content");
    m_poseContent = &BindNode("UI/Vertical/PoseVerticalGroup/Viewport/Content");
    m_vertical = &BindNode("UI/Vertical");
    // The position in the loaded layout is taken as the open place. It has to be read before the
    // first slide, since MoveDrawer measures both end positions from it.
    m_drawerOpenX = m_vertical->AnchoredPosition().x;
    m_roleSelect = &BindNode("UI/Vertical/Tabbar/RoleButton/Select");
    m_roleNew = &BindNode("UI/Vertical/Tabbar/RoleButton/New");
    m_bgSelect = &BindNode("UI/Vertical/Tabbar/BGButton/Select");
    m_bgNew = &BindNode("UI/Vertical/Tabbar/BGButton/New");
    m_shopNew = &BindNode("UI/MainBtn/ShopButton/New");
    m_sevenNew = &BindNode("UI/SevenBtn/New");
    m_roleGroup = &BindNode("UI/Vertical/RoleVerticalGroup");
    m_bgGroup = &BindNode("UI/Vertical/BgVerticalGroup");
    m_poseGroup = &BindNode("UI/Vertical/PoseVerticalGroup");
    m_poseGroup->SetActive(false);
    m_goldText = &Bind<engine::Text>("UI/Gold/Text");
    // The default background shows until something else sets the picture; without a loader or a
    // matching asset the image keeps what the layout gave it.
    if (const std::unique_ptr<WQ::ILoader>& loader = WQ::LoaderManager::Instance().loader)
        if (engine::SpritePtr picture = loader->GetABAsset(std::to_string(MakerData::kDefaultBGID)))
            Bind<engine::Image>("BG").SetSprite(std::move(picture));

    BindButton("UI/Gold/AddButton", [this] { AdsAddGold(); });
    BindButton("BG", [this] { ClickBG(); });
    m_sevenNew->SetActive(false);
    BindButton("UI/Vertical/Flex", [this] {
        FlexAnim();
        WQ::CommonData::Instance().IsShowVerticalGroup = false;
        WQ::EventCenter::Broadcast<EventType::SetPoseBtnStatus>();
    });

    engine::Node& snowMan = BindNode("UI/FuncBtns/SnowManBtn");
    snowMan.SetActive(false);
    // Outside the event's time the button stays hidden and gets no click handler, no caption and
    // no animation.
    if (features.SnowManCheckTime() && features.SnowManIsOpen()) {
        BindButton("UI/FuncBtns/SnowManBtn", [this] { OpenSnowMan("manual"); });
        engine::Node& tip = BindNode("UI/FuncBtns/SnowManBtn/Tip");
        // Grows the tip to 1.1 and back without end, half a second each way, so the owner lifetime
        // is what stops it.
        if (engine::TweenManager* tweens = WQ::PanelController::Instance().Tweens())
            engine::TweenLocalScale(*tweens, tip, 1.1f, 0.5).SetLoops(-1, engine::LoopType::Yoyo).SetOwner(Lifetime());
        SetLanguageText("UI/FuncBtns/SnowManBtn/Tip/Text", 10257);
        snowMan.SetActive(true);
        if (features.SnowManIsShowType() == 1) {
            // The type moves from 1 to 2 before the panel opens, so this branch opens it once and
            // a later build of the home screen finds 2.
            features.SnowManIsShowType(2);
            WQ::PanelController::Instance().Open("SnowManPanel", {std::string("non-manual")});
        }
    }

    m_christmas = &BindNode("UI/FuncBtns/ChristmasCelebration");
    BindButton("UI/FuncBtns/ChristmasCelebration", [this] { OnChristmasCelebrationBtnClick(); });
    // A preference never written reads as 0, so the button is shown until something stores another
    // value.
    m_christmas->SetActive(WQ::PrefsData::GetInt("christmasHideUI", 0) == 0);
    engine::Node& christmasImage = BindNode("UI/FuncBtns/ChristmasCelebration/Image");
    if (engine::TweenManager* tweens = WQ::PanelController::Instance().Tweens())
        engine::TweenAnchoredPositionY(*tweens, christmasImage, 30, 0.5)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetOwner(Lifetime());
    SetLanguageText("UI/FuncBtns/ChristmasCelebration/Text", 10258);
    m_drawAction = &BindNode("UI/FuncBtns/DrawAction");
    BindButton("UI/FuncBtns/DrawAction", [this] { OpenDrawAction("home"); });

    m_guideMask = &BindNode("UI/Vertical/GuideMask");
    BindButton("UI/Vertical/Tabbar/RoleButton", [this] { OnRoleBtnClick(); });
    BindButton("UI/Vertical/Tabbar/BGButton", [this] { OnBgBtnClick(); });
    BindButton("UI/Vertical/Tabbar/BGButton", [] {});

    m_redPoint = &BindNode("UI/MainBtn/TaskButton/RedPoint");
    // The resting x is taken before any shake, so each shake starts from and returns to the same
    // place and no offset builds up.
    m_redPointX = m_redPoint->AnchoredPosition().x;
    m_taskFinish = &BindNode("UI/MainBtn/TaskButton/finish");
    SetLanguageText("UI/MainBtn/TaskButton/RedPoint/Text", 10204);
    BindButton("UI/MainBtn/TaskButton", [this] { OnTaskBtnClick(); });
    BindButton("UI/MainBtn/StudioButton", [this] { OpenStudio(false); });
    m_capsuleButton = &BindNode("UI/MainBtn/CapsuleButton");
    BindButton("UI/MainBtn/CapsuleButton", [this] { OnCapsuleBtnClick(); });
    BindButton("UI/Vertical/SetButton", [this] { OnSetBtnClick(); });
    BindButton("UI/Vertical/GetGold", [this] { AdsAddGold(); });
    BindButton("UI/MainBtn/openContactBtn", [this] { OnContactBtnClick(); });
    BindButton(kRoleAdd, [this] { OnRoleAddBtnClick(); });
    BindButton(kBgAdd, [this] { OnBgAddBtnClick(); });
    BindButton("UI/MainBtn/ShopButton", [this] { OnShopBtnClick(); });
    BindButton("UI/SevenBtn", [this] { OnSevenDayBtnClick(); });
    BindButton("UI/MainBtn/CameraButton", [this] { OpenScreenPanel(); });
    m_roleAddSelect = &BindNode(std::string(kRoleAdd) + "/Select");
    m_bgAddSelect = &BindNode(std::string(kBgAdd) + "/Select");
    m_roleAddSelect->SetActive(false);
    m_bgAddSelect->SetActive(false);

    engine::Toggle& lock = Bind<engine::Toggle>("UI/Vertical/LockBG");
    lock.OnValueChanged().AddListener([this](bool isOn) { m_scene->OnLockToggleValueChanged(isOn); }, Lifetime());
    // The toggle is set silently and the scene is then told directly, so it receives the initial
    // lock state exactly once, even if the toggle was already on.
    lock.SetIsOnWithoutNotify(true);
    m_scene->OnLockToggleValueChanged(true);
    updateLockItem();
    BindButton("UI/FriendButton", [this] { OnFriendBtnClick(); });
    m_friendEffect = &BindNode("UI/FriendButton/Eff");
    features.GuideCheckGuide();

    // The cards and the start scene are in place before the characters are put back on the home
    // scene further down.
    InitGrid();
    m_pickers->InitPoseGrid();
    UpdateGold(GameData::Instance().Gold());
    m_scene->RestoreCharacters();
    InitText();

    if (const std::unique_ptr<WQ::IAds>& ads = WQ::AdsController::Instance().AdsInstance) ads->ShowBanner(1);
    AdsInsert::Instance().HomeSwitchAdInsert();
    // The callback is identified by this panel and the number 1; Destroy builds one with the same
    // pair to remove it.
    WQ::EventCenter::AddListener<AdInsertEventType::HomeInsert>(
        WQ::Callback<>::Make(this, 1, [] { AdsInsert::Instance().HomeInsertRecover(); }, Lifetime()));

    GameData& game = GameData::Instance();
    // The badge lists are filled before the picker cells are created and sorted.
    LoadIntList(ConstClass::RoleAnimNewKey1, game.HasNewIconRoleAnimList1);
    LoadIntList(ConstClass::RoleAnimNewKey2, game.HasNewIconRoleAnimList2);
    m_pickers->InitAnim();
    m_pickers->CreateActionItems();
    m_pickers->CreatePoseItems();
    m_pickers->CreateFaceItems();
    // Sorting needs the cells, so all three kinds are created before the first sort.
    m_pickers->SortActionItems();
    m_pickers->SortPoseItems(true);
    m_pickers->SortFaceItems();
    GlobalActionParent = engine::NodeHandle(m_pickers->GlobalActionParent());
    GlobalPoseParent = engine::NodeHandle(m_pickers->GlobalPoseParent());
    // Every node is bound: events may reach the panel from here on (the rating check raises one).
    m_built = true;
    CheckAppraise();
}

void MakerPanel::InitBtnText() {
    if (!Root()) return;
    struct Caption {
        const char* path;
        int id;
    };
    static constexpr Caption kCaptions[] = {
        {"UI/Vertical/Tabbar/RoleButton/Text", 10079}, {"UI/Vertical/Tabbar/BGButton/Text", 10080},
        {"UI/Vertical/LockBG/Text", 10097},           {"UI/Vertical/SetButton/Text", 10084},
        {"UI/Vertical/GetGold/Text", 10083},          {"UI/MainBtn/ShopButton/Text", 10081},
        {"UI/MainBtn/TaskButton/Text", 10016},        {"UI/MainBtn/StudioButton/Text", 10115},
        {"UI/MainBtn/CapsuleButton/Text", 10082},     {"UI/MainBtn/openContactBtn/Text", 10086},
        {"UI/MainBtn/CameraButton/Text", 10087},      {"UI/SevenBtn/Text", 10230},
        {"UI/FriendButton/Text", 10103},
    };
    for (const Caption& caption : kCaptions) SetLanguageText(caption.path, caption.id);
}

void MakerPanel::InitText() {
    const auto& texts = WQ::CommonData::Instance().LanguageData;
    // An id missing from the language table gives an empty caption instead of an error.
    auto caption = [&texts](int id) {
        const auto row = texts.find(id);
        return row == texts.end() ? std::string() : row->second.text;
    };
    Bind<engine::Text>(std::string(kRoleAdd) + "/Text").SetText(caption(10002));
    Bind<engine::Text>(std::string(kBgAdd) + "/Text").SetText(caption(10005));
}

void MakerPanel::InitGrid() {
    GameData& game = GameData::Instance();
    // The lists of new characters and scenes are set up first, because the two tab dots are read
    // from them.
    game.InitNewHomeRole();
    m_roleNew->SetActive(!game.list_NewHomeRole.empty());
    game.InitNewHomeBG();
    m_bgNew->SetActive(!game.list_NewHomeBG.empty());
    RefreshShopNewTag();
    const std::vector<MakerBGGridItem*> scenes = MakerBGGridItem::CreateAll(*m_bgContent, *m_cardHost);
    // Selection works on the list just returned, so the scene cards must exist by now; the
    // character cards follow.
    MakerBGGridItem::SelectStartCard(scenes);
    MakerRoleGridItem::CreateAll(*m_roleContent, *m_cardHost);
}

void MakerPanel::OnShow(const Args& args) {
    PanelBase::OnShow();
    UpdateSevendayRed(HomeFeatures::Get().SevenDayIsShowRed());
    // Tab 0 opens the characters and other values open the scenes; OnBgAddBtnClick passes 1 to
    // come back to the scenes.
    OnShowPanelAuto(args.tab == 0);
    ShowSomething();
    m_pickers->RefreshPoseItemUI(false);
    // An absent or empty callback leaves the stored one in place, and OnShowed runs whichever is
    // stored.
    if (args.openCallBack && *args.openCallBack) OpenCallBack = *args.openCallBack;
}

void MakerPanel::OnShowed() {
    PanelBase::OnShowed();
    TpEntryAdScene::Instance().EntruInsertAdScenario(InsertScene::home);
    if (OpenCallBack) OpenCallBack();
    // Moved to the front of the sibling list after the callback, so that panels the callback
    // opened beside it come later in the order.
    if (engine::Node* root = Root()) root->SetAsFirstSibling();
    HomeFeatures& features = HomeFeatures::Get();
    if (features.GuideIsOn()) features.GuideShowPanel();
}

void MakerPanel::Destroy(const std::string& name) {
    // Comes first because saving needs the scene, which ReleaseAll destroys, and the shared
    // holders, which are dropped below.
    Save();
    // A newer panel may have taken the pointer already; only its present owner clears it.
    if (s_instance == this) s_instance = nullptr;
    // Both tweens move nodes of this panel, so they end before the base class takes the panel
    // down.
    m_drawerTween.Kill();
    m_redPointTween.Kill();
    PanelBase::Destroy(name);
    MakerData::SetInstance(nullptr);
    MakerSceneRoles::SetInstance(nullptr);
    // Must come before ReleaseAll: several handlers use the pickers and the photo mode without a
    // null check, and m_built stays true.
    Listen(false);
    // The empty function does not matter here; the callback is matched by the same owner and
    // number as in Inited.
    WQ::EventCenter::RemoveListener<AdInsertEventType::HomeInsert>(WQ::Callback<>::Make(this, 1, {}));
    AdsInsert::Instance().StopHomeSwitchAdInsertCoroutine();
    ReleaseAll(); // the pickers' cells leave the stage's shared cell lists with them
}

// The photo side goes first (its captures and timers end with it), then the pickers, whose cells
// leave the shared lists, then the scene, already saved.
void MakerPanel::ReleaseAll() {
    m_photo.reset();
    m_pickers.reset();
    m_scene.reset();
    GlobalActionParent = {};
    GlobalPoseParent = {};
}

void MakerPanel::Save() {
    // The scene is null before the build and after ReleaseAll, and saving is then skipped.
    if (m_scene) m_scene->Save();
}

void MakerPanel::updateLockItem() {
    if (m_scene) m_scene->updateLockItem();
}

void MakerPanel::OnAppBack(float) {
    if (m_scene) m_scene->updateItem(MakerData::Instance().isSplashShowed());
}

// ---- Drawer and tabs ----

void MakerPanel::OnShowPanelAuto(bool isRole) {
    m_bgSelect->SetActive(!isRole);
    m_roleSelect->SetActive(isRole);
    m_roleGroup->SetActive(isRole);
    m_bgGroup->SetActive(!isRole);
}

// Remembers the tab so that FlexAnim can restore it, and leaves the pose drawer whenever a tab is
// chosen. The flag is cleared before the broadcast so listeners read the new value.
void MakerPanel::OnRGBBtnClick(bool isRole) {
    engine::Log::Debug(std::string("切换TabBar ") + (isRole ? "True" : "False"));
    mIsClickRole = isRole;
    OnShowPanelAuto(isRole);
    m_poseGroup->SetActive(false);
    WQ::CommonData::Instance().IsShowVerticalGroup = false;
    WQ::EventCenter::Broadcast<EventType::SetPoseBtnStatus>();
}

void MakerPanel::FlexAnim() {
    // A true _close means the drawer stands at its open place. Flipping true to false slides it
    // left by kDrawerTravel and mirrors the arrow; flipping back returns it to m_drawerOpenX.
    const bool wasOpen = _close;
    _close = !_close;
    if (wasOpen) m_poseGroup->SetActive(false);
    MoveDrawer();
    OnRGBBtnClick(mIsClickRole);
}

// The drawer slides to its place: in when _close is set, out to the left (its edge buttons and the
// arrow stay on screen) when not.
void MakerPanel::MoveDrawer() {
    // A slide still running is stopped first, otherwise quick presses would leave two tweens
    // pulling x to different ends.
    m_drawerTween.Kill();
    const float x = _close ? m_drawerOpenX : m_drawerOpenX - kDrawerTravel;
    if (engine::TweenManager* tweens = WQ::PanelController::Instance().Tweens()) {
        m_drawerTween = engine::TweenAnchoredPositionX(*tweens, *m_vertical, x, kDrawerSeconds).SetOwner(Lifetime());
    } else {
        // Without a tween manager the drawer jumps to the same end position, so flag and place
        // still agree.
        m_vertical->SetAnchoredPosition({x, m_vertical->AnchoredPosition().y});
    }
    if (engine::Node* flexArrow = m_vertical->Find("Flex/Arrow")) flexArrow->SetLocalScale({_close ? 1.f : -1.f, 1.f});
}

void MakerPanel::OnRoleBtnClick() {
    engine::Log::Debug("点击人物");
    // Brings the drawer in first. FlexAnim reapplies the previously chosen tab, so the wanted tab
    // must be set after it.
    if (!_close) FlexAnim();
    OnRGBBtnClick(true);
}

void MakerPanel::OnBgBtnClick() {
    engine::Log::Debug("点击背景");
    if (!_close) FlexAnim();
    OnRGBBtnClick(false);
}

void MakerPanel::ClickBG() {
    RoomData& room = RoomData::Instance();
    // With an object selected, the click drops the selection and only ever slides the drawer out.
    // With nothing selected it toggles the drawer, so an empty click also brings it back.
    if (RoomMoveItem* selected = room.CurrentMoveItem.Get()) {
        selected->DisAssist();
        if (_close) FlexAnim();
    } else {
        FlexAnim();
    }
    SlideData::Instance().CurrentSelectRoleSpine.reset();
    room.CurrentSelectRoleSpine.reset();
    if (m_pickers->isShowVerticalGroupAnim) m_pickers->ShowVerticalGroupAnim(false);
    // Set after FlexAnim, which ends by clearing this flag; the second broadcast then carries the
    // final value, true when the drawer stands open.
    WQ::CommonData::Instance().IsShowVerticalGroup = _close;
    WQ::EventCenter::Broadcast<EventType::SetPoseBtnStatus>();
}

// ---- Counters and dots ----

void MakerPanel::UpdateGold(int gold) {
    if (m_goldText) m_goldText->SetText(std::to_string(gold));
}

void MakerPanel::OnSetHomeNewRole(int saveId) {
    std::vector<int>& list = GameData::Instance().list_NewHomeRole;
    // Removes every entry with this id, and the dot goes out only with the last one: from 4 and 7,
    // reporting 4 keeps it lit and reporting 7 turns it off.
    std::erase(list, saveId);
    m_roleNew->SetActive(!list.empty());
}

void MakerPanel::OnSetHomeNewBG(int saveId) {
    std::vector<int>& list = GameData::Instance().list_NewHomeBG;
    std::erase(list, saveId);
    m_bgNew->SetActive(!list.empty());
}

void MakerPanel::RefreshShopNewTag() { m_shopNew->SetActive(WQ::Helper::IsNewDay("ShopGoldFreeDay")); }

void MakerPanel::UpdateSevendayRed(bool show) {
    // In group 1 the dot keeps the hidden state Inited gave it.
    if (WQ::CommonData::Instance().ABTest != 1) m_sevenNew->SetActive(show);
}

void MakerPanel::UpdateTaskRedPoint(bool show) {
    if (!show) {
        m_redPoint->SetActive(false);
        m_taskFinish->SetActive(true);
        return;
    }
    m_taskFinish->SetActive(false);
    // A repeated report while the dot is showing changes nothing, so its entrance and shaking do
    // not start over.
    if (m_redPoint->ActiveSelf()) return;
    m_redPoint->SetActive(true);
    m_redPoint->SetLocalScale(0);
    engine::TweenManager* tweens = WQ::PanelController::Instance().Tweens();
    if (!tweens) return;
    const engine::LifetimeRef life = Lifetime();
    m_redPointTween = engine::TweenLocalScale(*tweens, *m_redPoint, 1.f, 0.3)
                          .SetEase(engine::Ease::Linear)
                          .SetOwner(life)
                          .OnComplete([this, life] {
                              if (life.Expired()) return;
                              m_redPointTween.Kill();
                              // Hiding the dot does not end its shaking loop, so a loop from an
                              // earlier showing is cancelled here before the new one starts;
                              // otherwise two would move the dot together.
                              WQ::PanelController::Engine().routines->Cancel(m_redPointRoutine);
                              m_redPointRoutine = WQ::PanelController::Engine().routines->Start(TaskPointEff(), life);
                          });
}

// Every 2.6 s for as long as the panel lives: a 2 s wait, then a 0.6 s shake.
engine::Routine MakerPanel::TaskPointEff() {
    for (;;) {
        co_await engine::WaitSeconds(kRedPointWait);
        bool shaken = false;
        ShakeRedPoint([&shaken] { shaken = true; });
        // The flag lives in the coroutine's frame across the wait. If there is no tween manager,
        // ShakeRedPoint reports done at once and the loop goes straight to its next pause.
        co_await engine::WaitUntil([&shaken] { return shaken; });
    }
}

// Shakes the red point along x: strength 30, 50 swings a second, each swing's size drawn within
// 90 degrees of randomness, fading out linearly, back at its place at the end.
void MakerPanel::ShakeRedPoint(std::function<void()> done) {
    engine::TweenManager* tweens = WQ::PanelController::Instance().Tweens();
    if (!tweens) {
        done();
        return;
    }
    constexpr float kStrength = 30;
    constexpr int kSwings = static_cast<int>(50 * kRedPointShake);
    // The path starts and ends at 0 with one point per swing between: a 0.6 s shake has 30 swings
    // and so 32 points.
    std::vector<float> points{0};
    engine::RandomStream& random = HomeServices::Cosmetic();
    for (int i = 0; i < kSwings; ++i) {
        // The first swing has fade 1 and reaches +30 at angle 0, or about +21.2 at 45 degrees. The
        // second has fade 29/30 and goes the other way, to -29 at angle 0.
        const float fade = 1.f - static_cast<float>(i) / kSwings;
        const float angle = static_cast<float>(random.Range(-45, 46)) * static_cast<float>(M_PI) / 180.f;
        const float sign = i % 2 == 0 ? 1.f : -1.f;
        points.push_back(sign * kStrength * fade * std::cos(angle));
    }
    points.push_back(0);
    // The tween holds a handle, so a step that comes after the node is gone does nothing.
    engine::NodeHandle point = m_redPoint->Handle();
    const float baseX = m_redPointX;
    m_redPointTween = tweens->Value(0, 1, kRedPointShake, [point, points, baseX](float t) {
                                 engine::Node* node = point.Get();
                                 if (!node) return;
                                 // Maps the time onto the points and blends between two
                                 // neighbours. With 32 points, t = 0.5 gives 15.5, halfway between
                                 // points 15 and 16. At t = 1 the index is capped at 30 so that i
                                 // + 1 stays in range, and the result is point 31, which is 0.
                                 const float at = t * static_cast<float>(points.size() - 1);
                                 const size_t i = std::min(static_cast<size_t>(at), points.size() - 2);
                                 const float x = points[i] + (points[i + 1] - points[i]) * (at - static_cast<float>(i));
                                 node->SetAnchoredPosition({baseX + x, node->AnchoredPosition().y});
                             })
                          .SetEase(engine::Ease::Linear)
                          .SetOwner(Lifetime())
                          .OnComplete(std::move(done));
}

void MakerPanel::PlayFriendEffect() {
    // Without a clip player the effect node stays as it is; otherwise it is made active before the
    // clip starts.
    if (engine::ClipPlayer* clip = m_friendEffect->GetComponent<engine::ClipPlayer>()) {
        m_friendEffect->SetActive(true);
        clip->Play("friendBtnAni");
    }
}

void MakerPanel::OnChristmasHideUI() { WQ::Helper::SetActiveIfNeed(m_christmas, false); }

// A level never stored reads as 1, so the button shows at first and disappears from level 4 on.
void MakerPanel::CheckDrawAction() { m_drawAction->SetActive(WQ::PrefsData::GetInt("DrawLv", 1) < 4); }

void MakerPanel::ShowRedBorder(engine::Node* border, bool show) { SetNode(border, show); }

void MakerPanel::OnGuideShowOrHideMask(bool show) {
    // Switches the image alone and leaves the node active, so anything placed under the mask is
    // not hidden with it.
    if (engine::Image* mask = m_guideMask->GetComponent<engine::Image>()) mask->SetEnabled(show);
}

void MakerPanel::OnGuideSetCapsuleActive(bool show) { m_capsuleButton->SetActive(show); }

// ---- Photo mode and pose drawer ----

void MakerPanel::OnShowPoseVerticalPanel(bool isRoleItem, bool isClickPose) {
    // The pickers are used unchecked here and below: events pass only after Inited has created
    // them, and Destroy stops listening before they are released.
    m_pickers->ShowPoseVerticalPanel(isRoleItem, isClickPose);
}
void MakerPanel::OnUpdateRoleSelectBg() { m_pickers->updateRoleSelectBg(); }
void MakerPanel::OnShareMainExportPhoneGallery() { m_photo->exportToPhoneGallery(); }
void MakerPanel::OnShareMainPictureNative() { m_photo->sharePictureOnNative(); }
void MakerPanel::OnShareMainSetScreenPanelActive(bool show) { m_photo->setScreenPanelActive(show); }
void MakerPanel::OpenScreenPanel() { m_photo->OpenScreenPanel(); }
