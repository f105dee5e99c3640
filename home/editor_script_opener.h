#pragma once
// The editor for scripts: `open-panel DressPanelNew [Create | Edit SAVEID]` opens it as the home
// screen does, to make a new character or to edit BodySave/BodySave<SAVEID>.data.
#include "engine/core/registrations.h"

// Registers the opener; the registrations remove it.
void RegisterEditorScriptOpener(engine::Registrations& registrations);
