#pragma once
// State the studio shares with its stage characters, its staging slots and the dress-up editor:
// the stage's background, props and characters, the slide view's flags and hand-over staging, the
// preset stagings, and the lookups and geometry the stage characters use every frame. Kept across
// openings of the studio (the scenes layer's install owns it); Dispose drops what belongs to one
// opening.
#include <optional>
#include <vector>

#include "engine/render/types.h"
#include "engine/ui/node.h"
#include "framework/base/single_ton.h"
#include "state/rig/worn_id_map.h"
#include "state/save_records.h"

namespace engine {
class CanvasGroup;
class Image;
class UiRoot;
} // namespace engine

class StudioMoveRoleItem;

// Weak reference to a stage character: empty once its object is destroyed.
class StudioMoveRoleItemRef {
public:
    StudioMoveRoleItemRef() = default;
    StudioMoveRoleItemRef(StudioMoveRoleItem* item);
    StudioMoveRoleItem* Get() const;
    StudioMoveRoleItem* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    engine::NodeHandle m_node;
};

// The stage characters by card index, in insertion order (a freed place is reused by the next key).
using StudioRoleDict = WornMap<int, StudioMoveRoleItemRef>;

class StudioStaticTool : public SingleTon<StudioStaticTool> {
public:
    static constexpr const char* kPanelPath = "Canvas/StudioPanel(Clone)";
    static constexpr float kPadStageX = 960;
    static constexpr float kPadPickerOffset = 1920;
    static constexpr float kPickerOffsetPerAspect = 1083;

    int BGID = 0;
    std::optional<std::vector<LocalRoomDataItem>> StudioRoomItems;
    StudioRoleDict* StudioRoles = nullptr; // the open studio's own dictionary
    int CurEidtGridIndex = 0;
    bool IsSlideEdit = false;
    std::optional<SweetHeartBaby> OriginSweetHeart;
    bool IsFakePreview = false;
    int SourCGItemIndex = -1;
    engine::NodeHandle FakeItemsParent;

    // Lookups in the open studio, resolved on first use and cached until Dispose; nullptr when the
    // object does not exist.
    engine::Node* GridItemScrollViewRectTrans();
    engine::Node* CloseGridItemScrollViewRectBtnTrans();
    engine::Node* FakePreviewParent();
    engine::Image* FakePreviewImage();
    engine::Node* CanvasRootTrans();
    engine::UiRoot* UIEventSystem() const;

    // The picker grid and its close button back at the places they had when first looked up.
    void ResetGridItemScrollViewPos();
    void ResetCloseGridItemScrollViewBtnPos();
    engine::Vec2 GridHomePosition() const { return mGridItemScrollViewRectTransPos; }
    engine::Vec2 CloseHomePosition() const { return mCloseGridItemScrollViewBtnPos; }

    // How far the picker moves aside when a dragged character covers it, in canvas units.
    float GetWillChangeAnchorPosX() const;
    // Where a newly staged character stands (anchored position, canvas units).
    engine::Vec2 GetRoleInitAnchorPos() const;
    // The two nodes' scene rectangles overlap (open edges: touching does not count).
    static bool IsRectTransformOverlap(const engine::Node& source, const engine::Node& target);
    // The first UI object under the pointer is the studio's background "MainBG".
    bool IsSelectedMainBG() const;

    // The preset stagings in file-list order, loaded on first use.
    const std::vector<SweetHeartBaby>& DefaultScheme();
    // Appends each character's DressIDList to its RoleDataIDList and names its pose by PoseID.
    static void setRoleDataIDList(std::vector<LocalRoleData>& roles);

    // Drops the cached lookups, StudioRoles, StudioRoomItems, FakeItemsParent and the presets.
    void Dispose();

    // The geometry rules on a screen of w x h pixels whose canvas is canvas units across.
    static float WillChangeAnchorPosX(bool pad, int w, int h);
    static engine::Vec2 RoleInitAnchorPos(bool pad, engine::Vec2 canvas);

private:
    friend class SingleTon<StudioStaticTool>;
    StudioStaticTool() = default;
    void loadSlideDefaultScheme();
    engine::Node* Lookup(engine::NodeHandle& cache, const char* path);

    std::optional<std::vector<SweetHeartBaby>> mDefaultSchemes;
    engine::NodeHandle mCanvasRootTrans, mFakePreviewParent, mFakePreviewImage;
    engine::NodeHandle mGridItemScrollViewRectTrans, mCloseGridItemScrollViewRectBtnTrans;
    engine::Vec2 mGridItemScrollViewRectTransPos{};
    engine::Vec2 mCloseGridItemScrollViewBtnPos{};
};
