#pragma once
// The partners, filled from "Table/deploy_partner" by the catalogue holder at start-up and not
// changed afterwards; the partner screen keeps its working copy in MakerCommonData.PartnerTable.
#include <map>

#include "framework/base/single_ton.h"
#include "state/feature_records.h"

class PartnerData : public SingleTon<PartnerData> {
public:
    std::map<int, ::PartnerTable> PartnerTable;

private:
    friend class SingleTon<PartnerData>;
    PartnerData() = default;
};
