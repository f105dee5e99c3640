/*
 * Builds the small world that the dress-up tests share and takes it down again. SetUp drops the
 * old singletons, then fills the shared tables with a few items, colours and defaults; it does not
 * touch the catalogue, so a test can still add rows before its first lookup. The remaining helpers
 * add rows, make the character, look up entries and write the worn set as text.
 */
#include "tests/home/dress_fixture.h"

#include <string>

#include "framework/events/event_center.h"
#include "home/dress_data.h"
#include "home/dress_data_mgr.h"
#include "home/dress_item_mgr.h"
#include "home/home_services.h"
#include "state/gacha_data.h"
#include "state/game_data.h"
#include "state/maker_common_data.h"
#include "state/rig/spine_manager.h"

namespace {

// Runs before and after each test, so neither a test of another fixture nor this one leaves worn
// items, owned ids or a built catalogue behind.
void DropDressSingletons() {
    DressItemMgr::SetInstance(nullptr);
    DressData::SetInstance(nullptr);
    DressDataMgr::SetInstance(nullptr);
    DressDataNew::SetInstance(nullptr);
    GameData::SetInstance(nullptr);
    GachaData::SetInstance(nullptr);
}

} // namespace

void DressTest::SetUp() {
    RigTest::SetUp();
    WQ::EventCenter::Clear();
    DropDressSingletons();
    // The service gets a pointer to the fixture's own stream, whose fixed seed makes the draws
    // repeat. TearDown has to reset the service before the fixture object is gone.
    HomeServices::SetRandom(&m_random);
    // The colorId is a key of BodyColor, filled below: skin 10002 leads to 1 and so to FFCC99.
    Row(10002, BigEquipType::Body, 1).colorId = 1;
    Row(10003, BigEquipType::Body, 1).colorId = 2;
    for (auto [id, label] : {std::pair{1, "FFCC99"}, std::pair{2, "8D5524"}}) {
        ColoObject colour;
        colour.ID = id;
        colour.colorLabel = label;
        MakerCommonData::Instance().BodyColor[id] = colour;
    }
    Row(20001, BigEquipType::FrontHair, 115);
    Row(150001, BigEquipType::HeadDress, 15);
    Row(130001, BigEquipType::Shoes, 13);
    Row(130002, BigEquipType::Shoes, 13);
    Row(130003, BigEquipType::Shoes, 14);
    // A waistcoat, a coat and a dress share slot 7, which lets tests try clashes between
    // categories.
    Row(70001, BigEquipType::Waistcoat, 7);
    Row(80001, BigEquipType::Coat, 8);
    Row(80002, BigEquipType::Coat, 7);
    Row(110001, BigEquipType::Dress, 7);
    Default(BigEquipType::FrontHair, 20001);
    Default(BigEquipType::Shoes, 130001);
    Default(BigEquipType::Coat, 80001);
    Global("dressEffectType", "");
    Global("dressActionID", "");
}

void DressTest::TearDown() {
    // Catalogue entries point into the shared table rows, so the catalogue goes before the base
    // fixture is torn down.
    DropDressSingletons();
    HomeServices::Reset();
    WQ::EventCenter::Clear();
    RigTest::TearDown();
}

// With an id that already exists, only the fields set here are overwritten; others, such as
// colorId, keep their values. New rows start out active, so a test for a locked item has to say so
// itself.
DressJsonObject& DressTest::Row(int id, BigEquipType category, int slot) {
    DressJsonObject& row = MakerCommonData::Instance().DressTableData[id];
    row.ID = id;
    row.BigEquipTypeID = category;
    row.SmallEquipType = static_cast<std::int16_t>(slot);
    row.isActive = true;
    return row;
}

void DressTest::Default(BigEquipType category, int id) {
    PathJsonObject& path = MakerCommonData::Instance().DressPath[static_cast<int>(category)];
    path.ID = static_cast<int>(category);
    // The category's default item is kept in DeleteID, under the category's number.
    path.DeleteID = id;
}

void DressTest::Global(const char* name, const char* value) {
    WQ::GlobalJsonObject row;
    row.stringID = name;
    row.param1 = value;
    MakerCommonData::Instance().GlobalTable[name] = row;
}

// SpineManager owns the character. A second call replaces it, and a reference from the first call
// must not be used after that.
SpineItem& DressTest::MakeDressRole() {
    SpineManager::Instance().DressRole = std::make_shared<SpineItem>("10001", m_root.get(), true, true);
    return *SpineManager::Instance().DressRole;
}

DressItemData& DressTest::Entry(int id) {
    DressItemData* entry = DressDataNew::Instance().Find(id);
    // Throwing names the missing id in the test's failure, where a null entry would crash the run.
    if (!entry) throw std::out_of_range("no catalogue entry " + std::to_string(id));
    return *entry;
}

std::vector<std::string> DressTest::Worn() {
    std::vector<std::string> out;
    DressDataNew::Instance().DressThumbItemDict.ForEach([&](BigEquipType category, const DressDataNew::WornSlots& slots) {
        slots.ForEach([&](int slot, DressItemData* entry) {
            out.push_back(std::to_string(static_cast<int>(category)) + ":" + std::to_string(slot) + "=" +
                          std::to_string(entry->ID()));
        });
    });
    return out;
}
