#pragma once
// A dress-up world for tests: the rig's fixture skeletons and items (tests/state/rig), the
// character being dressed, fresh dress-up singletons and random streams, and helpers to add rows.
//
// Wear-rule fixture (id: category, slot; * = a skeleton exists, so wearing shows in SaveData):
//   10002* / 10003  Body, slot 1 (colours 1 "FFCC99" and 2 "8D5524")
//   20001* FrontHair, slot 115, the category default     150001* HeadDress, slot 15, no default
//   130001* Shoes, slot 13, the default; 130002* Shoes, slot 13; 130003 Shoes, slot 14 (two slots)
//   70001* Waistcoat, slot 7; 80001* Coat, slot 8, the default; 80002 Coat, slot 7; 110001* Dress, slot 7
#include <memory>
#include <vector>

#include "engine/core/random.h"
#include "home/dress_data_new.h"
#include "home/dress_item_data.h"
#include "tests/state/rig/rig_test_support.h"

class DressTest : public RigTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds (or replaces) an item row.
    static DressJsonObject& Row(int id, BigEquipType category, int slot);
    static void Default(BigEquipType category, int id);
    static void Global(const char* name, const char* value);
    // Makes the character being dressed (SpineManager.DressRole) under the test root.
    SpineItem& MakeDressRole();
    static DressItemData& Entry(int id);
    // The worn set as "category:slot=id" entries in enumeration order.
    static std::vector<std::string> Worn();

    engine::Random m_random{7};
};
