#pragma once
// A single- or multi-line text entry. A tap focuses it and puts the caret at the tapped
// character; typed text (TextEvent, committed UTF-8 from the keyboard or an input method)
// replaces the selection at the caret up to the character limit; Backspace and Delete remove;
// Left/Right/Home/End move the caret, with shift extending the selection; Return ends the edit
// of a single-line field. The shown text lives in a Text node (textComponent); the placeholder
// node shows while the text is empty.
#include <string>

#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

struct KeyEvent;
class Text;

enum class LineType { SingleLine, MultiLine };

class InputField : public Selectable {
public:
    const std::string& GetText() const { return m_text; }
    // Sets the text (cut to the character limit); the caret goes to its end. No value-changed event.
    void SetText(std::string text);
    // Maximum number of characters (code points); 0 = no limit.
    int CharacterLimit() const { return m_characterLimit; }
    void SetCharacterLimit(int limit);
    LineType GetLineType() const { return m_lineType; }
    void SetLineType(LineType type) { m_lineType = type; }

    // The Text that shows the typed text, and the node shown while it is empty (either may be null).
    Text* TextComponent() const;
    void SetTextComponent(Text* text);
    Node* Placeholder() const { return m_placeholder.Get(); }
    void SetPlaceholder(Node* placeholder) { m_placeholder = NodeHandle(placeholder); }

    bool IsFocused() const { return m_focused; }
    // Focuses the field (caret at the end) or ends the edit.
    void ActivateInputField();
    void DeactivateInputField();

    // Caret and selection as byte offsets into GetText(); equal when nothing is selected.
    size_t CaretPosition() const { return m_caret; }
    size_t SelectionAnchor() const { return m_anchor; }
    void SetCaretPosition(size_t position, bool extendSelection = false);
    std::string SelectedText() const;

    UiEvent<const std::string&>& OnValueChanged() { return m_onValueChanged; }
    UiEvent<const std::string&>& OnEndEdit() { return m_onEndEdit; }

    // Keyboard and text input, delivered by UiRoot while focused.
    void HandleKey(const KeyEvent& key);
    void HandleText(std::string_view utf8);
    // Called by UiRoot::SetFocused.
    void OnFocusChanged(bool focused);

    // Caret rectangle in the text node's space (for drawing and tests); zero size without text node.
    Rect CaretRect() const;
    // Byte offset of the character boundary nearest to a point in the text node's space.
    size_t PositionAt(Vec2 textLocal) const;

    void Update(float dt) override;

protected:
    void OnPress(PointerEventData& data) override;

private:
    void Insert(std::string_view utf8);
    void DeleteSelection();
    void Changed();
    void Refresh();

    std::string m_text;
    int m_characterLimit = 0;
    LineType m_lineType = LineType::SingleLine;
    NodeHandle m_textNode;
    NodeHandle m_placeholder;
    bool m_focused = false;
    size_t m_caret = 0;
    size_t m_anchor = 0;
    float m_blink = 0;
    UiEvent<const std::string&> m_onValueChanged;
    UiEvent<const std::string&> m_onEndEdit;
};

// Draws an input field's caret and selection on its text node (added by SetTextComponent).
class InputCaret : public Graphic {
public:
    explicit InputCaret(NodeHandle field) : m_field(std::move(field)) {
        SetRaycastTarget(false);
        SetColor(Color::FromRgba8(60, 60, 70));
    }
    void Draw(DrawContext& context) override;
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }

private:
    NodeHandle m_field;
    bool m_visible = true;
};

} // namespace engine
