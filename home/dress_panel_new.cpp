/*
 * Runs the dress-up editor from building the screen to leaving it. Initialisation binds the
 * controls and creates the character; each showing adds the listeners, fills the tab column,
 * applies defaults or a record and clicks the front hair tab. From there events carry control: a
 * chosen tab leads to rebinding the grid's cells, and a change of dress brings up the save button.
 * Worn entries, tabs and cells are shared through DressDataNew, the character through
 * SpineManager. Closing removes the listeners and returns the tabs, so the next showing sets both
 * up again.
 */
#include "home/dress_panel_new.h"

#include <functional>

#include "engine/anim/bone_follower.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/routines.h"
#include "engine/store/value_store.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/clip_player.h"
#include "engine/ui/layout.h"
#include "engine/ui/particle_system.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/template_library.h"
#include "ads/ads_insert.h"
#include "framework/base/const_class.h"
#include "framework/events/frame_event_type.h"
#include "framework/analytics/event_analytics.h"
#include "framework/events/event_center.h"
#include "framework/panels/panel_controller.h"
#include "framework/tables/common_data.h"
#include "framework/tables/helper.h"
#include "framework/tables/tools.h"
#include "home/dress_circle_panel.h"
#include "home/dress_data_mgr.h"
#include "home/dress_data_new.h"
#include "home/dress_item_mgr.h"
#include "home/dress_item_pool.h"
#include "home/custom_color_panel.h"
#include "home/dress_select_item_pool.h"
#include "home/editor_hooks.h"
#include "home/home_services.h"
#include "home/more_color_panel.h"
#include "rewards/ask_panel.h"
#include "state/event_keys.h"
#include "state/game_data.h"
#include "state/maker_common_data.h"
#include "state/rig/html_color.h"
#include "state/rig/rig_services.h"
#include "state/rig/spine_item.h"
#include "state/rig/spine_manager.h"
#include "state/state_services.h"

namespace {

// The mere existence of this stored key switches the hint off; its value isn't read here.
constexpr const char* kTagAnimKey = "IsPlayedRoleTagAnim";
// PlayAnim picks from these with index % 9, so the divisor has to change along with the list.
const char* const kTestAnimations[] = {"Idle",    "action1", "action2",     "action3",    "action4",
                                       "action5", "action6", "other/blink", "other/wings"};

bool IsHair(BigEquipType category) { return category == BigEquipType::FrontHair || category == BigEquipType::BackHair; }

DressItem* CellAt(const engine::NodeHandle& handle) {
    engine::Node* node = handle.Get();
    return node ? node->GetComponent<DressItem>() : nullptr;
}

} // namespace

void DressPanelNew::OnInit() {
    PanelPath = "Panel/DressPanel";
    panelOrder = WQ::PanelOrder::Canvas;
    cacheType = WQ::CacheType::RealTime;
    isLoading = true;
    // A template that fails to load is logged and the loop goes on with the next path.
    if (engine::TemplateLibrary* templates = WQ::PanelController::Instance().Templates())
        for (const char* path : {DressVerticalGroupItem::kTemplate, DressItem::kTemplate, "prefabs/RoleAnimationItem"})
            if (engine::TemplateLoad load = templates->Load(path); !load) engine::Log::Error(load.error);
}

// BuildScreen has to come first: CreateCharacter uses the RoleTransform and dressFx that it binds.
void DressPanelNew::Inited() {
    BuildScreen();
    DressDataNew::Instance().GetDressAllGridItem();
    DressDataMgr::Instance().InitUnlockItem();
    CreateCharacter();
}

void DressPanelNew::BuildScreen() {
    // The click handlers capture this, so each is tied to the panel's lifetime.
    const engine::LifetimeRef life = Lifetime();
    VerticalParent = &BindNode("UI/List/ItemGroup");
    HorizontalParent = &BindNode("UI/List/Scroll View/Viewport/Content");
    RoleTransform = &BindNode("Player");
    SaveButton = &BindNode("UI/Save");
    mCloseBtn = &BindNode("UI/Close");
    BindNode("UI/List/Flex").SetActive(false);
    Bind<engine::Button>("UI/List/Hor/Reset").OnClicked().AddListener([this] { OnClickReset(); }, life);
    Bind<engine::Button>("UI/List/SetButton").OnClicked().AddListener(
        [] { WQ::PanelController::Instance().Open("SetPanel"); }, life);
    Bind<engine::Button>("UI/Save").OnClicked().AddListener([this] { Save(); }, life);
    Bind<engine::Button>("UI/Close").OnClicked().AddListener([this] { OnClickClose(); }, life);
    saveAnimator = &Bind<engine::ClipPlayer>("UI/Save");
    // Speed 0 holds the clip still until SaveAnimator sets it to 1.
    saveAnimator->SetSpeed(0);
    SetLanguageText("UI/ColorPanel/Text", kHairColourText);
    SetLanguageText("UI/Save/Text", kSaveText);
    dressFx = &Bind<engine::ParticleSystem>("dressFx");
    engine::Node& testAnim = BindNode("UI/TestAnim");
    testAnim.SetActive(RigServices::IsDebug());
    Bind<engine::Button>("UI/TestAnim").OnClicked().AddListener([this] { PlayAnim(); }, life);
}

void DressPanelNew::CreateCharacter() {
    auto character = std::make_shared<SpineItem>("10001", RoleTransform, true, true);
    // The manager's shared pointer keeps the character after this function ends; the other methods
    // fetch it from there and test it for null.
    SpineManager::Instance().DressRole = character;
    // The character stands where "Feet" marks, at its scale (about 800 units tall, on the rug).
    if (engine::Node* role = character->SceneObject()) {
        const engine::Node& feet = BindNode("Player/Feet");
        role->SetAnchoredPosition(feet.AnchoredPosition());
        role->SetLocalScale(feet.LocalScale());
    }
    if (engine::BoneFollower* anchor = character->_boneFollowerGraphic()) {
        // With the effect under the follower at offset zero, PlayDressFx only has to switch the
        // follower's bone to move it. Without a follower the effect stays where the screen has it.
        dressFx->GetNode().SetParent(&anchor->GetNode());
        dressFx->GetNode().SetAnchoredPosition({});
    }
    const engine::LifetimeRef life = Lifetime();
    Bind<MoreColorPanel>("UI/ColorPanel");
    Bind<CustomColorPanel>("CustomColorPanel");
    Bind<engine::Button>("UI/List/Hor/Color").OnClicked().AddListener([this] { HairID(); }, life);
    // Lets the item manager hide the colour bar without knowing this panel. The bar is looked up
    // at each call, so a missing one is tolerated; OnClosing clears the hook.
    DressItemMgr::Instance().SetColorBarHider([] {
        if (MoreColorPanel* bar = MoreColorPanel::Instance()) bar->DisActive();
    });
}

// Each listener added here needs its counterpart in RemoveListeners, and both calls need the same
// guideSteps value. The live editor adds on every showing, so one left behind would be registered
// again at the next.
void DressPanelNew::AddListeners(bool guideSteps) {
    const engine::LifetimeRef life = Lifetime();
    using WQ::EventCenter;
    EventCenter::AddListener<EventType::OnDressTypeSelect>(WQ::Bind(this, &DressPanelNew::OnClickSelectItem, life));
    EventCenter::AddListener<EventType::OnDressTouchNewItem>(WQ::Bind(this, &DressPanelNew::OnTouchNewItem, life));
    EventCenter::AddListener<EventType::OnDressChange>(WQ::Bind(this, &DressPanelNew::ActiveSaveButton, life));
    EventCenter::AddListener<EventType::UnlockRoleAnim>(WQ::Bind(this, &DressPanelNew::OnUnlockRoleAnim, life));
    EventCenter::AddListener<EventType::StartRoleSelectAnim>(WQ::Bind(this, &DressPanelNew::StartRoleTagAnim, life));
    EventCenter::AddListener<EventType::StopRoleSelectAnim>(WQ::Bind(this, &DressPanelNew::StopRoleTagAnim, life));
    EventCenter::AddListener<EventType::PopColorPanel>(WQ::Bind(this, &DressPanelNew::OnPopColorPanel, life));
    EventCenter::AddListener<EventType::SaveTipFx>(WQ::Bind(this, &DressPanelNew::SaveAnimator, life));
    EventCenter::AddListener<EventType::PlayDressFx>(WQ::Bind(this, &DressPanelNew::PlayDressFx, life));
    EventCenter::AddListener<EventType::GuideHideDressCloseBtn>(WQ::Bind(this, &DressPanelNew::HideCloseBtn, life));
    if (guideSteps)
        EventCenter::AddListener<EventType::UpdateGuideStep>(WQ::Bind(this, &DressPanelNew::UpdateGuideStep, life));
    // A lambda can't be compared with another, so the owner and a number identify these two
    // callbacks. RemoveListeners names the same pairs, 1 and 2, with an empty function; the
    // numbers must agree on both sides.
    EventCenter::AddListener<AdInsertEventType::DressOrDiyPanelInsert>(
        WQ::Callback<>::Make(this, 1, [] { AdsInsert::Instance().DressOrDiyInsertRecover(); }, life));
    EventCenter::AddListener<AdInsertEventType::DressOrDiyPanelRewrad>(
        WQ::Callback<>::Make(this, 2, [] { AdsInsert::Instance().DressOrDiyInsert_PlayRewardRecover(); }, life));
}

void DressPanelNew::RemoveListeners(bool guideSteps) {
    using WQ::EventCenter;
    EventCenter::RemoveListener<EventType::OnDressTypeSelect>(WQ::Bind(this, &DressPanelNew::OnClickSelectItem));
    EventCenter::RemoveListener<EventType::OnDressTouchNewItem>(WQ::Bind(this, &DressPanelNew::OnTouchNewItem));
    EventCenter::RemoveListener<EventType::OnDressChange>(WQ::Bind(this, &DressPanelNew::ActiveSaveButton));
    EventCenter::RemoveListener<EventType::UnlockRoleAnim>(WQ::Bind(this, &DressPanelNew::OnUnlockRoleAnim));
    EventCenter::RemoveListener<EventType::StartRoleSelectAnim>(WQ::Bind(this, &DressPanelNew::StartRoleTagAnim));
    EventCenter::RemoveListener<EventType::StopRoleSelectAnim>(WQ::Bind(this, &DressPanelNew::StopRoleTagAnim));
    EventCenter::RemoveListener<EventType::PopColorPanel>(WQ::Bind(this, &DressPanelNew::OnPopColorPanel));
    EventCenter::RemoveListener<EventType::SaveTipFx>(WQ::Bind(this, &DressPanelNew::SaveAnimator));
    EventCenter::RemoveListener<EventType::PlayDressFx>(WQ::Bind(this, &DressPanelNew::PlayDressFx));
    EventCenter::RemoveListener<EventType::GuideHideDressCloseBtn>(WQ::Bind(this, &DressPanelNew::HideCloseBtn));
    if (guideSteps) EventCenter::RemoveListener<EventType::UpdateGuideStep>(WQ::Bind(this, &DressPanelNew::UpdateGuideStep));
    EventCenter::RemoveListener<AdInsertEventType::DressOrDiyPanelInsert>(WQ::Callback<>::Make(this, 1, {}));
    EventCenter::RemoveListener<AdInsertEventType::DressOrDiyPanelRewrad>(WQ::Callback<>::Make(this, 2, {}));
}

void DressPanelNew::OnShow(const Args& args) {
    PanelBase::OnShow();
    // Must precede OpenFrontHairTab below, because the choice of a category reaches the grid
    // through the OnDressTypeSelect listener.
    AddListeners();
    GameData& game = GameData::Instance();
    game.InitDressShowNewData();
    openType = args.openType;

    // The tab pool gets its parent before the loop below asks it for tabs.
    DressSelectItemPool::Instance().SetParent(*HorizontalParent);
    DressDataMgr::Instance().InitGachaUnlockItem();
    // The list is instantiated on the first showing and reused later; if that fails, dressVertical
    // stays null and UpdateDressVertical does nothing.
    if (!dressVertical)
        if (engine::TemplateLibrary* templates = WQ::PanelController::Instance().Templates())
            if (engine::Node* list = templates->Instantiate(DressVerticalGroupItem::kTemplate, *VerticalParent))
                dressVertical = std::make_unique<DressVerticalGroupItem>(*list);
    if (dressVertical && dressVertical->CreateTransform())
        DressItemPool::Instance().SetParent(*dressVertical->CreateTransform());
    for (const auto& [key, row] : MakerCommonData::Instance().DressPath)
        DressSelectItemPool::Instance().Get(static_cast<BigEquipType>(row.ID));

    switch (openType) {
    case PanelOpenType::SlideEdit:
        // Save needs this copy long after the arguments are gone. Without a record it is empty,
        // and Save then answers with the slide-closed message.
        mSlideChangeRoleData = args.role ? std::optional<LocalRoleData>(*args.role) : std::nullopt;
        if (args.role) WQ::PanelController::Engine().routines->Start(LoadRole(*args.role), Lifetime());
        break;
    case PanelOpenType::Edit:
        if (args.role) WQ::PanelController::Engine().routines->Start(LoadRole(*args.role), Lifetime());
        else engine::Log::Error("DressPanelNew: an Edit opening without a character record");
        break;
    default: CreateDefaults(); break;
    }
    // Runs on the first showing alone: whatever the defaults just put on did to OnDressChange does
    // not count as a change by the player. A record is worn a frame later, after this reset.
    if (!OnDressChangeFlag) {
        OnDressChangeFlag = true;
        OnDressChange = false;
    }
    WQ::CommonData::Instance().CurOpenPanelName = "DressPanel";
    // For a new character the defaults are already on, so the grid opens with their frames. For a
    // record, LoadRole clicks the tab again once it is worn.
    OpenFrontHairTab();
    ShowControls();
    AdsInsert::Instance().DressorDiySwtichAdInsert();
    WQ::EventAnalytics::Instance().EventTrack("role_start");
}

void DressPanelNew::ShowControls() {
    // Comes after the defaults, since a change announced while they went on would have shown the
    // button.
    SaveButton->SetActive(false);
    if (engine::ValueStore* values = StateServices::ValueStore("the tab hint"); !values->Exists(kTagAnimKey))
        StartRoleTagAnim();
    TpEntryAdScene::Instance().EntryRewardAdScenario(RewardScene::DressPanelReward);
    TpEntryAdScene::Instance().EntruInsertAdScenario(InsertScene::dressplay);
}

void DressPanelNew::CountCreation() {
    MakerCommonData::Instance().CountCreateOpening();
}

void DressPanelNew::CreateDefaults() {
    CountCreation();
    MakerCommonData& tables = MakerCommonData::Instance();
    DressDataNew& data = DressDataNew::Instance();
    // DeleteID names the item a category starts with; 0 means it has none, and an id without an
    // entry is skipped.
    for (const auto& [key, row] : tables.DressPath)
        if (row.DeleteID != 0)
            if (DressItemData* entry = data.Find(row.DeleteID)) DressItemMgr::Instance().CreateByData(*entry);
    // One more entry is selected on top of the defaults. If the drawn number is no known id, the
    // character keeps just the defaults.
    const int n = HomeServices::Cosmetic().Range(0, 12);
    if (DressItemData* entry = data.Find(n)) entry->OnSelect(true);
}

// Takes the record by value, since the routine resumes after the arguments of OnShow may be gone.
engine::Routine DressPanelNew::LoadRole(LocalRoleData record) {
    // The frame's wait lets OnShow finish first, including its reset of OnDressChange and the
    // hiding of the save button.
    co_await engine::NextFrame();
    localRoleData = record;
    editID = record.SaveID;
    DressDataNew& data = DressDataNew::Instance();
    // The entries are created first, then WearRecord puts the worn ids and colours on the
    // character; ids the tables no longer know are skipped.
    for (int id : record.SelectData())
        if (DressItemData* entry = data.Find(id)) DressItemMgr::Instance().CreateByData(*entry);
    WearRecord(record);
    RefreshWornFrames();
    // The first click, in OnShow, came before the record was worn. Clicking again rebinds the grid
    // and lets the colour bar appear if the record has front hair.
    OpenFrontHairTab();
}

void DressPanelNew::WearRecord(LocalRoleData record) {
    for (int id : record.RoleDataIDList()) DressItemMgr::Instance().EditByData(id);
    // Colours go on after the items. Without a character only the ids are handed on.
    if (SpineItem* character = SpineManager::Instance().DressRole.get()) {
        character->SetHairColorID(record.HairColor);
        character->SetBodyColorID(record.BodyColor);
        character->isSettedHairColor = record.isSettedHairColor;
    }
}

void DressPanelNew::OpenFrontHairTab() {
    auto& tabs = DressDataNew::Instance().DressHorizontal;
    auto tab = tabs.find(BigEquipType::FrontHair);
    if (tab == tabs.end() || !tab->second) return;
    // Going through the button's click gives the same result as a tap by the player, so selection
    // has one path.
    if (auto* button = tab->second->GetComponent<engine::Button>()) button->InvokeClick();
}

void DressPanelNew::OnClickSelectItem(BigEquipType category) {
    engine::Node* root = Root();
    // BindNode below needs the screen's tree, so a panel without a root ignores the event.
    if (!root) return;
    BindNode("UI/List/Hor/Color").SetActive(false);
    engine::Node& reset = BindNode("UI/List/Hor/Reset");
    if (!IsHair(category)) {
        DressItemMgr::Instance().HideColorBar();
        reset.SetActive(category != BigEquipType::Body);
    } else {
        // Set before the broadcast, because OnPopColorPanel reads it to choose between the front
        // and back hair bars.
        hairCurrentBigEequipType = category;
        reset.SetActive(true);
        // The bar needs a worn hair of this very category: with front hair on and no back hair,
        // the back hair tab hides it.
        const DressDataNew::WornSlots* worn = DressDataNew::Instance().DressThumbItemDict.Get(category);
        if (worn && !worn->Empty()) WQ::EventCenter::Broadcast<EventType::PopColorPanel>();
        else DressItemMgr::Instance().HideColorBar();
    }
    if (category == BigEquipType::Anim && m_tagAnim != 0) {
        // The hint points at the action tab: opening it ends the hint for good.
        StopRoleTagAnim();
        StateServices::ValueStore("the tab hint")->Save(kTagAnimKey, 1);
    }
    UpdateDressVertical(category);
}

void DressPanelNew::UpdateDressVertical(BigEquipType category) {
    if (!dressVertical || !dressVertical->CreateTransform()) return;
    GameData::Instance().InitDressShowNewData();
    engine::Node* content = dressVertical->CreateTransform();
    if (auto* grid = content->GetComponent<engine::GridLayoutGroup>()) {
        // Both layouts come out about equally wide: two action cells take 2 * 274 + 19 = 567
        // units, three item cells 3 * 180 + 2 * 19 = 578.
        const bool actions = category == BigEquipType::Anim;
        grid->SetCellSize(actions ? engine::Vec2{274, 274} : engine::Vec2{180, 180});
        grid->SetSpacing(actions ? engine::Vec2{19, 12} : engine::Vec2{19, 7});
        grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount, actions ? 2 : 3);
    }
    // The list and its scrollbar are both reset, so a category does not open at the scroll offset
    // of the one before.
    if (engine::Node* list = dressVertical->Node())
        if (auto* scroll = list->GetComponent<engine::ScrollView>()) scroll->SetVerticalNormalizedPosition(1);
    dressVertical->SetScrollbarValue(1);
    DressDataNew& data = DressDataNew::Instance();
    // A static empty list gives the reference below something lasting to bind to when the category
    // has no group; the grid then ends up empty.
    static const std::vector<DressItemData*> kNone;
    auto group = data.DressVerticalGroup.find(category);
    const std::vector<DressItemData*>& entries = group == data.DressVerticalGroup.end() ? kNone : group->second;
    std::vector<engine::NodeHandle>& cells = data.TargetDressItemList;
    // Handles of destroyed cells go first, which is why the rebinding loop can use CellAt without
    // a null test.
    std::erase_if(cells, [](const engine::NodeHandle& cell) { return !CellAt(cell); });
    // Existing cells are rebound and only the difference goes through the pool. With 12 cells and
    // 20 entries, 12 are rebound and 8 taken; with 20 cells and 12 entries, 12 are rebound and the
    // last 8 returned.
    for (size_t j = 0; j < entries.size(); ++j) {
        if (j < cells.size()) {
            DressItem* cell = CellAt(cells[j]);
            cell->InitItem(cell->GetNode(), *entries[j]);
        } else if (DressItem* cell = DressItemPool::Instance().Get(*entries[j])) {
            cells.push_back(cell->GetNode().Handle());
        }
    }
    // The surplus is returned while its handles are still in the list; shortening the list first
    // would lose track of those cells.
    for (size_t j = entries.size(); j < cells.size(); ++j)
        if (DressItem* cell = CellAt(cells[j])) DressItemPool::Instance().Remove(*cell);
    // The test matters when the pool gave fewer cells than there are entries: a plain resize would
    // then grow the list with empty handles.
    if (cells.size() > entries.size()) cells.resize(entries.size());
    RefreshWornFrames();
}

void DressPanelNew::RefreshWornFrames() {
    for (const engine::NodeHandle& handle : DressDataNew::Instance().TargetDressItemList)
        if (DressItem* cell = CellAt(handle)) cell->checkSelectState();
}

void DressPanelNew::ActiveSaveButton() {
    // Kept apart from the button's visibility: CallBack reads this flag to decide on the
    // interstitial, while OnClickClose looks at the button to decide whether to ask.
    OnDressChange = true;
    if (SaveButton) SaveButton->SetActive(true);
    RefreshWornFrames();
}

void DressPanelNew::OnTouchNewItem(BigEquipType category, int change) {
    std::vector<int>& counts = GameData::Instance().newGetDressBigType;
    const size_t index = static_cast<size_t>(category);
    // The counters grow on demand, with zeros: a category of value 7 with 5 counters present
    // extends the list to 8.
    if (index >= counts.size()) counts.resize(index + 1, 0);
    counts[index] += change;
    auto& tabs = DressDataNew::Instance().DressHorizontal;
    if (auto tab = tabs.find(category); tab != tabs.end() && tab->second)
        if (auto* item = tab->second->GetComponent<DressSelectItem>()) item->RushNewImg();
}

void DressPanelNew::OnUnlockRoleAnim(int actionId) {
    // An item that comes with an action unlocks it as the action's own ad would.
    auto& actions = MakerCommonData::Instance().RoleAnimationTable;
    // An action id that is not in the table is ignored.
    if (auto action = actions.find(actionId); action != actions.end()) DressItem::UnlockRoleAnim(action->second);
}

void DressPanelNew::OnPopColorPanel() {
    MoreColorPanel* bar = MoreColorPanel::Instance();
    if (!bar) return;
    // Any other category, such as the initial Anim, shows no bar.
    if (hairCurrentBigEequipType == BigEquipType::BackHair) bar->ShowBackHairPanel();
    else if (hairCurrentBigEequipType == BigEquipType::FrontHair) bar->ShowFrontHairPanel();
}

void DressPanelNew::HairID() {
    CustomColorPanel* editor = CustomColorPanel::Instance();
    SpineItem* character = SpineManager::Instance().DressRole.get();
    if (!editor || !character) return;
    // Colour ids are kept without the leading "#", so "FF0000" is parsed as "#FF0000". Text that
    // can't be parsed becomes white.
    auto colour = [](const std::optional<std::string>& text) {
        return ParseHtmlColor("#" + text.value_or("")).value_or(engine::Color::White());
    };
    if (DressDataNew::Instance().currentOpenGroup == BigEquipType::Body) {
        editor->OpenBodyCustom(colour(character->BodyColorID()));
        return;
    }
    // Gives 0 when the category has no worn slots, the slot is unused or its entry is null, so the
    // colour editor receives 0 for a hair that isn't worn.
    auto wornId = [](BigEquipType category, int slot) {
        const DressDataNew::WornSlots* worn = DressDataNew::Instance().DressThumbItemDict.Get(category);
        DressItemData* const* entry = worn ? worn->Get(slot) : nullptr;
        return entry && *entry ? (*entry)->ID() : 0;
    };
    editor->OpenHairCustom(colour(character->HairColorID()), wornId(BigEquipType::FrontHair, ConstClass::FrontHairSmallID),
                           wornId(BigEquipType::BackHair, ConstClass::backHairSmallID));
}

void DressPanelNew::PlayDressFx(BigEquipType category) {
    SpineItem* character = SpineManager::Instance().DressRole.get();
    engine::BoneFollower* follower = character ? character->_boneFollowerGraphic() : nullptr;
    const auto& points = MakerCommonData::Instance().DicEffectPoint;
    auto point = points.find(static_cast<int>(category));
    // A category without a row in the effect table plays nothing.
    if (!follower || point == points.end() || !dressFx) return;
    follower->SetBoneName(point->second.bonePoint);
    // The anchor is moved to the new bone before the restart, so the effect begins there and not
    // at the bone of the previous item.
    follower->Follow();
    dressFx->Restart();
}

void DressPanelNew::OnClickReset() {
    DressItemMgr::Instance().ClearByType(DressDataNew::Instance().currentOpenGroup);
    RefreshWornFrames();
}

void DressPanelNew::OnClickClose() {
    // A visible save button stands for unsaved changes; when it is hidden the editor leaves
    // without asking.
    if (!SaveButton->ActiveSelf()) {
        CallBack(false);
        return;
    }
    const engine::LifetimeRef life = Lifetime();
    // The answer may arrive after this panel is gone, so the captured lifetime is tested before
    // this is used.
    std::function<void(bool)> answer = [this, life](bool save) {
        if (!life.Expired()) CallBack(save);
    };
    WQ::PanelController::Instance().Open<AskPanel>({AnswerAction(answer), WQ::Tools::GetLanguage(kAskText), {}});
}

void DressPanelNew::CallBack(bool save) {
    WQ::PanelController::Instance().Close("AskPanel");
    // Save leaves the editor by itself when it succeeds and keeps it open when it fails. Going on
    // to LeaveForHome from here would cut off the celebration or drop a failed save.
    if (save) {
        Save();
        return;
    }
    if (OnDressChange) EditorServices::DirectInsert(); // the tutorial is off
    LeaveForHome();
}

void DressPanelNew::LeaveForHome() {
    Close();
    WQ::PanelController::Instance().Open("MakerPanel", {0});
}

void DressPanelNew::Save() {
    DressRoleSaver::MarkSaveRole();
    SpineItem* character = SpineManager::Instance().DressRole.get();
    if (!character) return;
    // This branch returns in all outcomes, so a character edited in a slide frame does not also
    // reach SaveBody.
    if (openType == PanelOpenType::SlideEdit) {
        // Without a frame record nothing is written. A failed write and a closed frame both keep
        // the editor open, each with its own message.
        const DressSaveOutcome outcome = mSlideChangeRoleData ? DressRoleSaver::SaveSlide(*mSlideChangeRoleData, *character)
                                                              : DressSaveOutcome::NoSlideFrame;
        if (outcome == DressSaveOutcome::Saved) LeaveForHome();
        else WQ::Tools::ShowToast(WQ::Tools::GetLanguage(outcome == DressSaveOutcome::NoSlideFrame ? kSlideClosedText
                                                                                                 : kSaveFailedText));
        return;
    }
    if (DressRoleSaver::SaveBody(localRoleData, openType, editID, m_saveState, *character) !=
        DressSaveOutcome::Saved) {
        WQ::Tools::ShowToast(WQ::Tools::GetLanguage(kSaveFailedText));
        return;
    }
    // Hidden for the length of the celebration, so the save can't be pressed twice, and the close
    // button then leaves without a question.
    SaveButton->SetActive(false);
    Celebrate();
}

void DressPanelNew::Celebrate() {
    engine::Node* ring = Root() ? Root()->TryFind("Circle") : nullptr;
    DressCirclePanel* circle = ring ? ring->GetComponent<DressCirclePanel>() : nullptr;
    // The character is already saved at this point, so a missing celebration is logged and
    // skipped.
    if (!circle) {
        engine::Log::Error("dress editor: the screen has no celebration; leaving at once");
        LeaveForHome();
        return;
    }
    const engine::LifetimeRef life = Lifetime();
    // The celebration calls back at its end, possibly after the panel has gone, hence the lifetime
    // test.
    circle->CreateItemInit([this, life] {
        if (!life.Expired()) LeaveForHome();
    });
}

void DressPanelNew::HideCloseBtn() {
    if (mCloseBtn) mCloseBtn->SetActive(false);
}

void DressPanelNew::UpdateGuideStep() {
    // Tutorial hooks: the tutorial is off, so there is no overlay to point at the save button or
    // the first cell.
}

void DressPanelNew::StartRoleTagAnim() {
    // A nonzero id means the hint is running. A second loop would toggle the same tab out of step,
    // and only the newer one could be cancelled.
    if (m_tagAnim != 0) return;
    m_tagAnim = WQ::PanelController::Engine().routines->Start(ShowRoleTagAnim(), Lifetime());
}

// Has no end of its own: it runs until StopRoleTagAnim cancels it or the panel's lifetime ends.
// The tab is raised at 1 second, lowered at 1.3, raised at 1.6 and so on. It is looked up anew
// each round, so a tab that has gone is just passed over.
engine::Routine DressPanelNew::ShowRoleTagAnim() {
    co_await engine::WaitSeconds(1);
    bool jump = true;
    for (;;) {
        auto& tabs = DressDataNew::Instance().DressHorizontal;
        if (auto tab = tabs.find(BigEquipType::Anim); tab != tabs.end() && tab->second)
            if (auto* item = tab->second->GetComponent<DressSelectItem>()) item->ShowJump(jump);
        jump = !jump;
        co_await engine::WaitSeconds(0.3);
    }
}

void DressPanelNew::StopRoleTagAnim() {
    if (m_tagAnim != 0) WQ::PanelController::Engine().routines->Cancel(m_tagAnim);
    m_tagAnim = 0;
    // The cancel can fall between a raise and its lowering, so the tab is put back down here. This
    // also runs harmlessly when no hint was active.
    auto& tabs = DressDataNew::Instance().DressHorizontal;
    if (auto tab = tabs.find(BigEquipType::Anim); tab != tabs.end() && tab->second)
        if (auto* item = tab->second->GetComponent<DressSelectItem>()) item->ShowJump(false);
}

void DressPanelNew::SaveAnimator() {
    if (!saveAnimator) return;
    // BuildScreen left the speed at 0, at which the clip would not advance.
    saveAnimator->SetSpeed(1);
    saveAnimator->Play("SaveTip");
}

void DressPanelNew::PlayAnim() {
    // Counted up before use, so the first press plays "action1" and the ninth, with 9 % 9 = 0,
    // plays "Idle".
    index += 1;
    SpineItem* character = SpineManager::Instance().DressRole.get();
    engine::SkeletonGraphic* graphic = character ? character->_SkeletonGraphic() : nullptr;
    if (graphic) graphic->GetAnimationState().SetAnimation(1, kTestAnimations[index % 9], engine::Repeat::Loop);
}

void DressPanelNew::OnClosing() {
    PanelBase::OnClosing();
    DressDataNew& data = DressDataNew::Instance();
    data.currentOpenGroup = BigEquipType::Anim;
    data.TargetDressItemList.clear();
    RemoveListeners();
    AdsInsert::Instance().StopDressorDiySwtichAdInsert();
    // Has to run before the tabs are returned below, because it finds the action tab through
    // DressHorizontal to lower it.
    StopRoleTagAnim();
    // Loops over a copy, since returning a tab may change DressHorizontal and invalidate an
    // iterator into it.
    for (auto& [category, tab] : std::map(data.DressHorizontal))
        if (tab)
            if (auto* item = tab->GetComponent<DressSelectItem>()) DressSelectItemPool::Instance().Remove(*item);
    // Worn entries belong to the character just left; kept, they would count as worn at the next
    // opening.
    data.DressThumbItemDict.Clear();
    DressItemMgr::Instance().SetColorBarHider({});
}
