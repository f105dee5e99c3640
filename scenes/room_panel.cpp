/*
 * Runs the scene editor from opening to leaving. OnInit registers the panel and loads templates,
 * Inited binds the nodes and builds the palette, and OnShow loads or starts a scene and fills the
 * cell list, so these steps must come in that order. Changes arrive as OnRoomChange events, which
 * reveal the save button; a visible save button in turn makes closing ask first. Save and CallBack
 * both end in LeaveForHome. The cells, tabs and table rows live in the shared RoomPaletteData,
 * RoomData and MakerCommonData; Destroy drops the first two with the panel.
 */
#include "scenes/room_panel.h"

#include <algorithm>
#include <filesystem>
#include <functional>

#include "ads/ads_insert.h"
#include "engine/core/log.h"
#include "engine/tween/node_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/template_library.h"
#include "engine/ui/text.h"
#include "framework/analytics/analytics_controller.h"
#include "framework/analytics/event_analytics.h"
#include "framework/assets/loader_manager.h"
#include "framework/events/event_center.h"
#include "framework/events/frame_event_type.h"
#include "framework/panels/panel_controller.h"
#include "framework/tables/common_data.h"
#include "framework/tables/tools.h"
#include "rewards/ask_panel.h"
#include "scenes/room_horizontal_item.h"
#include "scenes/room_item.h"
#include "scenes/room_item_pool.h"
#include "scenes/room_palette_data.h"
#include "scenes/room_panel_hooks.h"
#include "stage/room_data.h"
#include "stage/room_factory.h"
#include "stage/room_move_item.h"
#include "state/event_keys.h"
#include "state/game_data.h"
#include "state/maker_common_data.h"
#include "state/rig/local_data_manager.h"
#include "state/wq_local_data_manager.h"

namespace {

// The open editor, held weakly: it counts as gone once its lifetime ends.
struct OpenEditor {
    RoomPanel* panel = nullptr;
    engine::LifetimeRef life;
};
OpenEditor& Instance() {
    static OpenEditor s_open;
    return s_open;
}

// A path prefix rather than a folder: the part before the slash is the directory, and the rest
// begins the file name, which the save id completes.
constexpr const char* kSaveFolder = "RoomSave/RoomSave";
// The background covers every screen from 16:9 to 20:9 at the reference height.
constexpr engine::Vec2 kBackgroundCover{2400, 1080};

// Null both when the node behind the handle is gone and when the node carries no RoomItem, so
// callers can use one test to drop stale cells.
RoomItem* CellAt(const engine::NodeHandle& handle) {
    engine::Node* node = handle.Get();
    return node ? node->GetComponent<RoomItem>() : nullptr;
}

engine::TweenManager* Tweens() { return WQ::PanelController::Instance().Tweens(); }

// Depth first, in child order. A scene object's own parts (picture, frame, buttons, slider) hold no
// further objects, so its subtree is not searched.
void CollectObjects(const engine::Node& node, std::vector<RoomMoveItem*>& out) {
    for (const auto& child : node.Children()) {
        if (child->IsDestroyed()) continue;
        if (auto* item = child->GetComponent<RoomMoveItem>()) out.push_back(item);
        else CollectObjects(*child, out);
    }
}

} // namespace

// Both tests are needed: the pointer is null before an editor opens and after Destroy, while the
// lifetime catches an editor that ended without its Destroy clearing the entry.
RoomPanel* RoomPanel::Current() {
    const OpenEditor& open = Instance();
    return open.panel && !open.life.Expired() ? open.panel : nullptr;
}

void RoomPanel::OnInit() {
    PanelPath = "Panel/RoomPanel";
    panelOrder = WQ::PanelOrder::Canvas;
    cacheType = WQ::CacheType::RealTime;
    isLoading = true;
    // Registered with its lifetime, so that Current() stops returning this panel as soon as that
    // lifetime expires.
    Instance() = {this, Lifetime()};
    // A template that fails to load is logged and the opening goes on; BuildPalette checks each
    // Instantiate result and leaves out what is absent.
    if (engine::TemplateLibrary* templates = WQ::PanelController::Instance().Templates())
        for (const char* path : {RoomVerticalItem::kTemplate, RoomHorizontalItem::kTemplate, RoomItem::kTemplate})
            if (engine::TemplateLoad load = templates->Load(path); !load) engine::Log::Error(load.error);
}

// Node pointers are bound first because the builders and event handlers below use them, several
// without a null check (Color in OnClickSelectItem, SaveButton in Save).
void RoomPanel::Inited() {
    const engine::LifetimeRef life = Lifetime();
    BgNode = &BindNode("BG");
    Content = &BindNode("Content");
    List = &BindNode("UI/List");
    Flex = &BindNode("UI/List/Flex");
    Flex2 = &BindNode("UI/List/Flex/Flex2");
    VerticalParent = &BindNode("UI/List/ItemGroup");
    HorizontalParent = &BindNode("UI/List/Scroll View/Viewport/Content");
    Color = &BindNode("UI/List/Color");
    SaveButton = &BindNode("UI/Save");
    mCloseBtn = &BindNode("UI/Close");
    SnowMantf = &BindNode("UI/SnowManBtn/Tip");
    ColorPicker = &BindNode("CustomColorPanel");
    Bind<engine::Button>("BG").OnClicked().AddListener([this] { ClickBG(); }, life);
    Bind<engine::Button>("UI/List/Flex").OnClicked().AddListener([this] { FlexAnim(); }, life);
    Bind<engine::Button>("UI/List/SetButton").OnClicked().AddListener(
        [] { WQ::PanelController::Instance().Open("SetPanel"); }, life);
    Bind<engine::Button>("UI/List/Color").OnClicked().AddListener([this] { OnClickColorPanel(); }, life);
    Bind<engine::Button>("UI/Save").OnClicked().AddListener([this] { Save(); }, life);
    Bind<engine::Button>("UI/Close").OnClicked().AddListener([this] { OnClickCloseBtn(); }, life);
    SetLanguageText("UI/Save/Text", 31001);
    SetLanguageText("UI/Delete/Text", kTrashText);
    SetLanguageText("CustomColorPanel/BG/YesButton/Text", 10043);
    SetLanguageText("CustomColorPanel/BG/NoButton/Text", 10044);
    Color->SetActive(false);
    // Sets the handle to match the starting value of close: with close false, the image on Flex is
    // off and Flex2 shows. FlexAnim keeps the same pairing after each slide.
    Flex->GetComponent<engine::Image>()->SetEnabled(close);
    Flex2->SetActive(!close);
    BuildSnowMan();
    BuildPalette();
    AddListeners();
}

// Connects the editor to events raised elsewhere, such as a changed object or a picked category
// tab. Each listener is given the panel's lifetime, which ties it to this editor rather than to
// the event centre.
void RoomPanel::AddListeners() {
    const engine::LifetimeRef life = Lifetime();
    using WQ::EventCenter;
    EventCenter::AddListener<EventType::OnRoomChange>(WQ::Bind(this, &RoomPanel::ActiveSaveButton, life));
    EventCenter::AddListener<EventType::OnRoomTypeSelect>(WQ::Bind(this, &RoomPanel::OnClickSelectItem, life));
    EventCenter::AddListener<EventType::GuideHideRoomCloseBtn>(WQ::Bind(this, &RoomPanel::HideCloseBtn, life));
    EventCenter::AddListener<EventType::UpdateGuideStep>(WQ::Bind(this, &RoomPanel::UpdateGuideStep, life));
    EventCenter::AddListener<AdInsertEventType::DressOrDiyPanelInsert>(
        WQ::Callback<>::Make(this, 1, [] { AdsInsert::Instance().DressOrDiyInsertRecover(); }, life));
    EventCenter::AddListener<AdInsertEventType::DressOrDiyPanelRewrad>(
        WQ::Callback<>::Make(this, 2, [] { AdsInsert::Instance().DressOrDiyInsert_PlayRewardRecover(); }, life));
}

// The button starts hidden and is shown just when the event has begun and is open and the tutorial
// is finished. With no snowman hook registered, or guideFinished unset, the method stops at the
// first return.
void RoomPanel::BuildSnowMan() {
    engine::Node& button = BindNode("UI/SnowManBtn");
    button.SetActive(false);
    RoomSnowMan* snow = RoomPanelServices::SnowMan();
    if (!snow || !snow->checkTime || !RoomPanelServices::GuideFinished() || !snow->IsOpen) return;
    Bind<engine::Button>("UI/SnowManBtn").OnClicked().AddListener(
        [] { WQ::PanelController::Instance().Open("SnowManPanel", {std::string("manual")}); }, Lifetime());
    try {
        SetLanguageText("UI/SnowManBtn/Tip/Text", kSnowTipText);
    } catch (const WQ::LanguageTextError& error) {
        // The announcement's texts come with it; the button works without its tip.
        engine::Log::Once(engine::LogLevel::Warning, "scene editor snowman tip", std::string("RoomPanel: ") + error.what());
    }
    if (engine::TweenManager* tweens = Tweens())
        engine::TweenLocalScale(*tweens, *SnowMantf, 1.1f, 0.5).SetLoops(-1, engine::LoopType::Yoyo);
    button.SetActive(true);
    if (snow->isShowType == 1) {
        // Moved on from 1 before the panel opens, so a later editor that reads the same state does
        // not open the announcement again.
        snow->isShowType = 2;
        WQ::PanelController::Instance().Open("SnowManPanel", {std::string("non-manual")});
    }
}

void RoomPanel::bigAni() {
    if (engine::TweenManager* tweens = Tweens())
        engine::TweenLocalScale(*tweens, *SnowMantf, 1.f, time).SetEase(engine::Ease::Linear).OnComplete([this] { smallAni(); });
}

void RoomPanel::smallAni() {
    if (engine::TweenManager* tweens = Tweens())
        engine::TweenLocalScale(*tweens, *SnowMantf, 0.8f, time).SetEase(engine::Ease::Linear).OnComplete([this] { bigAni(); });
}

// Creates the cell list, one tab for each RoomPath row and the per-category row index. The pool
// gets its parent node here, ahead of UpdateRoomVerticalGroup, which takes cells from it.
void RoomPanel::BuildPalette() {
    engine::TemplateLibrary* templates = WQ::PanelController::Instance().Templates();
    if (!templates) return;
    RoomPaletteData& palette = RoomPaletteData::Instance();
    if (engine::Node* list = templates->Instantiate(RoomVerticalItem::kTemplate, *VerticalParent)) {
        palette.RoomVerticalGroup = std::make_unique<RoomVerticalItem>(*list);
        if (engine::Node* cells = palette.RoomVerticalGroup->CreateTransform()) RoomItemPool::Instance().SetParent(*cells);
    }
    MakerCommonData& tables = MakerCommonData::Instance();
    for (const auto& [key, row] : tables.RoomPath)
        if (engine::Node* tab = templates->Instantiate(RoomHorizontalItem::kTemplate, *HorizontalParent))
            tab->AddComponent<RoomHorizontalItem>()->Init(static_cast<RoomMoveType>(row.ID));
    RoomData& room = RoomData::Instance();
    // Filled once per RoomData. The first loop uses operator[] to create an entry for each
    // category, even one without rows; the second copies the table rows into their categories.
    // These copies serve for order and lookup, while unlock changes go to MakerCommonData's own
    // table.
    if (room.RoomItemDataDic.empty()) {
        for (const auto& [key, row] : tables.RoomPath) room.RoomItemDataDic[static_cast<RoomMoveType>(row.ID)];
        for (const auto& [id, row] : tables.RoomTableData) room.RoomItemDataDic[row.categoryId][id] = row;
    }
}

// Prepares the scene, then resets the change state, then opens the palette. An Edit opening
// without a room cannot be shown, so it logs the error and returns home before any of the later
// steps.
void RoomPanel::OnShow(const Args& args) {
    PanelBase::OnShow();
    openType = args.openType;
    RoomPanelServices::ThinkHandle(4);
    RoomData::Instance().adsNum = 0;
    if (RoomPanelServices::GuideFinished()) WQ::EventAnalytics::Instance().EventTrack("scene_start");
    if (openType == PanelOpenType::Edit) {
        if (!args.room) {
            engine::Log::Error("RoomPanel: an Edit opening without a scene");
            LeaveForHome();
            return;
        }
        LocalDataManager::Instance().CreateRoomInstance(*args.room, Content);
        // Loaded objects are renumbered from Obj1 so that names continue without a clash: a scene
        // with three objects gets Obj1 to Obj3, and the next call of NextObjectName gives Obj4.
        m_objectCount = 0;
        for (RoomMoveItem* item : SceneObjects()) item->GetNode().SetName(NextObjectName());
        BGID(args.room->BGID);
        editID = args.room->SaveID;
    } else {
        MakerCommonData& tables = MakerCommonData::Instance();
        // Lets an interstitial play on every third new scene: counting from 0, the openings give
        // 1, 2 and 3, and 3 > 2 resets the counter and sets canPlayInsert. Edit openings do not
        // count.
        if (++tables.CreateInsertNum > 2) {
            tables.CreateInsertNum = 0;
            WQ::CommonData::Instance().canPlayInsert = true;
        }
        BGID(kCreateBGID);
    }
    // Clears the change mark on the panel's first showing alone; a later OnShow of the same panel
    // keeps it. It stands after the scene is loaded, so change events raised while loading do not
    // count as edits.
    if (!OnRoomChangeFlag) {
        OnRoomChangeFlag = true;
        OnRoomChange = false;
    }
    // Hidden after loading for the same reason: a visible button means there is something to save,
    // and OnClickCloseBtn relies on that.
    SaveButton->SetActive(false);
    TpEntryAdScene::Instance().EntryRewardAdScenario(RewardScene::RoomPanelReward);
    TpEntryAdScene::Instance().EntruInsertAdScenario(InsertScene::roomplay);
    RoomData& room = RoomData::Instance();
    // Looks up the tab of the category that was open last. A category without a live tab is passed
    // over, and the cell list below is filled either way.
    if (RoomHorizontalItem* tab = [&]() -> RoomHorizontalItem* {
            auto& tabs = RoomPaletteData::Instance().RoomHorizontal;
            auto found = tabs.find(room.currentOpenGroup);
            engine::Node* node = found == tabs.end() ? nullptr : found->second.Get();
            return node ? node->GetComponent<RoomHorizontalItem>() : nullptr;
        }())
        tab->SetActive(true);
    UpdateRoomVerticalGroup(room.currentOpenGroup);
    AdsInsert::Instance().DressorDiySwtichAdInsert();
}

void RoomPanel::Destroy(const std::string& name) {
    PanelBase::Destroy(name);
    AdsInsert::Instance().StopDressorDiySwtichAdInsert();
    RoomPaletteData::SetInstance(nullptr);
    RoomData::SetInstance(nullptr);
    // Clears the entry only if it still names this panel, so that destroying an old editor cannot
    // unregister a newer one.
    if (Instance().panel == this) Instance() = {};
}

// The id is stored before anything can fail, so a save records it even when no picture is found.
// Without a picture the image's sprite is cleared and the node keeps its previous size.
void RoomPanel::BGID(int id) {
    bGID = id;
    const std::unique_ptr<WQ::ILoader>& loader = WQ::LoaderManager::Instance().loader;
    engine::SpritePtr picture = loader ? loader->GetABAsset(std::to_string(id)) : nullptr;
    auto* image = BgNode ? BgNode->GetComponent<engine::Image>() : nullptr;
    if (!image) return;
    if (!picture) engine::Log::Debug("RoomPanel: background " + std::to_string(id) + " has no picture");
    image->SetSprite(picture);
    if (picture && picture->Width() > 0 && picture->Height() > 0) {
        // The larger ratio is taken so that both sides cover the area and the proportions stay. A
        // 1200x1080 picture gives 2 and 1, so the scale is 2 and the node becomes 2400x2160, with
        // the excess height beyond the screen.
        const float scale = std::max(kBackgroundCover.x / picture->Width(), kBackgroundCover.y / picture->Height());
        BgNode->SetSize({picture->Width() * scale, picture->Height() * scale});
    }
}

std::string RoomPanel::NextObjectName() { return "Obj" + std::to_string(++m_objectCount); }

void RoomPanel::ClickBG() {
    if (RoomMoveItem* current = RoomData::Instance().CurrentMoveItem.Get()) current->DisAssist();
}

// Slides the list to its other position. Without a tween manager nothing happens, and close keeps
// its value, so the flag and the list's position stay in step.
void RoomPanel::FlexAnim() {
    engine::TweenManager* tweens = Tweens();
    if (!tweens || !List) return;
    // Stops a slide still under way, so that two tweens do not drive the same position when the
    // handle is tapped quickly.
    m_flex.Kill();
    m_flex = engine::TweenAnchoredPositionX(*tweens, *List, close ? kListOpenX : kListClosedX, 0.5)
                 .SetEase(engine::Ease::OutBounce);
    // Flipped at once rather than when the slide ends, so a tap in mid-slide turns the list back.
    // From close false the target is kListClosedX, and close is already true while the list moves.
    close = !close;
    Flex->GetComponent<engine::Image>()->SetEnabled(close);
    Flex2->SetActive(!close);
}

void RoomPanel::OnClickSelectItem(RoomMoveType category) {
    Color->SetActive(category == RoomMoveType::Word);
    // UpdateUnlock, called inside, goes by RoomData's currentOpenGroup and not by this argument,
    // so currentOpenGroup must already hold the new category for its owned rows to be unlocked in
    // this pass.
    UpdateRoomVerticalGroup(category);
    // Comes after the rebinding, when the cells have let go of the former category's rows.
    if (const std::unique_ptr<WQ::ILoader>& loader = WQ::LoaderManager::Instance().loader) loader->UnloadUnUsedAtlas(false);
}

// Two passes over one map put areaId 1 in front and keep the map's order within both groups. Ids
// 5, 7 and 9 with areaId 2, 1 and 2 come out as 7, 5, 9. An unknown category gives an empty list.
std::vector<int> RoomPanel::RowIds(RoomMoveType category) const {
    std::vector<int> ids;
    RoomData& room = RoomData::Instance();
    auto rows = room.RoomItemDataDic.find(category);
    if (rows == room.RoomItemDataDic.end()) return ids;
    for (const auto& [id, row] : rows->second)
        if (row.areaId == 1) ids.push_back(id);
    for (const auto& [id, row] : rows->second)
        if (row.areaId != 1) ids.push_back(id);
    return ids;
}

// Works in two steps: first the ids the player owns, skipping those absent from the table, then
// the Suit rows. It writes to MakerCommonData's table, which outlives the editor, and touches the
// open category alone.
void RoomPanel::UpdateUnlock() {
    GameData& game = GameData::Instance();
    auto& table = MakerCommonData::Instance().RoomTableData;
    const RoomMoveType open = RoomData::Instance().currentOpenGroup;
    for (int id : game.GetRoomItem())
        if (auto row = table.find(id); row != table.end() && row->second.categoryId == open)
            row->second.unlockType = unlockType::unLock;
    for (auto& [id, row] : table)
        if (row.categoryId == open && row.unlockType == unlockType::Suit) row.unlockType = unlockType::unLock;
}

// Reuses the cells already in the list. With 12 cells and 8 rows, the first 8 are rebound and the
// other 4 go back to the pool; with 8 cells and 12 rows, 4 more are taken from it.
void RoomPanel::UpdateRoomVerticalGroup(RoomMoveType category) {
    RoomPaletteData& palette = RoomPaletteData::Instance();
    if (!palette.RoomVerticalGroup) return;
    auto& table = MakerCommonData::Instance().RoomTableData;
    // Pointers into the live table, not copies, so the unlock states UpdateUnlock writes next are
    // what InitItem sees. The table must not lose these rows while the pointers are in use.
    std::vector<RoomJsonObject*> rows;
    for (int id : RowIds(category))
        if (auto row = table.find(id); row != table.end()) rows.push_back(&row->second);
    UpdateUnlock();
    palette.RoomVerticalGroup->SetScrollbarValue(1);
    std::vector<engine::NodeHandle>& cells = palette.TargetRoomList;
    // Stale handles go first: the loop below uses CellAt's result for existing positions without a
    // null test, and a dead entry would also take up a row's place.
    std::erase_if(cells, [](const engine::NodeHandle& cell) { return !CellAt(cell); });
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i < cells.size()) {
            RoomItem* cell = CellAt(cells[i]);
            // A reused cell still carries its former row, so it is cleaned before the new one is
            // bound.
            cell->Clean();
            cell->InitItem(cell->GetNode(), *rows[i]);
        } else if (RoomItem* cell = RoomItemPool::Instance().Get(*rows[i])) {
            cells.push_back(cell->GetNode().Handle());
        }
    }
    RemoveOverItem(rows.size());
    MarkChosenBackground();
}

void RoomPanel::RemoveOverItem(size_t from) {
    std::vector<engine::NodeHandle>& cells = RoomPaletteData::Instance().TargetRoomList;
    for (size_t i = from; i < cells.size(); ++i)
        if (RoomItem* cell = CellAt(cells[i])) RoomItemPool::Instance().Remove(*cell);
    // The test matters because resize would otherwise lengthen a shorter list with empty handles.
    if (cells.size() > from) cells.resize(from);
}

void RoomPanel::MarkChosenBackground() {
    // The background in use shows as chosen; marking it is no change of the scene.
    for (const engine::NodeHandle& handle : RoomPaletteData::Instance().TargetRoomList)
        if (RoomItem* cell = CellAt(handle); cell && cell->m_table && cell->m_table->areaId == 1 && cell->m_table->ID == bGID)
            cell->SetActive();
}

void RoomPanel::OnClickColorPanel() { RoomPanelServices::OpenWordCustom(*ColorPicker); }

// Sets two marks with different uses: the visible button makes closing ask about saving, while
// OnRoomChange decides whether leaving may play an interstitial. Save hides the button but leaves
// OnRoomChange set.
void RoomPanel::ActiveSaveButton() {
    OnRoomChange = true;
    if (SaveButton) SaveButton->SetActive(true);
}

std::vector<RoomMoveItem*> RoomPanel::SceneObjects() const {
    std::vector<RoomMoveItem*> objects;
    if (Content) CollectObjects(*Content, objects);
    return objects;
}

// Leaves SaveID unset, since the id depends on how the editor was opened; Save fills it in.
LocalRoomData RoomPanel::CollectScene() const {
    LocalRoomData scene;
    scene.BGID = bGID;
    for (RoomMoveItem* item : SceneObjects()) scene.localRoomDataItems.push_back(RoomFactory::RecordOf(*item));
    return scene;
}

// Nothing that announces the scene to the rest of the game happens until the write has succeeded.
// A failed write returns early with a toast, leaving the panel and its save button as they are.
void RoomPanel::Save() {
    const std::vector<RoomMoveItem*> objects = SceneObjects();
    LocalRoomData scene = CollectScene();
    GameData& game = GameData::Instance();
    const bool created = openType != PanelOpenType::Edit;
    // The id is taken once per panel. If the first attempt takes 7 and its write fails, the retry
    // finds isSave true and uses 7 again instead of using up another id.
    if (created && !isSave) {
        isSave = true;
        m_saveID = game.TakeNewRoomSaveID();
    }
    scene.SaveID = created ? m_saveID : editID;
    std::error_code folderError;
    // The error_code overload reports a folder failure without throwing; folderError is not read,
    // and the result of SaveData decides whether the save succeeded.
    std::filesystem::create_directories(WQ::LocalDataManager::SavePath(kSaveFolder, scene.SaveID).parent_path(),
                                        folderError);
    if (!WQ::LocalDataManager::SaveData(scene, kSaveFolder)) {
        WQ::Tools::ShowToast(WQ::Tools::GetLanguage(kSaveFailedText));
        return;
    }
    if (created) {
        game.isCreateBGGirdItem = true;
        game.CurClickBGGridItemSaveID(scene.SaveID);
        game.SetNewHomeBG(scene.SaveID);
    }
    // Reads the raw object pointers gathered above, so it has to run before LeaveForHome closes
    // the panel that holds those objects.
    MarkSaveRoom(objects);
    SaveButton->SetActive(false);
    AdsInsert& insert = AdsInsert::Instance();
    insert._InsertLocation = InsertLocation::roomplay;
    if (!RoomPanelServices::GuideOpen() && OnRoomChange) insert.PlayDirectInsert({}, "roomplay");
    LeaveForHome();
    // After LeaveForHome just the game reference is used and no member of this panel, which may
    // already be closing.
    game.SetTaskState(1, true, false, {});
    game.SetTaskState(10, true, false, {});
}

// Reports a saved scene in two ways: one "item_use" event per object to the partner analytics, if
// there is one, and a single "saveacc" event with two parallel lists, where position i in both
// belongs to the same object. When MarkFilter refuses, the tutorial step report at the end is
// skipped too.
void RoomPanel::MarkSaveRoom(const std::vector<RoomMoveItem*>& objects) const {
    if (!WQ::Tools::Instance().MarkFilter()) return;
    engine::sdk::PropertyList ids, kinds;
    auto partner = WQ::AnalyticsController::Instance().analyticsInstance;
    for (RoomMoveItem* item : objects) {
        const std::int64_t kind = static_cast<int>(item->moveType);
        ids.push_back(std::int64_t{item->SaveDataID});
        kinds.push_back(kind);
        if (partner)
            partner->OnNewEvent("item_use", {{"item_type1", WQ::AnalyticsValue(std::int64_t{1})},
                                             {"item_id", WQ::AnalyticsValue(std::int64_t{item->SaveDataID})},
                                             {"item_type2", WQ::AnalyticsValue(kind)}});
    }
    WQ::EventAnalytics::Instance().EventTrack("saveacc", engine::sdk::Properties{{"save_itemid", ids}, {"save_typeid", kinds}});
    RoomPanelServices::ThinkHandle(5);
}

// The save button's visibility stands for unsaved changes. When it is hidden, the editor leaves at
// once through the same path as the answer "no".
void RoomPanel::OnClickCloseBtn() {
    if (!SaveButton->ActiveSelf()) {
        CallBack(false);
        return;
    }
    const engine::LifetimeRef life = Lifetime();
    // The question is a panel of its own and can be answered after this editor has ended, so the
    // lifetime is captured and checked before this is used.
    AnswerAction answer = [this, life](bool save) {
        if (!life.Expired()) CallBack(save);
    };
    WQ::PanelController::Instance().Open<AskPanel>({answer, WQ::Tools::GetLanguage(kAskText), {}});
}

// Closes the question first, so it does not stay over the home screen or over the editor after a
// failed save. With save true, leaving is left to Save, which stays here if the write fails.
void RoomPanel::CallBack(bool save) {
    WQ::PanelController::Instance().Close(AskPanel::kTypeName);
    if (save) {
        Save();
        return;
    }
    AdsInsert& insert = AdsInsert::Instance();
    insert._InsertLocation = InsertLocation::roomplay;
    if (!RoomPanelServices::GuideOpen() && OnRoomChange) insert.PlayDirectInsert({}, "roomplay");
    LeaveForHome();
}

void RoomPanel::LeaveForHome() {
    Close();
    WQ::PanelController::Instance().Open("MakerPanel", {1});
}

void RoomPanel::HideCloseBtn() {
    if (mCloseBtn) mCloseBtn->SetActive(false);
}

void RoomPanel::UpdateGuideStep() {
    // The tutorial is off: there is no overlay to point at the save button or the second cell.
}
