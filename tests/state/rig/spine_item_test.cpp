/*
 * Tests a single character from the worn-id container up to its scene object. WearOn fills slots
 * and records the id at once, while clash rules run a frame later through the loop, so tests call
 * Frames before expecting a slot to be hidden. TakeOff needs no frame to give hidden attachments
 * back. The later tests cover tints, characters whose parts are destroyed in either order, and a
 * missing base skeleton.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "state/maker_common_data.h"
#include "state/rig/html_color.h"
#include "state/rig/rig_services.h"
#include "state/rig/spine_item.h"
#include "state/rig/spine_manager.h"
#include "tests/state/rig/rig_test_support.h"

namespace {

const std::vector<std::string_view> kDressArms{"dress_armR_down", "dress_armR_up", "dress_armL_up", "dress_armL_down"};

using SpineItemTest = RigTest;

// Freed places work as a stack. The four ids take places 0 to 3; removing 10 and then 50 frees 1
// and then 3, and the failed removal of 99 frees nothing. So 40 goes to place 3, 60 to place 1,
// and 70 is appended at place 4.
TEST(WornIdMapTest, KeepsInsertionOrderAndReusesTheMostRecentlyFreedPlace) {
    WornIdMap ids;
    for (int id : {30, 10, 20, 50}) EXPECT_TRUE(ids.Add(id));
    EXPECT_FALSE(ids.Add(10)); // once only
    EXPECT_TRUE(ids.Remove(10));
    EXPECT_TRUE(ids.Remove(50));
    EXPECT_FALSE(ids.Remove(99));
    EXPECT_TRUE(ids.Add(40)); // takes 50's place (freed last)
    EXPECT_TRUE(ids.Add(60)); // then 10's
    EXPECT_TRUE(ids.Add(70)); // then the end
    EXPECT_EQ(ids.Keys(), (std::vector<int>{30, 60, 20, 40, 70}));
    EXPECT_EQ(ids.Count(), 5u);
    EXPECT_NE(ids.Get(60), nullptr);
    EXPECT_EQ(ids.Get(10), nullptr);
}

// The dress-up worn set nests the map: both levels keep their own order and freed places.
TEST(WornIdMapTest, NestedMapsKeepTheirOrderAtBothLevels) {
    WornMap<int, WornMap<int, int>> worn;
    for (int category : {2, 8, 11}) worn.Add(category);
    worn.Get(8)->Add(5, 801);
    worn.Get(8)->Add(6, 802);
    worn.Get(8)->Remove(5);
    worn.Get(8)->Add(9, 803); // in 5's place
    worn.Remove(2);
    worn.Add(15); // in 2's place
    EXPECT_EQ(worn.Keys(), (std::vector<int>{15, 8, 11}));
    std::vector<int> values;
    // ForEach follows places, not the time of adding: 803 took the first place, freed by key 5, so
    // it comes before the older 802.
    worn.Get(8)->ForEach([&](int, int value) { values.push_back(value); });
    EXPECT_EQ(values, (std::vector<int>{803, 802}));
    worn.Clear();
    worn.Add(3);
    EXPECT_EQ(worn.Keys(), (std::vector<int>{3})); // a cleared map forgets its freed places
}

TEST(HtmlColorTest, ParsesTheHexFormsAndRefusesTheRest) {
    using engine::Color;
    struct Case {
        const char* text;
        std::optional<Color> expected;
    };
    // Short forms double each digit, so F0A reads as FF 00 AA and a fourth digit 8 as alpha 88.
    // The refused texts cover a missing #, lengths of 0, 5 and 9 digits, and letters outside hex.
    // "#null" has the length of a valid four-digit form, so only a check of the digits can refuse
    // it.
    const Case cases[] = {
        {"#FFAA00", Color::FromRgba8(0xFF, 0xAA, 0x00)},
        {"#ffaa0080", Color::FromRgba8(0xFF, 0xAA, 0x00, 0x80)},
        {"#F0A", Color::FromRgba8(0xFF, 0x00, 0xAA)},
        {"#F0A8", Color::FromRgba8(0xFF, 0x00, 0xAA, 0x88)},
        {"#", std::nullopt},
        {"", std::nullopt},
        {"FFAA00", std::nullopt},
        {"#FFAA0", std::nullopt},
        {"#GGAA00", std::nullopt},
        {"#FFAA00801", std::nullopt},
        {"#null", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseHtmlColor(c.text), c.expected) << c.text;
}

// The dress must be on for the coat's rule to apply, since the rule asks for a filled dress_body.
// It unloads only the arm slots, so dress_body itself stays visible under the coat.
TEST_F(SpineItemTest, CoatHidesTheDressArmsOneFrameLaterAndGivesThemBack) {
    SpineItem role("10001", m_root.get(), false);
    role.WearOn("110001");
    role.WearOn("80001");
    for (std::string_view arm : kDressArms) EXPECT_NE(Shown(role, arm), "") << arm; // not yet
    Frames(1);
    for (std::string_view arm : kDressArms) EXPECT_EQ(Shown(role, arm), "") << arm;
    EXPECT_EQ(Shown(role, "coat_body"), "coat");
    EXPECT_EQ(Shown(role, "dress_body"), "dress_top");

    // Taking the coat off empties its own slot and puts back the four remembered arm attachments
    // in the same call. No frame is run in between.
    role.TakeOff("80001");
    EXPECT_EQ(Shown(role, "coat_body"), "");
    EXPECT_EQ(Shown(role, "dress_armR_down"), "dress_rd");
    EXPECT_EQ(Shown(role, "dress_armR_up"), "dress_ru");
    EXPECT_EQ(Shown(role, "dress_armL_up"), "dress_lu");
    EXPECT_EQ(Shown(role, "dress_armL_down"), "dress_ld");
    EXPECT_EQ(role.SaveData.Keys(), (std::vector<int>{110001}));
}

// The rule looks at dress_body and not at the arms, so sleeves from another item are left alone
// even though they sit in the slots the rule would unload.
TEST_F(SpineItemTest, CoatWithoutADressLeavesTheDressArmSlotsAlone) {
    SpineItem role("10001", m_root.get(), false);
    role.WearOn("70001"); // sleeves fill the dress arm slots, but dress_body stays empty
    role.WearOn("80001");
    Frames(2);
    EXPECT_EQ(Shown(role, "dress_armR_down"), "sleeve_rd");
    EXPECT_EQ(Shown(role, "dress_armL_down"), "sleeve_ld");
    // slotUnload holds attachments hidden by a rule, keyed by slot, so an empty map shows that
    // nothing was hidden, not even for a moment.
    EXPECT_TRUE(role.slotUnload.empty());
}

TEST_F(SpineItemTest, RuleWithNullEquippedAlwaysApplies) {
    SpineItem role("10001", m_root.get(), false);
    EXPECT_EQ(Shown(role, "bangs"), "bangs_default");
    role.WearOn("150001");
    Frames(1);
    EXPECT_EQ(Shown(role, "hat"), "hat_cap");
    EXPECT_EQ(Shown(role, "bangs"), "");
    // This must be a fatal check: the next line uses operator[], which would insert a null entry
    // for a missing key and then dereference it.
    ASSERT_TRUE(role.slotUnload.count("bangs"));
    EXPECT_EQ(role.slotUnload["bangs"]->Name(), "bangs_default");
}

TEST_F(SpineItemTest, WearAndTakeOffKeepSaveDataAndSlotsConsistent) {
    engine::LogCapture log;
    SpineItem role("10001", m_root.get(), false);
    role.WearOn("150001");
    // Wearing the same item again neither adds a second id nor takes the item off.
    role.WearOn("150001");
    EXPECT_EQ(role.SaveData.Keys(), (std::vector<int>{150001}));

    role.WearOn("424242"); // no skeleton
    role.WearOn("0");
    EXPECT_EQ(role.SaveData.Keys(), (std::vector<int>{150001}));
    EXPECT_FALSE(log.Contains("spine not find:")); // the error line only with the debug switch
    RigServices::SetDebugSwitch([] { return true; });
    role.WearOn("424242");
    EXPECT_TRUE(log.Contains("spine not find:424242"));

    // The skeleton still loads, but without a list there is nothing to fill. The item must then
    // count as not worn, or SaveData would hold an id with no visible effect.
    MakerCommonData::Instance().SpineJsonDataDict.erase("130001"); // skeleton without a list
    role.WearOn("130001");
    EXPECT_EQ(Shown(role, "shoe"), "");
    EXPECT_EQ(role.SaveData.Keys(), (std::vector<int>{150001}));

    // The front hair's list names only its bangs; taking it off empties every slot of its skin.
    role.WearOn("20001");
    EXPECT_EQ(Shown(role, "bangs"), "bangs_short");
    // Wearing goes by the list and leaves hair at its default, while taking off goes by the item's
    // skin and empties hair as well.
    EXPECT_EQ(Shown(role, "hair"), "hair_default");
    role.TakeOff("20001");
    EXPECT_EQ(Shown(role, "bangs"), "");
    EXPECT_EQ(Shown(role, "hair"), "");
    EXPECT_EQ(role.SaveData.Keys(), (std::vector<int>{150001}));

    // Item skeletons are looked up once per run, missing ones included.
    SpineItem second("10001", m_root.get(), false);
    second.WearOn("150001");
    second.WearOn("424242");
    // Three WearOn calls asked for each of these two items, across two characters, and the lookup
    // still ran once for each. SetUp parses its fixtures directly, so that reading is not part of
    // the count.
    EXPECT_EQ(m_loads["150001"], 1);
    EXPECT_EQ(m_loads["424242"], 1);
    EXPECT_EQ(m_loads["10001"], 1);
    // Compares pointers: both characters show the same attachment object from the shared skeleton
    // data, not equal copies.
    EXPECT_EQ(second.GetSlot("hat")->GetAttachment(), role.GetSlot("hat")->GetAttachment());
}

// Clearing changes only the look. The default bangs and hair go along with the worn items, yet the
// ids stay in SaveData, so after this call the two no longer match.
TEST_F(SpineItemTest, ClearAllSlotEmptiesAllButTheBodySlotsAndKeepsSaveData) {
    SpineItem role("10001", m_root.get(), false);
    role.WearOn("110001");
    role.WearOn("150001");
    role.ClearAllSlot();
    for (std::string_view slot : {"bangs", "hair", "hat", "dress_body", "dress_armL_up"})
        EXPECT_EQ(Shown(role, slot), "") << slot;
    // In the base fixture a body slot's attachment has the same name as the slot, so the slot name
    // serves as the expected value.
    for (std::string_view slot : SpineItem::BodySlotNames()) EXPECT_EQ(Shown(role, slot), std::string(slot));
    EXPECT_EQ(role.SaveData.Keys(), (std::vector<int>{110001, 150001}));
}

TEST_F(SpineItemTest, ColoursTintTheirSlotsAndBadTextsLeaveTheDefaultLook) {
    // The tints the base fixture gives its skin and hair slots. A refused text must leave exactly
    // these, not white.
    const engine::Color skinSetup = engine::Color::FromRgba8(0xFF, 0xE6, 0xD8);
    const engine::Color hairSetup = engine::Color::FromRgba8(0xB0, 0x7A, 0x5C);
    struct Case {
        std::optional<std::string> text;
        std::optional<engine::Color> tint; // nullopt: the setup look stays
    };
    // The setters take bare digits, the reverse of ParseHtmlColor, so the text with a leading # is
    // refused here.
    const Case cases[] = {
        {"FFAA00", engine::Color::FromRgba8(0xFF, 0xAA, 0x00)},
        {"FFAA0080", engine::Color::FromRgba8(0xFF, 0xAA, 0x00, 0x80)},
        {"F0A", engine::Color::FromRgba8(0xFF, 0x00, 0xAA)},
        {"", std::nullopt},
        {std::nullopt, std::nullopt},
        {"not a colour", std::nullopt},
        {"#FFAA00", std::nullopt},
    };
    engine::LogCapture log;
    for (const Case& c : cases) {
        const std::string label = c.text.value_or("(null)");
        SpineItem skin("10001", m_root.get(), false);
        skin.SetBodyColorID(c.text);
        // The text is kept just as it was given, even when it is null or can't be read as a
        // colour.
        EXPECT_EQ(skin.BodyColorID(), c.text) << label;
        ASSERT_EQ(skin.BodySlots().size(), 21u);
        for (engine::Slot* slot : skin.BodySlots()) EXPECT_EQ(slot->GetColor(), c.tint.value_or(skinSetup)) << label;
        // Skin and hair are tinted separately: the body colour must not reach bangs or hair, and
        // further down the hair colour must not reach the head.
        EXPECT_EQ(skin.GetSlot("bangs")->GetColor(), hairSetup) << label;
        EXPECT_EQ(skin.GetSlot("hair")->GetColor(), hairSetup) << label;

        SpineItem hair("10001", m_root.get(), false);
        hair.SetHairColorID(c.text);
        EXPECT_EQ(hair.GetSlot("bangs")->GetColor(), c.tint.value_or(hairSetup)) << label;
        EXPECT_EQ(hair.GetSlot("hair")->GetColor(), c.tint.value_or(hairSetup)) << label;
        EXPECT_EQ(hair.GetSlot("head")->GetColor(), skinSetup) << label;
    }
    EXPECT_TRUE(log.Contains("\"not a colour\" is not a hex colour"));

    // Tints belong to the slots: wearing and taking off items keeps them.
    SpineItem role("10001", m_root.get(), false);
    role.SetHairColorID("123456");
    role.WearOn("20001");
    role.TakeOff("20001");
    role.WearOn("20001");
    EXPECT_EQ(role.GetSlot("bangs")->GetColor(), engine::Color::FromRgba8(0x12, 0x34, 0x56));
}

TEST_F(SpineItemTest, DelayedChecksAndCallbacksSkipADestroyedCharacter) {
    // The character object goes first, its scene object stays.
    auto role = std::make_unique<SpineItem>("10001", m_root.get(), false);
    role->WearOn("150001");
    engine::Node* object = role->SceneObject();
    ASSERT_NE(object, nullptr);
    // Taken before the character is released. The graphic belongs to the scene object under
    // m_root, so the pointer stays valid after role.reset().
    engine::SkeletonGraphic* graphic = role->_SkeletonGraphic();
    role.reset();
    Frames(2);
    // Had the pending hat check still run, the bangs would be empty. Their default attachment
    // shows that it was skipped, and the count of zero below shows that its routine ended instead
    // of waiting on.
    EXPECT_EQ(graphic->GetSkeleton().FindSlot("bangs")->GetAttachment()->Name(), "bangs_default");
    EXPECT_EQ(m_loop.GetRoutines().RunningCount(), 0u);

    // The scene object goes first, the character stays and does nothing.
    auto shown = std::make_shared<SpineItem>("10001", m_root.get(), true);
    shown->WearOn("150001");
    SpineManager::Instance().PlayAnimationWithIdle(shown, "Wave");
    shown->SceneObject()->Destroy();
    Frames(2);
    // The node is destroyed first and removed here, after which the character reports neither a
    // scene object nor any slot.
    m_root->FlushDestroyed();
    EXPECT_EQ(shown->SceneObject(), nullptr);
    EXPECT_EQ(shown->GetSlot("bangs"), nullptr);
    shown->WearOn("20001");
    shown->TakeOff("150001");
    shown->ClearAllSlot();
    shown->SetBodyColorID("FFAA00");
    SpineManager::Instance().ClearSpineAnimation(*shown);
    Frames(2);
    // The worn ids are kept up to date without a scene object: 150001 was there, 20001 was added,
    // then 150001 was removed.
    EXPECT_EQ(shown->SaveData.Keys(), (std::vector<int>{20001}));

    // An animation cycle whose character is dropped mid-way stops touching it.
    auto cycling = std::make_shared<SpineItem>("10001", m_root.get(), false);
    SpineManager::Instance().PlayAnimationWithIdle(cycling, "Wave");
    engine::SkeletonGraphic* cyclingGraphic = cycling->_SkeletonGraphic();
    cycling.reset();
    // Steps the graphic by hand through about 13 seconds (400 / 30) after the character is gone,
    // giving callbacks of the cycle the chance to fire. There is no expectation to check; the test
    // passes if nothing touches the released character.
    for (int frame = 0; frame < 400; ++frame) cyclingGraphic->Update(1.f / 30);
    Frames(1);
}

TEST_F(SpineItemTest, MissingBaseSkeletonGivesAnEmptyCharacter) {
    // Starts before the character is built, so a message logged by the constructor is captured as
    // well.
    engine::LogCapture log;
    SpineItem role("nothing", m_root.get(), true);
    EXPECT_NE(role.SceneObject(), nullptr);
    EXPECT_EQ(role._Skeleton(), nullptr);
    role.WearOn("150001");
    role.SetHairColorID("FFAA00");
    role.ClearAllSlot();
    Frames(1);
    EXPECT_TRUE(log.Contains("\"nothing\" is missing"));
}

// The fourth argument asks for the effect anchor, a "Spawn" node under the scene object that
// follows the role bone. The third starts the looping Idle animation. The plain character at the
// end passes neither and gets no follower and no running track.
TEST_F(SpineItemTest, DressEffectAnchorFollowsTheRoleBone) {
    SpineItem editor("10001", m_root.get(), true, true);
    engine::BoneFollower* follower = editor._boneFollowerGraphic();
    ASSERT_NE(follower, nullptr);
    EXPECT_EQ(follower->BoneName(), "role");
    EXPECT_EQ(follower->GetNode().Name(), "Spawn");
    EXPECT_EQ(follower->GetNode().Parent(), editor.SceneObject());
    EXPECT_EQ(editor._SkeletonGraphic()->GetAnimationState().GetCurrent(0).AnimationName(), "Idle");
    EXPECT_TRUE(editor._SkeletonGraphic()->GetAnimationState().GetCurrent(0).Loop());

    SpineItem plain("10001", m_root.get(), false);
    EXPECT_EQ(plain._boneFollowerGraphic(), nullptr);
    EXPECT_FALSE(plain._SkeletonGraphic()->GetAnimationState().GetCurrent(0));
}

} // namespace
