/*
 * Turns each saved character into a card that can place it in the scene, edit it, delete it or
 * change its note. CreateAll reads the saves and passes each record to Create, which binds the
 * card before it starts the entrance or sets the partner look, as both need what Bind stores. The
 * card's own localRoleData feeds all later actions, and UpdateText replaces it only after a
 * successful save. Deleting and note editing run in two steps: a panel is opened, and its answer
 * comes back to the card through OnCard.
 */
#include "home/maker_role_grid_item.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/events/event_center.h"
#include "framework/events/event_type.h"
#include "framework/tables/tools.h"
#include "home/edit_panel.h"
#include "home/maker_card_host.h"
#include "home/maker_card_support.h"
#include "home/maker_photo_mode.h"
#include "home/maker_save_files.h"
#include "home/maker_scene.h"
#include "home/panel_open_type.h"
#include "rewards/reward_records.h"
#include "stage/room_move_item.h"
#include "state/game_data.h"
#include "state/rig/local_data_manager.h"
#include "state/state_services.h"
#include "state/wq_local_data_manager.h"

namespace {

constexpr const char* kPreviewPath = "RoleBG/mask/Role";

bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

engine::Text* TextAt(engine::Node& card, std::string_view path) {
    engine::Node* node = card.Find(path);
    return node ? node->GetComponent<engine::Text>() : nullptr;
}

void SetActiveAt(engine::Node& card, std::string_view path, bool active) {
    if (engine::Node* node = card.Find(path)) node->SetActive(active);
}

} // namespace

MakerRoleGridItem* MakerRoleGridItem::Create(engine::Node& node, LocalRoleData record, bool isCreate,
                                             MakerCardHost& host) {
    auto* card = node.AddComponent<MakerRoleGridItem>();
    card->Bind(std::move(record), host);
    GameData& game = GameData::Instance();
    // The entrance is tried only for a card made with isCreate while the game flag is set. The
    // preview is hidden and the flag used up only if StartEntrance succeeds; otherwise the preview
    // stays visible and the flag waits for another card. ShowPreview is the callback that brings
    // the preview back.
    if (isCreate && game.isCreateRoleGirdItem &&
        maker_cards::StartEntrance(host, node, maker_cards::OnCard(node, &MakerRoleGridItem::ShowPreview))) {
        if (engine::Node* preview = card->m_previewParent.Get()) preview->SetActive(false);
        game.isCreateRoleGirdItem = false;
    }
    card->checkFirend();
    // Each card listens, so one broadcast reaches them all. The check in GuideCreateRole stops a
    // card from placing a character when one is already there.
    WQ::EventCenter::AddListener<EventType::GuideClickMakerRoleItem>(
        WQ::Bind(card, &MakerRoleGridItem::GuideCreateRole, node.Lifetime()));
    return card;
}

// The record is stored first because the node name, the texts, the preview and the badge are all
// taken from it. A SaveID of 12 names the node RoleCard12.
void MakerRoleGridItem::Bind(LocalRoleData record, MakerCardHost& host) {
    m_host = &host;
    localRoleData = std::move(record);
    engine::Node& node = GetNode();
    node.SetName("RoleCard" + std::to_string(localRoleData.SaveID));
    engine::Node* preview = node.Find(kPreviewPath);
    m_previewParent = engine::NodeHandle(preview);
    maker_cards::WireButton(node, "RoleBG/mask/Edit", maker_cards::OnCard(node, &MakerRoleGridItem::Edit));
    maker_cards::WireButton(node, "RoleBG/mask/Delete", maker_cards::OnCard(node, &MakerRoleGridItem::Delete));
    maker_cards::WireButton(node, "RoleBG/mask/RoleButton", maker_cards::OnCard(node, &MakerRoleGridItem::CreateRole));
    maker_cards::WireButton(node, "Note", maker_cards::OnCard(node, &MakerRoleGridItem::Note));
    nameText = TextAt(node, "Note/tip");
    desText = TextAt(node, "Note/Des");
    mCanvasGroup = node.GetComponent<engine::CanvasGroup>();
    if (engine::Node* cover = node.Find("MaskContent")) maskContent = cover->GetComponent<engine::CanvasGroup>();
    if (nameText) nameText->SetText(localRoleData.NickName.value_or(""));
    if (desText) desText->SetText(localRoleData.Des.value_or(""));
    // Without a preview node no character instance is made and _spineItem stays unset. The scene
    // object is registered under the SaveID only when there is one.
    if (preview) {
        _spineItem = LocalDataManager::Instance().CreateRoleInstance(localRoleData, preview);
        if (engine::Node* object = _spineItem->SceneObject()) host.RegisterCardPreview(localRoleData.SaveID, *object);
    }
    if (engine::Node* badge = node.Find("New")) New = badge->GetComponent<engine::Image>();
    SetNewIcon();
}

std::vector<MakerRoleGridItem*> MakerRoleGridItem::CreateAll(engine::Node& grid, MakerCardHost& host) {
    MakerSaveFiles::Records<LocalRoleData> saved = MakerSaveFiles::ReadNewestFirst<LocalRoleData>(MakerSaveFiles::kBodyFolder);
    // FirstDamageOfRun is asked only when this read found damage, so a clean read does not use up
    // the single notice.
    if (saved.damaged > 0 && MakerSaveFiles::Instance().FirstDamageOfRun()) host.ShowToast(MakerSaveFiles::kDamagedText);
    std::vector<MakerRoleGridItem*> cards;
    for (LocalRoleData& record : saved.records) {
        engine::Node* node = maker_cards::InstantiateCard(kTemplate, grid);
        if (!node) break;
        // cards.empty() is evaluated before the push, so just the first card, the newest save, may
        // play the entrance. The record is moved out and must not be read from saved afterwards.
        cards.push_back(Create(*node, std::move(record), cards.empty(), host));
    }
    return cards;
}

void MakerRoleGridItem::ShowPreview() {
    if (engine::Node* preview = m_previewParent.Get()) preview->SetActive(true);
}

// ---- badge, partner

bool MakerRoleGridItem::NewIconShown() const { return New && New->GetNode().ActiveSelf(); }

void MakerRoleGridItem::SetNewIcon() {
    if (!New) return;
    GameData& game = GameData::Instance();
    const int id = localRoleData.SaveID;
    // The badge needs the ID in the new list and not in the touched list: ID 7 in the first alone
    // shows it, in both hides it.
    New->GetNode().SetActive(Contains(game.GetNewHomeRole(), id) && !Contains(game.GetNewHomeTouchedRole(), id));
}

// The ID is recorded even when the card has no badge or it is already hidden.
void MakerRoleGridItem::SetTouchedRole() {
    if (NewIconShown()) New->GetNode().SetActive(false);
    // Recorded once: the touched list is appended to, and a card is placed any number of times.
    GameData& game = GameData::Instance();
    if (!Contains(game.GetNewHomeTouchedRole(), localRoleData.SaveID)) game.SetNewHomeTouchedRole(localRoleData.SaveID);
}

// Partner cards lose the edit and delete buttons, while placing and the note stay available. The
// look is set from isFirend at the time of the call, so a later change needs another call.
void MakerRoleGridItem::checkFirend() {
    engine::Node& node = GetNode();
    const bool partner = localRoleData.isFirend;
    SetActiveAt(node, "RoleBG/mask/Edit", !partner);
    SetActiveAt(node, "RoleBG/mask/Delete", !partner);
    SetActiveAt(node, "RoleBG/friendBg", partner);
    SetActiveAt(node, "Note/friendTile", partner);
    SetActiveAt(node, "RoleBG/Image", !partner);
}

// ---- place

RoomMoveItem* MakerRoleGridItem::CreateRole() {
    RoomMoveItem* item = MakerScene::PlaceCharacter(*m_host, localRoleData);
    // A failed placement leaves the badge on and the touched list unchanged.
    if (!item) return nullptr;
    // A window 2560 pixels wide gives x = -((2560 - 2140) / 2) = -210, with y set to 0. At 2140 or
    // less there is no value, and the item keeps both coordinates.
    if (std::optional<int> x = NewRoleStartX(m_host->ScreenPixelWidth()))
        item->GetNode().SetLocalPosition({static_cast<float>(*x), 0});
    // Fetched for each placement, because the same card can be placed more than once and SaveID
    // would be the same each time.
    item->onlyID = WQ::Tools::GetOnlyID();
    SetTouchedRole();
    return item;
}

void MakerRoleGridItem::GuideCreateRole() {
    engine::Node* content = m_host->RoleContent();
    if (!content) return;
    for (const auto& child : content->Children()) {
        const RoomMoveItem* item = child->GetComponent<RoomMoveItem>();
        // A child already marked destroyed can still be in the list and does not count, nor do
        // items of another moveType.
        if (item && !child->IsMarkedDestroyed() && item->moveType == RoomMoveType::Role) return;
    }
    CreateRole();
}

// ---- edit, delete, note

void MakerRoleGridItem::Edit() {
    // The card is still used after CloseHome, for the record and the badge, so closing the home
    // screen must not destroy it at once.
    m_host->CloseHome();
    m_host->OpenPanel("DressPanelNew", {PanelOpenType::Edit, localRoleData});
    SetTouchedRole();
}

// Only asks the question; the file and the card are removed in DeleteCallBack.
void MakerRoleGridItem::Delete() {
    m_host->OpenPanel("AskPanel", {AnswerAction(maker_cards::OnCard(GetNode(), &MakerRoleGridItem::DeleteCallBack)),
                                   WQ::Tools::GetLanguage(kDeleteQuestionText)});
}

void MakerRoleGridItem::DeleteCallBack(bool yes) {
    m_host->ClosePanel("AskPanel");
    if (!yes) return;
    const std::string name = MakerSaveFiles::RelativePath(MakerSaveFiles::kBodyFolder, localRoleData.SaveID);
    // The two parts are joined as plain strings and no separator is added, so one of them has to
    // supply it. If the delete fails, the card stays, so the list still matches the disk.
    if (!LocalDataManager::Instance().DeleteFile(StateServices::PersistentDataPath().string() + name)) {
        m_host->ShowToast(kDeleteFailedText);
        return;
    }
    // Has to come before Destroy, as it works on the card's badge and record.
    SetTouchedRole();
    GetNode().Destroy();
}

// The panel starts with the texts the labels show, and empty strings where a label is missing. The
// record goes along with them.
void MakerRoleGridItem::Note() {
    EditorPtr record;
    record.nameText = nameText ? nameText->GetText() : "";
    record.desText = desText ? desText->GetText() : "";
    record.localRoleData = localRoleData;
    EditorAction answer = maker_cards::OnCard(GetNode(), &MakerRoleGridItem::UpdateText);
    m_host->OpenPanel("EditPanel", {record, answer});
}

void MakerRoleGridItem::UpdateText(const EditorPtr& result) {
    // The edit is made on a copy, so a failed save leaves record and labels as they were. Cleared
    // text is stored as an empty string, not as an absent value.
    LocalRoleData updated = localRoleData;
    updated.NickName = result.nameText;
    updated.Des = result.desText;
    if (!WQ::LocalDataManager::SaveData(updated, "BodySave/BodySave")) {
        m_host->ShowToast(kNoteFailedText);
        return;
    }
    localRoleData = std::move(updated);
    if (nameText) nameText->SetText(result.nameText);
    if (desText) desText->SetText(result.desText);
}
