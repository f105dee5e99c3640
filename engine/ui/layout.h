#pragma once
// Automatic layout: horizontal, vertical and grid layout groups place their active children;
// a content size fitter sizes its node to its preferred size; a layout element overrides a
// node's preferred size or keeps it out of its parent's group. The pass runs top-down, once per
// frame, in UiRoot::Layout (or LayoutTree for a tree of one's own).
#include "engine/ui/component.h"
#include "engine/ui/text.h"

namespace engine {

class Node;

// Runs the layout pass over node and its descendants.
void LayoutTree(Node& node);
// What a layout group asks of a child: its layout element's values, else its own group's
// preferred size, else a text's preferred size, else an image's sprite size, else its size.
Vec2 PreferredSizeOf(Node& node);

class LayoutElement : public Component {
public:
    bool IgnoreLayout() const { return m_ignoreLayout; }
    void SetIgnoreLayout(bool on) { m_ignoreLayout = on; }
    // Negative = not set.
    float PreferredWidth() const { return m_preferredWidth; }
    float PreferredHeight() const { return m_preferredHeight; }
    void SetPreferredWidth(float w) { m_preferredWidth = w; }
    void SetPreferredHeight(float h) { m_preferredHeight = h; }

private:
    bool m_ignoreLayout = false;
    float m_preferredWidth = -1;
    float m_preferredHeight = -1;
};

class LayoutGroup : public Component {
public:
    // left, bottom, right, top
    const Insets& Padding() const { return m_padding; }
    void SetPadding(Insets padding) { m_padding = padding; }
    TextAlignment ChildAlignment() const { return m_childAlignment; }
    void SetChildAlignment(TextAlignment alignment) { m_childAlignment = alignment; }

    // Size this group wants for its current children.
    virtual Vec2 PreferredSize() = 0;

protected:
    // The children taking part: active, not destroyed, not ignoring layout.
    std::vector<Node*> LayoutChildren() const;
    // Alignment as fractions: x 0 left .. 1 right, y 0 top .. 1 bottom.
    Vec2 AlignmentFractions() const;
    // Places a child by its top-left corner, measured from the group's top-left corner (y down).
    static void PlaceChild(Node& child, Vec2 topLeft, Vec2 size);

    Insets m_padding;
    TextAlignment m_childAlignment = TextAlignment::UpperLeft;
};

// Children in a row (Horizontal) or a column (Vertical).
class LinearLayoutGroup : public LayoutGroup {
public:
    enum class Axis { Horizontal, Vertical };
    explicit LinearLayoutGroup(Axis axis) : m_axis(axis) {}

    float Spacing() const { return m_spacing; }
    void SetSpacing(float spacing) { m_spacing = spacing; }
    // When set, the group sizes its children on that axis (to their preferred size, or to fill
    // when forced to expand); otherwise children keep their own size.
    void SetControlChildSize(bool width, bool height) { m_controlWidth = width; m_controlHeight = height; }
    void SetChildForceExpand(bool width, bool height) { m_expandWidth = width; m_expandHeight = height; }
    bool ControlChildWidth() const { return m_controlWidth; }
    bool ControlChildHeight() const { return m_controlHeight; }

    Vec2 PreferredSize() override;
    void OnLayout() override;

private:
    Vec2 ChildSize(Node& child) const;

    Axis m_axis;
    float m_spacing = 0;
    bool m_controlWidth = false;
    bool m_controlHeight = false;
    bool m_expandWidth = false;
    bool m_expandHeight = false;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(Axis::Horizontal) {}
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(Axis::Vertical) {}
};

// Children in cells of one size, filled row by row from the top left.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 CellSize() const { return m_cellSize; }
    void SetCellSize(Vec2 size) { m_cellSize = size; }
    Vec2 Spacing() const { return m_spacing; }
    void SetSpacing(Vec2 spacing) { m_spacing = spacing; }
    void SetConstraint(Constraint constraint, int count = 1) { m_constraint = constraint; m_count = count < 1 ? 1 : count; }

    Vec2 PreferredSize() override;
    void OnLayout() override;

private:
    // Columns and rows for n children at the node's current width.
    std::pair<int, int> Grid(int n) const;

    Vec2 m_cellSize{100, 100};
    Vec2 m_spacing{};
    Constraint m_constraint = Constraint::Flexible;
    int m_count = 1;
};

enum class FitMode { Unconstrained, MinSize, PreferredSize };

// Sizes its node to the node's preferred size (its layout group's or its text's) on each axis
// set to fit. Runs before the node's own layout group in the pass.
class ContentSizeFitter : public Component {
public:
    FitMode HorizontalFit() const { return m_horizontal; }
    FitMode VerticalFit() const { return m_vertical; }
    void SetFit(FitMode horizontal, FitMode vertical) { m_horizontal = horizontal; m_vertical = vertical; }
    // Applies the fit now.
    void Fit();

private:
    FitMode m_horizontal = FitMode::Unconstrained;
    FitMode m_vertical = FitMode::Unconstrained;
};

} // namespace engine
