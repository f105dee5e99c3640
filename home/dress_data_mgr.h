#pragma once
// Builds the dress catalogue from the item table and applies ownership to it. Ownership is written
// into the shared table rows (MakerCommonData.DressTableData), so every reader of the table sees an
// owned row as listed and of type unLock.
#include <map>

#include "framework/base/single_ton.h"
#include "home/dress_item_data.h"

class DressDataMgr : public SingleTon<DressDataMgr> {
public:
    // Builds one entry per item row into `catalogue` (table order, Anim rows bound to the role
    // actions in order, rows past the last action to the last one), then InitUnlockItem. Data
    // faults (a default item, a skin colour, a capsule entry or a dress action the tables lack, Anim
    // rows without actions) are logged once each with the row; only that piece is skipped later.
    void initDressData(std::map<int, DressItemData>& catalogue);
    // Owned ids ("DressItem") and Suit rows become listed and unlocked. At the end of the build and
    // each time the editor is created.
    void InitUnlockItem();
    // Won ids ("DressColorItem") become listed; their lock is left to their type. Each time the
    // editor is shown, before its grid is built.
    void InitGachaUnlockItem();

private:
    friend class SingleTon<DressDataMgr>;
    DressDataMgr() = default;
    void ReportDataFaults();
};
