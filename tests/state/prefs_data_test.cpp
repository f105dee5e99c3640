/*
 * Pins down how PrefsData maps typed values onto the int and string entries of a preference store.
 * Each test installs its own fake store and looks from both sides, through PrefsData and at the
 * raw entry. Lists are stored as comma-separated text and big integers as decimal text.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/support/fake_preferences.h"
#include "framework/platform/services.h"
#include "state/prefs_data.h"

namespace {

using WQ::PrefsData;

class PrefsDataTest : public ::testing::Test {
protected:
    void SetUp() override { WQ::Services::SetPreferences(&store); }
    void TearDown() override { WQ::Services::Reset(); }
    test_support::FakePreferences store;
};

TEST_F(PrefsDataTest, OnlyBoolAndStringGettersWriteTheirDefault) {
    EXPECT_TRUE(PrefsData::GetBool("b", true));
    EXPECT_EQ(store.GetInt("b", -1), 1);
    EXPECT_TRUE(PrefsData::GetBool("b", false)); // stored 1 wins over the default

    EXPECT_EQ(PrefsData::GetString("s", "hello"), "hello");
    EXPECT_TRUE(PrefsData::HasKey("s"));

    EXPECT_EQ(PrefsData::GetInt("i", 4), 4);
    // A different default shows that the first read did not store its 4.
    EXPECT_EQ(PrefsData::GetInt("i", 9), 9);
    EXPECT_FALSE(PrefsData::HasKey("i"));
    EXPECT_TRUE(PrefsData::GetIntList("l").empty());
    EXPECT_FALSE(PrefsData::HasKey("l"));

    store.SetInt("two", 2);
    EXPECT_FALSE(PrefsData::GetBool("two", true)); // only 1 reads as true
}

TEST_F(PrefsDataTest, ListsAppendWithoutDuplicateCheckAndReadInOrder) {
    PrefsData::SetIntList("l", 5);
    EXPECT_EQ(store.GetString("l", ""), "5");
    PrefsData::SetIntList("l", 5);
    PrefsData::SetIntList("l", -3);
    EXPECT_EQ(store.GetString("l", ""), "5,5,-3");
    EXPECT_EQ(PrefsData::GetIntList("l"), (std::vector<int>{5, 5, -3}));

    // Removes both copies of 5, leaving "-3"; deleting the last id then removes the key itself.
    PrefsData::DeleteFormIntList("l", 5);
    EXPECT_EQ(store.GetString("l", ""), "-3");
    PrefsData::DeleteFormIntList("l", -3);
    EXPECT_FALSE(PrefsData::HasKey("l")); // never an empty list text
}

struct ListCase {
    const char* text;
    std::vector<int> ids;
};

TEST_F(PrefsDataTest, DamagedListsKeepTheReadableIdsAndAreNotRewritten) {
    // An entry counts only if all of it is a number that fits an int: "12a" is not read as 12, "
    // 5" fails because of the space, and 99999999999 overflows. The other ids keep their order.
    const ListCase cases[] = {
        {"3,17,3", {3, 17, 3}},
        {"3,,4", {3, 4}},
        {"3,x,4", {3, 4}},
        {",", {}},
        {"", {}},
        {"12a,7", {7}},
        {" 5,6", {6}},
        {"99999999999,8", {8}},
        {"1,2,", {1, 2}},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.text);
        store.SetString("bad", c.text);
        engine::LogCapture log;
        EXPECT_EQ(PrefsData::GetIntList("bad"), c.ids);
        EXPECT_EQ(store.GetString("bad", "?"), c.text);
    }
    // Appending to a damaged list keeps what was there.
    engine::LogCapture log;
    store.SetString("bad2", "3,x");
    PrefsData::SetIntList("bad2", 4);
    EXPECT_EQ(PrefsData::GetIntList("bad2"), (std::vector<int>{3, 4}));
}

TEST_F(PrefsDataTest, BigIntegersAreNormalisedDecimalTexts) {
    // The default is normalised too, from "0012" to "12", but not stored.
    EXPECT_EQ(PrefsData::GetBigInt("big", "0012"), "12");
    EXPECT_FALSE(PrefsData::HasKey("big"));
    // Far beyond 64 bits, which is why these values stay text.
    PrefsData::SetBigInt("big", "-123456789012345678901234567890");
    EXPECT_EQ(PrefsData::GetBigInt("big", "0"), "-123456789012345678901234567890");
    engine::LogCapture log;
    // Text that is not an integer is refused and the earlier value stays.
    PrefsData::SetBigInt("big", "12x");
    EXPECT_EQ(PrefsData::GetBigInt("big", "0"), "-123456789012345678901234567890");
    store.SetString("big", "1.5");
    // A damaged stored value gives nullopt, not the default, so callers can tell it from a missing
    // key.
    EXPECT_EQ(PrefsData::GetBigInt("big", "0"), std::nullopt);
}

} // namespace
