// The event keys whose arguments are catalogue and save record types, through the typed entry points.
#include <gtest/gtest.h>

#include "framework/events/event_center.h"
#include "state/event_keys.h"

namespace {

TEST(EventKeys, RecordKeysCarryTheirRecordsAndCategoryKeysTheirCategory) {
    // Listeners are global and these ones capture locals by reference, so the list is cleared
    // before the test and again at its end; a later broadcast would otherwise write to dead
    // variables.
    WQ::EventCenter::Clear();
    int owner = 0;
    std::vector<LocalRoleData> heard;
    std::vector<std::pair<BigEquipType, int>> touched;
    WQ::EventCenter::AddListener<EventType::StuidoAddRolesByList>(WQ::Callback<std::vector<LocalRoleData>>::Make(
        &owner, 1, [&](const std::vector<LocalRoleData>& roles) { heard = roles; }));
    WQ::EventCenter::AddListener<EventType::OnDressTouchNewItem>(WQ::Callback<BigEquipType, int>::Make(
        &owner, 2, [&](BigEquipType type, int id) { touched.emplace_back(type, id); }));

    // Two records that differ in different fields, so the comparison fails if the list arrives
    // shortened, reordered or with either field lost.
    std::vector<LocalRoleData> roles(2);
    roles[0].ID = 7;
    roles[1].NickName = "Mia";
    WQ::EventCenter::Broadcast<EventType::StuidoAddRolesByList>(roles);
    WQ::EventCenter::Broadcast<EventType::OnDressTouchNewItem>(BigEquipType::Coat, 41);
    EXPECT_EQ(heard, roles);
    EXPECT_EQ(touched, (std::vector<std::pair<BigEquipType, int>>{{BigEquipType::Coat, 41}}));
    WQ::EventCenter::Clear();
}

} // namespace
