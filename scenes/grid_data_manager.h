#pragma once
// The entries picked last in the studio's three grids: written by the grid cells when an unlocked
// entry is chosen, read by the studio when a cell raises StudioSetCurMoveRoleAPF. Lives for the
// run (the scenes install drops it).
#include <string>

#include "framework/base/single_ton.h"

class GridDataManager : public SingleTon<GridDataManager> {
public:
    std::string CurActionName; // the action's animation name
    std::string CurPoseName;   // the pose's animation name
    std::string CurFaceName;   // the face id in decimal

private:
    friend class SingleTon<GridDataManager>;
    GridDataManager() = default;
};
