#pragma once
// The custom colour editor, a hidden popup of an editor's screen: three tracks for hue, saturation
// and value ("BG/ColorR", "BG/ColorG", "BG/ColorB", each with a "/Value" label reading 1..100), one
// preset cell per hair preset under "BG/Grid", a preview character ("BG/Role") or a word preview
// ("BG/ColorTransform/Image"), and Yes and No buttons. It edits the hair colour or the body colour
// of the character being dressed, or the colour of the word selected in a scene; only Yes applies
// the colour, No leaves everything as it was (only the previews changed).
#include <memory>
#include <string>
#include <vector>

#include "engine/render/types.h"
#include "engine/ui/component.h"
#include "engine/ui/node.h"
#include "home/more_color_panel.h"

namespace engine {
class CanvasGroup;
class Image;
class Slider;
class Text;
} // namespace engine

class SpineItem;

class CustomColorPanel : public engine::Component {
public:
    // Where its parts are, relative to its node (the template key "customColorPanel" may move them).
    struct Parts {
        std::string grid = "BG/Grid";
        std::string role = "BG/Role";
        std::string colorTransform = "BG/ColorTransform";
        std::string hue = "BG/ColorR";
        std::string saturation = "BG/ColorG";
        std::string value = "BG/ColorB";
        std::string yes = "BG/YesButton";
        std::string no = "BG/NoButton";
    };
    static constexpr const char* kCellTemplate = "prefabs/HairColorItem";
    static constexpr int kYesText = 10043;
    static constexpr int kNoText = 10044;
    // Slider ends are nudged inside the range so hue and saturation survive black and grey.
    static constexpr float kLowest = 0.0000001f;
    static constexpr float kHighest = 0.9999999f;

    // The editor of the open screen; nullptr when there is none.
    static CustomColorPanel* Instance();
    ~CustomColorPanel() override;

    // Finds the parts, wires the buttons and tracks, labels the buttons and becomes the instance.
    // Called once the node's children exist; a missing part is logged and its feature skipped.
    void Awake(const Parts& parts);

    // Open in a mode. Hair: the preview wears the given hair ids where the character being dressed
    // wears front hair (slot 115) or back hair (slot 10), with that colour and the character's body
    // colour. Body: the preview's skin takes the colour. Word: the selected word's picture and colour;
    // with no word selected the popup shows with the tracks as they were.
    void OpenHairCustom(engine::Color colour, int frontHairId, int backHairId);
    void OpenBodyCustom(engine::Color colour);
    void OpenWordCustom();
    // Shows or hides the popup through its visibility group.
    void SetActive(bool shown);
    // Yes: applies the working colour in the mode, hides the popup and announces the change
    // (OnRoomChange for a word, OnDressChange otherwise).
    void Save();
    // No: hides the popup; nothing changes.
    void Hide();
    // A preset: parses "#" + text, tints the preview, makes it the working colour, moves the tracks.
    void SetColor(const std::string& text);
    // Track handlers (hue, saturation, value).
    void ColorRChange(float value);
    void ColorGChange(float value);
    void ColorBChange(float value);

    ColorType colorType = ColorType::Hair;
    float H = 0, S = 0, V = 0;
    engine::Color outColor = engine::Color::White();
    engine::Color currentColor = engine::Color::White();

    bool Shown() const;
    // The preview character; null before the first opening.
    SpineItem* Preview() const { return _SpineItem.get(); }
    engine::Node* CellNode(size_t cell) const { return cell < m_cells.size() ? m_cells[cell].Get() : nullptr; }
    const std::vector<std::string>& PresetTexts() const { return m_presetTexts; }

private:
    // The first opening makes the preset cells and the preview character.
    void Start();
    void Show(bool characterPreview);
    // Moves the three tracks to the colour (their handlers refresh the colour, labels and preview).
    void SetSliders(engine::Color colour);
    void OnTrack(int component, float value);
    void RefreshLabel(int component);
    void RefreshPreview();
    // Tints the saturation and value tracks to the colours they would give.
    void RefreshTracks();
    void ApplyToPreview(engine::Color colour);

    engine::NodeHandle Grid, RoleTransform, ColorTransform;
    engine::Image* wordImage = nullptr;
    engine::CanvasGroup* canvasGroup = nullptr;
    engine::Slider* m_tracks[3] = {nullptr, nullptr, nullptr};
    engine::Text* m_labels[3] = {nullptr, nullptr, nullptr};
    engine::Image* m_trackImages[3] = {nullptr, nullptr, nullptr};
    engine::Image* m_ramps[3] = {nullptr, nullptr, nullptr}; // "Ramp" over a track, when it has one
    std::shared_ptr<SpineItem> _SpineItem;
    std::vector<engine::NodeHandle> m_cells;
    std::vector<std::string> m_presetTexts;
    bool m_started = false;
};
