// The game's load path (the direct decoder, else the generic reader) against the generic path alone:
// the same record or the same reason, on the formatter's files and on damaged and unusual streams.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/store/nrbf_record_reader.h"
#include "engine/store/nrbf_writer.h"
#include "tests/engine/store_nrbf/nrbf_test_records.h"

using namespace engine;

namespace {

std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(DRESSUP_TEST_DIR) + "/engine/store_nrbf/fixtures/" + name, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

template <class R>
void ExpectBothPathsAgree(std::string_view bytes, const NrbfLimits& limits = {}) {
    const auto [load, generic] = nrbf_test::BothPaths<R>(bytes, limits);
    ASSERT_EQ(load, generic);
}

} // namespace

TEST(NrbfRecordReader, DecodesTheFormattersFilesDirectlyToTheGenericPathsRecords) {
    for (const auto& sample : nrbf_test::Samples()) {
        SCOPED_TRACE(sample.name);
        const std::string bytes = Fixture(sample.name + ".data");
        nrbf_test::WithSampleClass(sample.name, [&]<class R>(std::type_identity<R>) {
            const auto [load, generic] = nrbf_test::BothPaths<R>(bytes);
            EXPECT_EQ(load, generic);
            // "big" holds null items, which a record refuses: the generic path gives the reason.
            EXPECT_EQ(NrbfDecodeRecord<R>(bytes).has_value(), sample.name != "big");
            EXPECT_EQ(load.starts_with("record "), sample.name != "big") << load;
        });
    }
}

TEST(NrbfRecordReader, EveryTruncationAndChangedByteGivesWhatTheGenericPathGives) {
    for (const auto& sample : nrbf_test::Samples()) {
        if (sample.name == "big") continue;
        SCOPED_TRACE(sample.name);
        const std::string bytes = NrbfWrite(*sample.record);
        nrbf_test::WithSampleClass(sample.name, [&]<class R>(std::type_identity<R>) {
            for (std::size_t length = 0; length < bytes.size(); ++length) {
                SCOPED_TRACE("truncated to " + std::to_string(length));
                ExpectBothPathsAgree<R>(std::string_view(bytes).substr(0, length));
            }
            int decoded = 0;
            for (std::size_t at = 0; at < bytes.size(); ++at) {
                // The low bit (lengths, counts, ids, record types) or the high bit (signs, UTF-8).
                const int change = at % 2 == 0 ? 0x01 : 0x80;
                SCOPED_TRACE("byte " + std::to_string(at) + " ^ " + std::to_string(change));
                std::string damaged = bytes;
                damaged[at] = static_cast<char>(damaged[at] ^ change);
                ExpectBothPathsAgree<R>(damaged);
                decoded += NrbfDecodeRecord<R>(damaged).has_value();
            }
            // Changed values (numbers, text bytes) still decode directly.
            EXPECT_GT(decoded, 0);
        });
    }
}

TEST(NrbfRecordReader, LimitsAndOtherClassesGiveWhatTheGenericPathGives) {
    const std::string baby = Fixture("baby.data");
    for (const auto& [objects, elements, depth] : {std::tuple{3, 1 << 20, 64}, std::tuple{1 << 18, 50, 64}, std::tuple{1 << 18, 1 << 20, 5},
                                                   std::tuple{1 << 18, 1 << 20, 6}, std::tuple{48, 1 << 20, 64}}) {
        SCOPED_TRACE(std::to_string(objects) + " objects, " + std::to_string(elements) + " elements, depth " + std::to_string(depth));
        NrbfLimits limits;
        limits.maxObjects = static_cast<std::size_t>(objects);
        limits.maxElements = static_cast<std::size_t>(elements);
        limits.maxDepth = depth;
        ExpectBothPathsAgree<SweetHeartBaby>(baby, limits);
    }
    // A file of another record class, and a record class whose members are in another order.
    ExpectBothPathsAgree<LocalRoleData>(baby);
    ExpectBothPathsAgree<LocalRoomData>(Fixture("role.data"));
}

TEST(NrbfRecordReader, SharedStringsAndItemsReadAsTheGenericPathReadsThem) {
    const auto& c = nrbf_test::Records();
    // One string object in two members: written once, then referred to.
    auto role = nrbf_test::SampleRole();
    const NrbfValue::StringPtr shared = std::make_shared<const std::string>("共享");
    role->Set("NickName", shared);
    role->Set("FaceName", shared);
    const std::string roleBytes = NrbfWrite(*role);
    ASSERT_TRUE(NrbfDecodeRecord<LocalRoleData>(roleBytes));
    EXPECT_EQ(NrbfDecodeRecord<LocalRoleData>(roleBytes)->FaceName, "共享");
    ExpectBothPathsAgree<LocalRoleData>(roleBytes);

    // One item object held twice by a list, and a null item.
    auto room = nrbf_test::SampleRoom();
    auto item = nrbf_test::SampleItem(1, 30000, 0);
    room->Set("localRoomDataItems", NrbfMakeList(c.roomItems, {item, item}));
    ExpectBothPathsAgree<LocalRoomData>(NrbfWrite(*room));
    EXPECT_EQ(NrbfReadRecordAs<LocalRoomData>(NrbfWrite(*room), nullptr)->localRoomDataItems.size(), 2u);
    room->Set("localRoomDataItems", NrbfMakeList(c.roomItems, {item, NrbfValue()}));
    ExpectBothPathsAgree<LocalRoomData>(NrbfWrite(*room));
}
