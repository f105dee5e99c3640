#pragma once
// The toast: a line of text that rises into place on the top layer and closes itself 1 s later.
// Created once and kept (CacheType::Always); a new toast replaces the text and starts again.
// Arguments: [ToastType, content]: the text for Text (a number shows as its digits), an int text
// id for LangID.
#include <optional>
#include <string>
#include <variant>

#include "engine/tween/tween.h"
#include "framework/panels/panel_base.h"

namespace engine {
class Text;
}

namespace WQ {

enum class ToastType { LangID = 0, Text = 1 };

class ToastTip : public PanelBase {
public:
    static constexpr const char* kTypeName = "WQ.ToastTip";
    static constexpr float kStartY = -300;
    static constexpr double kRiseSeconds = 0.1;
    static constexpr double kStaySeconds = 1.0;

    struct Args {
        std::optional<ToastType> type;                                // none: logged, the text stays
        std::optional<std::variant<std::string, int, float>> content; // none: the text stays
        static constexpr auto Fields() { return std::tuple{&Args::type, &Args::content}; }
    };

    void OnInit() override;
    void Inited() override;
    // Sets the text by the type; a content that does not fit the type leaves the text as it was.
    void OnShow(const Args& args);
    void OpenAnimation() override;
    // The timed close: hides the toast and keeps it.
    void Delet();

private:
    engine::Text* m_text = nullptr;
    engine::Tween m_rise;
    engine::Tween m_close;
};

} // namespace WQ
