#pragma once
// The studio's slide view: twenty staging slots, the slide show on its play overlay, the full-size
// slot preview, and putting a slot's staging back on the stage. Owned by the studio panel.
class StudioPanel;

class StudioSlideView {
public:
    explicit StudioSlideView(StudioPanel& panel);
    // Binds the slide view's buttons and adds its listeners for the studio's life.
    void Init();
    // The studio's Slide button.
    void onMainSlideBtnClick();
    // Every frame: a press closes an open full-size preview.
    void Update();
    void Dispose();

private:
    StudioPanel& m_panel;
};
