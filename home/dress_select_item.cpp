/*
 * Runs one category tab: its look, its click and the switch of the editor's open category. Tabs
 * reach one another through DressDataNew's DressHorizontal map, which InitItem fills, so a tab has
 * to be set up before another can change its look. A click leads to adsCallBack either directly
 * or, for an ad-locked category, by way of a rewarded request and OnAdReward. The shared
 * currentOpenGroup then decides whether there is anything to switch.
 */
#include "home/dress_select_item.h"

#include <algorithm>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "framework/analytics/analytics_controller.h"
#include "framework/events/event_center.h"
#include "home/dress_data_new.h"
#include "home/editor_hooks.h"
#include "state/event_keys.h"
#include "state/game_data.h"
#include "state/maker_common_data.h"

namespace {

// Uses find so that asking for an unregistered category adds no entry to the map. The result is
// null without an entry, a living node or the component, and callers must test it.
DressSelectItem* TabOf(BigEquipType category) {
    auto& tabs = DressDataNew::Instance().DressHorizontal;
    auto tab = tabs.find(category);
    engine::Node* node = tab == tabs.end() ? nullptr : tab->second.Get();
    return node ? node->GetComponent<DressSelectItem>() : nullptr;
}

template <class T>
bool Contains(const std::vector<T>& list, T value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

void DressSelectItem::ShowChild(std::string_view path, bool shown) {
    if (engine::Node* node = GetNode().TryFind(path)) node->SetActive(shown);
}

// UnlockBigType lists the categories that need an ad, GetUnlockBigTypeList those already opened. A
// category in both is open. Nothing is cached, so a reward counts from the next call on.
bool DressSelectItem::IsAdLocked() const {
    GameData& game = GameData::Instance();
    return Contains(game.UnlockBigType, m_category) &&
           !Contains(game.GetUnlockBigTypeList(), static_cast<int>(m_category));
}

void DressSelectItem::InitItem(engine::Node& node, BigEquipType category) {
    (void)node; // the tab is set up on its own node
    m_category = category;
    // Every setting-up registers: tabs reused from the pool may come back in another order.
    DressDataNew::Instance().DressHorizontal[category] = GetNode().Handle();
    GetNode().SetName("DressSelectItem_" + std::to_string(static_cast<int>(category)));
    // A non-zero m_clickListener means the handler is already attached. A pooled tab passes here
    // at each reuse, and a second listener would make one click run OnClickItem twice.
    if (auto* button = GetNode().GetComponent<engine::Button>(); button && m_clickListener == 0)
        m_clickListener = button->OnClicked().AddListener([this] { OnClickItem(); }, GetNode().Lifetime());
    const auto& paths = MakerCommonData::Instance().DressPath;
    if (auto row = paths.find(static_cast<int>(category)); row != paths.end())
        if (engine::Node* show = GetNode().TryFind("show"))
            if (auto* image = show->GetComponent<engine::Image>())
                image->SetSprite(MakerCommonData::GroupSprite("DressSelectIcon", row->second.picName));
    const bool anim = category == BigEquipType::Anim;
    // Each child is set whether it is to be shown or hidden, because a reused tab still carries
    // the look of its previous category.
    ShowChild("show", !anim);
    ShowChild("animNoSelect", anim);
    ShowChild("animSelected", false);
    ShowChild("Select", false);
    RushNewImg();
    ShowChild("ads", IsAdLocked());
}

void DressSelectItem::OnClickItem() {
    if (IsAdLocked()) {
        if (!EditorServices::HasAdProvider()) return;
        // The reward is this tab's: its location goes with the request.
        EditorServices::SetRewardLocation(EditorAdPlace::Dressplay);
        // The reward can arrive after the tab is gone, so the callback keeps a handle and looks up
        // the node and the component again instead of capturing this.
        const engine::NodeHandle self = GetNode().Handle();
        EditorServices::PlayRewarded(
            [self] {
                if (engine::Node* node = self.Get())
                    if (auto* tab = node->GetComponent<DressSelectItem>()) tab->OnAdReward();
            },
            "");
        return;
    }
    adsCallBack();
    EditorServices::IntervalInsert();
}

void DressSelectItem::OnAdReward() {
    GameData::Instance().SetUnlockBigTypeList(static_cast<int>(m_category));
    ShowChild("ads", false);
    if (auto partner = WQ::AnalyticsController::Instance().analyticsInstance)
        partner->OnNewEvent("item_get", {{"item_type1", WQ::AnalyticsValue(std::int64_t{0})},
                                         {"item_type3", WQ::AnalyticsValue(std::int64_t{static_cast<int>(m_category)})}});
    adsCallBack();
}

void DressSelectItem::adsCallBack() {
    DressDataNew& data = DressDataNew::Instance();
    if (m_category != BigEquipType::Anim) {
        // Runs before the early return below, so the action tab's look is refreshed even when the
        // chosen category is already open.
        if (DressSelectItem* actions = TabOf(BigEquipType::Anim)) actions->SetSelectGo(true);
    } else {
        SetSelectGo(false);
    }
    if (data.currentOpenGroup == m_category) return;
    if (DressSelectItem* open = TabOf(data.currentOpenGroup)) open->SetBGActive(false);
    SetBGActive(true);
    GameData::Instance().SetSaveTipFxCount(m_category);
    WQ::EventCenter::Broadcast<EventType::OnDressTypeSelect>(m_category);
    // Updated last: TabOf above needs the old value to find the tab to switch off, and listeners
    // of the broadcast still see the previous category here.
    data.currentOpenGroup = m_category;
}

void DressSelectItem::RushNewImg() {
    const std::vector<int>& counts = GameData::Instance().newGetDressBigType;
    // A category beyond the end of the counts is treated as having nothing new, so a short list
    // only hides the dot.
    const size_t index = static_cast<size_t>(m_category);
    ShowChild("new", index < counts.size() && counts[index] > 0);
}

// An ordinary tab swaps its own image for the "Select" child. The action tab only has its
// background made transparent when switched on and ignores being switched off, since SetSelectGo
// handles its selected look.
void DressSelectItem::SetBGActive(bool on) {
    auto* background = GetNode().GetComponent<engine::Image>();
    if (m_category == BigEquipType::Anim) {
        if (on && background) background->SetColor({1, 1, 1, 0});
        return;
    }
    if (background) background->SetEnabled(!on);
    ShowChild("Select", on);
}

void DressSelectItem::SetSelectGo(bool unselectedLook) {
    ShowChild("animNoSelect", unselectedLook);
    ShowChild("animSelected", !unselectedLook);
}

// Both figures sit under animNoSelect, so they can be seen only while the action tab has its
// unselected look.
void DressSelectItem::ShowJump(bool jump) {
    ShowChild("animNoSelect/jump", jump);
    ShowChild("animNoSelect/idle", !jump);
}
