/*
 * Gives the reward panels their shared helpers: template lookups that throw instead of returning
 * null, tolerant reads of icons and global numbers, capped gold grants, the OK pulse and the close
 * button's random draw. Template errors stop the binding, while a missing loader, global value,
 * tween manager or random stream yields a harmless default. The one piece of state is the random
 * stream pointer, which the rewards layer sets and clears.
 */
#include "rewards/reward_support.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <memory>

#include "framework/assets/loader_manager.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/tween/node_tweens.h"
#include "engine/tween/tween_manager.h"
#include "framework/panels/panel_base.h"
#include "framework/panels/panel_controller.h"
#include "state/game_data.h"
#include "state/maker_common_data.h"

namespace rewards {

namespace {
// Borrowed, not owned: whoever installs the stream must reset this to null before the stream goes
// away.
engine::RandomStream* g_random = nullptr;
}

engine::Node& RequireChild(engine::Node& root, const std::string& templatePath, std::string_view path) {
    engine::Node* node = root.TryFind(path);
    if (!node) throw WQ::PanelBindError(templatePath + ": no child \"" + std::string(path) + "\"");
    return *node;
}

// Kept out of the header's RequireComponent template, so the header need not know
// WQ::PanelBindError.
void ThrowMissingComponent(const std::string& templatePath, std::string_view path) {
    throw WQ::PanelBindError(templatePath + ": \"" + std::string(path) + "\" lacks its component");
}

engine::SpritePtr IconSprite(const std::string& name) {
    const std::unique_ptr<WQ::ILoader>& loader = WQ::LoaderManager::Instance().loader;
    return loader ? loader->GetGroupAssetsFromAB("Icon", name) : nullptr;
}

int GlobalInt(std::string_view key) {
    const auto& table = MakerCommonData::Instance().GlobalTable;
    const auto row = table.find(key);
    if (row != table.end()) {
        const std::string& text = row->second.param1;
        int value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text has to be consumed: "15" returns 15, while "15x" or an empty text falls
        // through to the warning. The key is part of the log tag, so each bad key is reported
        // once.
        if (error == std::errc() && end == text.data() + text.size()) return value;
    }
    engine::Log::Once(engine::LogLevel::Warning, std::string("global:") + std::string(key),
                      "the global \"" + std::string(key) + "\" is missing or not an integer; 0 is used");
    return 0;
}

int SaturatedAdd(int64_t a, int64_t b) {
    const int64_t sum = a + b;
    // Clamped before the cast, which could not hold a larger sum: 2147483000 + 1000 is 2147484000
    // and comes back as 2147483647.
    return static_cast<int>(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void GrantGold(int64_t amount) {
    GameData& data = GameData::Instance();
    data.Gold(SaturatedAdd(data.Gold(), amount));
}

engine::Sequence StartOkPulse(engine::Node& button, engine::LifetimeRef owner) {
    engine::TweenManager* tweens = WQ::PanelController::Instance().Tweens();
    if (!tweens) return {};
    // Both scale steps run on a linear curve.
    engine::Sequence pulse = tweens->CreateSequence();
    pulse.AppendInterval(0.5);
    pulse.Append(engine::TweenLocalScale(*tweens, button, 0.9f, 0.2).SetEase(engine::Ease::Linear));
    pulse.Append(engine::TweenLocalScale(*tweens, button, 1.0f, 0.2).SetEase(engine::Ease::Linear));
    // One loop lasts 0.9 s. As every other loop runs backwards, its wait comes last and meets the
    // next loop's wait: the button beats twice in a row, then rests for 1 s.
    pulse.SetLoops(-1, engine::LoopType::Yoyo).SetOwner(owner);
    return pulse;
}

void SetGameplayRandom(engine::RandomStream* random) { g_random = random; }

int DrawCloseTaps() {
    if (!g_random) {
        engine::Log::Once(engine::LogLevel::Warning, "rewards:random", "no gameplay random stream; the close button closes at once");
        return 0;
    }
    // The upper bound is exclusive, so the result is 0 or 1.
    return g_random->Range(0, 2);
}

} // namespace rewards
