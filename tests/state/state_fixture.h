#pragma once
// Shared set-up for game-state tests: fake preferences and dates (or a real store in a temp folder),
// the built-in tables, a temp data folder, a value store and fresh singletons.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/store/value_store.h"
#include "framework/tables/common_data.h"
#include "framework/events/event_center.h"
#include "tests/support/fake_dates.h"
#include "tests/support/fake_preferences.h"
#include "framework/platform/services.h"
#include "state/game_data.h"
#include "state/gacha_data.h"
#include "state/maker_common_data.h"
#include "state/partner_data.h"
#include "state/state_services.h"
#include "state/wq_game_data.h"
#include "tests/support/temp_dir.h"

namespace state_test {

inline void DropStateSingletons() {
    GameData::SetInstance(nullptr);
    MakerCommonData::SetInstance(nullptr);
    GachaData::SetInstance(nullptr);
    PartnerData::SetInstance(nullptr);
    WQ::GameData::SetInstance(nullptr);
}

class StateTest : public ::testing::Test {
protected:
    void SetUp() override {
        WQ::Services::Reset();
        WQ::Services::SetPreferences(&preferences);
        WQ::Services::SetDateSource(&dates);
        WQ::Services::SetResourceRoot(DRESSUP_RESOURCE_DIR);
        WQ::EventCenter::Clear();
        DropStateSingletons();
        StateServices::Reset();
        StateServices::SetPersistentDataPath(dir.Path());
        StateServices::SetStreamingAssetsPath(std::filesystem::path(DRESSUP_TEST_DIR) / "state" / "fixtures" / "packaged");
        values = std::make_unique<engine::ValueStore>(dir.Path(), "test-password", 1000);
        StateServices::SetValueStore(values.get());
    }
    void TearDown() override {
        DropStateSingletons();
        StateServices::Reset();
        WQ::EventCenter::Clear();
        WQ::Services::Reset();
    }

    // The built-in tables, as start-up loads them (attachment lists from the fixture's packaged folder).
    MakerCommonData& LoadCatalogue() {
        engine::LogCapture quiet; // the fixture's damaged attachment lists are reported
        MakerCommonData& catalogue = MakerCommonData::Instance();
        catalogue.InitCommonTable();
        return catalogue;
    }

    test_support::TempDir dir{"dressup-state"};
    test_support::FakePreferences preferences;
    test_support::FakeDates dates;
    std::unique_ptr<engine::ValueStore> values;
};

} // namespace state_test
