/*
 * Binds palette cells to catalogue rows and carries a tap through to use or unlock. InitItem
 * stores a pointer to the row and sets the look from its unlockType; OnClickItem then either hands
 * an owned row to RoomItemMgr or starts a gold dialog or a video. Both unlock routes end in the
 * static CallBack, which changes the row itself, saves the grant, opens the reward panel and
 * reports analytics. The cell is reached only through a handle there, as it may have been rebound
 * or destroyed meanwhile. Clean undoes the binding before a cell is reused.
 */
#include "scenes/room_item.h"

#include <string>

#include "ads/ads_controller.h"
#include "ads/ads_insert.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "framework/analytics/analytics_controller.h"
#include "framework/analytics/event_analytics.h"
#include "framework/events/event_center.h"
#include "state/event_keys.h"
#include "framework/panels/panel_controller.h"
#include "framework/tables/tools.h"
#include "rewards/gold_unlock_panel.h"
#include "rewards/reward_panel.h"
#include "scenes/room_item_mgr.h"
#include "scenes/room_palette_data.h"
#include "stage/room_data.h"
#include "state/game_data.h"
#include "state/maker_common_data.h"
#include "state/prefs_data.h"

namespace {

constexpr const char* kRewardScene = "RoomPanelReward";

// The category's RoomPath row supplies the sprite group and the row's ID is the sprite name within
// it. A category without such a row gives nullptr.
engine::SpritePtr IconOf(const RoomJsonObject& row) {
    const auto& paths = MakerCommonData::Instance().RoomPath;
    auto path = paths.find(static_cast<int>(row.categoryId));
    if (path == paths.end()) return nullptr;
    return MakerCommonData::GroupSprite(path->second.path, std::to_string(row.ID));
}

RoomItem* CellAt(const engine::NodeHandle& handle) {
    engine::Node* node = handle.Get();
    return node ? node->GetComponent<RoomItem>() : nullptr;
}

} // namespace

// The value is used as an index, so the order of the names must follow the enum. Values outside 0
// to 22 come back as digits: 23 gives "23".
std::string RoomMoveTypeName(RoomMoveType type) {
    static const char* const names[] = {"None",    "classroom", "christmas", "swimmingPool", "pitch",
                                        "basketballHall", "football", "chemical", "shop", "library",
                                        "music",   "dormitory", "Infirmary", "office", "corridor",
                                        "studio",  "schoolbus", "square",    "roof",   "stage",
                                        "Chat",    "Word",      "Role"};
    const int index = static_cast<int>(type);
    return index >= 0 && index <= 22 ? names[index] : std::to_string(index);
}

void RoomItem::ShowChild(std::string_view name, bool shown) const {
    if (engine::Node* child = GetNode().TryFind(name)) child->SetActive(shown);
}

engine::Image* RoomItem::Show() const {
    engine::Node* show = GetNode().TryFind("show");
    return show ? show->GetComponent<engine::Image>() : nullptr;
}

// The "SelectBG" node's own active flag is the only record of the frame, so a cell without that
// child reports false.
bool RoomItem::ShowsChosenFrame() const {
    const engine::Node* frame = GetNode().TryFind("SelectBG");
    return frame && frame->ActiveSelf();
}

void RoomItem::InitItem(engine::Node& node, RoomJsonObject& row) {
    (void)node; // the cell is set up on its own node
    // The cell keeps a pointer, not a copy, so the row must outlive the binding; in return a later
    // unlock of the row is visible through it.
    m_table = &row;
    GetNode().SetName("RoomItem_" + std::to_string(row.ID));
    if (engine::Image* show = Show()) {
        show->SetSprite(IconOf(row));
        show->SetEnabled(true);
    }
    // A cell that is rebound without Clean keeps its listener. Adding a second one would run
    // OnClickItem twice for a single tap.
    if (auto* button = GetNode().GetComponent<engine::Button>(); button && m_clickListener == 0)
        m_clickListener = button->OnClicked().AddListener([this] { OnClickItem(); }, GetNode().Lifetime());
    SetState(row.unlockType);
    GetNode().SetActive(row.isActive);
}

// Every type but unLock locks the cell, including those that show no badge.
void RoomItem::SetState(unlockType type) {
    ShowChild("gold", type == unlockType::Gold);
    ShowChild("ads", type == unlockType::Ads);
    if (engine::Image* show = Show())
        show->SetMaterial(type == unlockType::Gacha ? engine::Material::Grey : engine::Material::Normal);
    isLockItem = type != unlockType::unLock;
}

// A locked row whose type is neither Gold nor Ads, such as Gacha, does not react beyond the log
// line.
void RoomItem::OnClickItem() {
    if (!m_table) return;
    RoomJsonObject& row = *m_table;
    engine::Log::Debug("RoomItem " + std::to_string(row.ID));
    if (!isLockItem) {
        RoomItemMgr::Instance().OnClickRoomItem(*this);
        WQ::EventCenter::Broadcast<EventType::OnRoomChange>();
        return;
    }
    // The unlock callbacks take this handle and the row by reference, never this, because they may
    // run long after the tap. The row must therefore stay alive until they do.
    const engine::NodeHandle cell = GetNode().Handle();
    if (row.unlockType == unlockType::Gold) {
        UnlockDressGoldPtr unlock;
        unlock.isRole = false;
        unlock.GoldNum = row.productPrice;
        unlock.roomShow = IconOf(row);
        // The price counts as spent only once the player pays (the dialog runs this then).
        unlock.callBack = [&row, cell] { CallBack(row, unlockType::Gold, cell); };
        WQ::PanelController::Instance().Open<GoldUnlockPanel>({unlock});
    } else if (row.unlockType == unlockType::Ads) {
        AdsInsert::Instance()._RewardLocation = RewardLocation::roomplay;
        GameData::Instance().SetFirstRewardID(row.ID);
        if (const std::unique_ptr<WQ::IAds>& ads = WQ::AdsController::Instance().AdsInstance)
            ads->PlayStimulateAds([&row, cell] { CallBack(row, unlockType::Ads, cell); }, kRewardScene,
                                  WQ::DontRequireLocation::Roomitem);
    }
}

// A live node is not enough, since cells are reused. If a video was started on row 12 and the cell
// shows row 15 when the reward arrives, the ids differ and row 15 keeps its lock look.
RoomItem* RoomItem::StillShowing(const engine::NodeHandle& cell, int id) {
    RoomItem* item = CellAt(cell);
    return item && item->m_table && item->m_table->ID == id ? item : nullptr;
}

void RoomItem::CallBack(RoomJsonObject& row, unlockType kind, engine::NodeHandle cell) {
    // The row is unlocked first and regardless of the cell, so any cell bound to it later comes up
    // unlocked.
    row.unlockType = unlockType::unLock;
    if (RoomItem* shown = StillShowing(cell, row.ID)) shown->SetState(unlockType::unLock);
    // The editor may have closed before the reward came, and RoomData goes with it, so the count
    // is raised only while it exists.
    if (RoomData::HasInstance()) RoomData::Instance().adsNum += 1;
    GameData& game = GameData::Instance();
    game.SetRoomItem(row.ID);
    // SpendGold_Item is a running total that is read, raised and written back: 300 spent and a
    // price of 50 store 350. A video leaves it unchanged.
    if (kind == unlockType::Gold) game.SpendGold_Item(game.SpendGold_Item() + row.productPrice);
    RewardPanelPtr record;
    record.Des = WQ::Tools::GetLanguage(kRewardText);
    record.show = IconOf(row);
    record.num = 0;
    WQ::PanelController::Instance().Open<RewardPanel>({record, RewardTextAction([](const std::string&) {})});
    MarkRoomItem(row, kind);
}

// The previous cell loses its frame before this one is recorded, which keeps one frame at a time.
// Choosing the same cell again skips that step, and a handle to a destroyed cell is ignored.
void RoomItem::SetActive() {
    RoomPaletteData& palette = RoomPaletteData::Instance();
    if (RoomItem* chosen = CellAt(palette.CurrentSelectBGGrid); chosen && chosen != this) chosen->Disable();
    palette.CurrentSelectBGGrid = GetNode().Handle();
    ShowChild("SelectBG", true);
}

void RoomItem::Disable() { ShowChild("SelectBG", false); }

void RoomItem::Clean() {
    ShowChild("SelectBG", false);
    ShowChild("ads", false);
    ShowChild("gold", false);
    if (engine::Image* show = Show()) {
        show->SetSprite(nullptr);
        show->SetMaterial(engine::Material::Normal);
        show->SetEnabled(true);
    }
    if (auto* button = GetNode().GetComponent<engine::Button>()) button->OnClicked().RemoveAllListeners();
    // Must be zeroed together with the removal of the listeners; otherwise InitItem would take the
    // listener as present and the reused cell would ignore taps.
    m_clickListener = 0;
    // With no row, OnClickItem returns at once and StillShowing no longer matches this cell.
    m_table = nullptr;
}

// When MarkFilter returns false, neither event is sent. Any kind other than Ads is reported as
// "Coin", and areaId 1 separates backgrounds from decorations.
void RoomItem::MarkRoomItem(const RoomJsonObject& row, unlockType kind) {
    if (!WQ::Tools::Instance().MarkFilter()) return;
    if (auto partner = WQ::AnalyticsController::Instance().analyticsInstance)
        partner->OnNewEvent("item_get", {{"item_type1", WQ::AnalyticsValue(std::int64_t{1})},
                                         {"item_id", WQ::AnalyticsValue(static_cast<double>(row.ID))},
                                         {"item_type2", WQ::AnalyticsValue(static_cast<double>(row.categoryId))}});
    WQ::EventAnalytics::Instance().EventTrack(
        "unlockacc", engine::sdk::Properties{{"unlock_type", std::string(kind == unlockType::Ads ? "ads" : "Coin")},
                                             {"parts_class", std::string(row.areaId == 1 ? "background" : "decoration")},
                                             {"parts_type", RoomMoveTypeName(row.categoryId)},
                                             {"dressID", std::to_string(row.ID)}});
}

bool RoomItem::CreateRoomItem(int id) {
    const std::string key = "RoomSum" + std::to_string(id);
    const int placed = WQ::PrefsData::GetInt(key, 0);
    if (placed > 4) return false;
    WQ::PrefsData::SetInt(key, placed + 1);
    return true;
}
