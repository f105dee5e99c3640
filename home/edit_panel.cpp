/*
 * Shows a character with two editable texts and returns them through a callback. Inited must run
 * first, because OnShow and OnClose use the bound fields without a null check.
 */
#include "home/edit_panel.h"

#include "engine/ui/button.h"
#include "framework/panels/panel_controller.h"
#include "framework/widgets/x2_input_field.h"
#include "state/rig/local_data_manager.h"
#include "state/rig/spine_item.h"

void EditPanel::OnInit() {
    PanelPath = "Windows/EditPanel";
    panelOrder = WQ::PanelOrder::CanvasWindows;
}

void EditPanel::Inited() {
    Bind<engine::Button>("BG/CloseButton").OnClicked().AddListener([this] { OnClose(); }, Lifetime());
    nameText = &Bind<WQ::X2InputField>("BG/EditBG/Name");
    desText = &Bind<WQ::X2InputField>("BG/EditBG/Des");
    roleTransform = &BindNode("BG/RoleBG/mask/Role");
    SetLanguageText("BG/EditBG/NameLabel", kNameLabelText);
    SetLanguageText("BG/EditBG/DesLabel", kNoteLabelText);
}

void EditPanel::OnShow(const Args& args) {
    PanelBase::OnShow();
    // A missing callback becomes an empty one, so closing cannot run the callback of an earlier
    // showing.
    callBack = args.callBack ? *args.callBack : EditorAction{};
    nameText->SetText(args.record.nameText);
    desText->SetText(args.record.desText);
    if (args.record.localRoleData) {
        LocalRoleData record = *args.record.localRoleData;
        m_preview = LocalDataManager::Instance().CreateRoleInstance(record, roleTransform);
    }
}

void EditPanel::OnClose() {
    EditorPtr result;
    result.nameText = nameText->GetText();
    result.desText = desText->GetText();
    // Texts and callback are copied to locals before Close, which may end the panel's life. No
    // member is touched after it, and the callback runs with the popup already closed.
    EditorAction action = callBack;
    WQ::PanelController::Instance().Close(kTypeName);
    if (action) action(result);
}
