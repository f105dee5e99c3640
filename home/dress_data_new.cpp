/*
 * Owns access to the dress catalogue and finds entries by id or as a category's default. Both
 * lookups go through the getter, so whichever call comes first builds it.
 */
#include "home/dress_data_new.h"

#include "home/dress_data_mgr.h"
#include "state/maker_common_data.h"
#include "state/state_services.h"

engine::ValueStoreSettings DressDataNew::EncryptSettings() {
    return StateServices::ValueStore("the encrypted unlock lists")->EncryptedSettings();
}

std::map<int, DressItemData>& DressDataNew::GetDressAllGridItem() {
    // An empty map stands for "not built yet". Clearing it would run the build again and append to
    // category groups that still hold the old pointers.
    if (DressAllGridItem.empty()) DressDataMgr::Instance().initDressData(DressAllGridItem);
    return DressAllGridItem;
}

DressItemData* DressDataNew::Find(int id) {
    auto& catalogue = GetDressAllGridItem();
    auto entry = catalogue.find(id);
    return entry == catalogue.end() ? nullptr : &entry->second;
}

DressItemData* DressDataNew::DefaultItem(BigEquipType category) {
    const auto& paths = MakerCommonData::Instance().DressPath;
    auto row = paths.find(static_cast<int>(category));
    if (row == paths.end() || row->second.DeleteID == 0) return nullptr;
    return Find(row->second.DeleteID);
}
