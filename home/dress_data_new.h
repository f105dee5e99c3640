#pragma once
// The dress-up state holder, alive for the whole game: the catalogue (built once, on first use),
// its entries grouped by category, the worn set of the character being edited and the open tab.
//
// The worn set is category -> (slot number -> entry), both levels enumerating in insertion order
// with a new key in the most recently freed place: the saved selection and rebuilding a character
// follow that order. It exists only while the editor is open (the editor clears it on closing).
#include <map>
#include <memory>
#include <vector>

#include "engine/store/value_store.h"
#include "engine/ui/node.h"
#include "framework/base/single_ton.h"
#include "home/color_item.h"
#include "home/dress_item_data.h"
#include "state/equip_types.h"
#include "state/rig/worn_id_map.h"

class DressDataNew : public SingleTon<DressDataNew> {
public:
    using WornSlots = WornMap<int, DressItemData*>;
    using WornSet = WornMap<BigEquipType, WornSlots>;

    // The value store's AES settings (its password comes from the settings, "valueStore.password"),
    // for the encrypted keys "PoseDataDictKey", "FaceDataDictKey", "RoleAnimNewKey1",
    // "RoleAnimNewKey2" and "PartnerDataDictKey".
    static engine::ValueStoreSettings EncryptSettings();

    BigEquipType currentOpenGroup = BigEquipType::Anim; // the open tab; Anim while the editor is closed
    // The entries of each category in table order.
    std::map<BigEquipType, std::vector<DressItemData*>> DressVerticalGroup;
    // The catalogue: dress id -> entry. Empty until GetDressAllGridItem first builds it.
    std::map<int, DressItemData> DressAllGridItem;
    WornSet DressThumbItemDict;
    // The editor's category tabs, by category (filled by the tabs themselves; weak handles of their
    // nodes, which carry a DressSelectItem).
    std::map<BigEquipType, engine::NodeHandle> DressHorizontal;
    // The cells of the open tab in grid order (nodes carrying a DressItem); empty while the editor is
    // closed.
    std::vector<engine::NodeHandle> TargetDressItemList;
    // The colour bar's eight variant swatches, keys 0 to 7, made on the bar's first variant show and
    // reused while their nodes live (MoreColorPanel::ShowColorPanel).
    std::map<int, std::unique_ptr<ColorItem>> DressColorDict;

    // The catalogue, built (with owned items applied) on the first call.
    std::map<int, DressItemData>& GetDressAllGridItem();
    // The catalogue entry of a dress id; nullptr when the catalogue has none.
    DressItemData* Find(int id);
    // The default item of a category (DeleteID of its Table/filepath row); nullptr for none, for a
    // category without a row and for an id the catalogue lacks (logged when the catalogue is built).
    DressItemData* DefaultItem(BigEquipType category);

private:
    friend class SingleTon<DressDataNew>;
    DressDataNew() = default;
};
