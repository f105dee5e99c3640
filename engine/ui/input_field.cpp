/*
 * Keeps an edited UTF-8 string with a caret and an anchor, both byte offsets, whose span is the
 * selection. Keys and typed text are ignored unless the field is focused and interactable; edits
 * end in Changed, which updates the shown text before telling listeners. Pointer presses and
 * vertical moves go through PositionAt, which turns a point into an offset, while CaretRect does
 * the reverse; both rely on the Text component's line layout. The caret component reads this state
 * back when it draws on the text node.
 */
#include "engine/ui/input_field.h"

#include <algorithm>
#include <cmath>

#include "engine/core/input.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_root.h"

namespace engine {

namespace {

// Bytes of the form 10xxxxxx sit inside a multi-byte character, so the caret must not stop before
// one.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Steps back to the previous character's first byte: in "aé", where é takes bytes 1 and 2, offset
// 3 gives 1.
size_t PreviousBoundary(const std::string& s, size_t i) {
    if (i == 0) return 0;
    --i;
    while (i > 0 && IsContinuation(s[i])) --i;
    return i;
}

size_t NextBoundary(const std::string& s, size_t i) {
    if (i >= s.size()) return s.size();
    // The cap matters when the last sequence is cut short and its announced length would run past
    // the end.
    return std::min(s.size(), i + Utf8SequenceLength(static_cast<unsigned char>(s[i])));
}

// Counts the bytes that start a character, so "aé" is 2 although it holds 3 bytes.
int CodePoints(std::string_view s) {
    int n = 0;
    for (char c : s)
        if (!IsContinuation(c)) ++n;
    return n;
}

// The first `count` code points of s.
std::string_view TakeCodePoints(std::string_view s, int count) {
    size_t i = 0;
    while (i < s.size() && count > 0) {
        i = std::min(s.size(), i + Utf8SequenceLength(static_cast<unsigned char>(s[i])));
        --count;
    }
    return s.substr(0, i);
}

} // namespace

void InputField::SetText(std::string text) {
    if (m_characterLimit > 0 && CodePoints(text) > m_characterLimit) text = std::string(TakeCodePoints(text, m_characterLimit));
    m_text = std::move(text);
    // Old offsets could lie past the new end or inside a character, so both are reset.
    m_caret = m_anchor = m_text.size();
    Refresh();
}

void InputField::SetCharacterLimit(int limit) {
    m_characterLimit = std::max(0, limit);
    // Setting the text again cuts it to the new limit. It also moves the caret to the end and
    // drops the selection, even when nothing is cut.
    SetText(m_text);
}

Text* InputField::TextComponent() const {
    Node* node = m_textNode.Get();
    return node ? node->GetComponent<Text>() : nullptr;
}

void InputField::SetTextComponent(Text* text) {
    m_textNode = text ? NodeHandle(text->NodePtr()) : NodeHandle();
    // The check keeps repeated calls with the same Text from stacking several carets on its node.
    if (text && !text->GetNode().GetComponent<InputCaret>()) text->GetNode().AddComponent<InputCaret>(NodeHandle(NodePtr()));
    Refresh();
}

void InputField::Refresh() {
    if (Text* text = TextComponent()) text->SetText(m_text);
    if (Node* placeholder = m_placeholder.Get()) placeholder->SetActive(m_text.empty());
}

void InputField::ActivateInputField() {
    // With a root, focus must go through it so that it knows which field has focus; it calls
    // OnFocusChanged in turn. A field without a root changes its own state directly.
    if (UiRoot* root = GetNode().GetUiRoot()) root->SetFocused(this);
    else OnFocusChanged(true);
}

void InputField::DeactivateInputField() {
    UiRoot* root = GetNode().GetUiRoot();
    if (root && root->Focused() == this) root->SetFocused(nullptr);
    else if (m_focused) OnFocusChanged(false);
}

void InputField::OnFocusChanged(bool focused) {
    // Repeated notices stop here, so one loss of focus raises the end-edit event once.
    if (m_focused == focused) return;
    m_focused = focused;
    m_blink = 0;
    if (!focused) {
        // Collapses the selection before the event, so listeners see an unfocused field with
        // nothing selected.
        m_anchor = m_caret;
        m_onEndEdit.Invoke(m_text);
    }
}

void InputField::SetCaretPosition(size_t position, bool extendSelection) {
    // Offsets past the end are cut to the size, and the loop below backs out of a character's
    // middle: offset 2 in "aé" becomes 1.
    position = std::min(position, m_text.size());
    while (position > 0 && position < m_text.size() && IsContinuation(m_text[position])) --position;
    m_caret = position;
    if (!extendSelection) m_anchor = position;
    m_blink = 0;
}

std::string InputField::SelectedText() const {
    const size_t lo = std::min(m_caret, m_anchor), hi = std::max(m_caret, m_anchor);
    return m_text.substr(lo, hi - lo);
}

// Leaves caret and anchor together at the start of the removed span and raises no event; callers
// follow up with Changed.
void InputField::DeleteSelection() {
    const size_t lo = std::min(m_caret, m_anchor), hi = std::max(m_caret, m_anchor);
    m_text.erase(lo, hi - lo);
    m_caret = m_anchor = lo;
}

void InputField::Changed() {
    Refresh();
    m_blink = 0;
    m_onValueChanged.Invoke(m_text);
}

void InputField::Insert(std::string_view utf8) {
    std::string clean;
    for (char c : utf8) {
        if (c == '\n' || c == '\r') {
            if (m_lineType == LineType::MultiLine) clean += '\n';
            continue;
        }
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) continue; // control characters
        clean += c;
    }
    // Noted before the deletion, because removing a selection counts as a change even if no new
    // characters go in.
    const bool hadSelection = m_caret != m_anchor;
    if (clean.empty() && !hadSelection) return;
    DeleteSelection();
    if (m_characterLimit > 0) {
        // Measured after the selection is gone, so replaced characters free their room. With limit
        // 5, "hello" and "ell" selected, room is 3 and "abcd" goes in as "abc".
        const int room = m_characterLimit - CodePoints(m_text);
        clean = std::string(TakeCodePoints(clean, std::max(0, room)));
    }
    // A full field with nothing selected stays as it is and raises no event.
    if (clean.empty() && !hadSelection) return;
    m_text.insert(m_caret, clean);
    m_caret += clean.size();
    m_anchor = m_caret;
    Changed();
}

void InputField::HandleText(std::string_view utf8) {
    if (!m_focused || !IsInteractable()) return;
    Insert(utf8);
}

void InputField::HandleKey(const KeyEvent& key) {
    if (!key.down || !m_focused || !IsInteractable()) return;
    const std::string& k = key.key;
    if (k == "Backspace" || k == "Delete") {
        // With nothing selected, the anchor moves over the neighbouring character, so both keys
        // share the selection's deletion code.
        if (m_caret == m_anchor) {
            if (k == "Backspace") m_anchor = PreviousBoundary(m_text, m_caret);
            else m_anchor = NextBoundary(m_text, m_caret);
        }
        // Still equal at the start for Backspace or at the end for Delete: nothing to remove, no
        // event.
        if (m_caret == m_anchor) return;
        DeleteSelection();
        Changed();
    } else if (k == "Left") {
        // Without shift, an arrow key collapses a selection to the end it points at instead of
        // moving one character.
        if (m_caret != m_anchor && !key.shift) SetCaretPosition(std::min(m_caret, m_anchor));
        else SetCaretPosition(PreviousBoundary(m_text, m_caret), key.shift);
    } else if (k == "Right") {
        if (m_caret != m_anchor && !key.shift) SetCaretPosition(std::max(m_caret, m_anchor));
        else SetCaretPosition(NextBoundary(m_text, m_caret), key.shift);
    } else if ((k == "Up" || k == "Down") && m_lineType == LineType::MultiLine && TextComponent()) {
        // The boundary nearest the caret's x on the line above or below.
        const Rect caret = CaretRect();
        const float lineHeight = TextComponent()->LineHeight();
        // y grows upwards, so Up adds a line height. Starting from the middle of the caret's row
        // lands in the middle of the target row, away from rounding at line edges.
        const float y = caret.y + caret.h / 2 + (k == "Up" ? lineHeight : -lineHeight);
        const float top = TextComponent()->FirstLineTop();
        const float bottom = top - lineHeight * static_cast<float>(TextComponent()->Lines().size());
        // Above the first line the caret goes to the start of the text, below the last one to its
        // end. With top 0, line height 20 and the caret on the first line, Up gives y = 10, above
        // top.
        if (y > top) SetCaretPosition(0, key.shift);
        else if (y < bottom) SetCaretPosition(m_text.size(), key.shift);
        else SetCaretPosition(PositionAt({caret.x, y}), key.shift);
    } else if (k == "Home" || k == "Up") {
        SetCaretPosition(0, key.shift);
    } else if (k == "End" || k == "Down") {
        SetCaretPosition(m_text.size(), key.shift);
    } else if (k == "A" && key.ctrl) {
        m_anchor = 0;
        m_caret = m_text.size();
    } else if (k == "Return" || k == "Keypad Enter") {
        if (m_lineType == LineType::MultiLine) Insert("\n");
        else DeactivateInputField();
    } else if (k == "Escape") {
        DeactivateInputField();
    }
}

size_t InputField::PositionAt(Vec2 local) const {
    Text* text = TextComponent();
    if (!text || m_text.empty()) return m_text.size();
    const auto& lines = text->Lines();
    const float lineHeight = text->LineHeight();
    const float top = text->FirstLineTop();
    // Rows count down from the top: with top 100, line height 20 and y 65, 35 / 20 gives row 1.
    const float row = lineHeight > 0 ? std::floor((top - local.y) / lineHeight) : 0.f;
    const float lastRow = static_cast<float>(lines.size() - 1);
    // Limits are compared as floats before the conversion, so a far-off point picks the first or
    // last line rather than overflowing an int.
    const int index = row >= lastRow ? static_cast<int>(lastRow) : (row > 0 ? static_cast<int>(row) : 0);
    const Text::Line& line = lines[static_cast<size_t>(index)];
    const float left = text->LineLeft(line);
    size_t best = line.begin;
    float bestDistance = std::fabs(local.x - left);
    for (size_t i = line.begin; i < line.end;) {
        i = NextBoundary(m_text, i);
        if (i > line.end) break;
        const float x = left + text->MeasurePrefix(line, i - line.begin);
        const float distance = std::fabs(local.x - x);
        // The strict comparison keeps the earlier boundary when two are equally near.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

Rect InputField::CaretRect() const {
    Text* text = TextComponent();
    if (!text) return {};
    const auto& lines = text->Lines();
    const float lineHeight = text->LineHeight();
    const float top = text->FirstLineTop();
    for (size_t i = 0; i < lines.size(); ++i) {
        const Text::Line& line = lines[i];
        const bool last = i + 1 == lines.size();
        // An offset where one line ends and the next begins, as at a wrap, belongs to the next
        // line. If the next line begins later, the caret stays at this line's end.
        if (m_caret < line.begin || (m_caret > line.end) || (m_caret == line.end && !last && lines[i + 1].begin == line.end))
            continue;
        const float x = text->LineLeft(line) + text->MeasurePrefix(line, m_caret - line.begin);
        const float y = top - static_cast<float>(i + 1) * lineHeight;
        return {x, y, 2, lineHeight};
    }
    // If no line holds the caret, it stands at the left edge of the first row.
    const Rect r = text->GetNode().LocalRect();
    return {r.x, top - lineHeight, 2, lineHeight};
}

void InputField::OnPress(PointerEventData& data) {
    ActivateInputField();
    Text* text = TextComponent();
    if (!text || !data.root) return;
    // The screen point must be brought into the text node's space, where line positions are
    // measured. The default argument drops an earlier selection.
    SetCaretPosition(PositionAt(data.root->ScreenToLocal(text->GetNode(), data.position)));
}

void InputField::Update(float dt) {
    Selectable::Update(dt);
    if (m_focused) m_blink += dt;
}

void InputCaret::Draw(DrawContext& context) {
    Node* fieldNode = m_field.Get();
    if (!fieldNode || !m_visible) return;
    auto* field = fieldNode->GetComponent<InputField>();
    if (!field || !field->IsFocused()) return;
    static constexpr int kQuad[] = {0, 1, 2, 0, 2, 3};
    const Color color = FinalColor(context);
    auto quad = [&](Rect r, Color c) {
        std::vector<Vertex> v = {{{r.x, r.y}, c, {}}, {{r.x, r.y + r.h}, c, {}},
                                 {{r.x + r.w, r.y + r.h}, c, {}}, {{r.x + r.w, r.y}, c, {}}};
        Submit(context, nullptr, v, kQuad);
    };
    if (field->CaretPosition() != field->SelectionAnchor()) {
        // Selection: from the anchor's caret rectangle to the caret's, per line approximated by one box.
        InputField& f = *field;
        // CaretRect measures at the current caret, so the caret visits the anchor and is put back.
        // Both offsets are copied first, and extending keeps the anchor still.
        const size_t caret = f.CaretPosition(), anchor = f.SelectionAnchor();
        f.SetCaretPosition(anchor, true);
        const Rect a = f.CaretRect();
        f.SetCaretPosition(caret, true);
        const Rect b = f.CaretRect();
        const float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
        const float y0 = std::min(a.y, b.y), y1 = std::max(a.y + a.h, b.y + b.h);
        // Scaling by the final colour's alpha makes the highlight fade together with the caret.
        quad({x0, y0, x1 - x0, y1 - y0}, {0.55f, 0.75f, 1.f, 0.5f * color.a});
        return;
    }
    quad(field->CaretRect(), color);
}

} // namespace engine
