#pragma once
// The studio's edit bar and its action, pose and face picker: the buttons that act on the selected
// stage character and the answers to the picker cells. Owned by the studio panel.
class StudioPanel;

class StudioEditBar {
public:
    explicit StudioEditBar(StudioPanel& panel);
    // Binds the bar's and the picker's buttons and adds the picker cells' listeners.
    void Init();
    // The picker's close button: the open picker disposed, the bar shown, the grid home.
    void onAPFCloseBtnClick();
    // Disposes the open picker and resets its cell indexes (the slide view opening does this).
    void DisposePicker();
    void Dispose();

private:
    StudioPanel& m_panel;
};
