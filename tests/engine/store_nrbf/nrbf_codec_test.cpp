// The codec against files written by mono's binary formatter (fixtures/*.data, with the values the
// formatter was given in fixtures/expected.json), and the reader's accepted forms.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/store/nrbf_list.h"
#include "engine/store/nrbf_reader.h"
#include "engine/store/nrbf_writer.h"
#include "tests/engine/store_nrbf/nrbf_stream_builder.h"
#include "tests/engine/store_nrbf/nrbf_test_records.h"

using namespace engine;
using nrbf_test::StreamBuilder;

namespace {

// A file that cannot be opened gives an empty string, not an error, so callers must check for it.
// Binary mode keeps every byte as it is.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(DRESSUP_TEST_DIR) + "/engine/store_nrbf/fixtures/" + name, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// Ordered, so that members are compared in their sequence too. Parsing an empty text throws, so a
// missing file fails the test.
nlohmann::ordered_json Expected() { return nlohmann::ordered_json::parse(Fixture("expected.json")); }

} // namespace

TEST(NrbfCodec, WritesTheFormattersBytesForEverySample) {
    for (const auto& sample : nrbf_test::Samples()) {
        SCOPED_TRACE(sample.name);
        const std::string ours = NrbfWrite(*sample.record);
        const std::string theirs = Fixture(sample.name + ".data");
        // Without this a missing fixture would show up as a long difference against nothing.
        ASSERT_FALSE(theirs.empty());
        // Compared as hex because the bytes are not printable, and a failure should show where
        // they differ.
        EXPECT_EQ(nrbf_test::Hex(ours), nrbf_test::Hex(theirs));
    }
}

TEST(NrbfCodec, ReadsTheFormattersFilesToTheirValues) {
    const auto expected = Expected();
    for (const auto& sample : nrbf_test::Samples()) {
        SCOPED_TRACE(sample.name);
        const NrbfReadResult read = NrbfRead(Fixture(sample.name + ".data"));
        ASSERT_TRUE(read.Ok()) << read.error;
        EXPECT_EQ(nrbf_test::ToJson(read.root), expected.at(sample.name));
        // Ties the samples built in code to the same expected values. If the two drifted apart,
        // the byte comparison in the writing test would no longer speak for these values.
        EXPECT_EQ(nrbf_test::ToJson(sample.record), expected.at(sample.name));
    }
}

TEST(NrbfCodec, ReadRecordsKeepTheirShapeAndRewriteToTheSameBytes) {
    const std::string bytes = Fixture("baby.data");
    const NrbfReadResult read = NrbfReadRecord(bytes, "SweetHeartBaby");
    ASSERT_TRUE(read.Ok()) << read.error;
    // Equal bytes need more than equal values: shared objects must stay shared, and the spare
    // capacity and version numbers of lists must survive reading.
    EXPECT_EQ(nrbf_test::Hex(NrbfWrite(*read.root)), nrbf_test::Hex(bytes));

    const NrbfObject& baby = *read.root;
    EXPECT_EQ(baby.Get<std::int32_t>("SaveID"), 19);
    EXPECT_EQ(baby.Get<bool>("IsScheme"), true);
    auto roles = NrbfGetObjectList(baby, "RoleDatas", "LocalRoleData");
    ASSERT_TRUE(roles);
    ASSERT_EQ(roles->size(), 2u);
    const NrbfObject& role = *(*roles)[0];
    EXPECT_EQ(role.GetString("Des"), nrbf_test::LongNote());
    EXPECT_EQ(role.GetString("HairColor"), "FFE0C8");
    // The shared colour is one string object, read once.
    EXPECT_EQ(role.Find("HairColor")->Identity(), role.Find("BodyColor")->Identity());
    // Returns just the items in use, without the unused slots of the list's array.
    EXPECT_EQ(NrbfGetList<std::int32_t>(role, "roleData"), (std::vector<std::int32_t>{20001, 20002, 20003, 20004, 20005}));
    // A null list gives no value at all, while the empty DressIDList of the second role gives an
    // empty vector. Callers can tell them apart.
    EXPECT_FALSE(NrbfGetList<std::int32_t>(role, "selectData")) << "a null list";
    EXPECT_EQ(role.Get<float>("posZ"), 0.1f);
    EXPECT_FALSE(role.Get<std::int32_t>("posZ")) << "a float is not an int";
    const NrbfObject& second = *(*roles)[1];
    EXPECT_FALSE(second.GetString("NickName"));
    EXPECT_EQ(NrbfGetList<std::int32_t>(second, "DressIDList"), std::vector<std::int32_t>{});
    auto items = NrbfGetObjectList(baby, "RoomDatas", "LocalRoomDataItem");
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 5u);
    EXPECT_EQ((*items)[4]->GetEnum("type"), 1);
    // The items are there, but asking for the wrong class gives nothing, so a caller cannot read
    // them as something else by mistake.
    EXPECT_FALSE(NrbfGetObjectList(baby, "RoomDatas", "LocalRoleData")) << "items of another class";
}

TEST(NrbfCodec, ListsHaveTheCapacityAndVersionOfAddedItems) {
    auto list = NrbfMakeList(std::vector<std::int32_t>{1, 2, 3, 4, 5});
    // .NET lists grow from 4 by doubling, so adding a fifth item leads to 8 slots, three of them
    // unused.
    EXPECT_EQ(list->Find("_items")->Array()->Size(), 8u);
    EXPECT_EQ(list->Get<std::int32_t>("_size"), 5);
    // Each added item raises the version by one, hence 5. The field is part of the written bytes,
    // so it has to match.
    EXPECT_EQ(list->Get<std::int32_t>("_version"), 5);
    EXPECT_EQ(list->ClassName(),
              "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
              "PublicKeyToken=b77a5c561934e089]]");
    // Empty lists share one empty array, as .NET's do.
    auto a = NrbfMakeList(std::vector<std::int32_t>{});
    auto b = NrbfMakeList(std::vector<std::int32_t>{});
    EXPECT_EQ(a->Find("_items")->Identity(), b->Find("_items")->Identity());
    EXPECT_EQ(NrbfListGrownCapacity(4), 4);
    // Growth goes 4, 8, 16, and 9 items no longer fit in 8; exactly 4 items still fit in 4.
    EXPECT_EQ(NrbfListGrownCapacity(9), 16);
}

TEST(NrbfCodec, RoundTripsEveryPrimitiveAndText) {
    auto type = NrbfClassBuilder("AllKinds", nrbf_test::Library)
                    .Bool("b").Primitive("u8", NrbfPrimitiveType::Byte).Primitive("i8", NrbfPrimitiveType::SByte)
                    .Primitive("c", NrbfPrimitiveType::Char).Primitive("i16", NrbfPrimitiveType::Int16)
                    .Primitive("u16", NrbfPrimitiveType::UInt16).Int("i32").Primitive("u32", NrbfPrimitiveType::UInt32)
                    .Primitive("i64", NrbfPrimitiveType::Int64).Primitive("u64", NrbfPrimitiveType::UInt64)
                    .Float("f").Primitive("d", NrbfPrimitiveType::Double).String("s").String("empty").String("none")
                    .Object("boxed").PrimitiveArray("floats", NrbfPrimitiveType::Single).StringArray("names")
                    .ObjectArray("things")
                    .Build();
    auto object = std::make_shared<NrbfObject>(type);
    object->Set("b", true);
    // The number arrives as a plain int and must end up in the member's declared type, here an
    // unsigned byte.
    object->Set("u8", 250);
    object->Set("i8", -5);
    object->Set("c", NrbfValue(char16_t(0x4E2D)));
    object->Set("i16", -30000);
    object->Set("u16", 65000);
    // Written as a subtraction because 2147483648 does not fit an int before the minus sign
    // applies.
    object->Set("i32", -2147483647 - 1);
    object->Set("u32", 4000000000u);
    object->Set("i64", std::int64_t{-9000000000000000000});
    object->Set("u64", std::uint64_t{18000000000000000000u});
    object->Set("f", -0.0f);
    object->Set("d", 3.141592653589793);
    // Lengths take seven bits per byte, so two bytes reach 16383. The text has 16500 bytes plus
    // three for the last character, 16503, and needs a third byte.
    const std::string text = std::string(16500, 'x') + "尾";  // a three-byte length prefix
    object->Set("s", text);
    object->Set("empty", "");
    object->Set("boxed", NrbfValue(std::int64_t{42}));
    object->Set("floats", NrbfArray::OfPrimitives(std::vector<float>{1.5f, -2.0f}));
    NrbfMember stringElement;
    stringElement.type = NrbfBinaryType::String;
    // One string object used in two arrays. After reading, both places in "names" must again be
    // the same object, not two equal copies.
    NrbfValue shared("twice");
    object->Set("names", std::make_shared<NrbfArray>(stringElement, std::vector<NrbfValue>{shared, NrbfValue(), shared}));
    NrbfMember objectElement;
    objectElement.type = NrbfBinaryType::Object;
    // Ends with two nulls in a row, which the format can store as one record with a count, so the
    // reader must spread it over both slots.
    object->Set("things", std::make_shared<NrbfArray>(objectElement,
                                                      std::vector<NrbfValue>{NrbfValue(7), shared, NrbfValue(), NrbfValue()}));

    const NrbfReadResult read = NrbfRead(NrbfWrite(*object));
    ASSERT_TRUE(read.Ok()) << read.error;
    EXPECT_EQ(nrbf_test::ToJson(read.root), nrbf_test::ToJson(NrbfValue(object)));
    EXPECT_EQ(read.root->Get<char16_t>("c"), char16_t(0x4E2D));
    EXPECT_EQ(read.root->Get<std::int32_t>("i32"), -2147483647 - 1);
    EXPECT_EQ(read.root->Get<std::int8_t>("i8"), -5);
    EXPECT_EQ(read.root->GetString("s"), text);
    EXPECT_EQ(read.root->GetString("empty"), "");
    // "none" was never set, so it is written as null and must not come back as the empty string
    // that "empty" holds.
    EXPECT_FALSE(read.root->GetString("none"));
    EXPECT_EQ(read.root->Find("boxed")->As<std::int64_t>(), 42);
    const NrbfArray& names = *read.root->Find("names")->Array();
    EXPECT_EQ(names.Items()[0].Identity(), names.Items()[2].Identity());
}

TEST(NrbfCodec, ReaderAcceptsBackwardAndForwardReferencesAndUntypedClasses) {
    // Root 1 points forward to 3; 3 points back to a string defined inside 1; 4 is a class without
    // member types (its members are self-describing records) referring to earlier metadata-free data.
    StreamBuilder s;
    s.Header(1).Library(2);
    // Record 5 is a class with member names and types. "left" is of type 2, any object, and
    // "right" of type 1, a string; the last number names library 2.
    s.U8(5).I32(1).Text("Pair").I32(2).Text("left").Text("right").U8(2).U8(1).I32(2);
    // The two member values: "left" refers to object 3, not read yet, so the reader has to fill it
    // in later. "right" defines string 5 on the spot.
    s.Reference(3).U8(6).I32(5).Text("shared");
    // Record 3 gives a class with member names but no types, so the reader cannot know in advance
    // what follows for "a" and "b".
    s.U8(3).I32(3).Text("Loose").I32(2).Text("a").Text("b").I32(2);
    // Each value therefore describes itself: 8 is a typed primitive, the second 8 says Int32, then
    // comes 99. "b" refers back to string 5.
    s.U8(8).U8(8).I32(99).Reference(5);
    s.End();
    const NrbfReadResult read = NrbfRead(s.Bytes());
    ASSERT_TRUE(read.Ok()) << read.error;
    const auto loose = read.root->GetObject("left");
    ASSERT_TRUE(loose);
    EXPECT_EQ(loose->Get<std::int32_t>("a"), 99);
    EXPECT_EQ(loose->GetString("b"), "shared");
    EXPECT_EQ(loose->Find("b")->Identity(), read.root->Find("right")->Identity());
}

TEST(NrbfCodec, AnEnumValueAlsoHeldByAnObjectNoOneReachesKeepsItsNumber) {
    // Equal enum values share one object; object 4, which the root does not reach, holds one too.
    StreamBuilder s;
    s.Header(1).Library(2);
    // Member "e" has type 4, a class from a library, so its type information names the enum "E"
    // and library 2.
    s.U8(5).I32(1).Text("P").I32(1).Text("e").U8(4).Text("E").I32(2).I32(2);
    // The enum value is an object of its own with the id -3 and a single Int32 field holding 5.
    s.U8(5).I32(-3).Text("E").I32(1).Text("value__").U8(0).U8(8).I32(2).I32(5);
    // Record 1 reuses the layout of an earlier object. Object 4 is laid out like object 1, and its
    // enum value -5 like -3, again with 5.
    s.U8(1).I32(4).I32(1).U8(1).I32(-5).I32(-3).I32(5);
    s.End();
    const NrbfReadResult read = NrbfRead(s.Bytes());
    ASSERT_TRUE(read.Ok()) << read.error;
    EXPECT_EQ(read.root->GetEnum("e"), 5);
    // The record must also be writable after such a read, with a result the reader accepts.
    EXPECT_TRUE(NrbfRead(NrbfWrite(*read.root)).Ok());
}

TEST(NrbfCodec, ReaderAcceptsIdsBeyondTheDirectTables) {
    StreamBuilder s;
    // Ids may be any number, negative ones too, so the reader cannot rely on small, dense ids. The
    // first node points forward to -90000, which is defined after it.
    s.Header(70000).Library(2).NodeClass(70000, 1).Reference(-90000);
    // The second node takes its layout from object 70000, so looking up class metadata has to work
    // for large ids as well.
    s.NodeAgain(-90000, 70000, 2).Null().End();
    const NrbfReadResult read = NrbfRead(s.Bytes());
    ASSERT_TRUE(read.Ok()) << read.error;
    EXPECT_EQ(read.root->GetObject("next")->Get<std::int32_t>("n"), 2);
}

TEST(NrbfCodec, ReadRecordRefusesARootOfAnotherClass) {
    // The bytes themselves are a valid file; only the class of the root is not the one asked for.
    const NrbfReadResult read = NrbfReadRecord(Fixture("room.data"), "LocalRoleData");
    EXPECT_FALSE(read.Ok());
    // The whole text is compared, so the message must name both the class found and the class
    // expected.
    EXPECT_EQ(read.error, "the root is of class LocalRoomData, not LocalRoleData");
}
