/*
 * Drives the legacy editor: it builds one list per row of the path table, shows the one whose
 * category matches the open group, and leaves screen, character and saving to the base class.
 * Initialisation order matters, because the lists hang under VerticalParent, which BuildScreen
 * binds. A showing then either rebuilds a given record one frame later or starts a new character.
 * Cells, tabs and the open group are shared through the DressData holder, which the destructor
 * drops.
 */
#include "home/dress_panel.h"

#include <algorithm>

#include "ads/ads_insert.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/routines.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "engine/ui/template_library.h"
#include "framework/analytics/event_analytics.h"
#include "framework/events/event_center.h"
#include "framework/panels/panel_controller.h"
#include "framework/tables/common_data.h"
#include "home/dress_data.h"
#include "home/dress_item.h"
#include "home/dress_item_mgr.h"
#include "home/dress_select_item.h"
#include "home/home_services.h"
#include "state/event_keys.h"
#include "state/game_data.h"
#include "state/maker_common_data.h"

namespace {

// Gives null both when the handle yields no node and when the node has no DressItem, so callers
// test the result.
DressItem* LegacyCell(const DressData::Cell& cell) {
    engine::Node* node = cell.Get();
    return node ? node->GetComponent<DressItem>() : nullptr;
}

} // namespace

DressPanel::~DressPanel() {
    // False matches the AddListeners call in Inited, which leaves out the tutorial step.
    RemoveListeners(false);
    AdsInsert::Instance().StopDressorDiySwtichAdInsert();
    if (DressData::HasInstance()) {
        DressData::Instance().IsRandomFrontHair = false;
        DressData::SetInstance(nullptr); // the next use starts a new holder
    }
}

void DressPanel::OnInit() {
    DressPanelNew::OnInit();
    if (engine::TemplateLibrary* templates = WQ::PanelController::Instance().Templates())
        if (engine::TemplateLoad load = templates->Load(DressSelectItem::kTemplate); !load) engine::Log::Error(load.error);
}

void DressPanel::Inited() {
    GameData::Instance().InitDressShowNewData();
    AddListeners(false);
    BuildScreen();
    BuildLists();
    DressData& legacy = DressData::Instance();
    for (const auto& [id, row] : MakerCommonData::Instance().DressTableData)
        if (row.hasAnim) legacy.DressSelectItemWithAnim[row.BigEquipTypeID] = true;
    // Actions that are not free go to the end of the action list.
    std::stable_partition(legacy.DressAllAnimItemList.begin(), legacy.DressAllAnimItemList.end(),
                          [](const DressData::Cell& cell) {
                              // The partition is stable, so each half keeps its order: locked, A,
                              // B becomes A, B, locked. A handle without a cell counts as not free
                              // and goes to the end.
                              DressItem* item = LegacyCell(cell);
                              return item && !item->isLockItem;
                          });
    CreateCharacter();
    ShowOpenList();
    GameData::Instance().InitSaveTipFx();
    AdsInsert::Instance().DressorDiySwtichAdInsert();
    ApplyTutorialRewards();
}

void DressPanel::BuildLists() {
    engine::TemplateLibrary* templates = WQ::PanelController::Instance().Templates();
    if (!templates) return;
    // m_lists and m_listCategories run in parallel and ShowOpenList pairs them by index, so a row
    // whose list can't be instantiated is skipped in both.
    for (const auto& [key, row] : MakerCommonData::Instance().DressPath) {
        engine::Node* node = templates->Instantiate(DressVerticalGroupItem::kTemplate, *VerticalParent);
        if (!node) continue;
        auto list = std::make_unique<DressVerticalGroupItem>(*node);
        const auto category = static_cast<BigEquipType>(row.ID);
        if (category == BigEquipType::Anim && list->CreateTransform())
            if (auto* grid = list->CreateTransform()->GetComponent<engine::GridLayoutGroup>())
                grid->SetCellSize({274, 274});
        list->SetCanvasActive(false);
        m_lists.push_back(std::move(list));
        m_listCategories.push_back(category);
    }
}

void DressPanel::ShowOpenList() {
    const BigEquipType open = DressData::Instance().currentOpenGroup;
    for (size_t i = 0; i < m_lists.size(); ++i) m_lists[i]->SetCanvasActive(m_listCategories[i] == open);
}

void DressPanel::ApplyTutorialRewards() {
    GameData& game = GameData::Instance();
    std::optional<std::vector<int>> rewarded = game.GetGuideRewardNewTagList();
    if (!rewarded || rewarded->empty()) return;
    DressData& legacy = DressData::Instance();
    for (int id : *rewarded) {
        auto cell = legacy.DressAllGridItem.find(id);
        DressItem* item = cell == legacy.DressAllGridItem.end() ? nullptr : LegacyCell(cell->second);
        if (!item || !item->m_table) continue;
        if (engine::Node* mark = item->Child("new")) mark->SetActive(true);
        // OnTouchNewItem adds this 1 to the category's count; it hears the event because Inited
        // registers the listeners before it calls this method.
        WQ::EventCenter::Broadcast<EventType::OnDressTouchNewItem>(item->m_table->BigEquipTypeID, 1);
    }
    // Emptied once the marks are set, otherwise the next initialisation would count the same
    // rewards again.
    game.SetGuideRewadNewTagList({});
}

void DressPanel::OnShow(const Args& args) {
    PanelBase::OnShow();
    openType = args.openType == PanelOpenType::Edit ? PanelOpenType::Edit : PanelOpenType::Create;
    if (openType == PanelOpenType::Edit && args.role) {
        WQ::PanelController::Engine().routines->Start(RebuildRole(*args.role), Lifetime());
    } else {
        // An Edit opening without a record also lands here, so the type is set back to Create
        // before anything reads it.
        openType = PanelOpenType::Create;
        CountCreation();
        const int n = HomeServices::Cosmetic().Range(0, 12);
        auto& cells = DressData::Instance().DressAllGridItem;
        if (auto cell = cells.find(n); cell != cells.end())
            if (DressItem* item = LegacyCell(cell->second); item && item->Entry()) item->Entry()->OnSelect(true);
        OpenLegacyFrontHairTab();
    }
    ShowControls();
}

// The record is taken by value because the routine goes on after OnShow has returned, when a
// reference to its arguments could dangle.
engine::Routine DressPanel::RebuildRole(LocalRoleData record) {
    co_await engine::NextFrame();
    localRoleData = record;
    editID = record.SaveID;
    WearRecord(record);
    OpenLegacyFrontHairTab();
}

void DressPanel::OpenLegacyFrontHairTab() {
    auto& tabs = DressData::Instance().DressHorizontal;
    auto tab = tabs.find(BigEquipType::FrontHair);
    if (tab == tabs.end() || !tab->second) return;
    if (auto* button = tab->second->GetComponent<engine::Button>()) button->InvokeClick();
}

void DressPanel::OnClosing() {
    PanelBase::OnClosing();
    StopRoleTagAnim();
    DressItemMgr::Instance().SetColorBarHider({});
}

void DressPanel::Save() {
    DressPanelNew::Save();
    // The base Save returns no result, so the event is sent for failed saves too.
    WQ::EventAnalytics::Instance().EventTrack("SaveRole");
}
