/*
 * Turns a card node into a working role card: construction looks up its children by name, builds
 * the preview and hooks the tap, which passes the card's Index to the studio's handler. Children
 * are held as handles and looked up again at each use, so a missing one just skips its step. The
 * staged character is bound from outside, and disposing the card drops that reference without
 * taking the character off the stage.
 */
#include "scenes/studio_role_item.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"
#include "scenes/studio_move_role_item.h"
#include "state/rig/spine_item.h"
#include "state/rig/spine_manager.h"

namespace {

template <class T>
T* ComponentOf(const engine::NodeHandle& handle) {
    engine::Node* node = handle.Get();
    return node ? node->GetComponent<T>() : nullptr;
}

} // namespace

StudioRoleItem::StudioRoleItem(engine::Node& card, LocalRoleData record, int index, Release release)
    : Index(index), mTrans(&card), mRoleData(std::move(record)), mRelease(std::move(release)) {
    mSpineParent = engine::NodeHandle(card.TryFind("SpineParent"));
    mBGBtn = engine::NodeHandle(card.TryFind("BG"));
    mSelectedBG = engine::NodeHandle(card.TryFind("SelectedBG"));
    mSelectToggle = engine::NodeHandle(card.TryFind("SelectToggle"));
    SetSelectedFrame(false);
    // The check only displays state; it is switched from code, as in SetToggleByIndex.
    if (auto* toggle = GetUIToggle()) toggle->SetInteractable(false);
    if (auto* button = ComponentOf<engine::Button>(mBGBtn)) button->OnClicked().AddListener([this] { onBGBtnClick(); }, mLife.Ref());
    if (engine::Node* parent = mSpineParent.Get()) {
        // Reads the member because record has already been moved from.
        mSpineGo = SpineManager::Instance().CreateSpineEntity(*mRoleData, parent, false);
        if (engine::Node* preview = mSpineGo ? mSpineGo->SceneObject() : nullptr) preview->SetLocalScale(kPreviewScale);
    }
}

StudioRoleItem::~StudioRoleItem() { Dispose(); }

void StudioRoleItem::SetToggleChangedHandler(std::function<void(bool)> handler) {
    if (auto* toggle = GetUIToggle(); toggle && handler) toggle->OnValueChanged().AddListener(std::move(handler), mLife.Ref());
}

void StudioRoleItem::onBGBtnClick() {
    if (mBGBtnClickHandler) mBGBtnClickHandler(Index);
}

// Fields not copied here keep their defaults, and edits to the copy's lists leave the card's
// record unchanged.
std::optional<LocalRoleData> StudioRoleItem::GetLocalRoleData() const {
    if (!mRoleData) return std::nullopt;
    const std::optional<std::vector<int>>& worn = mRoleData->RawRoleData();
    if (!worn || worn->empty()) return std::nullopt;
    LocalRoleData copy;
    copy.SaveID = mRoleData->SaveID;
    copy.HairColor = mRoleData->HairColor;
    copy.BodyColor = mRoleData->BodyColor;
    copy.OnlyID = mRoleData->OnlyID;
    copy.RoleDataIDList() = *worn;
    copy.SelectData() = *worn;
    return copy;
}

// Called with 2, it turns card 2 on and a card with any other index off; -1 turns off every card
// with a non-negative index.
void StudioRoleItem::SetToggleByIndex(int i) {
    if (auto* toggle = GetUIToggle()) toggle->SetIsOn(Index == i);
}

engine::Toggle* StudioRoleItem::GetUIToggle() const { return ComponentOf<engine::Toggle>(mSelectToggle); }

engine::Image* StudioRoleItem::GetSelectedBG() const { return ComponentOf<engine::Image>(mSelectedBG); }

bool StudioRoleItem::GetToggleActiveState() const {
    const engine::Toggle* toggle = GetUIToggle();
    return toggle && toggle->IsOn();
}

void StudioRoleItem::SetSelectedFrame(bool shown) {
    if (engine::Node* frame = mSelectedBG.Get()) frame->SetActive(shown);
}

void StudioRoleItem::DestroySelfObj() {
    StudioMoveRoleItem* character = mStudioMoveRoleItem.Get();
    if (!character) return;
    // Cleared before the toggle goes off, so a change handler already sees the card as unstaged.
    InstantiateOrNot = false;
    character->IsCanMoveSelf = false;
    if (auto* toggle = GetUIToggle()) toggle->SetIsOn(false);
    character->DestroySelfObj();
}

// Runs once, even when the destructor follows an explicit call.
void StudioRoleItem::Dispose() {
    if (mDisposed) return;
    mDisposed = true;
    mRoleData.reset();
    mBGBtnClickHandler = {};
    mStudioMoveRoleItem = {};
    if (auto* toggle = GetUIToggle()) {
        // Switched silently so that no change handler runs on a half-cleared card.
        toggle->SetIsOnWithoutNotify(false);
        toggle->OnValueChanged().RemoveAllListeners();
    }
    if (auto* button = ComponentOf<engine::Button>(mBGBtn)) button->OnClicked().RemoveAllListeners();
    // The preview must go before the card is released, or a reused node would still carry the old
    // character.
    if (mSpineGo)
        if (engine::Node* preview = mSpineGo->SceneObject()) preview->Destroy();
    mSpineGo.reset();
    engine::Node* card = mTrans.Get();
    mTrans = {};
    if (!card || card->IsMarkedDestroyed()) return;
    if (mRelease) mRelease(*card);
    else card->Destroy();
}
