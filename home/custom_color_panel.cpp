/*
 * Edits one colour as hue, saturation and value and shows it on a preview until it is confirmed.
 * The Open methods set the mode and move the tracks; drags, presets and openings all pass through
 * OnTrack, which updates H, S and V, rebuilds currentColor and tints the preview. Save alone
 * writes currentColor to the dressed character or the selected word. The mode must be set before
 * the tracks move, since it decides which preview is tinted.
 */
#include "home/custom_color_panel.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/hsv.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/template_library.h"
#include "engine/ui/text.h"
#include "framework/base/const_class.h"
#include "framework/events/event_center.h"
#include "framework/panels/panel_controller.h"
#include "framework/tables/helper.h"
#include "framework/tables/tools.h"
#include "home/dress_data_new.h"
#include "stage/room_data.h"
#include "state/event_keys.h"
#include "state/maker_common_data.h"
#include "state/rig/html_color.h"
#include "state/rig/spine_item.h"
#include "state/rig/spine_manager.h"

namespace {

// Holds a node handle and not a panel pointer, so Instance can return nullptr once the node is
// gone.
engine::NodeHandle& Current() {
    static engine::NodeHandle s_instance;
    return s_instance;
}

SpineItem* DressRole() { return SpineManager::Instance().DressRole.get(); }

// Whether the character being dressed wears an item of the category in that slot.
bool Wears(BigEquipType category, int slot) {
    // False both for a category with no slots recorded and for an empty slot.
    const DressDataNew::WornSlots* worn = DressDataNew::Instance().DressThumbItemDict.Get(category);
    return worn && worn->Get(slot) != nullptr;
}

// The image of the selected word's picture; nullptr when no word is selected.
engine::Image* WordPicture(RoomMoveItem* word) {
    engine::Node* item = word ? word->GetNode().TryFind("Item") : nullptr;
    return item ? item->GetComponent<engine::Image>() : nullptr;
}

} // namespace

CustomColorPanel* CustomColorPanel::Instance() {
    engine::Node* node = Current().Get();
    return node ? node->GetComponent<CustomColorPanel>() : nullptr;
}

CustomColorPanel::~CustomColorPanel() {
    // Clears the instance only if it is still this node; another editor may have become current
    // since.
    if (Current().Get() == NodePtr()) Current() = {};
}

void CustomColorPanel::Awake(const Parts& parts) {
    engine::Node& self = GetNode();
    auto find = [&self](const std::string& path) -> engine::Node* {
        engine::Node* node = self.TryFind(path);
        if (!node) engine::Log::Error("CustomColorPanel: no part \"" + path + "\" under " + self.Name());
        return node;
    };
    // The editor that woke last is the current one.
    Current() = self.Handle();
    Grid = engine::NodeHandle(find(parts.grid));
    RoleTransform = engine::NodeHandle(find(parts.role));
    ColorTransform = engine::NodeHandle(find(parts.colorTransform));
    if (engine::Node* transform = ColorTransform.Get())
        if (engine::Node* image = transform->TryFind("Image")) wordImage = image->GetComponent<engine::Image>();
    canvasGroup = self.GetComponent<engine::CanvasGroup>();
    const engine::LifetimeRef life = self.Lifetime();
    const std::pair<const std::string*, int> buttons[] = {{&parts.yes, kYesText}, {&parts.no, kNoText}};
    for (const auto& [path, text] : buttons) {
        engine::Node* node = find(*path);
        if (!node) continue;
        // The choice is captured as a bool by value, since the loop variables do not outlive
        // Awake. The node's lifetime bounds the listener, which holds this.
        if (auto* button = node->GetComponent<engine::Button>())
            button->OnClicked().AddListener([this, yes = text == kYesText] { yes ? Save() : Hide(); }, life);
        if (engine::Node* label = node->TryFind("Text"))
            if (auto* caption = label->GetComponent<engine::Text>()) caption->SetText(WQ::Tools::GetLanguage(text));
    }
    const std::string* tracks[] = {&parts.hue, &parts.saturation, &parts.value};
    // Index 0 is hue, 1 saturation and 2 value in all the track arrays and in OnTrack. A missing
    // part leaves its pointer null, and later uses check for that.
    for (int i = 0; i < 3; ++i) {
        engine::Node* node = find(*tracks[i]);
        if (!node) continue;
        m_tracks[i] = node->GetComponent<engine::Slider>();
        if (engine::Node* label = node->TryFind("Value")) m_labels[i] = label->GetComponent<engine::Text>();
        if (engine::Node* ramp = node->TryFind("Ramp")) m_ramps[i] = ramp->GetComponent<engine::Image>();
        m_trackImages[i] = node->GetComponent<engine::Image>();
        if (m_tracks[i]) m_tracks[i]->OnValueChanged().AddListener([this, i](float value) { OnTrack(i, value); }, life);
    }
}

void CustomColorPanel::Start() {
    // Each opening calls this through Show, but cells and preview are built only once.
    if (m_started) return;
    m_started = true;
    engine::TemplateLibrary* templates = WQ::PanelController::Instance().Templates();
    engine::Node* grid = Grid.Get();
    for (const auto& [id, row] : MakerCommonData::Instance().BodyColor) {
        // Only rows of type 0 become presets.
        if (row.type != 0) continue;
        const std::string text = row.colorLabel;
        m_presetTexts.push_back(text);
        engine::Node* cell = grid && templates ? templates->Instantiate(kCellTemplate, *grid) : nullptr;
        // A null handle is stored when no cell could be made, so m_cells and m_presetTexts keep
        // matching indexes.
        m_cells.emplace_back(cell);
        if (!cell) continue;
        cell->SetName("HairColorItem_" + std::to_string(m_cells.size() - 1)); // scripts tap presets by place
        // A preset whose text does not parse is shown white; a tap on it then changes nothing,
        // because SetColor rejects the same text.
        if (engine::Node* swatch = cell->TryFind("color"))
            if (auto* image = swatch->GetComponent<engine::Image>())
                image->SetColor(ParseHtmlColor("#" + text).value_or(engine::Color::White()));
        if (engine::Node* mark = cell->TryFind("selected")) mark->SetActive(false);
        if (auto* button = cell->GetComponent<engine::Button>())
            button->OnClicked().AddListener([this, text] { SetColor(text); }, GetNode().Lifetime());
    }
    if (engine::Node* holder = RoleTransform.Get()) _SpineItem = std::make_shared<SpineItem>("10001", holder, false);
}

void CustomColorPanel::Show(bool characterPreview) {
    Start();
    SetActive(true);
    // The two previews exclude each other: the character for hair and body, the picture for a
    // word.
    if (engine::Node* holder = RoleTransform.Get()) holder->SetActive(characterPreview);
    if (engine::Node* word = ColorTransform.Get()) word->SetActive(!characterPreview);
}

void CustomColorPanel::SetActive(bool shown) {
    // Hide deactivates the node itself, so showing must activate it again before the group is made
    // visible. Hiding through this method leaves the node active.
    if (shown) GetNode().SetActive(true);
    WQ::Helper::SetActive(canvasGroup, shown);
}

bool CustomColorPanel::Shown() const {
    // Both ways of hiding are checked: the inactive node left by Hide and the zero alpha of the
    // group. Without a group the active flag alone decides.
    return GetNode().ActiveSelf() && (!canvasGroup || canvasGroup->Alpha() > 0);
}

void CustomColorPanel::Hide() { GetNode().SetActive(false); }

void CustomColorPanel::OpenHairCustom(engine::Color colour, int frontHairId, int backHairId) {
    Show(true);
    // Set before SetSliders, whose handlers tint the preview according to the mode.
    colorType = ColorType::Hair;
    if (_SpineItem) {
        // An id of zero or less means there is no hair to put on, and a slot the character leaves
        // empty is not filled on the preview.
        if (frontHairId > 0 && Wears(BigEquipType::FrontHair, ConstClass::FrontHairSmallID))
            _SpineItem->WearOn(std::to_string(frontHairId));
        if (backHairId > 0 && Wears(BigEquipType::BackHair, ConstClass::backHairSmallID))
            _SpineItem->WearOn(std::to_string(backHairId));
    }
    SetSliders(colour);
    if (_SpineItem) {
        // The tracks have already tinted the hair with a colour rebuilt from the nudged
        // components; this puts the exact given colour on the preview.
        _SpineItem->SetHairColorID(ToHtmlStringRGBA(colour));
        if (SpineItem* role = DressRole()) _SpineItem->SetBodyColorID(role->BodyColorID());
    }
}

void CustomColorPanel::OpenBodyCustom(engine::Color colour) {
    Show(true);
    colorType = ColorType::Body;
    SetSliders(colour);
    if (_SpineItem) _SpineItem->SetBodyColorID(ToHtmlStringRGBA(colour));
}

void CustomColorPanel::OpenWordCustom() {
    Show(false);
    colorType = ColorType::Word;
    engine::Image* picture = WordPicture(RoomData::Instance().CurrentColorMoveItem.Get());
    // The popup is already open in word mode here; without a picture there is no colour to load
    // into the tracks.
    if (!picture) return;
    const engine::Color colour = picture->GetColor();
    if (wordImage) {
        wordImage->SetSprite(picture->GetSprite());
        // Resizes the preview to the new sprite, as words can have pictures of different sizes.
        wordImage->SetNativeSize();
    }
    SetSliders(colour);
    // Restores the picture's exact colour after the tracks tinted it with the rebuilt one.
    if (wordImage) wordImage->SetColor(colour);
}

void CustomColorPanel::SetColor(const std::string& text) {
    const std::optional<engine::Color> colour = ParseHtmlColor("#" + text);
    // A text that does not parse leaves the colour, preview and tracks untouched.
    if (!colour) return;
    outColor = *colour;
    switch (colorType) {
    case ColorType::Hair:
        if (_SpineItem) _SpineItem->SetHairColorID(text);
        break;
    case ColorType::Body:
        if (_SpineItem) _SpineItem->SetBodyColorID(text);
        break;
    case ColorType::Word:
        if (wordImage) wordImage->SetColor(*colour);
        break;
    }
    currentColor = *colour;
    SetSliders(*colour);
}

void CustomColorPanel::SetSliders(engine::Color colour) {
    const engine::Hsv hsv = engine::RgbToHsv(colour);
    // All three components are stored before any handler runs. OnTrack builds the colour from all
    // of them, so setting them one by one would mix the new hue with the old saturation and value.
    H = hsv.h;
    S = hsv.s;
    V = hsv.v;
    const float values[] = {H, S, V};
    // Each track runs its handler as a drag would, also when it already stood there, so the labels
    // and the nudged ends are right from the first opening.
    for (int i = 0; i < 3; ++i) {
        // Moves the handle silently because OnTrack is called directly below; a notification would
        // run the handler twice.
        if (m_tracks[i]) m_tracks[i]->SetValueWithoutNotify(values[i]);
        OnTrack(i, values[i]);
    }
}

void CustomColorPanel::ColorRChange(float value) { OnTrack(0, value); }
void CustomColorPanel::ColorGChange(float value) { OnTrack(1, value); }
void CustomColorPanel::ColorBChange(float value) { OnTrack(2, value); }

void CustomColorPanel::OnTrack(int component, float value) {
    // Exact ends are replaced by 0.0000001 and 0.9999999. At exactly 0 value the colour would be
    // black whatever the hue, and at hue 1 it would wrap round to the red of hue 0.
    if (value == 0) value = kLowest;
    else if (value == 1) value = kHighest;
    // The working components are kept, not read back from the colour: a grey or black colour has
    // no hue (nor saturation) to read, and the other tracks must keep theirs.
    float* components[] = {&H, &S, &V};
    *components[component] = value;
    currentColor = engine::HsvToRgb({H, S, V});
    // Only the moved component's label can have changed, while the preview and the track tints
    // depend on the others too.
    RefreshLabel(component);
    RefreshPreview();
}

void CustomColorPanel::RefreshLabel(int component) {
    const float values[] = {H, S, V};
    // Rounds up to a whole percentage: 0.335 reads 34, the nudged low end reads 1 and the nudged
    // high end 100.
    if (m_labels[component])
        m_labels[component]->SetText(std::to_string(static_cast<int>(std::ceil(values[component] * 100))));
}

void CustomColorPanel::RefreshPreview() {
    ApplyToPreview(currentColor);
    RefreshTracks();
}

void CustomColorPanel::RefreshTracks() {
    // Saturation runs from the grey of this value to the full hue; value from black to full value.
    if (m_trackImages[1]) m_trackImages[1]->SetColor(engine::HsvToRgb({H, 0, V}));
    // The hue track is not tinted here. A track without a ramp image simply misses this end of its
    // gradient.
    if (m_ramps[1]) m_ramps[1]->SetColor(engine::HsvToRgb({H, 1, V}));
    if (m_trackImages[2]) m_trackImages[2]->SetColor(engine::Color::Black());
    if (m_ramps[2]) m_ramps[2]->SetColor(engine::HsvToRgb({H, S, 1}));
}

// Touches only the preview objects, which is why closing with No needs no undo.
void CustomColorPanel::ApplyToPreview(engine::Color colour) {
    switch (colorType) {
    case ColorType::Hair:
        if (_SpineItem) _SpineItem->SetHairColorID(ToHtmlStringRGBA(colour));
        break;
    case ColorType::Body:
        if (_SpineItem) _SpineItem->SetBodyColorID(ToHtmlStringRGBA(colour));
        break;
    case ColorType::Word:
        if (wordImage) wordImage->SetColor(colour);
        break;
    }
}

void CustomColorPanel::Save() {
    // Taken from the working colour, so it includes the nudged ends that the tracks produced.
    const std::string text = ToHtmlStringRGBA(currentColor);
    switch (colorType) {
    case ColorType::Hair:
        // If the target is gone the colour is dropped, but the popup still closes and the event is
        // still sent.
        if (SpineItem* role = DressRole()) role->SetHairColorID(text);
        break;
    case ColorType::Body:
        if (SpineItem* role = DressRole()) role->SetBodyColorID(text);
        break;
    case ColorType::Word:
        if (RoomMoveItem* word = RoomData::Instance().CurrentColorMoveItem.Get()) word->ColorString(text);
        break;
    }
    // Hidden before the broadcast, so listeners that ask Shown find the editor closed.
    Hide();
    if (colorType == ColorType::Word) WQ::EventCenter::Broadcast<EventType::OnRoomChange>();
    else WQ::EventCenter::Broadcast<EventType::OnDressChange>();
}
