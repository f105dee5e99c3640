/*
 * Plays the closing celebration of the dress-up: the character performs an action while the worn
 * items fly out onto a ring around it. CreateItemInit starts three things side by side: the
 * fallback timer, the action and the Move routine, which leads through Collection to PopOut. The
 * end of the action or the timer broadcasts the circle event, and SetYellowMaskAlpha answers it by
 * fading in the veil and then calling the leave callback. Wake must come first, as it stores the
 * parts and registers that listener.
 */
#include "home/dress_circle_panel.h"

#include <cmath>
#include <numbers>

#include "engine/anim/skeleton_graphic.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/routines.h"
#include "engine/tween/node_tweens.h"
#include "engine/ui/clip_player.h"
#include "engine/ui/image.h"
#include "engine/ui/particle_system.h"
#include "engine/ui/template_fields.h"
#include "engine/ui/template_library.h"
#include "framework/base/log_color.h"
#include "framework/events/event_center.h"
#include "framework/panels/panel_controller.h"
#include "framework/tables/tools.h"
#include "home/dress_data_new.h"
#include "home/dress_item.h"
#include "home/editor_hooks.h"
#include "home/home_services.h"
#include "state/game_data.h"
#include "state/maker_common_data.h"
#include "state/rig/spine_item.h"
#include "state/rig/spine_manager.h"

namespace {

// Default items keep their place on the ring without a thumbnail.
constexpr int kDefaultItems[] = {55005, 57010};

// Kept as a handle so that Instance gives nullptr after the node is gone.
engine::NodeHandle& Current() {
    static engine::NodeHandle s_instance;
    return s_instance;
}

engine::TweenManager& Tweens() { return *WQ::PanelController::Engine().tweens; }
engine::Routines& Routines() { return *WQ::PanelController::Engine().routines; }

engine::Image* ImageOf(const engine::NodeHandle& handle) {
    engine::Node* node = handle.Get();
    return node ? node->GetComponent<engine::Image>() : nullptr;
}

bool IsDefaultItem(int id) { return std::find(std::begin(kDefaultItems), std::end(kDefaultItems), id) != std::end(kDefaultItems); }

// Paired by index with kPartFields below, so both lists need the same order and length. "playerBG"
// and "playerBg" differ only in case but are separate parts: the first places the ring's centre,
// the second is the spotlight that fades in.
constexpr const char* kPartKeys[] = {"playerBG", "playerBg", "UI", "dressPanel", "fx_star", "yellowMask", "BG", "player"};

engine::NodeHandle DressCirclePanel::Parts::*const kPartFields[] = {
    &DressCirclePanel::Parts::playerBG,   &DressCirclePanel::Parts::playerBg, &DressCirclePanel::Parts::UI,
    &DressCirclePanel::Parts::dressPanel, &DressCirclePanel::Parts::fx_star,  &DressCirclePanel::Parts::yellowMask,
    &DressCirclePanel::Parts::BG,         &DressCirclePanel::Parts::player};

engine::ComponentBuilder ParseCirclePanel(const engine::TemplateJson& json, engine::TemplateParseContext& context) {
    engine::TemplateFields f(json, context, "dressCirclePanel");
    std::vector<std::string> paths;
    for (const char* key : kPartKeys) paths.push_back(f.String(key));
    const float radius = f.Float("radius", 330);
    const float startAngle = f.Float("startAngle", 0);
    if (!f.Done()) return {};
    // Captures copies, because the builder runs after parsing has ended.
    return [=](engine::Node& node, engine::InstantiateContext& ctx) {
        auto* circle = node.AddComponent<DressCirclePanel>();
        circle->radius = radius;
        circle->StartAngle = startAngle;
        // The parts may lie anywhere in the screen: paths from the template's root.
        ctx.Defer([circle, &node, paths] {
            engine::Node* top = node.TopNode();
            DressCirclePanel::Parts parts;
            for (size_t i = 0; i < paths.size(); ++i) {
                engine::Node* part = paths[i].empty() ? nullptr : top->TryFind(paths[i]);
                // An empty path means the part is left out on purpose and gives a null handle
                // silently; only a path that finds nothing is logged.
                if (!part && !paths[i].empty())
                    engine::Log::Error("dressCirclePanel: no node \"" + paths[i] + "\" for " + kPartKeys[i]);
                parts.*kPartFields[i] = engine::NodeHandle(part);
            }
            circle->Wake(parts);
        });
    };
}

} // namespace

// The item starts at the ring's centre with zero scale, so it is active but invisible until Show
// moves it to targetPos.
DressCirclePanel::CircleItem::CircleItem(engine::Node& node, int itemId, engine::Vec2 target)
    : m_rectTransform(&node), targetPos(target) {
    engine::Node* image = node.TryFind("Bob/show");
    show = engine::NodeHandle(image);
    if (auto* picture = image ? image->GetComponent<engine::Image>() : nullptr)
        picture->SetSprite(DressItem::Thumbnail(itemId));
    node.SetName("CircleItem_" + std::to_string(itemId));
    node.SetAnchoredPosition({0, 0});
    node.SetLocalScale({0, 0});
    node.SetActive(true);
    m_animator = node.GetComponent<engine::ClipPlayer>();
    // The clip stays off during the flight; Show turns it on once the item has arrived.
    if (m_animator) m_animator->SetEnabled(false);
}

void DressCirclePanel::CircleItem::Show() {
    engine::Node* node = m_rectTransform.Get();
    if (!node) return;
    TweenLocalScale(Tweens(), *node, 0.8f, 0.4).SetEase(engine::Ease::OutBack);
    engine::ClipPlayer* animator = m_animator;
    // The completion captures copies and not the item, which lives in a vector that can be cleared
    // or can move its elements.
    engine::NodeHandle handle = m_rectTransform;
    TweenAnchoredPosition(Tweens(), *node, targetPos, 0.5).SetEase(engine::Ease::Linear).OnComplete([animator, handle] {
        // The handle is tested first: the clip player belongs to that node, so its pointer is good
        // only while the node exists.
        if (handle.Get() && animator) animator->SetEnabled(true);
    });
}

DressCirclePanel* DressCirclePanel::Instance() {
    engine::Node* node = Current().Get();
    return node ? node->GetComponent<DressCirclePanel>() : nullptr;
}

void DressCirclePanel::RegisterTemplateKey(engine::TemplateLibrary& library) {
    library.RegisterComponent("dressCirclePanel", ParseCirclePanel);
}

void DressCirclePanel::OnAttached() {
    Current() = GetNode().Handle();
    // Loads the item template ahead of the celebration, so a problem with it is logged when the
    // panel is attached.
    if (engine::TemplateLibrary* templates = WQ::PanelController::Instance().Templates())
        if (engine::TemplateLoad load = templates->Load(kItemTemplate); !load) engine::Log::Error(load.error);
}

DressCirclePanel::~DressCirclePanel() {
    // The end's listener is bound to the node's lifetime and leaves the bus with it.
    if (Current().Get() == NodePtr()) Current() = {};
}

void DressCirclePanel::Wake(Parts parts) {
    m_parts = std::move(parts);
    // CurrentPosByIndex gives offsets from this node, so moving it to playerBG centres the whole
    // ring there.
    if (engine::Node* centre = m_parts.playerBG.Get()) GetNode().SetWorldPosition(centre->WorldPosition());
    // A repeated Wake replaces the parts but does not register a second listener.
    if (!m_listening)
        WQ::EventCenter::AddListener<CircleType::circle>(
            WQ::Bind(this, &DressCirclePanel::SetYellowMaskAlpha, GetNode().Lifetime()));
    m_listening = true;
}

engine::Vec2 DressCirclePanel::CurrentPosByIndex(int index) const {
    // Degrees are turned into radians. With four ids Angle is 90, so at radius 330 and start angle
    // 0, index 0 lands at (330, 0) and index 1 at (0, 330).
    const double a = (Angle * index + StartAngle) * std::numbers::pi / 180.0;
    return {static_cast<float>(radius * std::cos(a)), static_cast<float>(radius * std::sin(a))};
}

void DressCirclePanel::SetAlpha(engine::Image& image, float alpha, double duration, std::function<void()> callback) {
    engine::Tween fade = TweenFade(Tweens(), image, alpha, duration);
    if (callback) fade.OnComplete(std::move(callback));
}

void DressCirclePanel::CreateItemInit(std::function<void()> leave) {
    // Stored before anything starts, so it is in place whichever path ends the celebration.
    m_leave = std::move(leave);
    // The timer first: whatever becomes of the action, the celebration ends.
    const engine::LifetimeRef life = GetNode().Lifetime();
    Routines().Start(FallbackTimer(), life);
    PlayAction();
    if (engine::Image* spotlight = ImageOf(m_parts.playerBg)) SetAlpha(*spotlight, 1, 1, {});
    if (engine::Node* controls = m_parts.UI.Get()) controls->SetActive(false);
    Routines().Start(Move(), life);
}

void DressCirclePanel::PlayAction() {
    const int id = HomeServices::Cosmetic().Range(kFirstAction, kFirstAction + kActionCount);
    const auto& actions = MakerCommonData::Instance().RoleAnimationTable;
    auto action = actions.find(id);
    // With no table row, and likewise with no character or graphic below, no completion will come
    // and the fallback timer has to end the celebration.
    if (action == actions.end()) {
        engine::Log::Error("celebration: no action row " + std::to_string(id) + "; the timer ends it");
        return;
    }
    SpineItem* character = SpineManager::Instance().DressRole.get();
    engine::SkeletonGraphic* graphic = character ? character->_SkeletonGraphic() : nullptr;
    if (!graphic) return;
    // Played once and not looped: its completion is the normal signal for the end.
    engine::TrackEntry entry = graphic->GetAnimationState().SetAnimation(0, action->second.aminName, engine::Repeat::Once);
    entry.OnComplete([this](engine::TrackEntry) { OnActionComplete(); }, GetNode().Lifetime());
}

void DressCirclePanel::OnActionComplete() {
    // Set before the broadcast so that the fallback timer, when it wakes, sees the action has
    // finished and stays quiet.
    showAniCallBack = true;
    if (SpineItem* character = SpineManager::Instance().DressRole.get()) SpineItem::SetIdleAnimation(*character, 0);
    WQ::EventCenter::Broadcast<CircleType::circle>();
}

engine::Routine DressCirclePanel::Move() {
    // Timeline from the start: the area and backdrop tweens run from 0.1 to 0.6 s, Collection
    // makes the items at 0.5 s, and PopOut releases them at 0.6 s, just as the tweens end. The
    // items reach the ring at about 1.1 s.
    co_await engine::WaitSeconds(0.1);
    if (engine::Node* area = m_parts.dressPanel.Get()) {
        TweenAnchoredPosition(Tweens(), *area, {400, 0}, 0.5);
        TweenLocalScale(Tweens(), *area, 1.2f, 0.5);
    }
    if (engine::Node* backdrop = m_parts.BG.Get()) TweenLocalScale(Tweens(), *backdrop, 1.25f, 0.5);
    co_await Collection();
}

engine::Routine DressCirclePanel::Collection() {
    co_await engine::WaitSeconds(0.4);
    CollectIds();
    CreateItems();
    if (engine::Node* stars = m_parts.fx_star.Get()) {
        stars->SetActive(true);
        if (auto* burst = stars->GetComponent<engine::ParticleSystem>()) burst->Restart();
    }
    // Started as a routine of its own, bound to the node's lifetime, so Collection does not wait
    // for it.
    Routines().Start(PopOut(), GetNode().Lifetime());
}

void DressCirclePanel::CollectIds() {
    dressIds.clear();
    list_CircleItem.clear();
    const DressDataNew::WornSet& worn = DressDataNew::Instance().DressThumbItemDict;
    // The order of the display categories, then of the slots within each, fixes the order round
    // the ring.
    for (BigEquipType category : GameData::Instance().DisplayType()) {
        currentBigEquipType = category;
        if (const DressDataNew::WornSlots* slots = worn.Get(category))
            slots->ForEach([&](int, DressItemData* entry) { dressIds.push_back(entry->ID()); });
    }
    // The circle is shared equally by all ids, default items included: five ids give 72 degrees
    // each. The empty case avoids a division by zero.
    Angle = dressIds.empty() ? 0 : 360.0f / static_cast<float>(dressIds.size());
}

void DressCirclePanel::CreateItems() {
    engine::TemplateLibrary* templates = WQ::PanelController::Instance().Templates();
    for (size_t i = 0; i < dressIds.size(); ++i) {
        // A skipped item still uses up its index and leaves a gap. With three ids and a default
        // one in the middle, the others stand at 0 and 240 degrees from the start angle and 120
        // stays empty.
        if (IsDefaultItem(dressIds[i])) {
            WQ::Tools::Log("当前角色的装扮为默认的装扮，跳过此次循环", WQ::LogColor::DeepSkyBlue);
            continue;
        }
        engine::Node* node = templates ? templates->Instantiate(kItemTemplate, GetNode()) : nullptr;
        if (!node) continue;
        // The position comes from the index in dressIds, not from the number of items made, so a
        // failed instantiation does not shift the rest.
        list_CircleItem.emplace_back(*node, dressIds[i], CurrentPosByIndex(static_cast<int>(i)));
    }
}

engine::Routine DressCirclePanel::PopOut() {
    co_await engine::WaitSeconds(0.1);
    for (CircleItem& item : list_CircleItem) item.Show();
}

engine::Routine DressCirclePanel::FallbackTimer() {
    co_await engine::WaitSeconds(kFallbackSeconds);
    // Only a completed action stops the timer. An action still running at this point is overtaken,
    // and its later broadcast is ignored by m_ended.
    if (showAniCallBack) co_return;
    engine::Log::Debug("anim callback is play ,to play ienumerator");
    WQ::EventCenter::Broadcast<CircleType::circle>();
}

void DressCirclePanel::SetYellowMaskAlpha() {
    // The event can arrive twice, from the timer and from a slow action; the flag lets the veil,
    // the insert and the leave callback run once.
    if (m_ended) return;
    m_ended = true;
    const engine::LifetimeRef life = GetNode().Lifetime();
    auto finish = [this, life] {
        // The fade takes a second and the panel may be gone by then, so the lifetime is checked
        // before any member is touched.
        if (life.Expired()) return;
        // An open guide overlay only suppresses DirectInsert; the leave callback runs in both
        // cases.
        if (EditorServices::GuideOverlayOpen()) {
            WQ::Tools::Log("不弹广告");
        } else {
            WQ::Tools::Log("弹广告");
            EditorServices::DirectInsert();
        }
        if (m_leave) m_leave();
    };
    // Without a veil image there is no fade to wait for, so the ending runs at once and the screen
    // can still be left.
    if (engine::Image* veil = ImageOf(m_parts.yellowMask)) SetAlpha(*veil, kVeilAlpha, 1, finish);
    else finish();
}
