/*
 * Passes the editor's ad and reward requests on to functions held in one static set. Each call
 * tests its hook first: an empty one is logged once and answered with false or with nothing done,
 * so the editor also works without an ad layer.
 */
#include "home/editor_hooks.h"

#include "engine/core/log.h"

namespace {

EditorHooks& Current() {
    static EditorHooks s_hooks;
    return s_hooks;
}

// Stored outside EditorHooks, so SetHooks and Reset leave the tutorial's registration alone.
std::function<bool()>& GuideOverlay() {
    static std::function<bool()> s_isOpen;
    return s_isOpen;
}

// The hook's name is part of the log key, so each hook gets its own single line instead of the
// first one silencing the others.
void SayNone(const char* what) {
    engine::Log::Once(engine::LogLevel::Info, std::string("dress editor hook ") + what,
                      std::string("dress editor: ") + what + ": none registered");
}

} // namespace

// Replaces the whole set, so a hook left empty in the new set becomes unregistered. To change one,
// copy Hooks(), alter the copy and set it.
void EditorServices::SetHooks(EditorHooks hooks) { Current() = std::move(hooks); }

const EditorHooks& EditorServices::Hooks() { return Current(); }

bool EditorServices::HasAdProvider() {
    if (!Current().hasAdProvider) {
        SayNone("ad provider");
        return false;
    }
    return Current().hasAdProvider();
}

void EditorServices::SetRewardLocation(EditorAdPlace place) {
    if (Current().setRewardLocation) Current().setRewardLocation(place);
    else SayNone("reward location");
}

bool EditorServices::PlayRewarded(std::function<void()> onReward, const std::string& stimulateId,
                                  EditorAdPlace place) {
    if (!Current().playRewarded) {
        SayNone("rewarded video");
        // onReward is dropped without running, so nothing is granted.
        return false;
    }
    return Current().playRewarded(std::move(onReward), stimulateId, place);
}

void EditorServices::IntervalInsert() {
    if (Current().intervalInsert) Current().intervalInsert();
    else SayNone("interval interstitial");
}

void EditorServices::DirectInsert() {
    if (Current().directInsert) Current().directInsert();
    else SayNone("interstitial");
}

void EditorServices::ShowReward(const EditorReward& reward) {
    if (Current().showReward) Current().showReward(reward);
    else SayNone("reward popup");
}

void EditorServices::OpenGoldUnlock(int price, const std::string& wearId, std::function<void()> callBack) {
    if (Current().openGoldUnlock) Current().openGoldUnlock(price, wearId, std::move(callBack));
    else SayNone("gold unlock");
}

void EditorServices::SetGuideOverlay(std::function<bool()> isOpen) { GuideOverlay() = std::move(isOpen); }

bool EditorServices::GuideOverlayOpen() {
    if (GuideOverlay()) return GuideOverlay()();
    engine::Log::Once(engine::LogLevel::Info, "dress editor tutorial overlay", "dress editor: tutorial overlay: off");
    return false;
}
