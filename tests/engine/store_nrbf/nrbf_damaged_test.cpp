// Damaged streams: each one is refused with a reason, never a crash, within bounded memory.
#include <gtest/gtest.h>

#include "engine/store/nrbf_reader.h"
#include "engine/store/nrbf_record_reader.h"
#include "engine/store/nrbf_utf8.h"
#include "engine/store/nrbf_writer.h"
#include "tests/engine/store_nrbf/nrbf_stream_builder.h"
#include "tests/engine/store_nrbf/nrbf_test_records.h"

using namespace engine;
using nrbf_test::StreamBuilder;

namespace {

// Feeds malformed byte streams to the NRBF reader and checks that it answers with an error text,
// not a result. The table built by DamagedStreams pairs each stream with a fragment of the
// expected reason, and Chain supplies its deeply linked streams. One test runs the table through
// both NrbfRead and NrbfReadRecordAs, which must give identical text. The others cut valid samples
// short, tighten the limits, ask for the wrong record class and probe the UTF-8 scanner directly.
struct Damaged {
    const char* name;
    std::string bytes;
    const char* reason; // a part of the expected error
};

// Node ids run 1, 3, 4, ... because id 2 belongs to the library, and the node at position i holds
// n = i. The reference form needs a length of at least 2, since node 1 always points to 3.
std::string Chain(int length, bool inlineObjects) {
    // Node 1 -> Node 3 -> ... either nested inline or as top-level records joined by references.
    StreamBuilder s;
    s.Header(1).Library(2);
    if (inlineObjects) {
        // The same bytes as NodeClass(1, 0). The record stops before the value of "next", so the
        // record that follows becomes that value; each NodeAgain leaves its own "next" open in
        // turn, and the single Null closes the innermost one.
        s.U8(5).I32(1).Text("Node").I32(2).Text("n").Text("next").U8(0).U8(4).U8(8).Text("Node").I32(2).I32(2).I32(0);
        for (int i = 1; i < length; ++i) s.NodeAgain(2 + i, 1, i);
        s.Null();
    } else {
        s.NodeClass(1, 0).Reference(3);
        for (int i = 1; i < length; ++i) {
            s.NodeAgain(2 + i, 1, i);
            // The next node's id is 2 + (i + 1). With length 3, node 3 refers to 4 and node 4 ends
            // the chain with a null.
            if (i + 1 < length) s.Reference(3 + i); else s.Null();
        }
    }
    return s.End().Bytes();
}

std::vector<Damaged> DamagedStreams() {
    std::vector<Damaged> cases;
    // The builder's methods change it in place, so cases start from a copy, StreamBuilder(base),
    // to keep the shared header and library intact. The bytes are copied out here, which lets the
    // temporary builder die; name and reason stay plain pointers and must be literals.
    auto add = [&](const char* name, const StreamBuilder& s, const char* reason) { cases.push_back({name, s.Bytes(), reason}); };
    StreamBuilder base;
    base.Header(1).Library(2);

    add("empty", StreamBuilder(), "the data is empty");
    add("not nrbf", StreamBuilder().Raw("{\"SaveID\":1}"), "does not start with an NRBF header");
    add("wrong version", StreamBuilder().U8(0).I32(1).I32(-1).I32(2).I32(0).End(), "unsupported format version 2.0");
    add("no message end", StreamBuilder(base).NodeClass(1, 5).Null(), "ends before the message end");
    add("bytes after the end", StreamBuilder(base).NodeClass(1, 5).Null().End().U8(0), "bytes after the message end");
    // The prefix E8 07 decodes to 0x68 + (7 << 7) = 1000 bytes, but only three follow.
    add("string length past the end", StreamBuilder(base).U8(5).I32(1).Text("S").I32(1).Text("s").U8(1).I32(2).U8(6).I32(3).U8(0xE8).U8(0x07).Raw("abc"),
        "runs past the end of the data");
    // Five bytes of seven bits each give 35 set bits, more than a 32-bit length can hold.
    add("length prefix too long", StreamBuilder(base).U8(5).I32(1).Text("S").I32(1).Text("s").U8(1).I32(2).U8(6).I32(3).Raw("\xff\xff\xff\xff\x7f"),
        "is too large");
    add("member count past the end", StreamBuilder(base).U8(5).I32(1).Text("S").I32(0x7fffffff), "member count runs past the end");
    add("negative member count", StreamBuilder(base).U8(5).I32(1).Text("S").I32(-1), "is negative");
    // The count stands for about 8 GB of Int32 values, so it has to be checked against the bytes
    // left before memory is reserved for it.
    add("huge primitive array", StreamBuilder(base).U8(5).I32(1).Text("A").I32(1).Text("a").U8(7).U8(8).I32(2).Reference(3).U8(15).I32(3).I32(0x7fffffff).U8(8),
        "runs past the end of the data");
    // One null-run record can fill the whole array in a few bytes, so the remaining data says
    // nothing about this length. Only the element limit can refuse it.
    add("huge object array", StreamBuilder(base).U8(5).I32(1).Text("A").I32(1).Text("a").U8(2).I32(2).Reference(3).U8(16).I32(3).I32(0x7fffffff).U8(14).I32(0x7fffffff),
        "members and array elements");
    // The array has 4 slots and the run claims 5.
    add("null run past the array", StreamBuilder(base).U8(5).I32(1).Text("A").I32(1).Text("a").U8(2).I32(2).Reference(3).U8(16).I32(3).I32(4).U8(13).U8(5).End(),
        "does not fit the array");
    add("null run in a member", StreamBuilder(base).U8(5).I32(1).Text("A").I32(1).Text("a").U8(2).I32(2).U8(13).U8(2).End(), "a null run outside an array");
    add("reference cycle", StreamBuilder(base).NodeClass(1, 0).Reference(3).NodeAgain(3, 1, 1).Reference(1).End(), "a reference cycle");
    add("self reference", StreamBuilder(base).NodeClass(1, 0).Reference(1).End(), "a reference cycle");
    add("missing object", StreamBuilder(base).NodeClass(1, 0).Reference(99).End(), "reference to missing object 99");
    add("missing object with a large id", StreamBuilder(base).NodeClass(1, 0).Reference(1000000).End(), "reference to missing object 1000000");
    add("unknown metadata with a large id", StreamBuilder(base).NodeClass(1, 0).Reference(3).NodeAgain(3, 1936042991, 1).Null().End(),
        "unknown metadata 1936042991");
    add("id defined twice", StreamBuilder(base).NodeClass(1, 0).Reference(3).NodeAgain(3, 1, 1).Null().NodeAgain(3, 1, 2).Null().End(), "object id 3 is defined twice");
    add("unknown metadata", StreamBuilder(base).NodeClass(1, 0).Reference(3).NodeAgain(3, 7, 1).Null().End(), "unknown metadata 7");
    add("missing library", StreamBuilder().Header(1).NodeClass(1, 0).Null().End(), "reference to missing library 2");
    // C3 opens a two-byte sequence, but 28 is not a continuation byte. The next case, C0 AF, is a
    // two-byte spelling of "/", which must be written as one byte.
    add("invalid UTF-8", StreamBuilder(base).U8(5).I32(1).Text("S").I32(1).Text("s").U8(1).I32(2).U8(6).I32(3).Text("\xC3\x28").End(), "is not valid UTF-8");
    add("overlong UTF-8", StreamBuilder(base).U8(5).I32(1).Text("S").I32(1).Text("s").U8(1).I32(2).U8(6).I32(3).Text("\xC0\xAF").End(), "is not valid UTF-8");
    add("string in a list member", StreamBuilder(base).U8(5).I32(1).Text("S").I32(1).Text("list").U8(3).Text("System.Collections.Generic.List`1[[System.Int32]]").I32(2).U8(6).I32(3).Text("x").End(),
        "a string where a system class value belongs");
    add("referenced string in a class member", StreamBuilder(base).NodeClass(1, 0).Reference(3).U8(6).I32(3).Text("x").End(), "a string where a class value belongs");
    add("object in a string member", StreamBuilder(base).U8(5).I32(1).Text("S").I32(1).Text("s").U8(1).I32(2).Reference(1).End(), "an object where a string value belongs");
    // Member a holds the enum value inline under id -3, then member b refers to that id. Value
    // types have no shared identity, so the reference is refused although its target exists.
    add("reference to a value type", StreamBuilder(base).U8(5).I32(1).Text("P").I32(2).Text("a").Text("b").U8(4).U8(4).Text("E").I32(2).Text("E").I32(2).I32(2)
        .U8(5).I32(-3).Text("E").I32(1).Text("value__").U8(0).U8(8).I32(2).I32(5).Reference(-3).End(), "a reference to a value-type object");
    add("unknown record", StreamBuilder(base).U8(0x30), "unknown record type 48");
    add("reference at the top level", StreamBuilder(base).Reference(1), "cannot stand at the top level");
    add("method call", StreamBuilder(base).U8(21), "remote method call records are not supported");
    add("root is an array", StreamBuilder().Header(1).U8(15).I32(1).I32(1).U8(8).I32(5).End(), "the root is not a class object");
    add("root missing", StreamBuilder().Header(5).Library(2).NodeClass(1, 0).Null().End(), "the root object 5 is missing");
    add("boolean of 2", StreamBuilder(base).U8(5).I32(1).Text("B").I32(1).Text("b").U8(0).U8(1).I32(2).U8(2).End(), "neither 0 nor 1");
    add("decimal", StreamBuilder(base).U8(5).I32(1).Text("D").I32(1).Text("d").U8(0).U8(5).I32(2), "Decimal values are not supported");
    add("invalid member type", StreamBuilder(base).U8(5).I32(1).Text("D").I32(1).Text("d").U8(9), "invalid member type 9");
    add("primitive type String", StreamBuilder(base).U8(5).I32(1).Text("D").I32(1).Text("d").U8(0).U8(18), "invalid primitive type 18");
    add("duplicate member", StreamBuilder(base).U8(5).I32(1).Text("D").I32(2).Text("d").Text("d"), "member d appears twice");
    add("multi-dimensional array", StreamBuilder(base).U8(5).I32(1).Text("A").I32(1).Text("a").U8(2).I32(2).Reference(3).U8(7).I32(3).U8(2).I32(2).I32(2).I32(2).U8(0).U8(8),
        "multi-dimensional or offset arrays are not supported");
    // The member declares Int32 (8) and the array holds Single (11). Both take four bytes, so only
    // comparing the type codes reveals the mismatch.
    add("primitive array of another type", StreamBuilder(base).U8(5).I32(1).Text("A").I32(1).Text("a").U8(7).U8(8).I32(2).Reference(3).U8(15).I32(3).I32(1).U8(11).I32(0).End(),
        "an array of another element type");
    add("inline array of another element type", StreamBuilder(base).U8(5).I32(1).Text("A").I32(1).Text("a").U8(6).I32(2).U8(15).I32(3).I32(1).U8(8).I32(0).End(),
        "an array of another element type where a string array belongs");
    add("inline objects nested too deep", StreamBuilder().Raw(Chain(100, true)), "objects nested deeper than 64");
    // Each node is a separate top-level record, so nothing is nested in the bytes; the depth shows
    // only when references are followed.
    add("referenced objects chained too deep", StreamBuilder().Raw(Chain(20000, false)), "objects nested deeper than 64");
    return cases;
}

} // namespace

TEST(NrbfDamaged, EveryDamagedStreamIsRefusedWithItsReason) {
    for (const Damaged& c : DamagedStreams()) {
        SCOPED_TRACE(c.name);
        const NrbfReadResult read = NrbfRead(c.bytes);
        EXPECT_FALSE(read.Ok());
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << read.error;
        EXPECT_NE(read.error.find("at byte "), std::string::npos) << read.error;
        // The game's load path gives the same reason.
        std::string error;
        // None of the streams holds a LocalRoomData, so equal text also means that the damage is
        // reported ahead of the class mismatch.
        EXPECT_FALSE(NrbfReadRecordAs<LocalRoomData>(c.bytes, &error));
        EXPECT_EQ(error, read.error);
    }
}

TEST(NrbfDamaged, ChainsWithinTheDepthLimitAreRead) {
    for (bool inlineObjects : {true, false}) {
        const NrbfReadResult read = NrbfRead(Chain(60, inlineObjects));
        ASSERT_TRUE(read.Ok()) << read.error;
        // The second node holds n = 1 in both forms, which shows that the link was resolved, not
        // just accepted.
        EXPECT_EQ(read.root->GetObject("next")->Get<std::int32_t>("n"), 1);
    }
}

TEST(NrbfDamaged, EveryTruncationOfEverySampleIsRefused) {
    for (const auto& sample : nrbf_test::Samples()) {
        // Every prefix is read from its start, so the cost grows with the square of the size, and
        // the text in "big" alone is 26,000 bytes.
        if (sample.name == "big") continue;  // the same records as "room", only longer
        SCOPED_TRACE(sample.name);
        const std::string bytes = NrbfWrite(*sample.record);
        // The whole stream must read first, otherwise the refusals below would prove nothing about
        // truncation.
        ASSERT_TRUE(NrbfRead(bytes).Ok());
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            const NrbfReadResult read = NrbfRead(std::string_view(bytes).substr(0, length));
            ASSERT_FALSE(read.Ok()) << "truncated to " << length;
            ASSERT_FALSE(read.error.empty());
        }
    }
}

TEST(NrbfDamaged, LimitsBoundObjectsAndElements) {
    const std::string bytes = NrbfWrite(*nrbf_test::SampleBig());
    NrbfLimits few;
    // The list has 3 + 300 + 1 = 304 items, fewer than 400, so this refusal depends on more than
    // the items being counted.
    few.maxElements = 400;
    EXPECT_NE(NrbfRead(bytes, few).error.find("more than 400 members and array elements"), std::string::npos);
    NrbfLimits fewObjects;
    fewObjects.maxObjects = 3;
    EXPECT_NE(NrbfRead(bytes, fewObjects).error.find("more than 3 objects"), std::string::npos);
    // The same bytes pass under the default limits, so both refusals come from the lowered ones.
    EXPECT_TRUE(NrbfRead(bytes).Ok());
}

TEST(NrbfDamaged, AFileOfAnotherRecordClassIsRefused) {
    const std::string room = NrbfWrite(*nrbf_test::SampleRoom());
    EXPECT_FALSE(NrbfReadRecord(room, "LocalRoleData").Ok());
    EXPECT_TRUE(NrbfReadRecord(room, "LocalRoomData").Ok());
}

TEST(NrbfDamaged, RunsOfThreeByteCharactersRefuseOverlongFormsAndSurrogatesInsideThem) {
    // Runs of CJK text are checked twelve bytes at a time: a bad sequence anywhere in a block stops there.
    const std::string run = "中文字符串测试";
    // A fully valid text returns its own size, here 7 characters of 3 bytes, 21 in all.
    EXPECT_EQ(NrbfInvalidUtf8At(reinterpret_cast<const std::uint8_t*>(run.data()), run.size()), run.size());
    // In order: an overlong form, a surrogate, a bad third byte and a bad second byte.
    for (const char* bad : {"\xE0\x80\x80", "\xED\xA0\x80", "\xE4\xB8\x2D", "\xE4\x2D\xAD"}) {
        // The second and the last character of the first twelve-byte block, then the first one
        // after it.
        for (std::size_t at : {3u, 9u, 12u}) {
            std::string text = run;
            text.replace(at, 3, bad);
            SCOPED_TRACE(std::to_string(at) + ": " + nrbf_test::Hex(text));
            // The expected offset is the start of the bad sequence, even when the wrong byte is
            // its second or third.
            EXPECT_EQ(NrbfInvalidUtf8At(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), at);
        }
    }
}
