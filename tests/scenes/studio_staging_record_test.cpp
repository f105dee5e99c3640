/*
 * Checks how a stage character's placement is turned into a LocalRoleData record and back.
 * StudioStagingRecord::Place writes a record to the position and rotation nodes, and RoleRecord
 * reads those nodes into a new record, so the main test feeds each one's result to the other.
 * Size, mirror and angle must come through unchanged, whether the first record was a preset or a
 * saved one. The other tests cover the reported angle, the names for preset pose ids and the check
 * of worn ids and faces against the shared catalogue.
 */
#include <gtest/gtest.h>

#include "engine/ui/node.h"
#include "scenes/studio_staging_record.h"
#include "state/maker_common_data.h"

namespace {

// A stage character's two nodes: the position node and its rotation node "Item".
struct Character {
    // Owns both child nodes, so the two pointers below are valid as long as this object lives.
    engine::Node stage{"Stage"};
    engine::Node* position = nullptr;
    engine::Node* rotation = nullptr;
    Character() {
        stage.SetSize({1920, 1080});
        position = stage.CreateChild("Role");
        rotation = position->CreateChild("Item");
    }
};

// Whatever rule placed a character, its record keeps the size positive on the position node and the
// mirror on the rotation node, and placing that record again gives the same nodes: a staging looks
// the same after any number of round trips (a preset no longer comes back squashed).
TEST(StudioStagingRecord, PlacementsSurviveRoundTrips) {
    struct Case {
        const char* what;
        LocalRoleData record;
        bool isScheme;
        // What the nodes must show after placing: the positive size, the mirror as 1 or -1, and
        // the angle in degrees.
        float size, mirror, angle;
    };
    // A preset puts size and mirror into the single field scale; the RoleScale, RoleReverse and
    // RoleRotation fields keep their defaults.
    auto preset = [](float x, float y, float scale) {
        LocalRoleData r;
        r.posX = x;
        r.posY = y;
        r.scale = scale;
        return r;
    };
    // A saved record uses the RoleScale, RoleReverse and RoleRotation fields and leaves scale
    // alone. Its mirror can sit in the sign of RoleScaleX, in RoleReverseX or in both.
    auto saved = [](float scaleX, float scaleY, float reverse, float angle) {
        LocalRoleData r;
        r.posX = 12;
        r.posY = -400;
        r.RoleScaleX = scaleX;
        r.RoleScaleY = scaleY;
        r.RoleReverseX = reverse;
        r.RoleRotationZ = angle;
        return r;
    };
    // The mirror is the product of the signs: -0.9 with reverse -1 gives size 0.9 and mirror 1,
    // while -1.1 with reverse 1 gives -1. A preset scale of 0 counts as size 1.
    const Case cases[] = {
        {"preset", preset(-330, -470, 0.85f), true, 0.85f, 1, 0},
        {"mirrored preset", preset(0, -490, -0.8f), true, 0.8f, -1, 0},
        {"preset without a size", preset(5, 6, 0), true, 1, 1, 0},
        {"saved, mirrored on the rotation node", saved(1.2f, 1.2f, -1, 45), false, 1.2f, -1, 45},
        {"saved, mirrored on the position node", saved(-1.1f, 1.1f, 1, 337.5f), false, 1.1f, -1, 337.5f},
        {"saved, both mirrors cancel", saved(-0.9f, 0.9f, -1, 0), false, 0.9f, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Character first;
        StudioStagingRecord::Place(*first.position, *first.rotation, c.record, c.isScheme);
        EXPECT_FLOAT_EQ(first.position->LocalPosition().x, c.record.posX);
        EXPECT_FLOAT_EQ(first.position->LocalPosition().y, c.record.posY);
        EXPECT_FLOAT_EQ(first.position->LocalScale().x, c.size);
        EXPECT_FLOAT_EQ(first.position->LocalScale().y, c.size);
        EXPECT_FLOAT_EQ(first.rotation->LocalScale().x, c.mirror);
        // The mirror touches the x axis alone; a negative y would turn the character upside down.
        EXPECT_FLOAT_EQ(first.rotation->LocalScale().y, 1);

        LocalRoleData record = StudioStagingRecord::RoleRecord(*first.position, *first.rotation, nullptr, {"pose4", "190002"});
        EXPECT_FLOAT_EQ(record.RoleScaleX, c.size);
        // Both size fields are filled with the same positive value, so the sign no longer hides in
        // scale.
        EXPECT_FLOAT_EQ(record.scale, c.size);
        EXPECT_FLOAT_EQ(record.RoleReverseX, c.mirror);
        EXPECT_FLOAT_EQ(record.RoleRotationZ, c.angle);
        EXPECT_EQ(record.PoseName, "pose4");
        EXPECT_EQ(record.FaceName, "190002");
        for (int round = 0; round < 3; ++round) {
            Character again;
            // Placed with false even if the first record was a preset, because what RoleRecord
            // returns has the saved form. Each round starts from the previous round's record, so
            // small errors would add up.
            StudioStagingRecord::Place(*again.position, *again.rotation, record, false);
            record = StudioStagingRecord::RoleRecord(*again.position, *again.rotation, nullptr, {});
            EXPECT_FLOAT_EQ(again.position->LocalScale().x, c.size);
            EXPECT_FLOAT_EQ(again.rotation->LocalScale().x, c.mirror);
            EXPECT_FLOAT_EQ(record.RoleRotationZ, c.angle);
            EXPECT_FLOAT_EQ(record.posX, c.record.posX);
        }
    }
}

// Angles are recorded from 0 up to but not including 360: -22.5 becomes 337.5, and a full turn of
// 360 becomes 0.
TEST(StudioStagingRecord, RotationIsRecordedAsTheSceneReportsIt) {
    Character c;
    c.rotation->SetRotation(-22.5f);
    EXPECT_FLOAT_EQ(StudioStagingRecord::RoleRecord(*c.position, *c.rotation, nullptr, {}).RoleRotationZ, 337.5f);
    c.rotation->SetRotation(360);
    EXPECT_FLOAT_EQ(StudioStagingRecord::RoleRecord(*c.position, *c.rotation, nullptr, {}).RoleRotationZ, 0);
}

// The match is on the exact text of the six known ids. Anything else comes back unchanged: 517007
// does not become pose7, and a leading space is enough to miss.
TEST(StudioStagingRecord, PresetPoseIdsBecomeAnimationNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"517020", "pose20"}, {"517013", "pose13"}, {"517001", "pose1"}, {"517015", "pose15"},
        {"517005", "pose5"},  {"517004", "pose4"},  {"517007", "517007"}, {"pose4", "pose4"},
        {"", ""},             {" 517020", " 517020"},
    };
    for (const auto& [id, name] : cases) EXPECT_EQ(StudioStagingRecord::PresetPoseName(id), name) << id;
}

// What a slot's characters may wear again: rows of the dress or face table only, and a face name
// that is exactly a known face id.
TEST(StudioStagingRecord, OnlyKnownWornIdsAndFacesAreWornAgain) {
    MakerCommonData& catalogue = MakerCommonData::Instance();
    // These rows go into the shared catalogue, so the test has to discard it at the end.
    catalogue.DressTableData[20002] = {};
    catalogue.FaceTable[190001] = {};
    EXPECT_TRUE(StudioStagingRecord::IsKnownWornId(20002));
    EXPECT_TRUE(StudioStagingRecord::IsKnownWornId(190001));
    EXPECT_FALSE(StudioStagingRecord::IsKnownWornId(20099));
    // The whole text must be the id. A trailing letter, a leading space or a minus sign gives 0,
    // which stands for no known face.
    const std::pair<const char*, int> faces[] = {
        {"190001", 190001}, {"190002", 0}, {"", 0}, {"face", 0}, {"190001x", 0}, {" 190001", 0}, {"-190001", 0},
    };
    for (const auto& [name, id] : faces) EXPECT_EQ(StudioStagingRecord::KnownFaceId(name), id) << name;
    // Drops the rows added above so later tests don't see them. The catalogue reference must not
    // be used after this.
    MakerCommonData::SetInstance(nullptr);
}

} // namespace
