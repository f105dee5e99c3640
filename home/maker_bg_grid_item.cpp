/*
 * Builds the drawer's scene cards from saved room records and turns taps on them into changes of
 * the home scene. CreateAll reads the records and makes a node and a card for each; Bind looks up
 * the template's parts, draws the miniature and wires the buttons. OnSelect has the old scene
 * saved, moves the selection and rebuilds the objects under the host's role content. The
 * remembered ids and the badge lists live in GameData and the selection lives in the host, so
 * cards share both and the order of the steps matters.
 */
#include "home/maker_bg_grid_item.h"

#include <algorithm>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "framework/assets/loader_manager.h"
#include "framework/events/event_center.h"
#include "framework/events/event_type.h"
#include "framework/tables/tools.h"
#include "home/maker_card_host.h"
#include "home/maker_card_support.h"
#include "home/maker_save_files.h"
#include "home/panel_open_type.h"
#include "rewards/reward_records.h"
#include "stage/room_move_item.h"
#include "state/game_data.h"
#include "state/rig/local_data_manager.h"
#include "state/state_services.h"

namespace {

constexpr engine::Color kSelectedColour{1.f, 0.36f, 0.42f, 1.f};
// The size of a scene: the home scene node's reference size, which the miniature shrinks.
constexpr engine::Vec2 kSceneSize{1920, 1080};

bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// The picture's asset name is the id in decimal, so 12 loads "12". Without a loader the result is
// null.
engine::SpritePtr ScenePicture(int bgId) {
    const auto& loader = WQ::LoaderManager::Instance().loader;
    return loader ? loader->GetABAsset(std::to_string(bgId)) : nullptr;
}

} // namespace

MakerBGGridItem* MakerBGGridItem::Create(engine::Node& node, LocalRoomData record, bool isCreate, MakerCardHost& host) {
    auto* card = node.AddComponent<MakerBGGridItem>();
    card->Bind(std::move(record), host);
    GameData& game = GameData::Instance();
    // The flag is cleared only once the entrance has really started; when the host has no routines
    // or tweens it stays set.
    if (isCreate && game.isCreateBGGirdItem && maker_cards::StartEntrance(host, node, {}))
        game.isCreateBGGirdItem = false;
    return card;
}

// Parts missing from the template leave their pointers null, which is why later uses test them
// first.
void MakerBGGridItem::Bind(LocalRoomData record, MakerCardHost& host) {
    m_host = &host;
    localRoomData = std::move(record);
    engine::Node& node = GetNode();
    node.SetName("SceneCard" + std::to_string(localRoomData.SaveID));
    image = node.GetComponent<engine::Image>();
    if (engine::Node* picture = node.Find("BG")) {
        BG = picture->GetComponent<engine::Image>();
        engine::Node* scene = picture->FindChild("Scene");
        if (!scene) scene = picture->CreateChild("Scene");
        scene->SetSizeDelta(kSceneSize);
        const engine::Vec2 fit = picture->Size();
        // The smaller ratio keeps the whole scene inside the picture. A 480x216 picture gives 0.25
        // and 0.2, so the scale is 0.2 and the scene is drawn 384x216.
        scene->SetLocalScale(std::min(fit.x / kSceneSize.x, fit.y / kSceneSize.y));
        // Drawn only: a tap on a miniature object goes to the card.
        auto* group = scene->GetComponent<engine::CanvasGroup>();
        if (!group) group = scene->AddComponent<engine::CanvasGroup>();
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
        m_scene = scene->Handle();
    }
    if (BG) BG->SetSprite(ScenePicture(localRoomData.BGID));
    // Needs m_scene, so it comes after the scene node is found or made; without a "BG" node it
    // does nothing.
    createSmallItem();
    maker_cards::WireButton(node, "Edit", maker_cards::OnCard(node, &MakerBGGridItem::Edit));
    maker_cards::WireButton(node, "Delete", maker_cards::OnCard(node, &MakerBGGridItem::Delete));
    if (auto* button = node.GetComponent<engine::Button>())
        button->OnClicked().AddListener(maker_cards::OnCard(node, &MakerBGGridItem::OnSelect), node.Lifetime());
    mCanvasGroup = node.GetComponent<engine::CanvasGroup>();
    if (engine::Node* cover = node.Find("MaskContent")) maskContent = cover->GetComponent<engine::CanvasGroup>();
    if (engine::Node* badge = node.Find("New")) New = badge->GetComponent<engine::Image>();
    SetSelect(false);
    SetNewIcon();
}

std::vector<MakerBGGridItem*> MakerBGGridItem::CreateAll(engine::Node& grid, MakerCardHost& host) {
    MakerSaveFiles::Records<LocalRoomData> saved =
        MakerSaveFiles::ReadNewestFirst<LocalRoomData>(MakerSaveFiles::kRoomFolder);
    // FirstDamageOfRun is asked only when something is damaged, so a read without damage never
    // reaches it.
    if (saved.damaged > 0 && MakerSaveFiles::Instance().FirstDamageOfRun()) host.ShowToast(MakerSaveFiles::kDamagedText);
    std::vector<MakerBGGridItem*> cards;
    for (LocalRoomData& record : saved.records) {
        engine::Node* node = maker_cards::InstantiateCard(kTemplate, grid);
        // The remaining records use the same template, so the loop stops here and returns the
        // cards made so far.
        if (!node) break;
        // The list is still empty only for the first, newest record: three records pass true,
        // false, false.
        cards.push_back(Create(*node, std::move(record), cards.empty(), host));
    }
    return cards;
}

void MakerBGGridItem::SelectStartCard(const std::vector<MakerBGGridItem*>& cards) {
    if (cards.empty()) return;
    // With cards 9, 7, 4 and a wanted id of 7, card 7 is selected; with a wanted id of 5, card 9
    // is.
    const int wanted = GameData::Instance().CurClickBGGridItemSaveID();
    auto card = std::find_if(cards.begin(), cards.end(), [wanted](MakerBGGridItem* c) { return c->SaveID() == wanted; });
    (card != cards.end() ? *card : cards.front())->OnSelect();
}

// ---- selecting

void MakerBGGridItem::OnSelect() {
    GameData& game = GameData::Instance();
    // Written before the check for the same card, so that a repeated tap still refreshes them.
    game.CurBGID = localRoomData.BGID;
    game.CurMakerBGGridSaveID = localRoomData.SaveID;
    game.CurClickBGGridItemSaveID(localRoomData.SaveID);
    MakerBGGridItem* previous = m_host->CurrentSelectBGGrid();
    if (previous == this) return;
    if (previous) {
        // The previous scene's file gets what the home scene holds before this scene replaces it.
        m_host->Save();
        previous->SetSelect(false);
    }
    SetTouchedRole();
    // Moved only after the save above, so the host still reports the previous card while that
    // scene is being saved.
    m_host->SetCurrentSelectBGGrid(this);
    SetSelect(true);
    if (engine::Image* background = m_host->Background()) background->SetSprite(ScenePicture(localRoomData.BGID));
    if (engine::Node* content = m_host->RoleContent()) CreateRoomInstance(localRoomData, *content);
}

void MakerBGGridItem::SetSelect(bool selected) {
    if (image) image->SetColor(selected ? kSelectedColour : engine::Color::White());
}

void MakerBGGridItem::CreateRoomInstance(const LocalRoomData& record, engine::Node& content) {
    cleanItem(content);
    for (const LocalRoomDataItem& item : record.localRoomDataItems) CreateRoomItem(item, content);
    // Sent once, after the last object is made, so that listeners find the complete scene and not
    // a part of it.
    WQ::EventCenter::Broadcast<EventType::BgItemCreated>();
}

void MakerBGGridItem::CreateRoomItem(const LocalRoomDataItem& record, engine::Node& content) {
    LocalDataManager::Instance().CreateRoomItem(record, &content);
}

void MakerBGGridItem::cleanItem(engine::Node& content) {
    for (const auto& child : content.Children()) {
        const RoomMoveItem* item = child->GetComponent<RoomMoveItem>();
        // Only items of type Role stay; a child with no RoomMoveItem is removed as well.
        if (!item || item->moveType != RoomMoveType::Role) child->Destroy();
    }
}

void MakerBGGridItem::DeleteRoomItem() {
    if (engine::Node* content = m_host->RoleContent()) cleanItem(*content);
}

void MakerBGGridItem::createSmallItem() {
    // Uses LocalDataManager directly and not this card's CreateRoomInstance, which would clean the
    // target and broadcast BgItemCreated as if the home scene had changed.
    if (engine::Node* scene = m_scene.Get()) LocalDataManager::Instance().CreateRoomInstance(localRoomData, scene);
}

// ---- badge

bool MakerBGGridItem::NewIconShown() const { return New && New->GetNode().ActiveSelf(); }

void MakerBGGridItem::SetNewIcon() {
    if (!New) return;
    GameData& game = GameData::Instance();
    const int id = localRoomData.SaveID;
    // Shown for ids that are new and not yet touched: with new ids 3 and 5 and touched id 3, only
    // card 5 has the badge.
    New->GetNode().SetActive(Contains(game.GetNewHomeBG(), id) && !Contains(game.GetNewHomeTouchedBG(), id));
}

void MakerBGGridItem::SetTouchedRole() {
    // Lets each shown badge be recorded once: after the first touch it is hidden, and later calls
    // end here.
    if (!NewIconShown()) return;
    GameData::Instance().SetNewHomeTouchedBG(localRoomData.SaveID);
    New->GetNode().SetActive(false);
}

// ---- edit, delete

void MakerBGGridItem::Edit() {
    // Closing saves the home scene, which rewrites this card's record when it is the selected one.
    m_host->CloseHome();
    // The home screen is already closing, so when the scene editor is refused, the home screen is
    // opened again. This card can still be used here because the host destroys the screen only
    // after the frame.
    if (!m_host->OpenPanel("RoomPanel", {PanelOpenType::Edit, localRoomData})) m_host->OpenPanel("MakerPanel", {1});
    SetTouchedRole();
}

void MakerBGGridItem::Delete() {
    m_host->OpenPanel("AskPanel", {AnswerAction(maker_cards::OnCard(GetNode(), &MakerBGGridItem::DeleteCallBack)),
                                   WQ::Tools::GetLanguage(kDeleteQuestionText)});
}

void MakerBGGridItem::DeleteCallBack(bool yes) {
    // The dialog is closed for both answers, before the answer is looked at.
    m_host->ClosePanel("AskPanel");
    if (!yes) return;
    const std::string name = MakerSaveFiles::RelativePath(MakerSaveFiles::kRoomFolder, localRoomData.SaveID);
    // The file goes first, so a failure returns with the badge, the selection and the card
    // unchanged.
    if (!LocalDataManager::Instance().DeleteFile(StateServices::PersistentDataPath().string() + name)) {
        m_host->ShowToast(kDeleteFailedText);
        return;
    }
    SetTouchedRole();
    // A deleted scene is never written back: the selection goes with it.
    if (m_host->CurrentSelectBGGrid() == this) m_host->SetCurrentSelectBGGrid(nullptr);
    // Comes last because the card is a component of this node and goes with it.
    GetNode().Destroy();
}
