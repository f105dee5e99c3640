#pragma once
// A scene card in the home screen's drawer: a miniature of a saved scene (its background and its
// props, words and bubbles), a new badge, and Edit and Delete buttons. A tap makes its scene the
// home scene: the home background and the scene's objects are rebuilt on the home scene node while
// the placed characters stay.
//
// The miniature is the scene at its own size (a 1920x1080 node, "BG/Scene") scaled into the card's
// "BG" picture and masked by it; it is drawn only: its objects take no touches, so a tap anywhere
// on the picture reaches the card.
//
// The card is a component of its node: it goes with the node (deleted, or with the home screen),
// and everything that outlives a tap (the delete question, the entrance animation) holds the node
// weakly.
#include <vector>

#include "engine/ui/component.h"
#include "engine/ui/node.h"
#include "state/save_records.h"

namespace engine {
class CanvasGroup;
class Image;
} // namespace engine

class MakerCardHost;

class MakerBGGridItem final : public engine::Component {
public:
    static constexpr const char* kTemplate = "prefabs/MakerBGGridItem";
    static constexpr int kDeleteQuestionText = 10013;
    // "Could not delete. Try again."
    static constexpr int kDeleteFailedText = 10903;

    // Makes the card on a node instantiated from kTemplate and names it "SceneCard<SaveID>".
    // isCreate: the newest card, which plays the entrance animation right after the scene editor
    // saved a new scene (GameData.isCreateBGGirdItem, consumed here).
    static MakerBGGridItem* Create(engine::Node& node, LocalRoomData record, bool isCreate, MakerCardHost& host);
    // The cards of every saved scene, newest first, as the last children of grid. A damaged file
    // gives no card (and the player is told once per run). Nothing is selected.
    static std::vector<MakerBGGridItem*> CreateAll(engine::Node& grid, MakerCardHost& host);
    // Selects the card whose save id is GameData.CurClickBGGridItemSaveID, else the first one.
    static void SelectStartCard(const std::vector<MakerBGGridItem*>& cards);

    // The card's tap: its scene becomes the home scene (see the header comment). The selected card
    // tapped again only refreshes the remembered ids.
    void OnSelect();
    // Closes the home screen (which saves it) and opens the scene editor on this scene.
    void Edit();
    // Asks whether to delete; DeleteCallBack is the answer.
    void Delete();
    // Yes removes the file, then the card (and the selection, when it is this card); a file that
    // cannot be removed keeps the card and says so.
    void DeleteCallBack(bool yes);
    // Red while selected, white otherwise.
    void SetSelect(bool selected);
    void SetNewIcon();
    void SetTouchedRole();
    // Rebuilds the miniature from the record.
    void createSmallItem();
    // Rebuilds the home scene node from a record: non-character objects go, the record's come.
    void CreateRoomInstance(const LocalRoomData& record, engine::Node& content);
    void CreateRoomItem(const LocalRoomDataItem& record, engine::Node& content);
    void cleanItem(engine::Node& content);
    void DeleteRoomItem();

    int SaveID() const { return localRoomData.SaveID; }
    // The scene node of the miniature.
    engine::Node* MiniatureScene() const { return m_scene.Get(); }
    bool NewIconShown() const;

    // The scene shown; the home screen replaces it with what it writes back.
    LocalRoomData localRoomData;

private:
    void Bind(LocalRoomData record, MakerCardHost& host);
    void PlayCreateAni();

    MakerCardHost* m_host = nullptr;
    engine::Image* image = nullptr;
    engine::Image* BG = nullptr;
    engine::NodeHandle m_scene;
    engine::CanvasGroup* mCanvasGroup = nullptr;
    engine::CanvasGroup* maskContent = nullptr;
    engine::Image* New = nullptr;
};

// Weak reference to a scene card: empty once its node is destroyed (or marked so).
class MakerBGGridItemRef {
public:
    MakerBGGridItemRef() = default;
    MakerBGGridItemRef(MakerBGGridItem* card) : m_node(card ? card->NodePtr() : nullptr) {}
    MakerBGGridItem* Get() const {
        engine::Node* node = m_node.Get();
        return node ? node->GetComponent<MakerBGGridItem>() : nullptr;
    }
    explicit operator bool() const { return Get() != nullptr; }

private:
    engine::NodeHandle m_node;
};
