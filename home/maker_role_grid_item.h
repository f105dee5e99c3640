#pragma once
// A character card in the home screen's drawer: a live preview of the saved character (its own
// rig), its nickname and note, and buttons to place it on the home scene, edit it in the dress-up
// editor, delete it and edit its note. Partner characters' cards wear a partner frame and ribbon
// and cannot be edited or deleted.
//
// The card is a component of its node: it goes with the node (deleted, or with the home screen),
// and everything that outlives a tap (the delete question, the note editor, the entrance
// animation) holds the node weakly.
#include <memory>
#include <vector>

#include "engine/ui/component.h"
#include "engine/ui/node.h"
#include "state/save_records.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
} // namespace engine

class MakerCardHost;
class RoomMoveItem;
class SpineItem;
struct EditorPtr;

class MakerRoleGridItem final : public engine::Component {
public:
    static constexpr const char* kTemplate = "prefabs/MakerRoleGridItem";
    static constexpr int kDeleteQuestionText = 10013;
    // "Could not delete. Try again." and "The note could not be saved."
    static constexpr int kDeleteFailedText = 10903;
    static constexpr int kNoteFailedText = 10904;

    // Makes the card on a node instantiated from kTemplate and names it "RoleCard<SaveID>".
    // isCreate: the newest card, which plays the entrance animation right after a character was
    // saved (GameData.isCreateRoleGirdItem, consumed here).
    static MakerRoleGridItem* Create(engine::Node& node, LocalRoleData record, bool isCreate, MakerCardHost& host);
    // The cards of every saved character, newest first, as the last children of grid. A damaged
    // file gives no card (and the player is told once per run).
    static std::vector<MakerRoleGridItem*> CreateAll(engine::Node& grid, MakerCardHost& host);

    // Places the character on the home scene (any number of times).
    RoomMoveItem* CreateRole();
    // Closes the home screen (which saves it) and opens the dress-up editor on this character.
    void Edit();
    // Asks whether to delete; DeleteCallBack is the answer.
    void Delete();
    // Yes removes the file, then the card; a file that cannot be removed keeps the card and says
    // so. Copies already placed stay until the home screen is built again.
    void DeleteCallBack(bool yes);
    // Opens the note editor; UpdateText takes its answer.
    void Note();
    // Rewrites the character file with the new name and note; when that fails the card keeps what
    // the file holds and says so.
    void UpdateText(const EditorPtr& result);
    void SetNewIcon();
    void SetTouchedRole();
    void checkFirend();
    // Tutorial step: places the character when none is placed yet.
    void GuideCreateRole();

    int SaveID() const { return localRoleData.SaveID; }
    bool NewIconShown() const;
    const std::shared_ptr<SpineItem>& Preview() const { return _spineItem; }

    LocalRoleData localRoleData;

private:
    void Bind(LocalRoleData record, MakerCardHost& host);
    void ShowPreview();

    MakerCardHost* m_host = nullptr;
    engine::NodeHandle m_previewParent;
    engine::Text* nameText = nullptr;
    engine::Text* desText = nullptr;
    std::shared_ptr<SpineItem> _spineItem;
    engine::CanvasGroup* mCanvasGroup = nullptr;
    engine::CanvasGroup* maskContent = nullptr;
    engine::Image* New = nullptr;
};
