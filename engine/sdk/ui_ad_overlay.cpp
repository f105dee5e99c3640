/*
 * Builds the ads as node trees on the tips canvas and reports how a full-screen ad ended. Show
 * stores the callbacks and creates the tree, whose Countdown component swaps the number for the
 * close button at zero. The close button, Hide, a second Show and the destructor end the ad, and
 * only the close button reports it as watched. The banner is independent of this, except that the
 * full-screen ad is moved back above it whenever a banner is created.
 */
#include "engine/sdk/ui_ad_overlay.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/template_library.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/video_player.h"

namespace engine::sdk {

namespace {

Node* AddText(Node& parent, const char* name, std::string text, int fontSize, TextAlignment alignment) {
    Node* node = parent.CreateChild(name);
    auto* label = node->AddComponent<Text>(std::move(text));
    label->SetFontSize(fontSize);
    label->SetAlignment(alignment);
    label->SetOverflow(TextOverflow::Overflow);
    label->SetColor(Color::White());
    // Labels let taps through, so a tap on the "X" or the title reaches the button behind it.
    label->SetRaycastTarget(false);
    return node;
}

// Anchors on the parent's opposite corners with a zero size delta make the node as large as its
// parent and keep it so when the parent is resized.
void Stretch(Node& node) {
    node.SetAnchors({0, 0}, {1, 1});
    node.SetSizeDelta({0, 0});
    node.SetAnchoredPosition({0, 0});
}

} // namespace

// Counts the seconds down in game time, shows them, and brings up the close button at zero.
class UiAdOverlay::Countdown final : public Component {
public:
    Countdown(double seconds, Node& text, Node& close, CountdownCallback ended)
        : m_left(seconds), m_text(&text), m_close(&close), m_ended(std::move(ended)) {}

    // Shows the number before the first Update. A duration of zero or less also ends here, since
    // Update returns early for it.
    void OnAttached() override { Refresh(); }
    void Update(float dt) override {
        if (m_left <= 0) return;
        m_left -= dt;
        Refresh();
    }

private:
    void Refresh() {
        Node* text = m_text.Get();
        Node* close = m_close.Get();
        if (text == nullptr || close == nullptr) return;
        // Repeated subtraction of dt leaves small rounding errors. The tolerance treats a rest of
        // 1e-9 as zero, and in the ceil below it keeps 3.0000001 from showing as 4: less 1e-6 it
        // rounds up to 3.
        const bool done = m_left <= 1e-6;
        // The member is emptied before the call, so the callback runs once even if a later Update
        // refreshes again, as happens when the rest was tiny but still above zero.
        if (done && m_ended) std::exchange(m_ended, nullptr)();
        if (!done) text->GetComponent<Text>()->SetText(std::to_string(static_cast<int>(std::ceil(m_left - 1e-6))));
        text->SetActive(!done);
        close->SetActive(done);
    }

    double m_left;
    NodeHandle m_text;
    NodeHandle m_close;
    CountdownCallback m_ended;
};

UiAdOverlay::UiAdOverlay(UiRoot& root, TemplateLibrary* templates, std::vector<std::string> creatives)
    : m_root(root), m_templates(templates), m_creatives(std::move(creatives)) {}

UiAdOverlay::~UiAdOverlay() {
    // The button listeners capture this, so they are cut off before anything else is torn down.
    m_lifetime.End();
    if (m_overlay) {
        m_overlay->Destroy();
        m_onClicked = nullptr;
        if (auto closed = std::move(m_onClosed)) closed(false);
    }
    if (m_banner) m_banner->Destroy();
}

void UiAdOverlay::Show(AdKind kind, double seconds, ClosedCallback onClosed, ClickedCallback onClicked,
                       CountdownCallback onCountdownEnded) {
    // Must come before the new callbacks are stored: CloseOverlay calls and clears m_onClosed,
    // which at this point still belongs to the first ad.
    if (m_overlay) CloseOverlay(false);
    (void)kind;
    m_onClosed = std::move(onClosed);
    m_onClicked = std::move(onClicked);

    Node& tips = m_root.GetCanvas(CanvasLayer::CanvasTips);
    Node* overlay = tips.CreateChild(kOverlayName);
    Stretch(*overlay);
    overlay->AddComponent<Image>()->SetColor(Color{0.05f, 0.05f, 0.08f, 0.88f});
    // Ties both listeners below to this object's lifetime, because the nodes they sit on belong to
    // the UI tree and not to this class.
    const LifetimeRef alive = m_lifetime.Ref();
    overlay->AddComponent<Button>()->OnClicked().AddListener([this] {
        if (m_onClicked) m_onClicked();
    }, alive);

    // Created before the title, countdown and close button so that those are drawn over the clip.
    if (m_templates && !m_creatives.empty()) {
        Node* creative = overlay->CreateChild("Creative");
        Stretch(*creative);
        auto* player = creative->AddComponent<VideoPlayer>(*m_templates);
        // The counter keeps growing and the remainder picks the clip: with 3 creatives, shows 0,
        // 1, 2, 3 play clips 0, 1, 2, 0. If the clip cannot be set, the turn is still used up and
        // the ad runs without a video.
        if (player->SetClip("Res/Video/" + m_creatives[m_nextCreative++ % m_creatives.size()])) player->Play();
    }
    Node* title = AddText(*overlay, "Title", kTitleText, 56, TextAlignment::MiddleCenter);
    // Anchor and pivot share the top-left corner and y points up, so {40, -40} insets the title 40
    // units from the left and top edges.
    title->SetAnchors({0, 1}, {0, 1});
    title->SetPivot({0, 1});
    title->SetSizeDelta({400, 100});
    title->SetAnchoredPosition({40, -40});

    Node* countdown = AddText(*overlay, "Countdown", "", 64, TextAlignment::MiddleCenter);
    countdown->SetAnchors({1, 1}, {1, 1});
    countdown->SetPivot({1, 1});
    countdown->SetSizeDelta({140, 140});
    countdown->SetAnchoredPosition({-40, -40});

    // Takes the same place and size as the countdown; Countdown::Refresh keeps just one of the two
    // active.
    Node* close = overlay->CreateChild("Close");
    close->SetAnchors({1, 1}, {1, 1});
    close->SetPivot({1, 1});
    close->SetSizeDelta({140, 140});
    close->SetAnchoredPosition({-40, -40});
    close->AddComponent<Image>()->SetColor(Color{0.92f, 0.92f, 0.95f, 1});
    close->AddComponent<Button>()->OnClicked().AddListener([this] { CloseOverlay(true); }, alive);
    AddText(*close, "Text", "X", 72, TextAlignment::MiddleCenter)->GetComponent<Text>()->SetColor(Color{0.2f, 0.2f, 0.25f, 1});

    // Added after the text and the close button exist, since it switches both.
    overlay->AddComponent<Countdown>(seconds, *countdown, *close, std::move(onCountdownEnded));
    overlay->SetAsLastSibling();
    m_overlay = overlay->Handle();
}

void UiAdOverlay::CloseOverlay(bool watchedToEnd) {
    if (Node* overlay = m_overlay.Get()) overlay->Destroy();
    // All state is cleared before the callback runs, so the callback may call Show for the next ad
    // without that call finding this one still up.
    m_overlay = NodeHandle();
    m_onClicked = nullptr;
    if (auto closed = std::move(m_onClosed)) {
        // A moved-from std::function has an unspecified state, so it is emptied explicitly;
        // IsShowing does not depend on it, but a later close does.
        m_onClosed = nullptr;
        closed(watchedToEnd);
    }
}

void UiAdOverlay::Hide() {
    if (m_overlay) CloseOverlay(false);
}

void UiAdOverlay::ShowBanner(BannerPosition position) {
    // A new call replaces the banner, even for the same position.
    if (Node* old = m_banner.Get()) old->Destroy();
    Node& tips = m_root.GetCanvas(CanvasLayer::CanvasTips);
    // The drawn banner creative, when the templates have it.
    Node* banner = m_templates && position == BannerPosition::TopLeft ? m_templates->Instantiate(kBannerTemplate, tips) : nullptr;
    // Only the top-left position tries the template. When there is none, the plain banner below is
    // built instead.
    if (banner) {
        banner->SetName(kBannerName);
        banner->SetAnchors({0, 1}, {0, 1});
        banner->SetPivot({0, 1});
        banner->SetSizeDelta({kStandardBannerWidth, kStandardBannerHeight});
        banner->SetAnchoredPosition({0, 0});
        if (Node* overlay = m_overlay.Get()) overlay->SetAsLastSibling();
        m_banner = banner->Handle();
        return;
    }
    banner = tips.CreateChild(kBannerName);
    if (position == BannerPosition::TopLeft) {
        banner->SetAnchors({0, 1}, {0, 1});
        banner->SetPivot({0, 1});
        banner->SetSizeDelta({kStandardBannerWidth, kStandardBannerHeight});
    } else {
        // The strip spans the canvas width, and its pivot lies on the edge it is anchored to, so
        // it grows inwards: at the bottom, edge is 0 and the strip covers y from 0 to 140.
        const float edge = position == BannerPosition::Top ? 1.0f : 0.0f;
        banner->SetAnchors({0, edge}, {1, edge});
        banner->SetPivot({0.5f, edge});
        banner->SetSizeDelta({0, kBannerHeight});
    }
    banner->SetAnchoredPosition({0, 0});
    banner->AddComponent<Image>()->SetColor(Color{0.98f, 0.93f, 0.80f, 1});
    Node* label = AddText(*banner, "Text", "Ad", 56, TextAlignment::MiddleCenter);
    Stretch(*label);
    label->GetComponent<Text>()->SetColor(Color{0.35f, 0.3f, 0.25f, 1});
    // Below a full-screen ad that is up.
    if (Node* overlay = m_overlay.Get()) overlay->SetAsLastSibling();
    m_banner = banner->Handle();
}

void UiAdOverlay::HideBanner() {
    if (Node* banner = m_banner.Get()) banner->Destroy();
    m_banner = NodeHandle();
}

} // namespace engine::sdk
