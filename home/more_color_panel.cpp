/*
 * Runs the hair colour panel: preset colour cells built once in Awake, and variant swatches
 * refilled for each dress item clicked. A colour choice passes through SetColor, which parses it
 * into currentColor, and Save, which writes it to the character on SpineManager's DressRole.
 * Opening for front hair or for a dress item also runs initColor, which restores the character's
 * colour or draws one. The isRadom flag separates the two routes: a player's tap announces a dress
 * change, while a colour set by initColor does not.
 */
#include "home/more_color_panel.h"

#include "engine/core/random.h"
#include "engine/tween/node_tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/template_library.h"
#include "framework/assets/asset_path.h"
#include "framework/events/event_center.h"
#include "framework/panels/panel_controller.h"
#include "home/color_item.h"
#include "home/dress_data_new.h"
#include "home/home_services.h"
#include "state/event_keys.h"
#include "state/game_data.h"
#include "state/maker_common_data.h"
#include "state/rig/html_color.h"
#include "state/rig/spine_item.h"
#include "state/rig/spine_manager.h"

namespace {

constexpr const char* kCellTemplate = "prefabs/HairColorItem";

// A handle rather than a pointer, so once the node is gone Instance() returns null instead of a
// dangling panel.
engine::NodeHandle& Current() {
    static engine::NodeHandle s_instance;
    return s_instance;
}

SpineItem* DressRole() { return SpineManager::Instance().DressRole.get(); }

} // namespace

MoreColorPanel* MoreColorPanel::Instance() {
    engine::Node* node = Current().Get();
    return node ? node->GetComponent<MoreColorPanel>() : nullptr;
}

MoreColorPanel::~MoreColorPanel() {
    WQ::EventCenter::RemoveListener<EventType::OnClickDressColorItem>(WQ::Bind(this, &MoreColorPanel::ShowColorPanel));
    // Cleared only while it still names this node; a newer panel may have registered itself before
    // this one is destroyed.
    if (Current().Get() == NodePtr()) Current() = {};
}

void MoreColorPanel::Awake(engine::Node* content) {
    Current() = GetNode().Handle();
    m_content = engine::NodeHandle(content);
    // Tying the listener to the node's lifetime keeps a broadcast from reaching a destroyed panel.
    WQ::EventCenter::AddListener<EventType::OnClickDressColorItem>(
        WQ::Bind(this, &MoreColorPanel::ShowColorPanel, GetNode().Lifetime()));
    engine::TemplateLibrary* templates = WQ::PanelController::Instance().Templates();
    for (const auto& [id, row] : MakerCommonData::Instance().BodyColor) {
        if (row.type != 0) continue;
        // A label that does not parse becomes white instead of being skipped, so the row still
        // takes its place among the presets.
        const engine::Color colour = ParseHtmlColor("#" + row.colorLabel).value_or(engine::Color::White());
        const size_t index = m_presets.size();
        m_presets.push_back(colour);
        engine::Node* cell = content && templates ? templates->Instantiate(kCellTemplate, *content) : nullptr;
        // Added even when null, so that m_cells and m_presets share one index. Skipping a failed
        // cell would shift the selection mark onto the wrong colour.
        m_cells.emplace_back(cell);
        if (!cell) continue;
        cell->SetName("HairColorItem_" + std::to_string(index)); // scripts tap presets by place
        if (engine::Node* swatch = cell->TryFind("color"))
            if (auto* image = swatch->GetComponent<engine::Image>()) image->SetColor(colour);
        if (engine::Node* mark = cell->TryFind("selected")) mark->SetActive(false);
        // The index is captured by value because it changes with each pass of the loop.
        if (auto* button = cell->GetComponent<engine::Button>())
            button->OnClicked().AddListener([this, index] { OnClickCell(index); }, GetNode().Lifetime());
    }
}

void MoreColorPanel::Slide(float y) {
    // Without a tween manager the panel jumps straight to the target height and keeps its x.
    if (engine::TweenManager* tweens = WQ::PanelController::Instance().Tweens())
        engine::TweenAnchoredPositionY(*tweens, GetNode(), y, kSlideSeconds);
    else
        GetNode().SetAnchoredPosition({GetNode().AnchoredPosition().x, y});
}

void MoreColorPanel::ShowBackHairPanel() {
    // The slide starts only from the hidden state, so opening an open panel does not restart it.
    if (!isShow) Slide(kShownY);
    isShow = true;
    colorType = ColorType::Hair;
}

void MoreColorPanel::ShowFrontHairPanel() {
    ShowBackHairPanel();
    // Must follow the call above, which sets the Hair mode that initColor requires.
    initColor();
}

void MoreColorPanel::DisActive() {
    if (!isShow) return;
    isShow = false;
    Slide(kHiddenY);
}

ColorItem* MoreColorPanel::VariantSwatch(int key) {
    std::unique_ptr<ColorItem>& swatch = DressDataNew::Instance().DressColorDict[key];
    engine::Node* content = m_content.Get();
    // The dictionary belongs to DressDataNew and can outlive this panel. A swatch is reused only
    // if its node is alive and sits under this panel's content; one left by an earlier panel is
    // replaced.
    if (swatch && swatch->transform.Get() && swatch->transform.Get()->Parent() == content) return swatch.get();
    engine::TemplateLibrary* templates = WQ::PanelController::Instance().Templates();
    engine::Node* node = content && templates ? templates->Instantiate(AssetPath::ColorItem, *content) : nullptr;
    if (!node) {
        // Dropping the stale swatch keeps the dictionary from offering one that is not in this
        // panel.
        swatch.reset();
        return nullptr;
    }
    node->SetName("ColorItem_" + std::to_string(key));
    swatch = std::make_unique<ColorItem>(*node);
    return swatch.get();
}

void MoreColorPanel::ShowColorPanel(const GachaTable& table) {
    ShowBackHairPanel();
    const SpineItem* character = DressRole();
    const std::map<int, bool>& won = GameData::Instance().GetDressColorItem();
    // Every key is visited, not just the used ones, so swatches from a longer item get hidden.
    // With three variants, keys 0 to 2 are shown and the rest switched off.
    for (int key = 0; key < kMaxVariants; ++key) {
        ColorItem* swatch = VariantSwatch(key);
        if (!swatch) continue;
        const bool used = static_cast<size_t>(key) < table.group.size();
        swatch->transform.Get()->SetActive(used);
        swatch->SetActive(true);
        swatch->SetSelected(false);
        if (!used) continue;
        const GachaGroup& variant = table.group[static_cast<size_t>(key)];
        swatch->Init(variant, table);
        // True only for variants after the first whose spineID has no entry in the won map. The
        // entry's presence counts, not its bool value.
        swatch->SetActive(key != 0 && won.count(variant.spineID) == 0);
        swatch->SetSelected(character && character->SaveData.Contains(variant.spineID));
    }
    initColor();
}

void MoreColorPanel::OnClickCell(size_t cell) {
    if (cell >= m_presets.size()) return;
    // Cleared before SetColor, because Save reads it there to decide whether to broadcast the
    // change.
    isRadom = false;
    SetColor(ToHtmlStringRGBA(m_presets[cell]));
    setSelectItem(static_cast<int>(cell));
    // From now on initColor restores this colour instead of drawing another.
    if (SpineItem* character = DressRole()) character->isSettedHairColor = true;
}

void MoreColorPanel::SetColor(const std::string& text) {
    // The text comes without its "#". If it does not parse, neither currentColor nor the character
    // is touched.
    const std::optional<engine::Color> colour = ParseHtmlColor("#" + text);
    if (!colour) return;
    if (colorType == ColorType::Hair || colorType == ColorType::Word) currentColor = *colour;
    Save();
}

void MoreColorPanel::Save() {
    if (colorType != ColorType::Hair) return; // the word mode belongs to the scene editor
    if (SpineItem* character = DressRole()) character->SetHairColorID(ToHtmlStringRGBA(currentColor));
    if (!isRadom) WQ::EventCenter::Broadcast<EventType::OnDressChange>();
}

int MoreColorPanel::radomColor() {
    const int count = static_cast<int>(m_presets.size());
    // A result of -1 means there are no presets, and callers must test for it before indexing.
    if (count == 0) return -1;
    if (count == 1) return 0;
    return HomeServices::Cosmetic().Range(0, count - 1); // the last preset is never drawn
}

void MoreColorPanel::setSelectItem(int cell) {
    // The old mark goes off before the new one comes on; in the reverse order, tapping the
    // selected cell again would leave it unmarked.
    if (engine::Node* old = CellNode(static_cast<size_t>(m_selected)))
        if (engine::Node* mark = old->TryFind("selected")) mark->SetActive(false);
    m_selected = cell;
    if (engine::Node* node = CellNode(static_cast<size_t>(cell)))
        if (engine::Node* mark = node->TryFind("selected")) mark->SetActive(true);
}

void MoreColorPanel::initColor() {
    if (colorType != ColorType::Hair) return;
    SpineItem* character = DressRole();
    if (!character) return;
    // Set before any SetColor call below, so that opening the panel does not count as a dress
    // change.
    isRadom = true;
    // A character with no colour gets a drawn one, a colour the player tapped is restored, and any
    // other colour is redrawn only while the front hair group is open. In other groups it stays as
    // it is.
    if (!character->HairColorID()) {
        const int cell = radomColor();
        if (cell < 0) return;
        SetColor(ToHtmlStringRGBA(m_presets[static_cast<size_t>(cell)]));
        setSelectItem(cell);
    } else if (character->isSettedHairColor) {
        // Copied first, since SetColor writes the character's colour again while this text is
        // still needed for the comparison below.
        const std::string stored = *character->HairColorID();
        SetColor(stored);
        // Presets are matched by exact text, and the first match wins. If none matches, the
        // selection mark stays where it was.
        for (size_t i = 0; i < m_presets.size(); ++i)
            if (ToHtmlStringRGBA(m_presets[i]) == stored) {
                setSelectItem(static_cast<int>(i));
                break;
            }
    } else if (DressDataNew::Instance().currentOpenGroup == BigEquipType::FrontHair) {
        const int cell = radomColor();
        if (cell < 0) return;
        SetColor(ToHtmlStringRGB(m_presets[static_cast<size_t>(cell)]));
        setSelectItem(cell);
    }
}
