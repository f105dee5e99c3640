/*
 * Feeds small texts to TableManager through the fixture's in-memory resources and checks which
 * records arrive and which error is raised. Most inputs are rows of one case table run by a single
 * parameterized test; the later tests cover text keys, lists, bad paths and another record type. A
 * load that fails keeps the records read before the bad line, so the tests look at the target
 * after an exception too.
 */
#include <gtest/gtest.h>

#include "framework/tables/table_manager.h"
#include "framework_fixture.h"

namespace {

using framework_test::FrameworkTest;

struct TableCase {
    // Doubles as the test name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    const char* text;
    std::vector<int> ids;   // ids loaded, in key order (also when an error stops the load)
    int errorLine = -1;     // line named by the error; -1: no error
    const char* reason = "";
};

// GoogleTest finds this by argument lookup and prints the name instead of the raw bytes of the
// case.
void PrintTo(const TableCase& c, std::ostream* out) { *out << c.name; }

const TableCase kTables[] = {
    {"HeadingAndTwoLinesEachEndingWithALineFeed", "heading\n{\"ID\":1,\"text\":\"a\"}\n{\"ID\":2,\"text\":\"b\"}\n", {1, 2}},
    {"JsonArrayWithTrailingCommasAndNoFinalLineFeed", "[\n{\"ID\":1,\"text\":\"a\"},\n{\"ID\":2,\"text\":\"b\"}\n]", {1, 2}},
    {"CarriageReturns", "[\r\n{\"ID\":3,\"text\":\"a\"},\r\n{\"ID\":4,\"text\":\"b\"}\r\n]", {3, 4}},
    {"BlankLinesBetweenRecords", "[\n\n{\"ID\":5}\n   \n]", {5}},
    {"OnlyHeadingAndClosing", "[\n]", {}},
    {"SingleLine", "{\"ID\":1}", {}},
    {"EmptyText", "", {}},
    {"FirstAndLastLinesAreSkippedEvenWhenTheyAreRecords", "{\"ID\":1}\n{\"ID\":2}\n{\"ID\":3}", {2}},
    {"DuplicateKeyStopsTheLoadAtThatLine", "[\n{\"ID\":1},\n{\"ID\":2},\n{\"ID\":1},\n{\"ID\":4}\n]", {1, 2}, 4,
     "duplicate key ID 1"},
    {"LineThatIsNotJson", "[\n{\"ID\":1},\n{\"ID\":2\n]", {1}, 3, "the line is not valid JSON"},
    {"LineThatIsNotAnObject", "[\n[1,2]\n]", {}, 2, "the line is not a JSON object"},
    {"FieldOfTheWrongType", "[\n{\"ID\":\"one\"}\n]", {}, 2, "field \"ID\" is not an integer"},
    {"EscapedTextsAndUnicode", "[\n{\"ID\":7,\"text\":\"say \\\"hi\\\"\\n你好\"}\n]", {7}},
};

class TableCases : public FrameworkTest, public ::testing::WithParamInterface<TableCase> {};

// Starts from "no error" values and overwrites them only in the catch, so one set of comparisons
// serves good and failing cases alike.
TEST_P(TableCases, Load) {
    const TableCase& c = GetParam();
    resources["Table/case"] = c.text;
    std::map<int, WQ::LanguageJsonObject> target;
    int errorLine = -1;
    std::string reason;
    try {
        WQ::TableManager::LoadTable("Table/case", target);
    } catch (const WQ::TableError& error) {
        errorLine = error.Line();
        reason = error.Reason();
        EXPECT_EQ(error.Path(), "Table/case");
    }
    std::vector<int> ids;
    for (const auto& [id, record] : target) {
        // The map key must be the record's own ID, not a line count.
        EXPECT_EQ(record.ID, id);
        ids.push_back(id);
    }
    EXPECT_EQ(ids, c.ids);
    EXPECT_EQ(errorLine, c.errorLine);
    EXPECT_EQ(reason, c.reason);
}

INSTANTIATE_TEST_SUITE_P(Tables, TableCases, ::testing::ValuesIn(kTables),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameworkTest, TextKeyedTablesAndListsKeepTheirRecords) {
    resources["Table/global"] = "[\n{\"stringID\":\"AdsCoins\",\"param1\":\"50\"},\n"
                                "{\"stringID\":\"PraiseReward\",\"param1\":\"1#2\"},\n"
                                "{\"stringID\":\"AdsCoins\",\"param1\":\"60\"}\n]";
    std::map<std::string, WQ::GlobalJsonObject, std::less<>> byName;
    // The third record repeats AdsCoins and throws; the two before it stay, with the first value
    // of 50 not overwritten by 60.
    EXPECT_THROW(WQ::TableManager::LoadTable("Table/global", byName), WQ::TableError);
    ASSERT_EQ(byName.size(), 2u);
    EXPECT_EQ(byName.at("AdsCoins").param1, "50");
    EXPECT_EQ(byName.at("PraiseReward").param1, "1#2");

    // A list keeps duplicates in file order.
    std::vector<WQ::GlobalJsonObject> list;
    // The text that failed for the map loads here, since a list has no key to repeat.
    WQ::TableManager::LoadTable("Table/global", list);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[2].param1, "60");
}

TEST_F(FrameworkTest, MissingTablesAndPathsOutsideTheResourcesAreErrors) {
    std::map<int, WQ::LanguageJsonObject> target;
    // One plain missing name, then a parent step at the start, an absolute path, a parent step in
    // the middle and a backslash.
    for (const char* path : {"Table/nothing", "../secret", "/etc/passwd", "Table/../x", "Table\\x"}) {
        EXPECT_THROW(WQ::TableManager::LoadTable(path, target), WQ::TableError) << path;
    }
}

TEST_F(FrameworkTest, HouseAdRecordsReadTheirFields) {
    resources["Table/Advertisement"] =
        "[\n{\"ID\":1,\"Video_number\":\"clip1\",\"Probability\":3,\"Link\":\"https://example.org/a\"}\n]";
    std::map<int, WQ::AdvertisementJsonObject> ads;
    WQ::TableManager::LoadTable("Table/Advertisement", ads);
    ASSERT_EQ(ads.size(), 1u);
    EXPECT_EQ(ads.at(1).Video_number, "clip1");
    EXPECT_EQ(ads.at(1).Probability, 3);
    EXPECT_EQ(ads.at(1).Link, "https://example.org/a");
}

} // namespace
