#pragma once
// Makes the shared widgets available to screen templates, under these keys:
//   "buttonScale": {}                       the click bounce
//   "aniEvent": {}                          animation events to the event bus
//   "underLine": {"url": path, "underline": path, "line": path, "type": 0}
//   "x2InputField": the keys of "inputField" (text, placeholder, characterLimit, lineType, value,
//                   interactable)
// Paths are relative to the node. Call once per template library, before loading screens. Game
// layers add their own keys beside these at install ("dressCirclePanel": home/dress_circle_panel.h).
namespace engine {
class TemplateLibrary;
}

namespace WQ {

class WidgetComponents {
public:
    static void Register(engine::TemplateLibrary& library);
};

} // namespace WQ
