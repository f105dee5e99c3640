#include "scenes/studio_edit_bar.h"

#include "scenes/studio_panel.h"

StudioEditBar::StudioEditBar(StudioPanel& panel) : m_panel(panel) {}

void StudioEditBar::Init() {}

void StudioEditBar::onAPFCloseBtnClick() {}

void StudioEditBar::DisposePicker() {}

void StudioEditBar::Dispose() {}
