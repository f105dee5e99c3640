// Our save-file codec against an independent implementation: the standard binary formatter of
// mono, driving record classes shaped like the game's (NrbfPeer.cs). Mono reads what we write and
// gets the same values; we read what it writes and get the values it was given.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/store/atomic_file.h"
#include "engine/store/nrbf_reader.h"
#include "engine/store/nrbf_writer.h"
#include "tests/engine/store_nrbf/nrbf_test_records.h"
#include "tests/peer/nrbf_peer_process.h"

using namespace engine;
using nlohmann::ordered_json;

namespace {

// Gives each test a fresh folder for the files exchanged with the peer.
class PeerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp skips the test body, but TearDown still runs.
        ASSERT_TRUE(std::filesystem::exists(DRESSUP_MONO))
            << "mono is not installed: the peer check needs Debian's mono-runtime and mono-mcs (tools/packages.txt)";
        // mkdtemp replaces the six X characters in place, so it needs a writable string that ends
        // with them.
        std::string pattern = (std::filesystem::temp_directory_path() / "dressup-peer-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        // Set only once the folder exists; TearDown takes an empty path as nothing to remove.
        m_folder = pattern;
    }
    void TearDown() override {
        // With an error code, a failed cleanup does not throw.
        std::error_code ec;
        if (!m_folder.empty()) std::filesystem::remove_all(m_folder, ec);
    }

    nrbf_test::ProgramRun Peer(std::vector<std::string> args) {
        return nrbf_test::RunPeer(DRESSUP_MONO, DRESSUP_NRBF_PEER_PROGRAM, std::move(args));
    }

    std::string ReadText(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        return buffer.str();
    }

    std::filesystem::path m_folder;
};

// Random records of every save class: texts null, empty, ASCII, Chinese above 127 bytes or with
// four-byte characters, often the same string object in several members; lists null, empty or long;
// null items; an item object held by two lists.
class RandomRecords {
public:
    // A fixed seed gives the same records on each run with the same standard library, so a failure
    // can be repeated.
    explicit RandomRecords(unsigned seed) : m_rng(seed) {}

    // Of ten kinds, 0 is null and 1 and 2 repeat an earlier text if there is one. The rest go by
    // remainder of four: 4 and 8 are empty, 5 and 9 ASCII, 6 Chinese, 3 and 7 the text with an
    // emoji.
    NrbfValue Text() {
        const int kind = Pick(0, 9);
        if (kind == 0) return NrbfValue();
        // Hands back an earlier value instead of building a new one from equal text.
        if (kind <= 2 && !m_texts.empty()) return m_texts[static_cast<std::size_t>(Pick(0, static_cast<int>(m_texts.size()) - 1))];
        std::string text;
        switch (kind % 4) {
        case 0: break;
        case 1:
            for (int i = Pick(1, 30); i > 0; --i) text += static_cast<char>(Pick(32, 126));
            break;
        case 2:
            // The Chinese pair takes 6 bytes in UTF-8 and "ok" takes 2. 20 rounds give 14 * 6 + 6
            // * 2 = 96 bytes and 28 rounds give 132, so lengths fall on both sides of 127, where
            // the length prefix grows from one byte to two.
            for (int i = Pick(20, 80); i > 0; --i) text += i % 3 ? "装扮" : "ok";
            break;
        // The tab, quotes and backslash also test the escaping in the JSON that is compared.
        default: text = "星星😀" + std::to_string(Pick(0, 1000)) + "\t\"quoted\"\\"; break;
        }
        NrbfValue value(text);
        m_texts.push_back(value);
        return value;
    }

    NrbfValue IntList(bool mayBeNull) {
        if (mayBeNull && Pick(0, 3) == 0) return NrbfValue();
        std::vector<std::int32_t> items;
        // One list in four is empty; the others hold 1 to 40 numbers, negative ones included.
        for (int i = Pick(0, 3) == 0 ? 0 : Pick(1, 40); i > 0; --i) items.push_back(Pick(-100000, 100000));
        return NrbfMakeList(items);
    }

    // Division by 64 is exact in a float, with results from -3125 to 3125. Adding 0.1f, which has
    // no exact binary form, makes fractions that use more of the mantissa.
    float Float() { return static_cast<float>(Pick(-200000, 200000)) / 64.0f + 0.1f; }

    std::shared_ptr<NrbfObject> Role() {
        const auto& c = nrbf_test::Records();
        auto r = std::make_shared<NrbfObject>(c.role);
        // The range starts at -5 so that negative numbers occur too. For a top-level role, Record
        // replaces the SaveID drawn here.
        for (const char* name : {"ID", "OnlyID", "PoseID", "PoseSceneID", "FaceID", "RoleSiblingIndex", "SaveID"}) r->Set(name, Pick(-5, 1000000));
        for (const char* name : {"posX", "posY", "posZ", "RoleScaleX", "RoleScaleY", "RoleScaleZ", "RoleRotationX", "RoleRotationY",
                                 "RoleRotationZ", "RoleReverseX", "scale", "RotateValue"}) {
            r->Set(name, Float());
        }
        for (const char* name : {"isTurn", "isFirend", "isScheme", "isSettedHairColor"}) r->Set(name, Pick(0, 1) == 1);
        for (const char* name : {"BodyColor", "HairColor", "NickName", "Des", "PoseName", "FaceName"}) r->Set(name, Text());
        // This list may be empty but is never null, unlike the two after it.
        r->Set("DressIDList", IntList(false));
        r->Set("roleData", IntList(true));
        r->Set("selectData", IntList(true));
        return r;
    }

    std::shared_ptr<NrbfObject> Item() {
        const auto& c = nrbf_test::Records();
        auto item = std::make_shared<NrbfObject>(c.roomItem);
        item->Set("type", NrbfMakeEnum(c.roomMoveType, Pick(0, 2)));
        for (const char* name : {"ID", "PoseID", "FaceID", "onlyID", "SaveID"}) item->Set(name, Pick(0, 99999));
        for (const char* name : {"posX", "posY", "scale", "RotateValue"}) item->Set(name, Float());
        item->Set("isTurn", Pick(0, 1) == 1);
        item->Set("Text", Text());
        item->Set("ColorString", Text());
        return item;
    }

    // Makes 0 to most entries. About one in ten is null, and about one in ten of the others
    // repeats the last item made.
    NrbfValue Items(int most) {
        std::vector<NrbfValue> items;
        for (int i = Pick(0, most); i > 0; --i) {
            if (Pick(0, 9) == 0) {
                items.emplace_back();
            } else if (Pick(0, 9) == 0 && m_lastItem) {
                // The same pointer is added again, not a copy. m_lastItem outlives the call, so
                // the repeated item may come from an earlier list.
                items.emplace_back(m_lastItem);
            } else {
                m_lastItem = Item();
                items.emplace_back(m_lastItem);
            }
        }
        return NrbfMakeList(nrbf_test::Records().roomItems, std::move(items));
    }

    // The remainder picks the class: 0 role, 1 room, 2 maker, 3 baby, so index 6 is a maker. The
    // name array in the test below must keep this order.
    std::shared_ptr<NrbfObject> Record(int index) {
        const auto& c = nrbf_test::Records();
        std::shared_ptr<NrbfObject> record;
        switch (index % 4) {
        case 0: record = Role(); break;
        case 1:
            record = std::make_shared<NrbfObject>(c.room);
            record->Set("BGID", Pick(0, 99999));
            record->Set("localRoomDataItems", Items(40));
            break;
        case 2:
            record = std::make_shared<NrbfObject>(c.maker);
            record->Set("makerRoleItems", Items(6));
            break;
        default: {
            record = std::make_shared<NrbfObject>(c.baby);
            record->Set("BGID", Pick(0, 99999));
            record->Set("IsScheme", Pick(0, 1) == 1);
            record->Set("RoomDatas", Items(10));
            std::vector<NrbfValue> roles;
            for (int i = Pick(0, 4); i > 0; --i) roles.emplace_back(Role());
            record->Set("RoleDatas", NrbfMakeList(c.roles, std::move(roles)));
            break;
        }
        }
        // Comes after the switch so that it replaces the random SaveID that Role has set.
        record->Set("SaveID", index);
        return record;
    }

private:
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_rng); }

    // The draws share this one generator, so adding or removing a Pick shifts the values that
    // follow.
    std::mt19937 m_rng;
    // Kept across records, so a text can return in a later record.
    std::vector<NrbfValue> m_texts;
    std::shared_ptr<NrbfObject> m_lastItem;
};

} // namespace

TEST_F(PeerTest, MonoReadsEveryKindOfRecordWeWrite) {
    // The first entry is the file the peer writes its result to; the paths of the records to read
    // follow.
    std::vector<std::string> args{(m_folder / "read.json").string()};
    ordered_json expected = ordered_json::object();
    auto add = [&](const std::string& name, const std::shared_ptr<NrbfObject>& record) {
        const auto path = m_folder / (name + ".data");
        ASSERT_TRUE(AtomicWriteFile(path, NrbfWrite(*record)));
        args.push_back(path.string());
        // The key equals the file name without its extension, which is the key the peer's result
        // is looked up by.
        expected[name] = nrbf_test::ToJson(record);
    };
    for (const auto& sample : nrbf_test::Samples()) add(sample.name, sample.record);
    RandomRecords random(20261227);
    // 40 records run through the four classes ten times each.
    for (int i = 0; i < 40; ++i) {
        const auto record = random.Record(i);
        add("random" + std::to_string(i), record);
        // Shared strings and items, null items: the game's load path reads them as the generic path does.
        nrbf_test::WithSampleClass(std::array{"role", "room", "maker", "baby"}[i % 4], [&]<class R>(std::type_identity<R>) {
            // The class is chosen by a run-time name, so it arrives as a type through the
            // type_identity argument.
            const auto [load, generic] = nrbf_test::BothPaths<R>(NrbfWrite(*record));
            EXPECT_EQ(load, generic) << "random" << i;
        });
    }

    std::vector<std::string> readArgs{"read"};
    readArgs.insert(readArgs.end(), args.begin(), args.end());
    const auto result = Peer(readArgs);
    // Checked before parsing, since after a failed run the result file may not be there.
    ASSERT_EQ(result.exitCode, 0) << result.error;
    const ordered_json read = ordered_json::parse(ReadText(args[0]));
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        SCOPED_TRACE(it.key());
        // Stops with the record's name in the trace, where at() would throw for a missing key.
        ASSERT_TRUE(read.contains(it.key()));
        EXPECT_EQ(read.at(it.key()), it.value());
    }
}

// Mono's files are the reference here. What we read from them must equal the values mono reports,
// and both the record read back and the sample built in code must be written as exactly mono's
// bytes.
TEST_F(PeerTest, WeReadWhatMonoWritesAndWriteTheSameBytes) {
    const auto result = Peer({"write", m_folder.string()});
    ASSERT_EQ(result.exitCode, 0) << result.error;
    const ordered_json expected = ordered_json::parse(ReadText(m_folder / "expected.json"));
    for (const auto& sample : nrbf_test::Samples()) {
        SCOPED_TRACE(sample.name);
        const std::string bytes = ReadText(m_folder / (sample.name + ".data"));
        const NrbfReadResult read = NrbfRead(bytes);
        ASSERT_TRUE(read.Ok()) << read.error;
        EXPECT_EQ(nrbf_test::ToJson(read.root), expected.at(sample.name));
        // Compared as hex so that a mismatch prints as readable text.
        EXPECT_EQ(nrbf_test::Hex(NrbfWrite(*read.root)), nrbf_test::Hex(bytes));
        // Starts from our own sample, so it also tests how that record was built, which the round
        // trip above cannot show.
        EXPECT_EQ(nrbf_test::Hex(NrbfWrite(*sample.record)), nrbf_test::Hex(bytes));
        // The game's load path decodes mono's files directly (but "big", whose null items a record
        // refuses) to the generic path's records.
        nrbf_test::WithSampleClass(sample.name, [&]<class R>(std::type_identity<R>) {
            const auto [load, generic] = nrbf_test::BothPaths<R>(bytes);
            EXPECT_EQ(load, generic);
            // For "big" the direct decode must give no value, while the line before still requires
            // both paths to agree.
            EXPECT_EQ(NrbfDecodeRecord<R>(bytes).has_value(), sample.name != "big");
        });
    }
}
