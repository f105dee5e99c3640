#pragma once
// The earlier form of the dress-up editor, kept beside DressPanelNew and opened by nothing in the
// game (scripts can: open-panel DressPanel). It is built from the live editor's pieces (screen,
// controls, character, colour bar, celebration, saving and leaving) and differs in its state: its
// tabs, lists and cells come from the legacy holder DressData, which nothing fills, so it opens on
// an empty list. Its listeners live from its initialisation to its destruction; a new character
// gets no default items; an edited one gets its worn ids back without re-marking cells.
#include "home/dress_panel_new.h"

namespace engine {
class Routine;
}

class DressPanel : public DressPanelNew {
public:
    static constexpr const char* kTypeName = "DressPanel";
    using Args = DressPanelNew::Args;

    ~DressPanel() override;
    void OnInit() override;
    void Inited() override;
    // Create or Edit (a slide frame is opened as a new character).
    void OnShow(const Args& args);
    void OnClosing() override;
    // Saves as the live editor does, then reports "SaveRole".
    void Save() override;

private:
    void BuildLists();
    void ShowOpenList();
    void ApplyTutorialRewards();
    void OpenLegacyFrontHairTab();
    engine::Routine RebuildRole(LocalRoleData record);

    std::vector<std::unique_ptr<DressVerticalGroupItem>> m_lists;
    std::vector<BigEquipType> m_listCategories;
};
