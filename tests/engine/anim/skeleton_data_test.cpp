// Reading skeleton JSON: what loads, what is kept in file order, and what is refused with a reason.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/skeleton_data.h"
#include "tests/engine/anim/anim_test_support.h"

namespace engine {
namespace {

// The empty resolver finds no region, yet parsing still succeeds: missing art is listed in the
// result and is not an error.
TEST(SkeletonData, LoadsTheFixtureAndKeepsItsTextAndFileOrder) {
    const std::string text = test::ReadFixture("character.json");
    SkeletonDataResult result = SkeletonData::Parse(text, {}, "character.json");
    ASSERT_TRUE(result.Ok()) << result.Describe();
    const SkeletonData& data = *result.data;
    EXPECT_EQ(data.Name(), "character");
    // The text is kept character for character, which is what lets the ordered parse further down
    // see the file's own key order.
    EXPECT_EQ(data.Json(), text);
    ASSERT_EQ(data.Bones().size(), 5u);
    EXPECT_EQ(data.Bones()[2].parent, data.FindBoneIndex("body"));
    EXPECT_FLOAT_EQ(data.Bones()[2].rotation, 90);
    EXPECT_EQ(data.FindSlotIndex("hat"), 5);
    EXPECT_EQ(data.FindSlotIndex("nope"), -1);
    // A colour channel is stored as a byte and divided by 255, so 128 becomes about 0.502.
    EXPECT_FLOAT_EQ(data.Slots()[4].color.a, 128 / 255.f);

    // The default skin's attachments come in file order, not sorted by slot name.
    const Skin* skin = data.DefaultSkin();
    ASSERT_NE(skin, nullptr);
    std::vector<std::string> slots;
    // An entry holds a slot index, not a name, so the name is looked up in Slots. The head is slot
    // 4 but comes first, which also rules out slot order.
    for (const Skin::Entry& e : skin->Entries()) slots.push_back(data.Slots()[e.slot].name);
    EXPECT_EQ(slots, (std::vector<std::string>{"head", "body", "back", "armR", "armL", "hat"}));
    // The kept text walks the same way with an order-preserving parser.
    const auto json = nlohmann::ordered_json::parse(data.Json());
    // The plain nlohmann::json type sorts its keys and would give "armL" here.
    EXPECT_EQ(json["skins"][0]["attachments"].begin().key(), "head");

    const Animation* idle = data.FindAnimation("Idle");
    ASSERT_NE(idle, nullptr);
    EXPECT_FLOAT_EQ(idle->Duration(), 1);
    EXPECT_EQ(data.FindAnimation("Run"), nullptr);
    // Without a resolver every region is reported missing, once per path.
    EXPECT_EQ(result.missingRegions, (std::vector<std::string>{"red", "green", "blue"}));
}

TEST(SkeletonData, RefusesDamagedDataWithTheReason) {
    struct Case {
        const char* json;
        // A part of the expected error text, so the rest of the message can change freely.
        const char* reason;
    };
    // Apart from the first two, the documents are well-formed objects that break one rule each.
    // The triangle case has four uv numbers, so two vertices, and index 2 is one too many; three
    // uv numbers cannot form pairs. In the last case slot "s" is at place 0 of two, and an offset
    // of 5 would put it at place 5, where only 0 and 1 exist.
    const Case cases[] = {
        {"{\"bones\": [", "malformed"},
        {"[1, 2]", "not a JSON object"},
        {R"({"bones": [{"name": "a"}, {"name": "b", "parent": "c"}, {"name": "c", "parent": "a"}]})",
         "comes before its parent"},
        {R"({"bones": [{"name": "a"}, {"name": "b"}]})", "only the first bone"},
        {R"({"bones": [{"name": "a", "x": "far"}]})", "\"x\" is not a number"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "z"}]})", "unknown bone \"z\""},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "red"}]})", "colour"},
        {R"({"bones": [{"name": "a"}], "skins": [{"attachments": {"q": {}}}]})", "unknown slot \"q\""},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
             "skins": [{"attachments": {"s": {"m": {"type": "mesh", "uvs": [0, 0, 1, 1], "vertices": [0, 0, 1, 1],
                                                  "triangles": [0, 1, 2]}}}}]})",
         "out of range"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
             "skins": [{"attachments": {"s": {"m": {"type": "mesh", "uvs": [0, 0, 1], "vertices": [0, 0]}}}}]})",
         "do not pair up"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}],
             "skins": [{"attachments": {"s": {"m": {"type": "clip"}}}}]})",
         "unknown type \"clip\""},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [{"time": 1}, {"time": 0.5}]}}}}})",
         "out of time order"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"spin": []}}}}})", "unknown bone timeline"},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"events": [{"time": 0, "name": "boom"}]}}})",
         "unknown event \"boom\""},
        {R"({"bones": [{"name": "a"}], "animations": {"x": {"bones": {"a": {"rotate": [{"curve": [0, 1]}]}}}}})",
         "four numbers"},
        {R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a"}, {"name": "t", "bone": "a"}],
             "animations": {"x": {"drawOrder": [{"offsets": [{"slot": "s", "offset": 5}]}]}}})",
         "valid order"},
    };
    // The checks do not stop the loop, so one run shows all the failing cases.
    for (const Case& c : cases) {
        SkeletonDataResult result = SkeletonData::Parse(c.json, {}, "bad.json");
        EXPECT_FALSE(result.Ok()) << c.json;
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << c.json << " -> " << result.error;
        // Searching backwards from position 0 can only match at the very start, so this tests that
        // the description begins with the source name.
        EXPECT_EQ(result.Describe().rfind("bad.json: ", 0), 0u);
    }
}

} // namespace
} // namespace engine
