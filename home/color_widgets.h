#pragma once
// Makes the dress-up editor's colour pickers available to screen templates, under these keys:
//   "moreColorPanel": {"content": path}   the hair colour bar; its preset cells go under content
//   "customColorPanel": {"grid": path, "role": path, "colorTransform": path, "hue": path,
//                        "saturation": path, "value": path, "yes": path, "no": path}
//                                         the custom colour editor (every part optional, defaults
//                                         "BG/Grid", "BG/Role", "BG/ColorTransform", "BG/ColorR",
//                                         "BG/ColorG", "BG/ColorB", "BG/YesButton", "BG/NoButton")
// Paths are relative to the node. Call once per template library, before loading screens.
namespace engine {
class TemplateLibrary;
}

class ColorWidgets {
public:
    static void Register(engine::TemplateLibrary& library);
};
