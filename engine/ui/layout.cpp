/*
 * Sizes and positions a node tree from the top down. LayoutTree first lets a node's fitter resize
 * it, then runs its components' OnLayout, which places the children, and then descends into them.
 * Sizes flow the other way: a fitter asks PreferredSizeOf, which asks a layout group, which
 * measures its children and may run their fitters in turn. Groups skip inactive, destroyed and
 * ignored children, and place the rest through PlaceChild, measuring from the parent's top left
 * corner.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/image.h"
#include "engine/ui/node.h"

namespace engine {

namespace {

bool Takes(const Node& node) { return node.ActiveSelf() && !node.IsMarkedDestroyed(); }

// Takes the first enabled match, so a disabled component does not hide a later enabled one of the
// same type.
template <class T>
T* EnabledComponent(const Node& node) {
    for (const auto& c : node.Components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && t->Enabled()) return t;
    return nullptr;
}

} // namespace

void LayoutTree(Node& node) {
    if (!Takes(node)) return;
    // Must come before OnLayout, because groups divide up the node's current size.
    if (auto* fitter = EnabledComponent<ContentSizeFitter>(node)) fitter->Fit();
    // Indexing with the size read afresh leaves no iterator to go stale if OnLayout adds
    // components.
    for (size_t i = 0; i < node.Components().size(); ++i) {
        Component& c = *node.Components()[i];
        if (c.Enabled()) c.OnLayout();
    }
    // Children come last, since their own layout depends on the size this node has just given
    // them.
    for (size_t i = 0; i < node.Children().size(); ++i) LayoutTree(*node.Children()[i]);
}

Vec2 PreferredSizeOf(Node& node) {
    Vec2 size;
    // The first source that applies wins: group, then text, then an image with a sprite, then the
    // node's current size.
    if (auto* group = EnabledComponent<LayoutGroup>(node)) size = group->PreferredSize();
    else if (auto* text = EnabledComponent<Text>(node)) size = {text->PreferredWidth(), text->PreferredHeight()};
    else if (auto* image = EnabledComponent<Image>(node); image && image->GetSprite()) size = image->NativeSize();
    else size = node.Size();
    // Overrides work per axis, and a negative value keeps the measured one. Preferred width 80 and
    // height -1 on a 50 x 20 text gives 80 x 20.
    if (auto* element = EnabledComponent<LayoutElement>(node)) {
        if (element->PreferredWidth() >= 0) size.x = element->PreferredWidth();
        if (element->PreferredHeight() >= 0) size.y = element->PreferredHeight();
    }
    return size;
}

// ---- LayoutGroup

std::vector<Node*> LayoutGroup::LayoutChildren() const {
    std::vector<Node*> out;
    for (const auto& child : GetNode().Children()) {
        if (!Takes(*child)) continue;
        if (auto* element = EnabledComponent<LayoutElement>(*child); element && element->IgnoreLayout()) continue;
        out.push_back(child.get());
    }
    return out;
}

Vec2 LayoutGroup::AlignmentFractions() const {
    // The value is read as column + 3 * row, with halves as steps: 5 is column 2, row 1, giving
    // {1, 0.5}.
    const int index = static_cast<int>(m_childAlignment);
    return {static_cast<float>(index % 3) / 2.f, static_cast<float>(index / 3) / 2.f};
}

void LayoutGroup::PlaceChild(Node& child, Vec2 topLeft, Vec2 size) {
    child.SetAnchors({0, 1}, {0, 1});
    child.SetSizeDelta(size);
    const Vec2 pivot = child.Pivot();
    const Vec2 scale = child.LocalScale();
    // topLeft.y runs downwards but anchored positions run upwards, hence the minus sign. The
    // position is that of the pivot: topLeft {10, 20}, size {100, 40}, a centred pivot and scale 1
    // give {60, -40}.
    child.SetAnchoredPosition({topLeft.x + pivot.x * size.x * scale.x, -(topLeft.y + (1 - pivot.y) * size.y * scale.y)});
}

// ---- LinearLayoutGroup

Vec2 LinearLayoutGroup::ChildSize(Node& child) const {
    // A child with its own fitter reports the size the fitter gives it.
    if (auto* fitter = EnabledComponent<ContentSizeFitter>(child)) fitter->Fit();
    // Read after the fitter has run, so it holds the fitted size. Measuring can therefore resize
    // the child.
    const Vec2 own = child.Size();
    if (!m_controlWidth && !m_controlHeight) return own;
    const Vec2 preferred = PreferredSizeOf(child);
    return {m_controlWidth ? preferred.x : own.x, m_controlHeight ? preferred.y : own.y};
}

Vec2 LinearLayoutGroup::PreferredSize() {
    const std::vector<Node*> children = LayoutChildren();
    float along = 0, across = 0;
    for (Node* child : children) {
        const Vec2 s = ChildSize(*child);
        const Vec2 scale = child->LocalScale();
        // Scaled lengths are summed, because a child at scale 2 takes up twice its size in the row
        // or column.
        const float a = m_axis == Axis::Horizontal ? s.x * scale.x : s.y * scale.y;
        const float c = m_axis == Axis::Horizontal ? s.y * scale.y : s.x * scale.x;
        along += a;
        across = std::max(across, c);
    }
    // Gaps lie between children, one fewer than their number. Heights 20 and 30, spacing 5 and
    // padding 10 at top and bottom add up to 75.
    if (children.size() > 1) along += m_spacing * static_cast<float>(children.size() - 1);
    const float padH = m_padding.left + m_padding.right, padV = m_padding.top + m_padding.bottom;
    return m_axis == Axis::Horizontal ? Vec2{along + padH, across + padV} : Vec2{across + padH, along + padV};
}

void LinearLayoutGroup::OnLayout() {
    const std::vector<Node*> children = LayoutChildren();
    if (children.empty()) return;
    const Vec2 size = GetNode().Size();
    const Vec2 available{size.x - m_padding.left - m_padding.right, size.y - m_padding.top - m_padding.bottom};
    const bool horizontal = m_axis == Axis::Horizontal;
    const bool controlAlong = horizontal ? m_controlWidth : m_controlHeight;
    const bool controlAcross = horizontal ? m_controlHeight : m_controlWidth;
    const bool expandAlong = horizontal ? m_expandWidth : m_expandHeight;
    const bool expandAcross = horizontal ? m_expandHeight : m_expandWidth;
    const float availableAlong = horizontal ? available.x : available.y;
    const float availableAcross = horizontal ? available.y : available.x;

    std::vector<Vec2> sizes;
    float total = m_spacing * static_cast<float>(children.size() - 1);
    for (Node* child : children) {
        Vec2 s = ChildSize(*child);
        float& across = horizontal ? s.y : s.x;
        // Set before the size is stored, so the stretched value is the one placed later; the
        // length along the axis is untouched.
        if (controlAcross && expandAcross) across = availableAcross;
        sizes.push_back(s);
        total += horizontal ? s.x * child->LocalScale().x : s.y * child->LocalScale().y;
    }
    // Spare room is shared equally, but children are not shrunk when they need more than there is.
    // With 300 available and a total of 240, three children get 20 more each.
    if (controlAlong && expandAlong && total < availableAlong) {
        const float extra = (availableAlong - total) / static_cast<float>(children.size());
        for (Vec2& s : sizes) (horizontal ? s.x : s.y) += extra;
        total = availableAlong;
    }
    const Vec2 align = AlignmentFractions();
    // Alignment shares out what is left over. When children overflow, the maximum keeps the first
    // one at the padding edge and the rest run past the far side.
    float cursor = std::max(0.f, availableAlong - total) * (horizontal ? align.x : align.y);
    for (size_t i = 0; i < children.size(); ++i) {
        Node& child = *children[i];
        const Vec2 s = sizes[i];
        const Vec2 scale = child.LocalScale();
        const float along = horizontal ? s.x * scale.x : s.y * scale.y;
        const float across = horizontal ? s.y * scale.y : s.x * scale.x;
        const float offsetAcross = (availableAcross - across) * (horizontal ? align.y : align.x);
        const Vec2 topLeft = horizontal ? Vec2{m_padding.left + cursor, m_padding.top + offsetAcross}
                                        : Vec2{m_padding.left + offsetAcross, m_padding.top + cursor};
        PlaceChild(child, topLeft, s);
        // Advances by the scaled length, matching how total was summed.
        cursor += along + m_spacing;
    }
}

// ---- GridLayoutGroup

std::pair<int, int> GridLayoutGroup::Grid(int n) const {
    // An empty group has no grid; OnLayout takes zero columns as its sign to stop before dividing.
    if (n <= 0) return {0, 0};
    int columns = 1;
    switch (m_constraint) {
    case Constraint::FixedColumnCount: columns = m_count; break;
    // Rounds up so that the children fit in the given rows: 7 children in 3 rows need (7 + 2) / 3
    // = 3 columns.
    case Constraint::FixedRowCount: columns = (n + m_count - 1) / m_count; break;
    case Constraint::Flexible: {
        const float width = GetNode().Size().x - m_padding.left - m_padding.right;
        // The last column has no gap after it, so one spacing is added to the width before
        // dividing. Width 320 with cells of 100 and spacing 10 gives 330 / 110 = 3 columns, not 2.
        const float step = m_cellSize.x + m_spacing.x;
        // Clamped as a float first: absurd sizes must not overflow the conversion.
        const float fit = step > 0 ? std::floor((width + m_spacing.x) / step) : 1.f;
        columns = fit >= 1 ? static_cast<int>(std::min(fit, static_cast<float>(n))) : 1;
        break;
    }
    }
    // No more columns than children, so the aligned block has no empty columns: 3 children with a
    // fixed count of 5 use 3.
    columns = std::clamp(columns, 1, n);
    return {columns, (n + columns - 1) / columns};
}

Vec2 GridLayoutGroup::PreferredSize() {
    // A flexible grid takes its columns from the node's current width, so the preferred height
    // depends on that width being set first.
    const auto [columns, rows] = Grid(static_cast<int>(LayoutChildren().size()));
    auto extent = [](int count, float cell, float spacing) {
        // Without the check, a count of zero would give minus one spacing.
        return count <= 0 ? 0.f : static_cast<float>(count) * cell + static_cast<float>(count - 1) * spacing;
    };
    return {extent(columns, m_cellSize.x, m_spacing.x) + m_padding.left + m_padding.right,
            extent(rows, m_cellSize.y, m_spacing.y) + m_padding.top + m_padding.bottom};
}

void GridLayoutGroup::OnLayout() {
    const std::vector<Node*> children = LayoutChildren();
    const auto [columns, rows] = Grid(static_cast<int>(children.size()));
    if (columns == 0) return;
    const Vec2 size = GetNode().Size();
    const Vec2 block{static_cast<float>(columns) * m_cellSize.x + static_cast<float>(columns - 1) * m_spacing.x,
                     static_cast<float>(rows) * m_cellSize.y + static_cast<float>(rows - 1) * m_spacing.y};
    const Vec2 align = AlignmentFractions();
    // The grid is aligned as one block, so a short last row still starts at the block's left edge.
    // A block larger than the room starts at the padding.
    const Vec2 start{m_padding.left + std::max(0.f, size.x - m_padding.left - m_padding.right - block.x) * align.x,
                     m_padding.top + std::max(0.f, size.y - m_padding.top - m_padding.bottom - block.y) * align.y};
    for (size_t i = 0; i < children.size(); ++i) {
        // Cells fill row by row: with 3 columns, child 4 lands in column 1 of row 1.
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        PlaceChild(*children[i],
                   {start.x + static_cast<float>(column) * (m_cellSize.x + m_spacing.x),
                    start.y + static_cast<float>(row) * (m_cellSize.y + m_spacing.y)},
                   m_cellSize);
    }
}

// ---- ContentSizeFitter

void ContentSizeFitter::Fit() {
    if (m_horizontal == FitMode::Unconstrained && m_vertical == FitMode::Unconstrained) return;
    Node& node = GetNode();
    // Width goes first because a height can depend on it, as with wrapped text or a flexible grid.
    // Each step passes the other side's current size back unchanged.
    if (m_horizontal != FitMode::Unconstrained) {
        const Vec2 preferred = PreferredSizeOf(node);
        node.SetSize({preferred.x, node.Size().y});
    }
    if (m_vertical != FitMode::Unconstrained) {
        const Vec2 preferred = PreferredSizeOf(node); // at the width just set
        node.SetSize({node.Size().x, preferred.y});
    }
}

} // namespace engine
