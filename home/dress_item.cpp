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
#include "state/event_keys.h"
#include "state/game_data.h"
#include "state/maker_common_data.h"
#include "state/rig/spine_item.h"
#include "state/rig/spine_manager.h"
#include "state/state_services.h"

namespace {

constexpr int kLockHintText = 10105;
constexpr const char* kStimulateId = "DressPanelReward";

bool Contains(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }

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
    if (anim == paths.end()) return nullptr;
    return MakerCommonData::GroupSprite(anim->second.path, action.aminName);
}

} // namespace

engine::SpritePtr DressItem::Thumbnail(int id) {
    try {
        return MakerCommonData::Instance().GetThumbByID(id);
    } catch (const std::out_of_range&) {
        return nullptr;
    }
}

engine::Node* DressItem::Child(std::string_view name) {
    auto known = m_children.find(name);
    if (known != m_children.end())
        if (engine::Node* node = known->second.Get()) return node;
    engine::Node* node = GetNode().TryFind(name);
    m_children[std::string(name)] = engine::NodeHandle(node);
    return node;
}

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
    m_roleAnimData = nullptr;
    GetNode().SetName("DressItem_" + std::to_string(m_table->ID)); // scripts tap cells by id
    if (auto* button = GetNode().GetComponent<engine::Button>()) {
        // One handler for every binding: a reused cell's tap runs once.
        if (m_clickListener == 0)
            m_clickListener = button->OnClicked().AddListener(
                [this] { IsAnimObject() ? OnClickAnimItemBtn2() : OnClickItem(); }, GetNode().Lifetime());
    }
    if (engine::Image* show = ChildImage("show")) show->SetSprite(Thumbnail(m_table->ID));
    ShowChild("SelectBG", false);
    SetState(entry.isLockItem);
    Active(m_table->isActive);
    ShowChild("color", m_table->hasColor);
    ShowChild("new", !entry.IsAnimObject() && Contains(GameData::Instance().ShowGetDressItem, m_table->ID));
    if (engine::Node* tips = Child("animTips"))
        if (auto* text = tips->GetComponentInChildren<engine::Text>()) text->SetText(WQ::Tools::GetLanguage(kLockHintText));
    if (RoleAnimationTable* action = entry.RoleAnimData()) {
        BindAction(*action);
        return;
    }
    ShowChild("animIcon", false);
    ShowChild("show", true);
    for (const char* name : {"animNewIcon", "animAdsIcon", "animSelectBG", "animTips"}) ShowChild(name, false);
}

void DressItem::BindAction(RoleAnimationTable& action) {
    GameData& game = GameData::Instance();
    m_roleAnimData = &action;
    if (game.UnlockAllRoleAnimItem()) action.isUnlock = true;
    engine::SpritePtr icon = ActionIcon(action);
    if (engine::Image* image = ChildImage("animIcon")) image->SetSprite(icon);
    ShowChild("animIcon", icon != nullptr);
    ShowChild("show", false);
    if (action.isUnlock && !Contains(game.GetUnlockRoleAnimItemList2(), action.ID)) game.SetRoleAnimItem2(action.ID);
    ShowChild("animNewIcon", action.isNew);
    const std::vector<int> unlocked = game.GetUnlockRoleAnimItemList2();
    if (!unlocked.empty()) action.isUnlock = Contains(unlocked, action.ID);
    ShowChild("animAdsIcon", !action.isUnlock);
    isLockItem = !action.isUnlock;
    if (!game.HasNewIconRoleAnimList2.empty())
        ShowChild("animNewIcon", Contains(game.HasNewIconRoleAnimList2, action.ID));
}

void DressItem::SetState(bool locked) {
    unlockType lockType = m_table->unlockType;
    if (!locked) {
        if (m_entry) m_entry->isLockItem = false;
        lockType = unlockType::unLock;
    }
    isLockItem = lockType != unlockType::unLock;
    for (const char* badge : {"ads", "gold", "new"}) ShowChild(badge, false);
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
        return;
    }
    DressItemMgr::Instance().OnClickDressItem(entry);
    WQ::EventCenter::Broadcast<EventType::OnDressChange>();
    if (!NewBadgeShown()) return;
    ShowChild("new", false);
    GameData& game = GameData::Instance();
    game.SetNewGetDressTouchedItem(m_table->ID);
    if (std::optional<std::vector<int>> tags = game.GetGuideRewardNewTagList(); tags && Contains(*tags, m_table->ID)) {
        std::erase(*tags, m_table->ID);
        game.SetGuideRewadNewTagList(*tags);
    }
    WQ::EventCenter::Broadcast<EventType::OnDressTouchNewItem>(m_table->BigEquipTypeID, -1);
}

DressItem* DressItem::StillShowing(const engine::NodeHandle& cell, int id) {
    engine::Node* node = cell.Get();
    DressItem* item = node ? node->GetComponent<DressItem>() : nullptr;
    return item && item->m_table && item->m_table->ID == id ? item : nullptr;
}

void DressItem::CallBack(DressItemData& entry, engine::NodeHandle cell) {
    const DressJsonObject& row = *entry.m_table;
    DressItem* shown = StillShowing(cell, row.ID);
    entry.isLockItem = false;
    if (shown) shown->SetState(false);
    GameData& game = GameData::Instance();
    game.SetDressItem(row.ID);
    if (row.unlockType == unlockType::Ads) game.SetAdsUnlcokItem(row.ID);
    EditorServices::ShowReward({Thumbnail(row.ID), row.hasAnim, row.animId, false});
    if (row.unlockType == unlockType::Gold) game.SpendGold_Item(game.SpendGold_Item() + row.productPrice);
    if ((shown = StillShowing(cell, row.ID))) shown->ShowChild("new", true);
    WQ::EventCenter::Broadcast<EventType::OnDressTouchNewItem>(row.BigEquipTypeID, 1);
    game.SetNewGetDressAdsItem(row.ID);
    if (row.unlockType == unlockType::Ads || row.unlockType == unlockType::Gold) MarkDressItem(row);
}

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
        GameData::Instance().SetFirstRewardID(m_table->ID);
        EditorServices::PlayRewarded([action, cell] { RoleAnimAdsCallback(*action, cell); }, kStimulateId);
        return;
    }
    for (const engine::NodeHandle& other : DressDataNew::Instance().TargetDressItemList)
        if (engine::Node* node = other.Get())
            if (auto* item = node->GetComponent<DressItem>()) item->SetSelectBG(item->Index() == Index());
    if (SpineItem* character = SpineManager::Instance().DressRole.get()) PlayRoleAnim(*character);
    SaveNewStatus2(action->ID, false);
    ShowChild("animNewIcon", false);
}

void DressItem::RoleAnimAdsCallback(RoleAnimationTable& action, engine::NodeHandle cell) {
    SaveNewStatus2(action.ID, true);
    GameData::Instance().SetRoleAnimItem2(action.ID);
    action.isUnlock = true;
    engine::Node* node = cell.Get();
    if (DressItem* item = node ? node->GetComponent<DressItem>() : nullptr; item && item->m_roleAnimData == &action) {
        item->ShowChild("animNewIcon", true);
        item->ShowChild("animAdsIcon", false);
        item->isLockItem = false;
    }
    MarkRoleAnim(action);
    EditorServices::ShowReward({ActionIcon(action), false, 0, true});
}

void DressItem::SaveNewStatus2(int id, bool add) {
    GameData& game = GameData::Instance();
    std::vector<int>& badges = game.HasNewIconRoleAnimList2;
    if (add && !Contains(game.GetUnlockRoleAnimItemList2(), id)) badges.push_back(id);
    else std::erase(badges, id);
    StateServices::ValueStore("the action badges")
        ->Save(ConstClass::RoleAnimNewKey2, engine::ValueJson(badges), DressDataNew::EncryptSettings());
}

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
    if (engine::SkeletonGraphic* graphic = character._SkeletonGraphic()) {
        engine::TrackEntry entry =
            graphic->GetAnimationState().SetAnimation(0, m_roleAnimData->aminName, engine::Repeat::Once);
        SpineItem* self = &character;
        entry.OnComplete([self](engine::TrackEntry) { SpineItem::SetIdleAnimation(*self, 0); }, character.Lifetime());
    }
    WQ::CommonData::Instance().LastItemObj = GetNode().Handle();
}

void DressItem::checkSelectState() {
    SpineItem* character = SpineManager::Instance().DressRole.get();
    if (!character || character->SaveData.Empty() || !m_table) return;
    const bool worn = character->SaveData.Contains(m_table->ID);
    SetSelectBG(IsAnimObject() && worn);
    if (!IsAnimObject()) ShowChild("SelectBG", worn);
}

void DressItem::SetSelectBG(bool shown) { ShowChild("animSelectBG", shown); }

void DressItem::Clean() {
    ShowChild("SelectBG", false);
    ShowChild("show", true);
    for (const char* name : {"ads", "gold", "new", "screenNew", "animSelectBG", "animIcon", "animNewIcon", "animAdsIcon",
                             "animTips", "screenAnimTips"})
        ShowChild(name, false);
    GetNode().SetActive(true);
    m_roleAnimData = nullptr;
    if (engine::Image* show = ChildImage("show")) show->SetSprite(nullptr);
    if (engine::Image* icon = ChildImage("animIcon")) icon->SetSprite(nullptr);
}
