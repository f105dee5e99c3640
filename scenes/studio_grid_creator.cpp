/*
 * Fills a picker's container with one pooled cell per action, pose or face row. The base build
 * clears the previous grid, has the derived builder supply rows and layout, and spawns the nodes;
 * the derived CreateGridObj then wraps the nodes as StudioGridItem and sorts them. Rows, nodes and
 * wrappers are matched by position in their three lists, so these must be filled in the same
 * order. Dispose gives the nodes back, and the destructor calls it too.
 */
#include "scenes/studio_grid_creator.h"

#include "engine/core/log.h"
#include "engine/ui/layout.h"
#include "engine/ui/template_library.h"
#include "framework/assets/loader_manager.h"
#include "scenes/studio_object_pool.h"
#include "state/game_data.h"
#include "state/maker_common_data.h"

namespace {

constexpr engine::Vec2 kSpawnPosition{-1.2f, -9.5f};
constexpr engine::Vec2 kSpawnSize{208.81f, 208.06f};
constexpr engine::Vec2 kBodyCell{160, 217.7f};
constexpr engine::Vec2 kBodySpacing{6.62f, 12};
constexpr engine::Vec2 kFaceCell{160, 160};
constexpr engine::Vec2 kFaceSpacing{8.7f, 16.2f};

// Which row a record holds, as the cell constructors take it.
template <class Row>
Row& RowOf(StudioGridCreatorBase::GridRecord& record) {
    // Action records hold a pointer, so the result is the live table row; pose and face records
    // hold the row itself, so the result refers into mGridSourceDataList. std::get throws when Row
    // is not the type that setGridData stored.
    if constexpr (std::is_same_v<Row, RoleAnimationTable>) return *std::get<RoleAnimationTable*>(record);
    else return std::get<Row>(record);
}

} // namespace

StudioGridCreatorBase::StudioGridCreatorBase(engine::Node* gridLayoutGroup, std::function<void()> callBack)
    : mGridLayoutGroup(gridLayoutGroup), mCallBack(std::move(callBack)) {}

StudioGridCreatorBase::~StudioGridCreatorBase() { Dispose(); }

void StudioGridCreatorBase::CreateGridObj() {
    if (mCallBack) mCallBack();
    // Wrappers go first, before their nodes return to the pool and before the rows they were built
    // from are cleared.
    mGridInstanceDataList.clear();
    recycleGridObj();
    mGridSourceDataList.clear();
    setPrefab();
    setGridData();
    if (mGridLayoutGroup) setGridLayoutGroupPara();
    if (!mGridSourceDataList.empty()) spawnGridObj();
}

void StudioGridCreatorBase::Dispose() {
    mGridInstanceDataList.clear();
    recycleGridObj();
    // A build after Dispose would therefore run without calling back. A second Dispose finds the
    // lists empty and does nothing more.
    mCallBack = nullptr;
    mGridSourceDataList.clear();
}

void StudioGridCreatorBase::setGridLayout(engine::Vec2 cellSize, engine::Vec2 spacing) {
    engine::Node* container = mGridLayoutGroup.Get();
    auto* grid = container->GetComponent<engine::GridLayoutGroup>();
    // An existing layout component is reused and every setting written again, because the pickers
    // share one container and the face grid's cell size differs from the others.
    if (!grid) grid = container->AddComponent<engine::GridLayoutGroup>();
    grid->SetPadding({18, 0, 0, 11});
    grid->SetChildAlignment(engine::TextAlignment::UpperLeft);
    grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount, 2);
    grid->SetCellSize(cellSize);
    grid->SetSpacing(spacing);
}

void StudioGridCreatorBase::recycleGridObj() {
    // Once the scenes layer is gone (the game ending) there is no pool to take the cells back.
    const bool pooled = StudioObjectPool::HasInstance();
    for (const engine::NodeHandle& cell : mGridGameObjectList) {
        // The handle yields null for a node destroyed in the meantime, and such a cell is passed
        // over.
        engine::Node* node = cell.Get();
        if (node && pooled) StudioObjectPool::Instance().Pool().Release(*node);
        else if (node) node->Destroy();
    }
    mGridGameObjectList.clear();
}

void StudioGridCreatorBase::setPrefab() {
    // A template once found is kept for later builds. After a failed load the pointer stays null,
    // so the next build tries again, though the error is logged only once.
    if (mPrefab) return;
    const std::unique_ptr<WQ::ILoader>& loader = WQ::LoaderManager::Instance().loader;
    mPrefab = loader ? loader->LoadPrefab(StudioGridItem::kTemplate) : nullptr;
    if (!mPrefab)
        engine::Log::Once(engine::LogLevel::Error, "studio.grid-template",
                          std::string("studio grid: no template \"") + StudioGridItem::kTemplate + "\"");
}

void StudioGridCreatorBase::spawnGridObj() {
    engine::Node* container = mGridLayoutGroup.Get();
    if (!mPrefab || !container) return;
    for (std::size_t i = 0; i < mGridSourceDataList.size(); ++i) {
        engine::Node* cell = &StudioObjectPool::Instance().Pool().Spawn(*mPrefab, *container);
        // Pooled nodes may come back with the transform of their last use, so position, size and
        // scale are set on every spawn.
        cell->SetAnchoredPosition(kSpawnPosition);
        cell->SetSizeDelta(kSpawnSize);
        cell->SetLocalScale(1);
        mGridGameObjectList.emplace_back(cell);
    }
}

template <class Row>
void StudioGridCreatorBase::createGridItems() {
    if (mGridGameObjectList.empty()) return;
    // The smaller count keeps both subscripts in range.
    const std::size_t count = std::min(mGridSourceDataList.size(), mGridGameObjectList.size());
    for (std::size_t i = 0; i < count; ++i)
        mGridInstanceDataList.push_back(std::make_unique<StudioGridItem>(
            RowOf<Row>(mGridSourceDataList[i]), mGridGameObjectList[i].Get(), static_cast<int>(i)));
}

// Only the nodes' sibling order changes; the wrapper list stays in row order, so a cell's Index
// still finds it. Starting from A, B locked, C new, D new, the steps give A C D B, then C A D B,
// then D C A B: later new cells land ahead of earlier ones. A cell both locked and new ends up in
// front, since the second test runs last.
void StudioGridCreatorBase::sortAllGridObj() {
    if (mGridGameObjectList.empty() || mGridInstanceDataList.empty()) return;
    for (const std::unique_ptr<StudioGridItem>& item : mGridInstanceDataList) {
        engine::Node* cell = item->Node();
        if (!cell) continue;
        if (!item->IsUnlock) cell->SetAsLastSibling();
        if (item->IsNew) cell->SetAsFirstSibling();
    }
}

// ---- The three builders

void StudioActionGridCreator::CreateGridObj() {
    // The base build must come first, as it spawns the nodes that the next two calls wrap and
    // sort.
    StudioGridCreatorBase::CreateGridObj();
    createGridItems<RoleAnimationTable>();
    sortAllGridObj();
}

void StudioActionGridCreator::setGridData() {
    // The loop binds by reference, so &row is the address of the table's own entry and not of a
    // loop copy.
    for (auto& [id, row] : MakerCommonData::Instance().RoleAnimationTable) mGridSourceDataList.emplace_back(&row);
}

void StudioActionGridCreator::setGridLayoutGroupPara() { setGridLayout(kBodyCell, kBodySpacing); }

void StudioPoseGridCreator::CreateGridObj() {
    StudioGridCreatorBase::CreateGridObj();
    createGridItems<PoseTable>();
    sortAllGridObj();
}

// emplace_back stores a copy of each row, which stays valid when the dictionary is rebuilt.
void StudioPoseGridCreator::setGridData() {
    for (const auto& [id, row] : GameData::Instance().GetPoseSaveDataDict()) mGridSourceDataList.emplace_back(row);
}

void StudioPoseGridCreator::setGridLayoutGroupPara() { setGridLayout(kBodyCell, kBodySpacing); }

void StudioFaceGridCreator::CreateGridObj() {
    StudioGridCreatorBase::CreateGridObj();
    createGridItems<FaceTable>();
    sortAllGridObj();
}

void StudioFaceGridCreator::setGridData() {
    for (const auto& [id, row] : GameData::Instance().GetFaceSaveDataDict()) mGridSourceDataList.emplace_back(row);
}

// Faces get square cells of 160 by 160, where actions and poses share the taller 160 by 217.7.
void StudioFaceGridCreator::setGridLayoutGroupPara() { setGridLayout(kFaceCell, kFaceSpacing); }
