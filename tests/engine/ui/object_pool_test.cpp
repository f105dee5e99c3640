// Spawning template copies, parking released ones and forgetting destroyed ones.
#include "engine/ui/object_pool.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/template_library.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine {
namespace {

// Park and list are siblings under one root, so a copy's parent tells whether it is out or parked.
// The pool is declared after the root and the library, so it is destroyed before the nodes and
// templates it worked with.
class ObjectPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        card = library.LoadFromText("Inline/Card", R"({"name": "Card", "children": [{"name": "BG"}]})").value;
        slot = library.LoadFromText("Inline/Slot", R"({"name": "Slot"})").value;
        ASSERT_TRUE(card && slot);
        park = root.CreateChild("CommonObjPool");
        list = root.CreateChild("List");
        pool.SetParkNode(*park);
    }
    test::MapSprites sprites;
    TemplateLibrary library{DRESSUP_TEST_DIR "/engine/ui/fixtures", &sprites, nullptr};
    const UiTemplate* card = nullptr;
    const UiTemplate* slot = nullptr;
    Node root{"Root"};
    Node* park = nullptr;
    Node* list = nullptr;
    ObjectPool pool;
};

TEST_F(ObjectPoolTest, ReleasedCopiesParkHiddenAndComeBackForTheirOwnTemplate) {
    Node& first = pool.Spawn(*card, *list);
    EXPECT_EQ(first.Name(), "Card(Clone)");
    EXPECT_EQ(first.Parent(), list);
    ASSERT_NE(first.FindChild("BG"), nullptr);

    pool.Release(first);
    EXPECT_EQ(first.Parent(), park);
    EXPECT_FALSE(first.ActiveSelf());
    EXPECT_TRUE(pool.IsParked(first));
    // A copy counts as spawned or as parked, not both: this release takes the two counts from 1
    // and 0 to 0 and 1.
    EXPECT_EQ(pool.SpawnedCount(), 0);
    EXPECT_EQ(pool.ParkedCount(), 1);

    // Another template does not take the parked card; the card template does.
    Node& other = pool.Spawn(*slot, *list);
    EXPECT_NE(&other, &first);
    EXPECT_EQ(other.Name(), "Slot(Clone)");
    // Spawned into the root this time, so the parent must come from this call and not from where
    // the copy last hung.
    Node& again = pool.Spawn(*card, root);
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(again.Parent(), &root);
    EXPECT_TRUE(again.ActiveSelf());
    EXPECT_EQ(pool.SpawnedCount(), 2);
    EXPECT_EQ(pool.ParkedCount(), 0);
}

TEST_F(ObjectPoolTest, CopiesDestroyedWhileOutOrParkedAreForgotten) {
    Node& out = pool.Spawn(*card, *list);
    Node& parked = pool.Spawn(*card, *list);
    pool.Release(parked);
    out.Destroy();
    parked.Destroy();
    // Checked before the flush, so the pool has to let go as soon as Destroy is called; otherwise
    // a later Spawn could hand out a node about to be removed.
    EXPECT_EQ(pool.SpawnedCount(), 0);
    EXPECT_EQ(pool.ParkedCount(), 0);
    root.FlushDestroyed();

    Node& fresh = pool.Spawn(*card, *list);
    EXPECT_EQ(fresh.Parent(), list);
    EXPECT_TRUE(fresh.ActiveInHierarchy());
    EXPECT_EQ(list->ChildCount(), 1);

    // The park node itself destroyed: released copies stay hidden where they are.
    park->Destroy();
    root.FlushDestroyed();
    EXPECT_EQ(pool.ParkNode(), nullptr);
    pool.Release(fresh);
    EXPECT_EQ(fresh.Parent(), list);
    EXPECT_FALSE(fresh.ActiveSelf());
    // A missing park node does not stop reuse: the copy hidden in the list is the one handed back.
    EXPECT_EQ(&pool.Spawn(*card, *list), &fresh);
}

TEST_F(ObjectPoolTest, DoubleReleaseIsIgnoredForeignNodesAreDestroyedClearForgets) {
    Node& copy = pool.Spawn(*card, *list);
    pool.Release(copy);
    pool.Release(copy);
    // A second entry for the same node would make this 2 and let two later spawns share one node.
    EXPECT_EQ(pool.ParkedCount(), 1);

    Node* stranger = list->CreateChild("Stranger");
    {
        LogCapture capture;
        pool.Release(*stranger);
        EXPECT_TRUE(capture.Contains("not spawned by this pool"));
    }
    EXPECT_TRUE(stranger->IsDestroyed());

    pool.Clear();
    EXPECT_EQ(pool.ParkedCount(), 0);
    Node& next = pool.Spawn(*card, *list);
    // The old copy still exists, so its address cannot have been reused and the comparison does
    // prove a new node.
    EXPECT_NE(&next, &copy);
    EXPECT_FALSE(copy.IsDestroyed()); // forgotten, not destroyed
}

} // namespace
} // namespace engine
