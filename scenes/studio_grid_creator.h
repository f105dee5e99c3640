#pragma once
// The builders of the studio's picker grids. The studio makes one when its Action, Pose or Face
// button is pressed, calls CreateGridObj once, and disposes it when the picker closes, another
// picker opens, the slide view opens or the studio closes. Cell nodes come from the object pool
// and go back to it; the StudioGridItem wrappers live with the builder.
//
// Rows: the action grid's cells point into the live action table; the pose and face grids copy
// the rows of the saved dictionaries into the builder (the dictionaries are rebuilt whenever they
// are read), and a pick writes the row back through GameData's writer.
#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include "engine/ui/node.h"
#include "scenes/studio_grid_item.h"

namespace engine {
class UiTemplate;
}

class StudioGridCreatorBase {
public:
    // The grid layout container that receives the cells (may be null: nothing is laid out), and
    // the callback run at the start of every build.
    StudioGridCreatorBase(engine::Node* gridLayoutGroup, std::function<void()> callBack);
    virtual ~StudioGridCreatorBase();
    StudioGridCreatorBase(const StudioGridCreatorBase&) = delete;
    StudioGridCreatorBase& operator=(const StudioGridCreatorBase&) = delete;

    // Builds the grid: callback, earlier cells back to the pool, source rows, layout, one cell
    // per row; the builders then wrap the cells and sort them (new first, then unlocked, then
    // locked).
    virtual void CreateGridObj();
    const std::vector<std::unique_ptr<StudioGridItem>>& GetGridInstanceDataList() const { return mGridInstanceDataList; }
    // Returns every cell node to the pool and empties the builder; safe to call twice.
    void Dispose();

    using GridRecord = std::variant<RoleAnimationTable*, PoseTable, FaceTable>;

protected:
    // Fills mGridSourceDataList; the base has no source.
    virtual void setGridData() {}
    // Configures the grid layout container; called only when it exists.
    virtual void setGridLayoutGroupPara() {}

    // The two-column grid every picker uses, with its cell size and spacing.
    void setGridLayout(engine::Vec2 cellSize, engine::Vec2 spacing);
    // Wraps cell i around record i with Index i, once there are cell nodes.
    template <class Row>
    void createGridItems();
    void sortAllGridObj();

    engine::NodeHandle mGridLayoutGroup;
    std::vector<GridRecord> mGridSourceDataList;
    std::vector<engine::NodeHandle> mGridGameObjectList;
    std::vector<std::unique_ptr<StudioGridItem>> mGridInstanceDataList;
    const engine::UiTemplate* mPrefab = nullptr;
    std::function<void()> mCallBack;

private:
    void recycleGridObj();
    void setPrefab();
    void spawnGridObj();
};

class StudioActionGridCreator : public StudioGridCreatorBase {
public:
    using StudioGridCreatorBase::StudioGridCreatorBase;
    void CreateGridObj() override;

protected:
    void setGridData() override;
    void setGridLayoutGroupPara() override;
};

class StudioPoseGridCreator : public StudioGridCreatorBase {
public:
    using StudioGridCreatorBase::StudioGridCreatorBase;
    void CreateGridObj() override;

protected:
    void setGridData() override;
    void setGridLayoutGroupPara() override;
};

class StudioFaceGridCreator : public StudioGridCreatorBase {
public:
    using StudioGridCreatorBase::StudioGridCreatorBase;
    void CreateGridObj() override;

protected:
    void setGridData() override;
    void setGridLayoutGroupPara() override;
};
