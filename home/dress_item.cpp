/*
 * Runs one dress cell, which shows a clothing item, an action of the editor's Anim tab or an
 * action in photo mode. InitItem binds the cell and sets its badges; a single click listener then
 * picks the path from the current binding. A tap on a locked cell opens a gold purchase or a
 * rewarded ad, and the callback carries the data plus a weak node handle, so the unlock is stored
 * even if the cell has since been reused or destroyed. Actions keep their unlock flag on the
 * shared table row and in a saved list, which the binding code brings into line.
 */
#include "home/dress_item.h"

#include <algorithm>

#include "engine/anim/skeleton_graphic.h"
#include "engine/store/value_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/analytics/analytics_controller.h"
#include "framework/analytics/event_analytics.h"
#include "framework/base/const_class.h"
#include "framework/events/event_center.h"
#include "framework/tables/common_data.h"
#include "framework/tables/tools.h"
#include "home/dress_data_new.h"
#include "home/dress_item_mgr.h"
#include "home/editor_hooks.h"
#include "stage/slide_data.h"
#include "stage/stage_cells.h"
#include "state/event_keys.h"
#include "state/game_data.h"
#include "state/maker_common_data.h"
#include "state/rig/spine_item.h"
#include "state/rig/spine_manager.h"
#include "state/state_services.h"

namespace {

constexpr int kLockHintText = 10105;
constexpr const char* kStimulateId = "DressPanelReward";
constexpr engine::Vec2 kScreenShotIconSize{330, 330};

bool Contains(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }

// The array is indexed by the category's numeric value, so its order must follow the enum. The
// text is sent to analytics; a value outside 0 to 18 goes out as digits, for example "19".
std::string CategoryName(BigEquipType category) {
    static const char* const names[] = {"Anim",     "Body",  "FrontHair", "BackHair", "Eye",       "Brow",      "Mouth",
                                        "Waistcoat", "Coat", "Trosers",   "Skirt",    "Dress",     "Sock",      "Shoes",
                                        "FaceDress", "HeadDress", "Package", "Wing",   "Neck"};
    const int index = static_cast<int>(category);
    return index >= 0 && index < 19 ? names[index] : std::to_string(index);
}

// The icon of a role action: its animation name in the Anim category's sprite group.
engine::SpritePtr ActionIcon(const RoleAnimationTable& action) {
    const auto& paths = MakerCommonData::Instance().DressPath;
    auto anim = paths.find(static_cast<int>(BigEquipType::Anim));
    // Without a path row for the Anim category there is no sprite group to look in; BindAction
    // hides the icon when it gets null.
    if (anim == paths.end()) return nullptr;
    return MakerCommonData::GroupSprite(anim->second.path, action.aminName);
}

} // namespace

engine::SpritePtr DressItem::Thumbnail(int id) {
    // A lookup that throws out_of_range becomes a null sprite, so one absent thumbnail does not
    // stop the cell from being bound.
    try {
        return MakerCommonData::Instance().GetThumbByID(id);
    } catch (const std::out_of_range&) {
        return nullptr;
    }
}

namespace {

// A photo-mode cell as the stage's selection resets see it: frames the cell while its node lives.
class CellFrame final : public ActionCell {
public:
    explicit CellFrame(engine::NodeHandle cell) : m_cell(std::move(cell)) {}
    // The component is looked up on each call instead of being stored, so a reset that reaches a
    // destroyed cell does nothing.
    void SetSelectBG(bool show) override {
        engine::Node* node = m_cell.Get();
        if (auto* item = node ? node->GetComponent<DressItem>() : nullptr) item->SetSelectBG(show);
    }
    engine::Node* Node() const override { return m_cell.Get(); }

private:
    engine::NodeHandle m_cell;
};

// One step of the photo-mode loop: 0 the action on track 0, 1 "Idle" on track 0, 2 "Idle" on track
// 1. Each completion resets the character and chains the next step unless the loop was stopped; a
// reset clears the tracks, so a step replaced by another tap never completes.
void PlayLoopStep(SpineItem& character, const std::string& action, int step) {
    engine::SkeletonGraphic* graphic = character._SkeletonGraphic();
    if (!graphic) return;
    engine::TrackEntry entry = graphic->GetAnimationState().SetAnimation(step == 2 ? 1 : 0, step == 0 ? action : "Idle",
                                                                         engine::Repeat::Once);
    // The completion is tied to the character's lifetime, which is what makes capturing the raw
    // pointer acceptable.
    SpineItem* self = &character;
    entry.OnComplete(
        [self, action, step](engine::TrackEntry) {
            // The flag is read only when a step completes: stopping lets the running animation
            // finish and then neither resets the character nor starts another step.
            if (SlideData::Instance().IsStopRoleAnim) return;
            // The reset has to come before the next step, as it would otherwise clear the
            // animation that step had just set. The steps run 0, 1, 2 and back to 0, since (2 + 1)
            // % 3 is 0.
            DressItem::ClearSpineAnim(*self);
            PlayLoopStep(*self, action, (step + 1) % 3);
        },
        character.Lifetime());
}

} // namespace

// Remembers children by name as weak handles. A handle that is dead or was never found reads as
// null, so the name is searched again on the next call and a child added later is still picked up.
engine::Node* DressItem::Child(std::string_view name) {
    auto known = m_children.find(name);
    if (known != m_children.end())
        if (engine::Node* node = known->second.Get()) return node;
    engine::Node* node = GetNode().TryFind(name);
    m_children[std::string(name)] = engine::NodeHandle(node);
    return node;
}

// A child the cell's template lacks is passed over, so the same code can serve templates with
// different badges.
void DressItem::ShowChild(std::string_view name, bool shown) {
    if (engine::Node* node = Child(name)) node->SetActive(shown);
}

engine::Image* DressItem::ChildImage(std::string_view name) {
    engine::Node* node = Child(name);
    return node ? node->GetComponent<engine::Image>() : nullptr;
}

bool DressItem::NewBadgeShown() {
    engine::Node* badge = Child("new");
    return badge && badge->ActiveSelf();
}

void DressItem::InitItem(engine::Node& node, DressItemData& entry) {
    (void)node; // the cell is bound on its own node
    m_entry = &entry;
    m_table = entry.m_table;
    m_index = entry.Index();
    // Cells are reused, so traces of an earlier action or photo-mode binding must go first: the
    // click handler tests m_screenShot before anything else.
    m_roleAnimData = nullptr;
    m_screenShot = false;
    GetNode().SetName("DressItem_" + std::to_string(m_table->ID)); // scripts tap cells by id
    ListenToClicks();
    if (engine::Image* show = ChildImage("show")) show->SetSprite(Thumbnail(m_table->ID));
    ShowChild("SelectBG", false);
    // Has to run before the "new" badge is decided below, because SetState hides that badge.
    SetState(entry.isLockItem);
    Active(m_table->isActive);
    ShowChild("color", m_table->hasColor);
    // Action entries show their news on "animNewIcon" instead, which BindAction sets.
    ShowChild("new", !entry.IsAnimObject() && Contains(GameData::Instance().ShowGetDressItem, m_table->ID));
    if (engine::Node* tips = Child("animTips"))
        if (auto* text = tips->GetComponentInChildren<engine::Text>()) text->SetText(WQ::Tools::GetLanguage(kLockHintText));
    // An entry with an action gets its remaining display from BindAction. The other entries go on
    // to hide the action children, which an earlier binding may have left showing.
    if (RoleAnimationTable* action = entry.RoleAnimData()) {
        BindAction(*action);
        return;
    }
    ShowChild("animIcon", false);
    ShowChild("show", true);
    for (const char* name : {"animNewIcon", "animAdsIcon", "animSelectBG", "animTips"}) ShowChild(name, false);
}

void DressItem::ListenToClicks() {
    auto* button = GetNode().GetComponent<engine::Button>();
    // One handler for every binding: a reused cell's tap runs once.
    if (!button || m_clickListener != 0) return;
    // The path is chosen at tap time and not when the listener is added, so a cell that is bound
    // again to another kind needs no new listener.
    m_clickListener = button->OnClicked().AddListener(
        [this] {
            if (m_screenShot) OnSceenShotActionClick();
            else if (IsAnimObject()) OnClickAnimItemBtn2();
            else OnClickItem();
        },
        GetNode().Lifetime());
}

// Settles whether the action is unlocked from three sources: the unlock-all setting, the row's own
// flag and the saved list. The order matters, since the saved list has the last word whenever it
// is not empty.
void DressItem::BindAction(RoleAnimationTable& action) {
    GameData& game = GameData::Instance();
    m_roleAnimData = &action;
    if (game.UnlockAllRoleAnimItem()) action.isUnlock = true;
    engine::SpritePtr icon = ActionIcon(action);
    if (engine::Image* image = ChildImage("animIcon")) image->SetSprite(icon);
    ShowChild("animIcon", icon != nullptr);
    ShowChild("show", false);
    // Saves an action that is already unlocked on its row before the list is read back. With {5}
    // saved and action 7 unlocked by its row, 7 joins the list first; otherwise the test below
    // would lock it again.
    if (action.isUnlock && !Contains(game.GetUnlockRoleAnimItemList2(), action.ID)) game.SetRoleAnimItem2(action.ID);
    ShowChild("animNewIcon", action.isNew);
    const std::vector<int> unlocked = game.GetUnlockRoleAnimItemList2();
    if (!unlocked.empty()) action.isUnlock = Contains(unlocked, action.ID);
    ShowChild("animAdsIcon", !action.isUnlock);
    isLockItem = !action.isUnlock;
    // Once the badge list holds an id, it replaces the row's isNew: with {3} in the list, action 7
    // shows no badge even if its row says new.
    if (!game.HasNewIconRoleAnimList2.empty())
        ShowChild("animNewIcon", Contains(game.HasNewIconRoleAnimList2, action.ID));
}

// Passing false unlocks the cell and its entry whatever the row's type. Passing true does not lock
// by itself: the row's type decides, so a row of type unLock stays open.
void DressItem::SetState(bool locked) {
    unlockType lockType = m_table->unlockType;
    if (!locked) {
        if (m_entry) m_entry->isLockItem = false;
        lockType = unlockType::unLock;
    }
    isLockItem = lockType != unlockType::unLock;
    // Clears the badges of an earlier binding, "new" included, so a caller that wants "new" must
    // show it after this call.
    for (const char* badge : {"ads", "gold", "new"}) ShowChild(badge, false);
    // A type without a case here, other than unLock, leaves the cell locked with no badge to say
    // so.
    switch (lockType) {
    case unlockType::Ads: ShowChild("ads", true); break;
    case unlockType::Gold: ShowChild("gold", true); break;
    case unlockType::Gacha: isLockItem = false; break; // a listed capsule item is wearable
    default: break;
    }
}

void DressItem::Active(bool shown) { GetNode().SetActive(shown); }

void DressItem::OnClickItem() {
    if (!m_entry) return;
    DressItemData& entry = *m_entry;
    // The unlock can finish long after the tap, so the callback gets a weak handle and not this
    // cell. The entry itself can be held by reference because the catalogue lives as long as the
    // game.
    const engine::NodeHandle cell = GetNode().Handle();
    if (isLockItem) {
        if (m_table->unlockType == unlockType::Gold) {
            EditorServices::OpenGoldUnlock(m_table->productPrice, std::to_string(m_table->ID),
                                           [&entry, cell] { CallBack(entry, cell); });
        } else if (m_table->unlockType == unlockType::Ads) {
            EditorServices::SetRewardLocation(EditorAdPlace::Dressplay);
            GameData::Instance().SetFirstRewardID(m_table->ID);
            EditorServices::PlayRewarded([&entry, cell] { CallBack(entry, cell); }, kStimulateId);
        }
        // A tap on a locked cell ends here and never reaches OnClickDressItem, also for lock types
        // that offer no way to unlock.
        return;
    }
    // The manager handles the tap before the event goes out, so listeners see its result.
    DressItemMgr::Instance().OnClickDressItem(entry);
    WQ::EventCenter::Broadcast<EventType::OnDressChange>();
    // What follows is the first touch of a new item. Hiding the badge makes later taps stop here,
    // so the -1 below is sent once per badge.
    if (!NewBadgeShown()) return;
    ShowChild("new", false);
    GameData& game = GameData::Instance();
    game.SetNewGetDressTouchedItem(m_table->ID);
    // No stored list is different from an empty one: nothing is written back unless a list exists
    // and holds this id.
    if (std::optional<std::vector<int>> tags = game.GetGuideRewardNewTagList(); tags && Contains(*tags, m_table->ID)) {
        std::erase(*tags, m_table->ID);
        game.SetGuideRewadNewTagList(*tags);
    }
    // The -1 is the counterpart of the +1 that CallBack sends for the category when an item is
    // unlocked.
    WQ::EventCenter::Broadcast<EventType::OnDressTouchNewItem>(m_table->BigEquipTypeID, -1);
}

// Answers whether the cell behind a handle still shows the given item. If the grid has bound the
// cell from item 101 to item 205 in the meantime, asking for 101 gives null and the callback
// leaves the cell alone. The m_table test covers photo-mode cells, which have no row.
DressItem* DressItem::StillShowing(const engine::NodeHandle& cell, int id) {
    engine::Node* node = cell.Get();
    DressItem* item = node ? node->GetComponent<DressItem>() : nullptr;
    return item && item->m_table && item->m_table->ID == id ? item : nullptr;
}

void DressItem::CallBack(DressItemData& entry, engine::NodeHandle cell) {
    const DressJsonObject& row = *entry.m_table;
    DressItem* shown = StillShowing(cell, row.ID);
    // Set on the entry even when the cell is gone, so the next cell bound to it comes up unlocked.
    entry.isLockItem = false;
    if (shown) shown->SetState(false);
    GameData& game = GameData::Instance();
    game.SetDressItem(row.ID);
    // The row keeps its Ads or Gold type throughout this method, and the tests below depend on
    // that: calling updateState earlier would turn it into unLock and skip the gold total and the
    // analytics.
    if (row.unlockType == unlockType::Ads) game.SetAdsUnlcokItem(row.ID);
    EditorServices::ShowReward({Thumbnail(row.ID), row.hasAnim, row.animId, false});
    // The setter stores a running total and not an amount to add: 200 spent so far and a price of
    // 50 store 250.
    if (row.unlockType == unlockType::Gold) game.SpendGold_Item(game.SpendGold_Item() + row.productPrice);
    // Checked afresh, because the calls since the first check may have rebound or destroyed the
    // cell. The badge also has to come after SetState, which hides it.
    if ((shown = StillShowing(cell, row.ID))) shown->ShowChild("new", true);
    WQ::EventCenter::Broadcast<EventType::OnDressTouchNewItem>(row.BigEquipTypeID, 1);
    game.SetNewGetDressAdsItem(row.ID);
    if (row.unlockType == unlockType::Ads || row.unlockType == unlockType::Gold) MarkDressItem(row);
}

// Reports an unlocked item to two receivers, or to neither when the filter says no. The first gets
// the category as a number and the second as a name, so value 8 is sent as 8.0 and as "Coat".
void DressItem::MarkDressItem(const DressJsonObject& row) {
    if (!WQ::Tools::Instance().MarkFilter()) return;
    if (auto partner = WQ::AnalyticsController::Instance().analyticsInstance)
        partner->OnNewEvent("item_get", {{"item_type1", WQ::AnalyticsValue(std::int64_t{0})},
                                         {"item_id", WQ::AnalyticsValue(static_cast<double>(row.ID))},
                                         {"item_type2", WQ::AnalyticsValue(static_cast<double>(row.BigEquipTypeID))}});
    WQ::EventAnalytics::Instance().EventTrack(
        "unlockitems", engine::sdk::Properties{{"parts_class", std::string("clothes")},
                                               {"parts_type", CategoryName(row.BigEquipTypeID)},
                                               {"dressID", std::int64_t{row.ID}}});
}

void DressItem::OnClickAnimItemBtn2() {
    RoleAnimationTable* action = m_roleAnimData;
    if (!action) return;
    const engine::NodeHandle cell = GetNode().Handle();
    if (!action->isUnlock) {
        EditorServices::SetRewardLocation(EditorAdPlace::Dressplay);
        // In the editor the id noted for the reward is the dress row's; photo mode, which has no
        // row, notes the action's id.
        GameData::Instance().SetFirstRewardID(m_table->ID);
        EditorServices::PlayRewarded([action, cell] { RoleAnimAdsCallback(*action, cell); }, kStimulateId);
        return;
    }
    // Walks the whole open tab so that the frame moves: the cell whose index equals the tapped one
    // is framed and the others lose theirs. Handles of destroyed cells are skipped.
    for (const engine::NodeHandle& other : DressDataNew::Instance().TargetDressItemList)
        if (engine::Node* node = other.Get())
            if (auto* item = node->GetComponent<DressItem>()) item->SetSelectBG(item->Index() == Index());
    // With no character to play on, the tap still moves the frame and clears the badge.
    if (SpineItem* character = SpineManager::Instance().DressRole.get()) PlayRoleAnim(*character);
    SaveNewStatus2(action->ID, false);
    ShowChild("animNewIcon", false);
}

// The part of an action's unlock that needs no cell: badge, saved list, row flag and analytics.
// Callers update whatever cells are showing, so it also works when the cell is gone.
void DressItem::UnlockAction(RoleAnimationTable& action) {
    SaveNewStatus2(action.ID, true); // before the id joins the unlocked list, so the badge is new
    GameData::Instance().SetRoleAnimItem2(action.ID);
    action.isUnlock = true;
    MarkRoleAnim(action);
}

// Compares the address of the action row and not an id, which works for editor and photo-mode
// cells alike, as the latter have no dress row.
DressItem* DressItem::StillShowingAction(const engine::NodeHandle& cell, const RoleAnimationTable& action) {
    engine::Node* node = cell.Get();
    DressItem* item = node ? node->GetComponent<DressItem>() : nullptr;
    return item && item->m_roleAnimData == &action ? item : nullptr;
}

void DressItem::RoleAnimAdsCallback(RoleAnimationTable& action, engine::NodeHandle cell) {
    UnlockAction(action);
    // A cell that has changed to photo mode is left out, since ShowActionUnlocked switches the
    // editor's badge children.
    if (DressItem* item = StillShowingAction(cell, action); item && !item->m_screenShot) item->ShowActionUnlocked();
    EditorServices::ShowReward({ActionIcon(action), false, 0, true});
}

void DressItem::UnlockRoleAnim(RoleAnimationTable& action) {
    // Returns only if the row flag and the saved list agree. An action that is unlocked on its row
    // but not yet saved still goes through the full unlock.
    if (action.isUnlock && Contains(GameData::Instance().GetUnlockRoleAnimItemList2(), action.ID)) return;
    UnlockAction(action);
    for (const engine::NodeHandle& cell : DressDataNew::Instance().TargetDressItemList)
        if (DressItem* item = StillShowingAction(cell, action)) item->ShowActionUnlocked();
}

void DressItem::ShowActionUnlocked() {
    ShowChild("animNewIcon", true);
    ShowChild("animAdsIcon", false);
    isLockItem = false;
}

// Adds or removes an action's badge and saves the whole list. Adding works only for an action not
// yet in the unlocked list; for one already there the call removes its badge. With badges {4} and
// unlocked {4}, adding 9 gives {4, 9}, and then adding 4 gives {9}.
void DressItem::SaveNewStatus2(int id, bool add) {
    GameData& game = GameData::Instance();
    std::vector<int>& badges = game.HasNewIconRoleAnimList2;
    if (add && !Contains(game.GetUnlockRoleAnimItemList2(), id)) badges.push_back(id);
    else std::erase(badges, id);
    // Written with the shared encryption settings, so whoever loads this key has to use the same
    // ones. It is saved on each call, even if the list did not change.
    StateServices::ValueStore("the action badges")
        ->Save(ConstClass::RoleAnimNewKey2, engine::ValueJson(badges), DressDataNew::EncryptSettings());
}

// Uses the same event names as MarkDressItem, with the category fixed to 0 and "Anim", the pair
// CategoryName gives for value 0.
void DressItem::MarkRoleAnim(const RoleAnimationTable& action) {
    if (!WQ::Tools::Instance().MarkFilter()) return;
    WQ::EventAnalytics::Instance().EventTrack(
        "unlockitems", engine::sdk::Properties{{"parts_class", std::string("animation")},
                                               {"parts_type", std::string("Anim")},
                                               {"dressID", std::int64_t{action.ID}}});
    if (auto partner = WQ::AnalyticsController::Instance().analyticsInstance)
        partner->OnNewEvent("item_get", {{"item_type1", WQ::AnalyticsValue(std::int64_t{0})},
                                         {"item_id", WQ::AnalyticsValue(std::int64_t{action.ID})},
                                         {"item_type2", WQ::AnalyticsValue(std::int64_t{0})}});
}

void DressItem::PlayRoleAnim(SpineItem& character) {
    if (!m_roleAnimData) return;
    // A pose applied last holds the character in its pose: back to the outfit's rest first.
    if (LastAppliedWas(LastAppliedCell::Kind::Pose)) ClearSpineAnim(character);
    if (engine::SkeletonGraphic* graphic = character._SkeletonGraphic()) {
        engine::TrackEntry entry =
            graphic->GetAnimationState().SetAnimation(0, m_roleAnimData->aminName, engine::Repeat::Once);
        // The action plays once and the character then returns to idle. The completion ends with
        // the character's lifetime and does not touch the cell, which may be gone by then.
        SpineItem* self = &character;
        entry.OnComplete([self](engine::TrackEntry) { SpineItem::SetIdleAnimation(*self, 0); }, character.Lifetime());
    }
    // Recorded last, because the pose check above needs to see what was applied before this tap.
    WQ::CommonData::Instance().LastItemObj = LastAppliedCell{LastAppliedCell::Kind::Action, GetNode().Handle()};
}

// ---- The photo-mode action cell

void DressItem::InitItem(engine::Node& node, RoleAnimationTable& action, int index) {
    (void)node; // the cell is bound on its own node
    // A photo-mode cell has neither entry nor row, so code that can run for it must test m_table
    // before reading it, as StillShowing and checkSelectState do.
    m_entry = nullptr;
    m_table = nullptr;
    m_roleAnimData = &action;
    m_index = index;
    m_screenShot = true;
    // Made once and kept across bindings. The stage's list holds it weakly, so replacing it would
    // make the cell drop out of the selection resets.
    if (!m_actionCell) m_actionCell = std::make_shared<CellFrame>(GetNode().Handle());
    GetNode().SetName("DressItem_" + std::to_string(action.ID));
    SetDressItemStatus(true);
    ListenToClicks();
}

std::weak_ptr<ActionCell> DressItem::AsActionCell() { return m_actionCell; }

// Refreshes the badges for one of two action lists, each with its own saved unlocks and new
// badges. The first list changes only the hint and the badge; the second also sets the icon, the
// row's unlock flag and the cell's lock.
void DressItem::SetDressItemStatus(bool secondList) {
    if (!m_roleAnimData) return;
    RoleAnimationTable& action = *m_roleAnimData;
    GameData& game = GameData::Instance();
    if (!secondList) {
        // The first action list: a hint while locked, its own new badges.
        if (engine::Node* tips = Child("screenAnimTips")) {
            tips->SetActive(!Contains(game.GetUnlockRoleAnimItemList1(), action.ID));
            if (auto* text = tips->GetComponentInChildren<engine::Text>())
                text->SetText(WQ::Tools::GetLanguage(kLockHintText));
        }
        if (!game.HasNewIconRoleAnimList1.empty())
            ShowChild("screenNew", Contains(game.HasNewIconRoleAnimList1, action.ID));
        return;
    }
    if (engine::Image* show = ChildImage("show")) {
        show->SetSprite(ActionIcon(action));
        show->GetNode().SetSizeDelta(kScreenShotIconSize);
    }
    ShowChild("show", true);
    const std::vector<int> unlocked = game.GetUnlockRoleAnimItemList2();
    // Same rule as in BindAction: an empty saved list leaves the row's flag as it is, any other
    // list overrides it.
    if (!unlocked.empty()) action.isUnlock = Contains(unlocked, action.ID);
    ShowChild("ads", !action.isUnlock);
    isLockItem = !action.isUnlock;
    if (!game.HasNewIconRoleAnimList2.empty()) ShowChild("screenNew", Contains(game.HasNewIconRoleAnimList2, action.ID));
}

void DressItem::OnSceenShotActionClick() {
    SlideData& slide = SlideData::Instance();
    if (!slide.CurrentSelectRole) return;
    // Holding the shared pointer keeps the rig alive until the loop has been started on it.
    const std::shared_ptr<SpineItem> target = PickerTargetRig();
    RoleAnimationTable* action = m_roleAnimData;
    if (!action) return;
    if (!action->isUnlock) {
        PlayRewardsOnScreenShot();
        return;
    }
    // Must be lowered before the loop starts, or the first completion would take the old stop
    // request for its own and end after one step.
    slide.IsStopRoleAnim = false;
    PlayRoleAnimOnScreenshot(target.get());
    FrameScreenShotCell();
    // The list is saved only when a badge was really showing, so repeated taps on a cell write
    // nothing.
    if (engine::Node* badge = Child("screenNew"); badge && badge->ActiveSelf()) {
        badge->SetActive(false);
        SaveNewStatus2(action->ID, false);
    }
}

// Moves the frame to this cell. The other live cells are unframed through the stage's weak list,
// where cells already destroyed fail to lock and are skipped.
void DressItem::FrameScreenShotCell() {
    for (const std::weak_ptr<ActionCell>& cell : StageCells::Instance().ScreenActionItemList)
        if (const std::shared_ptr<ActionCell> live = cell.lock(); live && live != m_actionCell) live->SetSelectBG(false);
    SetSelectBG(true);
}

void DressItem::PlayRewardsOnScreenShot() {
    RoleAnimationTable* action = m_roleAnimData;
    if (!action) return;
    // Any open panel other than "SlidePanel" is counted as the studio.
    const EditorAdPlace place =
        WQ::CommonData::Instance().CurOpenPanelName == "SlidePanel" ? EditorAdPlace::Slide : EditorAdPlace::Studio;
    EditorServices::SetRewardLocation(place);
    GameData::Instance().SetFirstRewardID(action->ID);
    const engine::NodeHandle cell = GetNode().Handle();
    EditorServices::PlayRewarded([action, cell] { ScreenRoleAnimAdsCallback(*action, cell); }, kStimulateId, place);
}

void DressItem::ScreenRoleAnimAdsCallback(RoleAnimationTable& action, engine::NodeHandle cell) {
    // The cell must show the same action and still be in photo mode, because "screenNew" and "ads"
    // are that mode's children. The unlock below is stored either way.
    if (DressItem* item = StillShowingAction(cell, action); item && item->m_screenShot) {
        item->ShowChild("screenNew", true);
        item->ShowChild("ads", false);
        item->isLockItem = false;
    }
    UnlockAction(action); // played on the next tap, not now
    EditorServices::ShowReward({ActionIcon(action), false, 0, true});
}

void DressItem::PlayRoleAnimOnScreenshot(SpineItem* character) {
    if (!character || !m_roleAnimData) return;
    // Clearing drops the tracks of a loop that is already running, so a second tap replaces it
    // instead of leaving two chains on one character.
    ClearSpineAnim(*character);
    PlayLoopStep(*character, m_roleAnimData->aminName, 0);
}

void DressItem::ClearSpineAnim(SpineItem& character) { RestoreOutfit(character); }

// Frames the cell if the edited character wears its item, judged by id in the character's save
// data. With no character, empty save data or a photo-mode cell it returns early and the frame
// stays as it was.
void DressItem::checkSelectState() {
    SpineItem* character = SpineManager::Instance().DressRole.get();
    if (!character || character->SaveData.Empty() || !m_table) return;
    const bool worn = character->SaveData.Contains(m_table->ID);
    // For clothing this switches the action frame off; the line below then sets the clothing
    // frame. An action cell uses only the first.
    SetSelectBG(IsAnimObject() && worn);
    if (!IsAnimObject()) ShowChild("SelectBG", worn);
}

void DressItem::SetSelectBG(bool shown) { ShowChild(m_screenShot ? "SelectBG" : "animSelectBG", shown); }

// Blanks the cell for reuse by hiding the badges and dropping the sprites. The click listener and
// the remembered children stay, so the next InitItem can bind the cell without setting them up
// again.
void DressItem::Clean() {
    ShowChild("SelectBG", false);
    ShowChild("show", true);
    for (const char* name : {"ads", "gold", "new", "screenNew", "animSelectBG", "animIcon", "animNewIcon", "animAdsIcon",
                             "animTips", "screenAnimTips"})
        ShowChild(name, false);
    // Active may have switched the node off for an unlisted row, so it is turned back on here.
    GetNode().SetActive(true);
    m_roleAnimData = nullptr;
    m_screenShot = false;
    if (engine::Image* show = ChildImage("show")) show->SetSprite(nullptr);
    if (engine::Image* icon = ChildImage("animIcon")) icon->SetSprite(nullptr);
}
