#include "scenes/studio_slide_view.h"

#include "scenes/studio_panel.h"

StudioSlideView::StudioSlideView(StudioPanel& panel) : m_panel(panel) {}

void StudioSlideView::Init() {}

void StudioSlideView::onMainSlideBtnClick() {}

void StudioSlideView::Update() {}

void StudioSlideView::Dispose() {}
