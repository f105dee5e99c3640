#pragma once
// The character note editor: a popup with the character, a name field (20 characters) and a note
// field (80, several lines). Its Done button is the only way out: it closes the popup and hands the
// texts back as they are (empty or unchanged included) to whoever opened it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "framework/panels/panel_base.h"
#include "state/save_records.h"

namespace WQ {
class X2InputField;
}
class SpineItem;

// The editor's argument and result: the character to show (unset in the result) and its texts.
struct EditorPtr {
    std::optional<LocalRoleData> localRoleData;
    std::string nameText;
    std::string desText;
};
using EditorAction = std::function<void(const EditorPtr&)>;

class EditPanel : public WQ::PanelBase {
public:
    static constexpr const char* kTypeName = "EditPanel";
    static constexpr int kNameLabelText = 31002;
    static constexpr int kNoteLabelText = 31003;

    struct Args {
        EditorPtr record;
        WQ::Lenient<EditorAction> callBack;
        static constexpr auto Fields() { return std::tuple{&Args::record, &Args::callBack}; }
    };

    void OnInit() override;
    void Inited() override;
    void OnShow(const Args& args);
    // Closes the popup, then hands the fields' texts back.
    void OnClose();

private:
    engine::Node* roleTransform = nullptr;
    WQ::X2InputField* nameText = nullptr;
    WQ::X2InputField* desText = nullptr;
    EditorAction callBack;
    std::shared_ptr<SpineItem> m_preview;
};
