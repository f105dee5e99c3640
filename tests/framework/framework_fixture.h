/*
 * Replaces the platform services with in-memory members and resets the framework's singletons
 * around each test. Derived fixtures that override SetUp or TearDown must call these versions too,
 * first when setting up and last when tearing down.
 */
#pragma once
// Shared fakes for framework tests: preferences in memory, a settable date, tables from strings.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "framework/tables/common_data.h"
#include "framework/events/event_center.h"
#include "framework/tables/language_manager.h"
#include "tests/support/fake_dates.h"
#include "tests/support/fake_preferences.h"
#include "framework/platform/services.h"
#include "framework/tables/tools.h"

namespace framework_test {

using FakeDates = test_support::FakeDates;

// Registers fakes for every platform piece and drops the framework singletons between tests.
class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        WQ::Services::Reset();
        WQ::Services::SetPreferences(&preferences);
        WQ::Services::SetDateSource(&dates);
        WQ::Services::SetSystemLanguage([this] { return systemLanguage; });
        // Looks in the map at the time of the call, so a test can add resources after SetUp. An
        // unknown path gives no value instead of an empty text.
        WQ::Services::SetResourceReader([this](std::string_view path) -> std::optional<std::string> {
            auto found = resources.find(std::string(path));
            if (found == resources.end()) return std::nullopt;
            return found->second;
        });
        WQ::CommonData::SetInstance(nullptr);
        WQ::LanguageManager::SetInstance(nullptr);
        WQ::EventCenter::Clear();
        WQ::Tools::ResetOnlyIdForTests();
    }
    void TearDown() override {
        // The singletons go before the services, and both before the members that the services
        // point to are destroyed.
        WQ::CommonData::SetInstance(nullptr);
        WQ::LanguageManager::SetInstance(nullptr);
        WQ::EventCenter::Clear();
        WQ::Services::Reset();
    }

    test_support::FakePreferences preferences;
    FakeDates dates;
    int systemLanguage = 10;
    std::map<std::string, std::string> resources;
};

} // namespace framework_test
