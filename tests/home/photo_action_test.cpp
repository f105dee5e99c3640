// The photo-mode action cell: binding, the tap on the selected scene character, the unlock by ad,
// the action loop and the reset between its steps (fake ad hooks, fixture skeletons).
#include <gtest/gtest.h>

#include "engine/anim/skeleton_graphic.h"
#include "framework/base/const_class.h"
#include "home/dress_data_new.h"
#include "home/dress_item.h"
#include "state/game_data.h"
#include "state/maker_common_data.h"
#include "tests/home/cell_fixture.h"

namespace {

class PhotoActionTest : public CellTest {
protected:
    void SetUp() override {
        CellTest::SetUp();
        wave = &Action(516001, "Wave", true);
        sit = &Action(516002, "Sit", false);
    }
    static RoleAnimationTable& Action(int id, const char* name, bool unlocked) {
        RoleAnimationTable& action = MakerCommonData::Instance().RoleAnimationTable[id];
        action.ID = id;
        action.aminName = name;
        action.isUnlock = unlocked;
        return action;
    }
    // A photo-mode cell as the home screen builds it, kept in the stage's list.
    DressItem& PhotoCell(RoleAnimationTable& action, int index) {
        engine::Node* node = templates.Instantiate(DressItem::kTemplate, *grid);
        auto* cell = node->AddComponent<DressItem>();
        cell->InitItem(*node, action, index);
        StageCells::Instance().ScreenActionItemList.push_back(cell->AsActionCell());
        return *cell;
    }
    // A scene character selected on the home scene (or in the slide scene).
    std::shared_ptr<SpineItem> Select(bool inSlide) {
        auto rig = std::make_shared<SpineItem>("10001", m_root.get(), true);
        engine::Node* object = m_root->CreateChild("Object");
        SlideData::Instance().CurrentSelectRole = RoomMoveItemRef(object->AddComponent<RoomMoveItem>());
        (inSlide ? SlideData::Instance().CurrentSelectRoleSpine : RoomData::Instance().CurrentSelectRoleSpine) = rig;
        WQ::CommonData::Instance().IsInSlideScene = inSlide;
        return rig;
    }
    static std::string Playing(SpineItem& rig, int track) {
        engine::TrackEntry entry = rig._SkeletonGraphic()->GetAnimationState().GetCurrent(track);
        return entry ? entry.AnimationName() : "";
    }
    std::vector<int> StoredBadges() {
        engine::ValueLoadResult stored = values->Load(ConstClass::RoleAnimNewKey2, DressDataNew::EncryptSettings());
        return stored.Ok() ? stored.value.get<std::vector<int>>() : std::vector<int>{};
    }

    RoleAnimationTable* wave = nullptr;
    RoleAnimationTable* sit = nullptr;
};

TEST_F(PhotoActionTest, TheAdBadgeFollowsTheUnlockedListOnceItHoldsAnything) {
    struct Case {
        std::vector<int> unlocked;
        bool waveAds, sitAds;
    };
    const Case cases[] = {
        // the stored list grows from case to case
        {{}, false, true},         // empty: the table decides
        {{516002}, true, false},   // not empty: the list decides
        {{516001}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unlocked.size());
        wave->isUnlock = true;
        sit->isUnlock = false;
        for (int id : c.unlocked) GameData::Instance().SetRoleAnimItem2(id);
        EXPECT_EQ(Shown(PhotoCell(*wave, 0), "ads"), c.waveAds);
        EXPECT_EQ(Shown(PhotoCell(*sit, 1), "ads"), c.sitAds);
    }
    GameData::Instance().HasNewIconRoleAnimList2 = {516002};
    DressItem& cell = PhotoCell(*sit, 2);
    EXPECT_TRUE(Shown(cell, "screenNew"));
    EXPECT_EQ(cell.Child("show")->SizeDelta(), (engine::Vec2{330, 330}));
    EXPECT_TRUE(cell.IsScreenShotCell());
    EXPECT_EQ(cell.Index(), 2);
    cell.SetDressItemStatus(false); // the first list, which holds nothing: the lock hint
    EXPECT_TRUE(Shown(cell, "screenAnimTips"));
}

TEST_F(PhotoActionTest, ATapPlaysOnTheSelectedCharacterOfTheShownSceneAndFramesThatCellAlone) {
    DressItem& first = PhotoCell(*wave, 0);
    DressItem& second = PhotoCell(Action(516003, "Sit", true), 1);
    Tap(first.GetNode()); // nothing selected: nothing happens
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(Shown(first, "SelectBG"));

    for (bool inSlide : {false, true}) {
        SCOPED_TRACE(inSlide);
        std::shared_ptr<SpineItem> home = Select(false);
        std::shared_ptr<SpineItem> slide = Select(true);
        WQ::CommonData::Instance().IsInSlideScene = inSlide;
        SlideData::Instance().IsStopRoleAnim = true;
        Tap(first.GetNode());
        EXPECT_FALSE(SlideData::Instance().IsStopRoleAnim);
        EXPECT_EQ(Playing(inSlide ? *slide : *home, 0), "Wave");
        EXPECT_EQ(Playing(inSlide ? *home : *slide, 0), "Idle");
        EXPECT_TRUE(Shown(first, "SelectBG"));
        Tap(second.GetNode());
        EXPECT_FALSE(Shown(first, "SelectBG"));
        EXPECT_TRUE(Shown(second, "SelectBG"));
    }
    SlideData::Instance().ResetActionItemsBG(); // the slide editor's reset reaches the cells
    EXPECT_FALSE(Shown(second, "SelectBG"));
    EXPECT_TRUE(calls.empty());
}

TEST_F(PhotoActionTest, ALockedActionIsUnlockedByAnAdAndPlaysOnTheNextTap) {
    struct Case {
        const char* openPanel;
        EditorAdPlace place;
        int id;
    };
    const Case cases[] = {{"MakerPanel", EditorAdPlace::Studio, 516011}, {"SlidePanel", EditorAdPlace::Slide, 516012}};
    GameData::Instance().SetRoleAnimItem2(516001); // only Wave is unlocked
    for (const Case& c : cases) {
        SCOPED_TRACE(c.openPanel);
        RoleAnimationTable& locked = Action(c.id, "Sit", false);
        std::shared_ptr<SpineItem> rig = Select(false);
        WQ::CommonData::Instance().CurOpenPanelName = c.openPanel;
        DressItem& cell = PhotoCell(locked, 0);
        calls.clear();
        places.clear();
        fill = false;
        Tap(cell.GetNode());
        EXPECT_EQ(calls, (std::vector<std::string>{"location", "rewarded DressPanelReward"}));
        EXPECT_EQ(places, (std::vector<EditorAdPlace>{c.place}));
        EXPECT_EQ(Playing(*rig, 0), "Idle");
        EXPECT_TRUE(Shown(cell, "ads")); // refused: still locked

        fill = true;
        Tap(cell.GetNode());
        pendingReward();
        EXPECT_TRUE(locked.isUnlock);
        EXPECT_FALSE(Shown(cell, "ads"));
        EXPECT_TRUE(Shown(cell, "screenNew"));
        EXPECT_TRUE(rewards.back().isRoleAnim);
        const std::vector<int> unlocked = GameData::Instance().GetUnlockRoleAnimItemList2();
        EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), c.id), unlocked.end());
        EXPECT_EQ(StoredBadges(), (std::vector<int>{c.id}));
        EXPECT_EQ(Playing(*rig, 0), "Idle"); // not played by the grant

        Tap(cell.GetNode());
        EXPECT_EQ(Playing(*rig, 0), "Sit");
        EXPECT_FALSE(Shown(cell, "screenNew"));
        EXPECT_TRUE(StoredBadges().empty());
    }
}

// Action (track 0), Idle (track 0), Idle (track 1), action again ...; a stop ends it after the step.
TEST_F(PhotoActionTest, TheLoopAlternatesTheActionWithTwoIdlesUntilStopped) {
    std::shared_ptr<SpineItem> rig = Select(false);
    rig->WearOn("130002");
    rig->SetHairColorID("8D5524FF");
    DressItem& cell = PhotoCell(*wave, 0);
    Tap(cell.GetNode());
    std::vector<std::string> steps;
    auto record = [&] {
        const std::string now = Playing(*rig, 0) + "/" + Playing(*rig, 1);
        if (steps.empty() || steps.back() != now) steps.push_back(now);
    };
    record();
    for (int frame = 0; frame < 60 * 6; ++frame) {
        rig->_SkeletonGraphic()->Update(1.f / 60);
        record();
    }
    ASSERT_GE(steps.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(steps.begin(), steps.begin() + 4),
              (std::vector<std::string>{"Wave/", "Idle/", "/Idle", "Wave/"}));
    // Each step starts from the outfit: the worn ids and the hair colour survive the resets.
    EXPECT_TRUE(rig->SaveData.Contains(130002));
    EXPECT_EQ(rig->HairColorID(), "8D5524FF");

    SlideData::Instance().IsStopRoleAnim = true; // the step under way ends, no other starts
    steps.clear();
    record();
    for (int frame = 0; frame < 60 * 6; ++frame) {
        rig->_SkeletonGraphic()->Update(1.f / 60);
        record();
    }
    EXPECT_LE(steps.size(), 2u);
}

// A grid action after a pose starts from the outfit (with the selected object's face); a pose cell
// after it sees an action cell applied last.
TEST_F(PhotoActionTest, AGridActionAfterAPoseResetsTheCharacterFirst) {
    Row(1, BigEquipType::Anim, 0); // bound to the first action, Wave
    SpineItem& role = MakeDressRole();
    engine::Node* object = m_root->CreateChild("Object");
    auto* selected = object->AddComponent<RoomMoveItem>();
    selected->FaceID = 190001;
    RoomData::Instance().CurrentMoveItem = RoomMoveItemRef(selected);
    DressItem& cell = Cell(1);
    ASSERT_TRUE(cell.IsAnimObject());

    WQ::CommonData::Instance().LastItemObj = LastAppliedCell{LastAppliedCell::Kind::Action, {}};
    cell.PlayRoleAnim(role);
    EXPECT_FALSE(role.SaveData.Contains(190001)); // after an action: no reset

    WQ::CommonData::Instance().LastItemObj = LastAppliedCell{LastAppliedCell::Kind::Pose, {}};
    role._SkeletonGraphic()->GetAnimationState().SetAnimation(1, "Sit", engine::Repeat::Loop);
    cell.PlayRoleAnim(role);
    EXPECT_TRUE(role.SaveData.Contains(190001));
    EXPECT_EQ(Playing(role, 1), "");
    EXPECT_EQ(Playing(role, 0), "Wave");
    EXPECT_TRUE(LastAppliedWas(LastAppliedCell::Kind::Action));
}

// The event of a reward popup for an item with an action unlocks it once, as its ad would.
TEST_F(PhotoActionTest, AnActionUnlockedWithAnItemGetsItsNewBadgeOnce) {
    Row(1, BigEquipType::Anim, 0);
    Row(2, BigEquipType::Anim, 0); // bound to the second action, Sit
    DressItem& cell = Cell(2);
    DressDataNew::Instance().TargetDressItemList = {cell.GetNode().Handle()};
    ASSERT_TRUE(Shown(cell, "animAdsIcon"));
    DressItem::UnlockRoleAnim(*sit);
    DressItem::UnlockRoleAnim(*sit);
    EXPECT_TRUE(sit->isUnlock);
    EXPECT_FALSE(Shown(cell, "animAdsIcon"));
    EXPECT_TRUE(Shown(cell, "animNewIcon"));
    EXPECT_FALSE(cell.isLockItem);
    EXPECT_EQ(GameData::Instance().GetUnlockRoleAnimItemList2(), (std::vector<int>{516002}));
    EXPECT_EQ(GameData::Instance().HasNewIconRoleAnimList2, (std::vector<int>{516002}));
    EXPECT_TRUE(rewards.empty()); // the popup that raised it is enough
}

} // namespace
