/*
 * Feeds strings and property lists to the JSON writers and parses the output with nlohmann::json,
 * an independent reader, to see that the values survive. The writers append to a string the caller
 * owns. Only the test for repeated names compares the exact text, because a parser would hide a
 * name written twice.
 */
#include "engine/sdk/json_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

using namespace engine::sdk;

namespace {

std::string StringJson(std::string_view text) {
    std::string out;
    AppendJsonString(out, text);
    return out;
}

} // namespace

TEST(JsonText, StringsStayOnOneLineAndParseBack) {
    struct Case {
        std::string input;
        std::string decoded;
    };
    // The NUL case gives its length, 3 + 1 + 4 = 8, because a plain literal would end at the NUL.
    // In the bad UTF-8 cases each offending byte becomes its own U+FFFD (EF BF BD), so the two
    // bytes left of the cut sequence give two of them.
    const Case cases[] = {
        {"plain", "plain"},
        {"quote \" and \\ backslash", "quote \" and \\ backslash"},
        {"line\nbreak\r\ttab", "line\nbreak\r\ttab"},
        {std::string("nul\0byte", 8), std::string("nul\0byte", 8)},
        {"\x01\x1f\x7f", "\x01\x1f\x7f"},
        {"日本語 ü é", "日本語 ü é"},
        {"\xF0\x9F\x8E\x80 ribbon", "\xF0\x9F\x8E\x80 ribbon"},
        // Bad UTF-8: a lone continuation byte, a cut sequence, an overlong form, a surrogate.
        {"a\x80z", "a\xEF\xBF\xBDz"},
        {"cut\xE6\x97", "cut\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        const std::string json = StringJson(c.input);
        EXPECT_EQ(json.find('\n'), std::string::npos) << json;
        // With exceptions off, a parse failure gives a discarded value, which is_string() rejects,
        // so the faulty text is printed.
        const auto parsed = nlohmann::json::parse(json, nullptr, false);
        ASSERT_TRUE(parsed.is_string()) << json;
        EXPECT_EQ(parsed.get<std::string>(), c.decoded) << json;
    }
}

TEST(JsonText, ValuesKeepTheirTypesAndNonFiniteNumbersBecomeNull) {
    Properties properties = {
        {"int", std::int64_t{-42}},
        {"big", std::int64_t{9007199254740993}},
        {"double", 2.5},
        {"whole", 3.0},
        {"nan", std::numeric_limits<double>::quiet_NaN()},
        {"inf", std::numeric_limits<double>::infinity()},
        {"flag", true},
        {"text", std::string("x")},
        {"list", PropertyList{std::int64_t{1}, 0.5, false, std::string("y")}},
        {"empty", PropertyList{}},
    };
    std::string out;
    AppendJsonObject(out, properties);
    const auto json = nlohmann::json::parse(out);
    EXPECT_EQ(json["int"], -42);
    // This is 2^53 + 1, which a double cannot hold, so it survives only if it is written as an
    // integer.
    EXPECT_EQ(json["big"].get<std::int64_t>(), 9007199254740993);
    EXPECT_TRUE(json["double"].is_number_float());
    EXPECT_EQ(json["double"], 2.5);
    // A bare 3 would be parsed as an integer; the written form has to keep 3.0 recognisable as a
    // float.
    EXPECT_TRUE(json["whole"].is_number_float());
    EXPECT_TRUE(json["nan"].is_null());
    EXPECT_TRUE(json["inf"].is_null());
    EXPECT_EQ(json["flag"], true);
    EXPECT_EQ(json["text"], "x");
    EXPECT_EQ(json["list"], nlohmann::json::parse(R"([1, 0.5, false, "y"])"));
    EXPECT_TRUE(json["empty"].is_array() && json["empty"].empty());
}

TEST(JsonText, RepeatedNameIsWrittenOnceWithItsLastValue) {
    std::string out;
    AppendJsonObject(out, {{"a", std::int64_t{1}}, {"b", true}, {"a", std::int64_t{2}}});
    // The earlier "a" is dropped and the name takes the position of its last entry, hence after
    // "b".
    EXPECT_EQ(out, R"({"b":true,"a":2})");
}
