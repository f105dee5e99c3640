#pragma once
// The hair colour bar of the dress-up editor, a component of its "UI/ColorPanel": one preset cell
// ("prefabs/HairColorItem") per hair preset of Table/total_color (type 0, table order) under
// "Color/Viewport/Content". It slides in while a hair tab is open and tints the hair of the
// character being dressed; a character without a hair colour gets a random preset (never the
// last one) that does not count as an edit, and the player's own pick is marked again later.
// For a capsule item with colour variants (EventType::OnClickDressColorItem) it also shows one
// swatch (ColorItem) per variant, after the presets.
#include <vector>

#include "engine/render/types.h"
#include "engine/ui/component.h"
#include "engine/ui/node.h"
#include "state/feature_records.h"

class ColorItem;

enum class ColorType { Hair = 0, Body = 1, Word = 2 };

class MoreColorPanel : public engine::Component {
public:
    static constexpr float kShownY = 259;
    static constexpr float kHiddenY = -317.95f;
    static constexpr double kSlideSeconds = 0.3;
    static constexpr const char* kContent = "Color/Viewport/Content";
    static constexpr int kMaxVariants = 8;

    // The bar of the open editor; nullptr when there is none.
    static MoreColorPanel* Instance();

    // Makes the preset cells under content (none shown when it is null) and becomes the instance.
    // Called once the node's children exist (the template key "moreColorPanel" does).
    void Awake(engine::Node* content);
    ~MoreColorPanel() override;

    // Slide in for a hair tab; the front-hair form then applies or re-marks a colour (initColor).
    void ShowFrontHairPanel();
    void ShowBackHairPanel();
    // Slide out, when in.
    void DisActive();
    // Slides in with the item's variants on the swatches of DressDataNew::DressColorDict (made on
    // first use, kMaxVariants of them): the first variant and those won from capsules unlocked, the
    // rest locked, the worn one marked, swatches beyond the variants hidden; then initColor.
    void ShowColorPanel(const GachaTable& table);
    // A preset tapped by the player: the colour, the mark, and the choice recorded on the character.
    void OnClickCell(size_t cell);
    // Parses "#" + text and applies it (Save).
    void SetColor(const std::string& text);
    void Save();
    void initColor();
    // A preset index in [0, count - 2]; the only preset when there is one; -1 when there is none.
    int radomColor();
    void setSelectItem(int cell);

    bool isShow = false;
    bool isRadom = false;
    ColorType colorType = ColorType::Hair;
    engine::Color currentColor = engine::Color::White();
    // The preset colours, in cell order.
    const std::vector<engine::Color>& Presets() const { return m_presets; }
    // The marked cell; -1 for none.
    int Selected() const { return m_selected; }
    engine::Node* CellNode(size_t cell) const { return cell < m_cells.size() ? m_cells[cell].Get() : nullptr; }

private:
    void Slide(float y);
    // The swatch under key, made again under the content when it is missing or not this bar's.
    ColorItem* VariantSwatch(int key);

    std::vector<engine::Color> m_presets;
    std::vector<engine::NodeHandle> m_cells;
    engine::NodeHandle m_content;
    int m_selected = -1;
};
