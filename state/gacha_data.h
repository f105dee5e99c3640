#pragma once
// The capsule prizes, filled from "Table/deploy_gacha" by the catalogue holder at start-up. The
// draw itself belongs to the capsule screens.
#include <map>

#include "framework/base/single_ton.h"
#include "state/feature_records.h"

class GachaData : public SingleTon<GachaData> {
public:
    std::map<int, ::GachaTable> GachaTable; // prize base id -> row

private:
    friend class SingleTon<GachaData>;
    GachaData() = default;
};
