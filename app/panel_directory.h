#pragma once
// How scripts and dumps see panels: which are open, and the root node of each by its type name
// (the first segment of a script PATH). The panel controller registers its own directory with the
// game host at start-up; until then CanvasPanelDirectory lets scripts drive plain node trees.
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Node;
class UiRoot;
} // namespace engine

class PanelDirectory {
public:
    virtual ~PanelDirectory() = default;
    // Type names of the open panels, in the order they were opened.
    virtual std::vector<std::string> OpenPanels() const = 0;
    // The root node of the panel with this type name; nullptr when there is none.
    virtual engine::Node* PanelRoot(std::string_view typeName) = 0;
};

// Lists no panel as open and resolves a name to a node of that name, or of that name with
// "(Clone)" appended (an instantiated template), directly under one of the UI canvases, the top
// canvas first.
class CanvasPanelDirectory final : public PanelDirectory {
public:
    explicit CanvasPanelDirectory(engine::UiRoot& ui) : m_ui(ui) {}
    std::vector<std::string> OpenPanels() const override { return {}; }
    engine::Node* PanelRoot(std::string_view typeName) override;

private:
    engine::UiRoot& m_ui;
};
