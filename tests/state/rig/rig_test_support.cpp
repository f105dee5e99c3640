/*
 * Builds and removes the small world that RigTest gives each test. SetUp connects the services to
 * the fixture's own fakes, loop and counting lookup, drops the singletons, then fills a new
 * catalogue by hand and derives the attachment lists from the same fixture files the lookup
 * serves. Lists and skeletons therefore agree unless a test changes them. TearDown undoes this,
 * because the services hold pointers into the fixture.
 */
#include "tests/state/rig/rig_test_support.h"

#include "framework/platform/services.h"

#include <fstream>
#include <sstream>

#include "engine/anim/skeleton_data.h"
#include "framework/tables/tools.h"
#include "state/equip_types.h"
#include "state/maker_common_data.h"
#include "state/rig/local_data_manager.h"
#include "state/rig/rig_services.h"
#include "state/rig/spine_manager.h"

namespace {

// An unknown group gives an empty text, which the lookup in SetUp reports as a missing skeleton.
std::string FixtureText(std::string_view group) {
    std::ifstream file(std::string(DRESSUP_TEST_DIR) + "/state/rig/fixtures/" + std::string(group) + ".json");
    if (!file) return {};
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Writes into the current MakerCommonData instance, so it must run after SetUp has dropped the old
// one.
void AddDress(int id, BigEquipType category) {
    DressJsonObject row;
    row.ID = id;
    row.BigEquipTypeID = category;
    MakerCommonData::Instance().DressTableData[id] = row;
}

// The slot is both the rule's id and its key, so a slot has one rule and a second call for it
// replaces the first.
void AddClash(std::string slot, std::string equipped, std::vector<std::string> unload) {
    ClashObject rule;
    rule.stringID = slot;
    rule.equipped = std::move(equipped);
    rule.unload = std::move(unload);
    MakerCommonData::Instance().ClashTable[slot] = rule;
}

} // namespace

void RigTest::SetUp() {
    WQ::Services::SetPreferences(&m_preferences);
    WQ::Services::SetDateSource(&m_dates);
    m_root = std::make_unique<engine::Node>("Root");
    RigServices::Reset();
    RigServices::SetRoutines(&m_loop.GetRoutines());
    RigServices::SetSkeletonDataLookup(
        [this](std::string_view group, std::string_view asset) -> std::shared_ptr<const engine::SkeletonData> {
            EXPECT_EQ(asset, "maker_SkeletonData");
            // Counted before the file is read, so failed lookups count too. That lets a test see
            // whether a missing group is asked for again.
            ++m_loads[std::string(group)];
            const std::string text = FixtureText(group);
            if (text.empty()) return nullptr;
            engine::SkeletonDataResult read = engine::SkeletonData::Parse(text, {}, std::string(group));
            EXPECT_TRUE(read.Ok()) << read.Describe();
            return read.data;
        });
    SpineManager::SetInstance(nullptr);
    LocalDataManager::SetInstance(nullptr);
    MakerCommonData::SetInstance(nullptr);
    WQ::Tools::ResetOnlyIdForTests();

    MakerCommonData& catalogue = MakerCommonData::Instance();
    AddDress(110001, BigEquipType::Dress);
    AddDress(70001, BigEquipType::Waistcoat);
    AddDress(80001, BigEquipType::Coat);
    AddDress(150001, BigEquipType::HeadDress);
    AddDress(20001, BigEquipType::FrontHair);
    AddDress(130001, BigEquipType::Shoes);
    AddDress(130002, BigEquipType::Shoes);
    AddDress(10002, BigEquipType::Body);
    AddClash("coat_body", "dress_body", {"dress_armR_down", "dress_armR_up", "dress_armL_up", "dress_armL_down"});
    // "null" is a text, not an absent value: it marks a rule without a condition, so a filled hat
    // slot hides the bangs whatever else is worn.
    AddClash("hat", "null", {"bangs"});
    PoseTable sit;
    sit.ID = 3;
    sit.poseName = "Sit";
    catalogue.PoseTable[3] = sit;

    // Attachment lists: the item skin's entries in file order, except that the front hair lists
    // only its bangs (taking it off still empties both slots of its skin).
    for (const char* id : {"110001", "70001", "80001", "150001", "20001", "130001", "130002", "10002", "990001",
                           "190001"}) {
        engine::SkeletonDataResult read = engine::SkeletonData::Parse(FixtureText(id), {}, id);
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a
        // half-filled catalogue.
        ASSERT_TRUE(read.Ok()) << read.Describe();
        SpineJsonData list;
        list.ID = std::stoi(id);
        for (const engine::Skin::Entry& entry : read.data->DefaultSkin()->Entries()) {
            // An entry holds its slot as an index into the skeleton's slot array, while the lists
            // name slots by text.
            const std::string& slot = read.data->Slots()[static_cast<size_t>(entry.slot)].name;
            if (std::string_view(id) == "20001" && slot == "hair") continue;
            list.attachList.push_back({slot, entry.name});
        }
        catalogue.SpineJsonDataDict[id] = list;
    }
}

// The root goes first, while the singletons and services are still there for whatever its nodes do
// on removal. Resetting the services then lets go of the lookup that captured this fixture.
void RigTest::TearDown() {
    m_root.reset();
    SpineManager::SetInstance(nullptr);
    LocalDataManager::SetInstance(nullptr);
    MakerCommonData::SetInstance(nullptr);
    RigServices::Reset();
    WQ::Services::Reset();
}

std::string RigTest::Shown(SpineItem& character, std::string_view slot) {
    engine::Slot* found = character.GetSlot(slot);
    return found && found->GetAttachment() ? found->GetAttachment()->Name() : std::string();
}

// Writes one "slot=attachment(r,g,b,a) " group per slot, with "-" for an empty slot, so two
// characters can be compared as plain strings. A character without a skeleton gives "(none)",
// which differs from one whose slots are all empty.
std::string RigTest::Look(SpineItem& character) {
    std::ostringstream out;
    engine::Skeleton* skeleton = character._Skeleton();
    if (!skeleton) return "(none)";
    for (const engine::Slot& slot : skeleton->Slots()) {
        const engine::Color c = slot.GetColor();
        out << slot.Name() << "=" << (slot.GetAttachment() ? slot.GetAttachment()->Name() : "-") << "(" << c.r
            << "," << c.g << "," << c.b << "," << c.a << ") ";
    }
    return out.str();
}
