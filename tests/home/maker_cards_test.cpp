// The home drawer's cards: which save files give cards and in what order, a damaged file, the
// character cards' buttons (place, edit, delete, note), partner cards, badges and the entrance of a
// new card.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/events/event_center.h"
#include "framework/events/event_type.h"
#include "home/edit_panel.h"
#include "home/maker_save_files.h"
#include "home/panel_open_type.h"
#include "rewards/reward_records.h"
#include "stage/room_data.h"
#include "state/game_data.h"
#include "state/prefs_data.h"
#include "state/rig/spine_item.h"
#include "tests/home/maker_card_fixture.h"

namespace maker_test {
namespace {

// Binary mode keeps every byte as stored, so two results can be compared exactly. A file that
// cannot be opened gives an empty string.
std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Replaces the whole content and creates the file if needed, but not its folder. The temporary
// stream closes at the end of the statement, so the bytes can be read back at once.
void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Takes role cards or scene cards alike, since it needs nothing but GetNode() from the pointers in
// the list.
std::vector<std::string> Names(const auto& cards) {
    std::vector<std::string> names;
    for (const auto* card : cards) names.push_back(card->GetNode().Name());
    return names;
}

// Neither the node nor its Text is checked for null, so the path has to exist on the card.
std::string TextOf(const engine::Node& card, const char* path) {
    return card.Find(path)->GetComponent<engine::Text>()->GetText();
}

TEST(MakerSaveFilesTest, OnlyTheExactNameOfAnIdGivesIt) {
    // An empty optional means the name gives no id. 2147483647 is the largest int and is accepted,
    // while 99999999999 does not fit and is refused. Signs, spaces, leading zeros, other capitals
    // and extra endings are refused too, so that one id has exactly one file name.
    const struct {
        const char* name;
        std::optional<int> id;
    } cases[] = {
        {"BodySave12.data", 12},  {"BodySave0.data", 0},          {"BodySave2147483647.data", 2147483647},
        {"x.data", {}},           {"BodySave007.data", {}},       {"BodySave.data", {}},
        {"BodySave-3.data", {}},  {"BodySave+3.data", {}},        {"BodySave 3.data", {}},
        {"BodySave3.dat", {}},    {"BodySave3.data.bak", {}},     {"RoomSave3.data", {}},
        {"bodysave3.data", {}},   {"BodySave99999999999.data", {}}, {".BodySave3.data.x1.tmp", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(MakerSaveFiles::SaveIdOf(c.name, "BodySave"), c.id) << c.name;
}

class MakerCardsTest : public MakerCardTest {
protected:
    // Builds cards for the whole folder and returns the first, which is the highest id. The result
    // is the card of saveId only while no higher id has been saved.
    MakerRoleGridItem* OneCard(int saveId, bool partner = false) {
        WriteRole(Role(saveId, "Mia", "Loves the sea", partner));
        std::vector<MakerRoleGridItem*> cards = BuildRoleCards();
        return cards.empty() ? nullptr : cards.front();
    }
    // Calls the button's handler without a pointer event, so this does not test whether the button
    // can be reached by touch. The frame afterwards lets the effects of the click settle.
    void Click(MakerRoleGridItem* card, const char* path) {
        card->GetNode().Find(path)->GetComponent<engine::Button>()->InvokeClick();
        Frame();
    }
    // The answer handed to the yes/no dialog by the last question.
    void Answer(bool yes) {
        // A failed ASSERT leaves this helper, not the calling test, which then goes on to its own
        // checks.
        ASSERT_FALSE(host.opened.empty());
        const AnswerAction* answer = Arg<AnswerAction>(host.opened.back(), 0);
        ASSERT_NE(answer, nullptr);
        (*answer)(yes);
        Frame();
    }
};

TEST_F(MakerCardsTest, SavesGiveCardsNewestFirstAndADamagedFileIsSkippedToldOnceAndKept) {
    // Ids 2, 10 and 7 are written out of order, and 10 is there because sorting the names as text
    // would put 7 ahead of it.
    WriteRole(Role(2, "Ann", "first"));
    WriteRole(Role(10, "Bea", "tenth"));
    WriteRole(Role(7, "Cat", "seventh"));
    // Valid bytes are reused for the wrongly named files below, so only their names can be the
    // reason they give no card.
    const std::string seventh = FileBytes(DataFile("BodySave/BodySave7.data"));
    // Names that give no card: another spelling of 7, another name, a half-written save.
    WriteBytes(DataFile("BodySave/BodySave007.data"), seventh);
    WriteBytes(DataFile("BodySave/x.data"), seventh);
    WriteBytes(DataFile("BodySave/.BodySave3.data.a1b2.tmp"), seventh);
    const std::string damaged = "not a save file";
    // The opposite case: a correct name whose content cannot be read.
    WriteBytes(DataFile("BodySave/BodySave5.data"), damaged);
    WriteScene(4, 20017, {});
    WriteBytes(DataFile("RoomSave/RoomSave6.data"), damaged);

    engine::LogCapture log;
    std::vector<MakerRoleGridItem*> roles = BuildRoleCards();
    std::vector<MakerBGGridItem*> scenes = BuildSceneCards();
    EXPECT_EQ(Names(roles), (std::vector<std::string>{"RoleCard10", "RoleCard7", "RoleCard2"}));
    EXPECT_EQ(TextOf(roles[0]->GetNode(), "Note/tip"), "Bea");
    EXPECT_EQ(TextOf(roles[0]->GetNode(), "Note/Des"), "tenth");
    EXPECT_EQ(Names(scenes), (std::vector<std::string>{"SceneCard4"}));
    EXPECT_TRUE(log.Contains("BodySave5.data"));
    EXPECT_TRUE(log.Contains("RoomSave6.data"));
    EXPECT_EQ(FileBytes(DataFile("BodySave/BodySave5.data")), damaged);
    // Two files are damaged, one in each folder, yet there is a single toast: the role and scene
    // lists share the note that the player has been told.
    EXPECT_EQ(host.toasts, (std::vector<int>{MakerSaveFiles::kDamagedText}));
    // Each card's preview is its own rig, registered with the home screen.
    ASSERT_TRUE(roles[1]->Preview());
    EXPECT_TRUE(roles[1]->Preview()->_Skeleton());
    EXPECT_TRUE(host.previews.at(7));

    // The home screen built again in the same run tells no more. A copy of a save under another id
    // is that id's card: its writes and its delete stay with its own file.
    WriteBytes(DataFile("BodySave/BodySave12.data"), seventh);
    std::vector<MakerRoleGridItem*> again = BuildRoleCards();
    // BodySave5.data is still damaged and is met again here, but the toast count stays at one.
    EXPECT_EQ(host.toasts.size(), 1u);
    EXPECT_EQ(again[0]->GetNode().Name(), "RoleCard12");
    // The copied bytes hold SaveID 7. The card takes 12 from the file name, otherwise its writes
    // and its delete would hit BodySave7.data.
    EXPECT_EQ(again[0]->localRoleData.SaveID, 12);
}

TEST_F(MakerCardsTest, PlacingTwiceGivesTwoCharactersWithTheirOwnKeysAndWideScreensStartLeft) {
    MakerRoleGridItem* card = OneCard(7);
    ASSERT_NE(card, nullptr);
    Click(card, "RoleBG/mask/RoleButton");
    Click(card, "RoleBG/mask/RoleButton");
    std::vector<RoomMoveItem*> placed = Characters();
    ASSERT_EQ(placed.size(), 2u);
    const MakerSceneRoles& roles = MakerSceneRoles::Instance();
    // Scene keys count up from 0 in order of placing, so here a key is also an index into the
    // placed list.
    for (int key : {0, 1}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(placed[key]->PoseSceneID, key);
        EXPECT_EQ(placed[key]->SaveDataID, 7);
        EXPECT_EQ(placed[key]->SelectData, (std::vector<int>{20001, 130001}));
        EXPECT_EQ(roles.MakerSceneRoleItemDict.at(key).Get(), placed[key]);
        ASSERT_TRUE(roles.MakerSceneRoleSpineDict.at(key));
        // Each placed character owns a separate rig hung under its own node; a shared rig would
        // have just one parent.
        EXPECT_EQ(roles.MakerSceneRoleSpineDict.at(key)->SceneObject()->Parent(), placed[key]->GetNode().Find("Item/Role"));
    }
    // Both came from save 7, so SaveDataID cannot tell them apart; onlyID can.
    EXPECT_NE(placed[0]->onlyID, placed[1]->onlyID);

    // The expected x is half of what the screen has beyond 2140, to the left and in whole numbers:
    // 2400 gives -260 / 2 = -130 and 2560 gives -420 / 2 = -210. 2141 gives -1 / 2, cut to 0, and
    // widths up to 2140 stay at 0.
    const struct {
        int width;
        float x;
    } screens[] = {{2400, -130}, {2141, 0}, {2560, -210}, {2140, 0}, {1920, 0}};
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.width);
        host.width = screen.width;
        RoomMoveItem* item = card->CreateRole();
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetNode().LocalPosition().x, screen.x);
        EXPECT_EQ(item->GetNode().LocalPosition().y, 0);
    }
}

TEST_F(MakerCardsTest, EditClosesTheHomeFirstThenOpensTheEditorOnTheCharacter) {
    MakerRoleGridItem* card = OneCard(7);
    Click(card, "RoleBG/mask/Edit");
    // The order is the point: the home is closed and saved before the editor opens, so placed
    // characters are in the file by then.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"close home", "save", "open DressPanelNew"}));
    ASSERT_EQ(host.opened.size(), 1u);
    EXPECT_EQ(*Arg<PanelOpenType>(host.opened[0], 0), PanelOpenType::Edit);
    // Argument 0 is the mode and argument 1 the character's record. Arg gives a pointer, hence the
    // null check before it is read.
    const LocalRoleData* record = Arg<LocalRoleData>(host.opened[0], 1);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->SaveID, 7);
    EXPECT_EQ(record->NickName, "Mia");
}

TEST_F(MakerCardsTest, DeleteAsksNoKeepsYesRemovesAndARefusedRemovalKeepsTheCard) {
    MakerRoleGridItem* card = OneCard(7);
    // Places a copy first, so that the end of the test can show what becomes of a placed character
    // whose save is deleted.
    Click(card, "RoleBG/mask/RoleButton");
    Click(card, "RoleBG/mask/Delete");
    ASSERT_EQ(host.opened.back().name, "AskPanel");
    EXPECT_EQ(*Arg<std::string>(host.opened.back(), 1), "Delete? This cannot be undone.");
    Answer(false);
    // Answering no still closes the dialog, while the card and its file stay.
    EXPECT_EQ(host.calls.back(), "close AskPanel");
    EXPECT_TRUE(roleGrid->FindChild("RoleCard7"));
    EXPECT_TRUE(std::filesystem::exists(DataFile("BodySave/BodySave7.data")));

    // The file cannot go (a folder in its place): the card stays and the player is told.
    std::filesystem::rename(DataFile("BodySave/BodySave7.data"), DataFile("kept.data"));
    // The inner folder matters: a plain remove succeeds on an empty folder and fails on one with
    // something in it.
    std::filesystem::create_directories(DataFile("BodySave/BodySave7.data/inside"));
    {
        engine::LogCapture quiet;
        Click(card, "RoleBG/mask/Delete");
        Answer(true);
    }
    EXPECT_TRUE(roleGrid->FindChild("RoleCard7"));
    EXPECT_EQ(host.toasts, (std::vector<int>{MakerRoleGridItem::kDeleteFailedText}));

    // Puts the real save back, so the same card can be asked again and this time succeed.
    std::filesystem::remove_all(DataFile("BodySave/BodySave7.data"));
    std::filesystem::rename(DataFile("kept.data"), DataFile("BodySave/BodySave7.data"));
    Click(card, "RoleBG/mask/Delete");
    Answer(true);
    EXPECT_FALSE(roleGrid->FindChild("RoleCard7"));
    EXPECT_FALSE(std::filesystem::exists(DataFile("BodySave/BodySave7.data")));
    // The placed copy stays until the home scene is built again, which drops it.
    EXPECT_EQ(Characters().size(), 1u);
    // The home save written here still lists the placed copy of save 7. Restoring then finds no
    // such character and skips the entry, and the next save writes the list without it.
    scene->Save();
    for (const auto& child : host.content->Children()) child->Destroy();
    Frame();
    scene->RestoreCharacters();
    EXPECT_TRUE(Characters().empty());
    scene->Save();
    EXPECT_TRUE(ReadHomeSave()->makerRoleItems.empty());
}

TEST_F(MakerCardsTest, PartnerCardsCanBePlacedAndAnnotatedButNotEditedOrDeleted) {
    const struct {
        bool partner;
        bool editAndDelete, partnerFrame, plainBackdrop;
    } cases[] = {{false, true, false, true}, {true, false, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.partner);
        // Both passes use save id 3, so the earlier card is removed before the file is written
        // over and a new card built.
        for (const auto& child : roleGrid->Children()) child->Destroy();
        Frame();
        MakerRoleGridItem* card = OneCard(3, c.partner);
        engine::Node& node = card->GetNode();
        EXPECT_EQ(node.Find("RoleBG/mask/Edit")->ActiveSelf(), c.editAndDelete);
        EXPECT_EQ(node.Find("RoleBG/mask/Delete")->ActiveSelf(), c.editAndDelete);
        EXPECT_EQ(node.Find("RoleBG/friendBg")->ActiveSelf(), c.partnerFrame);
        EXPECT_EQ(node.Find("Note/friendTile")->ActiveSelf(), c.partnerFrame);
        EXPECT_EQ(node.Find("RoleBG/Image")->ActiveSelf(), c.plainBackdrop);
        // Asked of the whole hierarchy, because a hidden parent would make the button just as
        // unusable as hiding the button itself.
        EXPECT_TRUE(node.Find("RoleBG/mask/RoleButton")->ActiveInHierarchy());
        EXPECT_TRUE(node.Find("Note")->ActiveInHierarchy());
    }
}

TEST_F(MakerCardsTest, ANoteIsWrittenAtOnceAndAFailedWriteKeepsWhatTheFileHolds) {
    MakerRoleGridItem* card = OneCard(7);
    Click(card, "Note");
    ASSERT_EQ(host.opened.back().name, "EditPanel");
    const EditorPtr* asked = Arg<EditorPtr>(host.opened.back(), 0);
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(asked->nameText, "Mia");
    EXPECT_EQ(asked->desText, "Loves the sea");
    EXPECT_EQ(asked->localRoleData->SaveID, 7);
    // The action is kept and called twice below, first with a file that can be written and then
    // with one that cannot.
    const EditorAction* answer = Arg<EditorAction>(host.opened.back(), 1);
    ASSERT_NE(answer, nullptr);

    (*answer)(EditorPtr{std::nullopt, "Mina", "Sings"});
    EXPECT_EQ(TextOf(card->GetNode(), "Note/tip"), "Mina");
    std::optional<LocalRoleData> saved = LocalDataManager::Instance().GetRoleByData(7);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->NickName, "Mina");
    EXPECT_EQ(saved->Des, "Sings");
    // The note is saved by writing the whole record, so this checks that the character's parts
    // survive a change of name and text.
    EXPECT_EQ(saved->RoleDataIDList(), (std::vector<int>{20001, 130001}));

    // The file cannot be replaced (a folder in its place): the card keeps the stored texts.
    std::filesystem::remove(DataFile("BodySave/BodySave7.data"));
    std::filesystem::create_directories(DataFile("BodySave/BodySave7.data/inside"));
    {
        engine::LogCapture quiet;
        (*answer)(EditorPtr{std::nullopt, "Zed", "Gone"});
    }
    EXPECT_EQ(host.toasts, (std::vector<int>{MakerRoleGridItem::kNoteFailedText}));
    EXPECT_EQ(TextOf(card->GetNode(), "Note/tip"), "Mina");
    // The record in memory is checked as well as the label; if it kept "Zed", a later write could
    // store the refused text.
    EXPECT_EQ(card->localRoleData.NickName, "Mina");
}

TEST_F(MakerCardsTest, OnlyTheNewestCardAnimatesInAndOnlyRightAfterASave) {
    WriteRole(Role(2, "Ann", ""));
    WriteRole(Role(9, "Bea", ""));
    // The flag asks for one entrance. Building the cards uses it up, as checked below, so it has
    // to be set before they are built.
    GameData::Instance().isCreateRoleGirdItem = true;
    std::vector<MakerRoleGridItem*> cards = BuildRoleCards();
    engine::Node& newest = cards[0]->GetNode();
    // A null path means the card itself; otherwise the path leads to a child with its own group.
    const auto alpha = [](engine::Node& node, const char* path) {
        engine::Node* target = path ? node.Find(path) : &node;
        return target->GetComponent<engine::CanvasGroup>()->Alpha();
    };
    EXPECT_EQ(newest.LocalScale().x, 0.3f);
    EXPECT_EQ(newest.LocalScale().y, 0.1f);
    EXPECT_EQ(alpha(newest, nullptr), 0);
    // The cover starts opaque while the card is still clear; by the end the two alphas have
    // changed places.
    EXPECT_EQ(alpha(newest, "MaskContent"), 1);
    EXPECT_FALSE(newest.Find("RoleBG/mask/Role")->ActiveSelf());
    EXPECT_EQ(cards[1]->GetNode().LocalScale().x, 1);
    EXPECT_FALSE(GameData::Instance().isCreateRoleGirdItem);

    // At 60 frames a second the checks fall at 0.95 s (waiting), 1.05 s (growing, character
    // hidden), about 1.22 s (character shown) and about 2.2 s (finished).
    Frames(57); // still waiting out its first second
    EXPECT_EQ(newest.LocalScale().x, 0.3f);
    Frames(6);
    EXPECT_GT(newest.LocalScale().x, 0.3f);
    EXPECT_FALSE(newest.Find("RoleBG/mask/Role")->ActiveSelf());
    Frames(10); // 0.2 s after the growth began
    EXPECT_TRUE(newest.Find("RoleBG/mask/Role")->ActiveSelf());
    Frames(60);
    EXPECT_EQ(newest.LocalScale().x, 1);
    EXPECT_EQ(alpha(newest, nullptr), 1);
    EXPECT_EQ(alpha(newest, "MaskContent"), 0);

    // The flag was cleared by the first build, so the same newest card now appears at full size at
    // once.
    std::vector<MakerRoleGridItem*> again = BuildRoleCards();
    EXPECT_EQ(again[0]->GetNode().LocalScale().x, 1);
}

TEST_F(MakerCardsTest, TheNewBadgeShowsUntilTheCardIsFirstOpened) {
    GameData& game = GameData::Instance();
    // Three cases: 7 is new and unopened, 8 is new but already opened, and 9 was never marked as
    // new. Only 7 should carry the badge.
    game.SetNewHomeRole(7);
    game.SetNewHomeRole(8);
    game.SetNewHomeTouchedRole(8);
    WriteRole(Role(7, "A", ""));
    WriteRole(Role(8, "B", ""));
    WriteRole(Role(9, "C", ""));
    std::vector<int> announced;
    WQ::EventCenter::AddListener<EventType::SetHomeNewRole>(
        WQ::Callback<int>::Make(this, 1, [&](int id) { announced.push_back(id); }));
    std::vector<MakerRoleGridItem*> cards = BuildRoleCards(); // 9, 8, 7
    EXPECT_FALSE(cards[0]->NewIconShown());
    EXPECT_FALSE(cards[1]->NewIconShown());
    EXPECT_TRUE(cards[2]->NewIconShown());
    Click(cards[2], "RoleBG/mask/RoleButton");
    Click(cards[2], "RoleBG/mask/RoleButton");
    EXPECT_FALSE(cards[2]->NewIconShown());
    // Opened once is opened for good: recorded (and announced) once, however often it is placed.
    EXPECT_EQ(announced, (std::vector<int>{7}));
    // 7 is added once after the 8 already there, although the card was clicked twice.
    EXPECT_EQ(WQ::PrefsData::GetIntList("GetNewHomeTouchedRole"), (std::vector<int>{8, 7}));
    // Freshly built cards have no memory of the clicks, so the answer has to come from the
    // recorded lists.
    EXPECT_FALSE(BuildRoleCards()[2]->NewIconShown());
}

} // namespace
} // namespace maker_test
