/*
 * Makes card nodes from templates, wires their buttons and plays the entrance of a new card.
 * StartEntrance puts the card into its small, hidden state at once, then starts the Entrance
 * routine, which waits and tweens it to its normal look. The card may be destroyed in between, so
 * the routine is tied to its lifetime and holds only a handle.
 */
#include "home/maker_card_support.h"

#include "engine/core/log.h"
#include "engine/core/routines.h"
#include "engine/tween/node_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/node.h"
#include "engine/ui/template_library.h"
#include "framework/assets/loader_manager.h"
#include "home/maker_card_host.h"

namespace maker_cards {
namespace {

constexpr const char* kCover = "MaskContent";

// An empty path means the card itself. Null when the node or its group is missing; callers then
// skip that part of the animation.
engine::CanvasGroup* GroupAt(engine::Node& card, std::string_view path) {
    engine::Node* node = path.empty() ? &card : card.Find(path);
    return node ? node->GetComponent<engine::CanvasGroup>() : nullptr;
}

// The handle is taken by value because the routine outlives the call that starts it. The tween
// manager is a raw pointer and must outlive the routine.
engine::Routine Entrance(engine::NodeHandle card, engine::TweenManager* tweens, std::function<void()> shown) {
    co_await engine::WaitSeconds(1);
    engine::Node* node = card.Get();
    if (!node) co_return;
    engine::TweenLocalScale(*tweens, *node, 1.f, 0.5);
    if (engine::CanvasGroup* group = GroupAt(*node, "")) engine::TweenFade(*tweens, *group, 1.f, 0.5);
    // The cover starts to fade 1.3 s after the start and is gone at 2.0 s, while growth runs from
    // 1.0 s to 1.5 s.
    if (engine::CanvasGroup* cover = GroupAt(*node, kCover))
        engine::TweenFade(*tweens, *cover, 0.f, 0.7).SetDelay(0.3);
    co_await engine::WaitSeconds(0.2);
    // Runs at 1.2 s, while the tweens are still going; the card is checked again because it may
    // have gone during the wait.
    if (card.Get() && shown) shown();
}

} // namespace

engine::Node* InstantiateCard(const std::string& templatePath, engine::Node& parent) {
    const auto& loader = WQ::LoaderManager::Instance().loader;
    const engine::UiTemplate* prefab = loader ? loader->LoadPrefab(templatePath) : nullptr;
    if (!prefab) {
        engine::Log::Error("home: no card template " + templatePath);
        return nullptr;
    }
    return parent.AddChild(prefab->Instantiate());
}

engine::Button* WireButton(engine::Node& card, std::string_view path, std::function<void()> action) {
    engine::Node* node = card.Find(path);
    engine::Button* button = node ? node->GetComponent<engine::Button>() : nullptr;
    if (!button) {
        // The key holds the path, so a button missing from many cards is logged once, while a
        // different missing button still gets its own entry.
        engine::Log::Once(engine::LogLevel::Error, "home.card-button." + std::string(path),
                          "home: card " + card.Name() + " has no button " + std::string(path));
        return nullptr;
    }
    button->OnClicked().AddListener(std::move(action), card.Lifetime());
    return button;
}

bool StartEntrance(MakerCardHost& host, engine::Node& card, std::function<void()> shown) {
    engine::Routines* routines = host.LauncherRoutines();
    engine::TweenManager* tweens = host.Tweens();
    // Tested before anything is changed, since a card shrunk and made transparent without a
    // routine would stay that way.
    if (!routines || !tweens) return false;
    card.SetLocalScale({0.3f, 0.1f});
    if (engine::CanvasGroup* group = GroupAt(card, "")) group->SetAlpha(0);
    if (engine::CanvasGroup* cover = GroupAt(card, kCover)) cover->SetAlpha(1);
    routines->Start(Entrance(card.Handle(), tweens, std::move(shown)), card.Lifetime());
    return true;
}

} // namespace maker_cards
