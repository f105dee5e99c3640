#pragma once
// Small pieces the gold flows share: the "Icon" group's pictures and a gold grant that cannot
// overflow.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/lifetime.h"
#include "engine/render/types.h"
#include "engine/tween/tween.h"

#include "engine/ui/node.h"

namespace engine {
class RandomStream;
} // namespace engine

namespace rewards {

[[noreturn]] void ThrowMissingComponent(const std::string& templatePath, std::string_view path);
// The child at path under root; throws WQ::PanelBindError naming the template and the path.
engine::Node& RequireChild(engine::Node& root, const std::string& templatePath, std::string_view path);
// Its component T; throws WQ::PanelBindError when the child or the component is missing.
template <class T>
T& RequireComponent(engine::Node& root, const std::string& templatePath, std::string_view path) {
    T* component = RequireChild(root, templatePath, path).template GetComponent<T>();
    if (!component) ThrowMissingComponent(templatePath, path);
    return *component;
}

// The picture of that name in the bundle group "Icon"; null when the loader lacks it.
engine::SpritePtr IconSprite(const std::string& name);

// The global parameter's value as an integer; 0 (logged once) when it is missing or not a number.
int GlobalInt(std::string_view key);

// a + b in 64 bits, capped to the int range.
int SaturatedAdd(int64_t a, int64_t b);

// GameData.Gold += amount (capped at the largest int; the setter announces OnGoldChange).
void GrantGold(int64_t amount);

// The OK buttons' pulse: wait 0.5 s, scale to 0.9 over 0.2 s, back to 1 over 0.2 s, repeated
// forever, every other loop backwards. An inactive tween without a tween manager.
engine::Sequence StartOkPulse(engine::Node& button, engine::LifetimeRef owner);

// The gameplay random stream (--seed) the close button's extra tap is drawn from; installed by
// the rewards layer. Without one every draw is 0 (logged once).
void SetGameplayRandom(engine::RandomStream* random);
// 0 or 1, evenly.
int DrawCloseTaps();

} // namespace rewards
