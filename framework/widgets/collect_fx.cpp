/*
 * Launches a set of images one by one along curved paths to a target and reports each flight and
 * the end of all of them. The constructor records the images, their nodes and their home positions
 * in three lists that share one index. PlayFx runs a routine that resets each image, starts its
 * fade and shrink and calls Fly, whose path tween ends in OnArrived. HideChild sets countTotal,
 * which both the launch loop and the arrival check read.
 */
#include "framework/widgets/collect_fx.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/routines.h"
#include "engine/tween/node_tweens.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "framework/panels/panel_controller.h"
#include "framework/platform/services.h"

namespace WQ {
namespace {

// The seed is fixed, so the sequence of gaps is the same on every run of the program.
engine::RandomStream s_launchGaps{0x5eedfu};

engine::TweenManager* EffectTweens() {
    if (engine::TweenManager* tweens = PanelController::Engine().tweens) return tweens;
    return Services::Tweens("CollectFx");
}

engine::Routines* EffectRoutines() {
    if (engine::Routines* routines = PanelController::Engine().routines) return routines;
    return Services::Routines("CollectFx");
}

void CollectImages(engine::Node& node, std::vector<engine::Image*>& out) {
    // An inactive node cuts off its whole branch, so images below it are not collected either.
    if (!node.ActiveInHierarchy() || node.IsMarkedDestroyed()) return;
    if (auto* image = node.GetComponent<engine::Image>()) out.push_back(image);
    for (int i = 0; i < node.ChildCount(); ++i) CollectImages(*node.Child(i), out);
}

} // namespace

CollectFx::CollectFx(engine::Node& effect, engine::Node& endTr_, Callback singlecallBack_, Callback allAnicallBack_,
                     int dotCount_, float height_, float rate_)
    : transform(effect.Handle()), endTr(endTr_.Handle()), allAnicallBack(std::move(allAnicallBack_)),
      singlecallBack(std::move(singlecallBack_)) {
    dotCount = dotCount_;
    height = height_;
    rate = rate_;
    CollectImages(effect, imgs);
    for (engine::Image* image : imgs) {
        rects.push_back(image->GetNode().Handle());
        posTr.push_back(image->GetNode().WorldPosition());
    }
    countTotal = static_cast<int>(imgs.size());
    // Scaling waits until every position is stored: one image node may sit under another, and
    // scaling the parent would move the child's world position.
    for (engine::Image* image : imgs) image->GetNode().SetLocalScale(scale);
}

void CollectFx::Hide(size_t index) {
    engine::Node* node = rects[index].Get();
    // The node is checked first because imgs holds plain pointers, which are of no use once the
    // node is destroyed.
    if (!node) return;
    imgs[index]->SetColor(recoverColor);
    node->SetLocalScale(scale);
}

void CollectFx::HideChild(int count) {
    const int total = static_cast<int>(imgs.size());
    if (count < total) {
        // With 10 images and a count of 3, images 0 to 2 fly and 3 to 9 are hidden. A negative
        // count becomes 0, which hides them all.
        countTotal = std::max(count, 0);
        // Every image that will not fly is hidden, the last one included.
        for (int i = countTotal; i < total; ++i) Hide(static_cast<size_t>(i));
    } else {
        countTotal = total;
    }
}

void CollectFx::PlayFx() {
    currentCollectCount = 0;
    engine::Routines* routines = EffectRoutines();
    // Both are checked here because the routine uses the tween manager without a check of its own.
    if (!routines || !EffectTweens()) {
        engine::Log::Warning("WQ.CollectFx.PlayFx: no routines or tweens registered; the effect does not play");
        return;
    }
    // The effect is passed as a parameter, not captured: a coroutine keeps its parameters, while
    // captures would die with the lambda object when PlayFx returns.
    auto play = [](CollectFx* fx) -> engine::Routine {
        for (int i = 0; i < fx->countTotal; ++i) {
            const auto index = static_cast<size_t>(i);
            if (index >= fx->imgs.size()) break;
            if (engine::Node* node = fx->rects[index].Get()) {
                // Clears what an earlier play left behind, so the image starts transparent and at
                // the hidden scale from its home position.
                fx->Hide(index);
                node->SetWorldPosition(fx->posTr[index]);
                engine::TweenManager& tweens = *EffectTweens();
                engine::TweenFade(tweens, *fx->imgs[index], 1, kAppearSeconds).SetEase(engine::Ease::OutCubic);
                // The fade fills the first 0.5 s. The delay holds the scale at 1.4 until then, and
                // it reaches 1 at 1.0 s, just as the flight ends.
                engine::TweenLocalScale(tweens, *node, 1, kAppearSeconds)
                    .SetDelay(kAppearSeconds)
                    .SetEase(engine::Ease::OutCubic);
                fx->Fly(index);
            }
            // The gap is at most 0.1 s against a flight of 1 s, so several images are in the air
            // together.
            co_await engine::WaitSeconds(s_launchGaps.Range(0.f, kMaxLaunchGap));
        }
    };
    routines->Start(play(this), m_lifetime.Ref());
}

std::vector<engine::Vec2> CollectFx::FlightPath(engine::Vec2 start, engine::Vec2 end, int dotCount, float height,
                                                float rate) {
    // From (0, 0) to (10, 0) with rate 0.3 and height 3 the control point is (3, 3), so the curve
    // bulges towards the start. A rate of 0.5 would centre it.
    const engine::Vec2 control{(start.x + end.x) * rate, (start.y + end.y) * rate + height};
    std::vector<engine::Vec2> points;
    for (int k = 0; k < dotCount; ++k) {
        // With 15 dots t runs from 1/15 to 1. At t = 1 only the end term is left, so the last
        // point is the target. A dotCount of 0 skips the loop and gives an empty path.
        const float t = static_cast<float>(k + 1) / static_cast<float>(dotCount);
        const float a = (1 - t) * (1 - t), b = 2 * t * (1 - t), c = t * t;
        points.push_back({a * start.x + b * control.x + c * end.x, a * start.y + b * control.y + c * end.y});
    }
    return points;
}

void CollectFx::Fly(size_t index) {
    engine::Node* node = rects[index].Get();
    engine::Node* target = endTr.Get();
    engine::TweenManager* tweens = EffectTweens();
    if (!node || !tweens) return;
    // Without a target the image flies to where it stands (it still arrives and counts).
    const engine::Vec2 start = node->WorldPosition();
    const engine::Vec2 end = target ? target->WorldPosition() : start;
    const engine::LifetimeRef alive = m_lifetime.Ref();
    engine::TweenWorldPath(*tweens, *node, FlightPath(start, end, dotCount, height, rate), kFlightSeconds)
        .OnComplete([this, alive, index] {
            if (!alive.Expired()) OnArrived(index);
        });
    // The tweened value is thrown away: this tween is only a timer, which ends at 0.85 s, shortly
    // before the image arrives.
    tweens->Value(0, 5, kSingleCallbackSeconds, [](float) {}).SetOwner(alive).OnComplete([this] {
        if (singlecallBack) singlecallBack();
    });
}

void CollectFx::OnArrived(size_t index) {
    Hide(index);
    ++currentCollectCount;
    // Runs last, after the image is hidden and counted, so a PlayFx called from this callback
    // starts with a count of 0 that nothing here raises again.
    if (currentCollectCount >= countTotal && allAnicallBack) allAnicallBack();
}

} // namespace WQ
