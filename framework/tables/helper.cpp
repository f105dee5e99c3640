/*
 * Offers static helpers for showing UI and for telling whether a new calendar day has begun.
 * IsNewDay and SetNewDay share one date text per key in the preferences: the first compares it
 * with today, the second overwrites it once the day's work is done.
 */
#include "framework/tables/helper.h"

#include "engine/core/date_time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/node.h"
#include "framework/platform/services.h"

namespace WQ {

void Helper::SetActive(engine::CanvasGroup* group, bool isShow) {
    if (!group) return;
    group->SetBlocksRaycasts(isShow);
    group->SetInteractable(isShow);
    group->SetAlpha(isShow ? 1.f : 0.f);
}

void Helper::SetActiveIfNeed(engine::Node* node, bool state) {
    if (node && node->ActiveSelf() != state) node->SetActive(state);
}

engine::SpritePtr Helper::ConvertToSprite(const engine::TexturePtr& texture) {
    if (!texture) return nullptr;
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->texture = texture;
    sprite->rect = engine::Rect{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
    sprite->pivot = engine::Vec2{0, 0};
    return sprite;
}

bool Helper::IsNewDay(std::string_view key) {
    PreferenceStore& preferences = Services::Preferences();
    // Read once, so yesterday and today come from the same moment even at midnight.
    const engine::DateTime now = Services::Dates().LocalNow();
    const std::string yesterday = now.AddDays(-1).Format();
    if (!preferences.HasKey(key)) {
        preferences.SetString(key, yesterday);
        return true;
    }
    const std::optional<engine::DateTime> stored = engine::DateTime::Parse(preferences.GetString(key, yesterday));
    if (!stored) return true;
    // Compares day numbers, not elapsed hours: stored at 23:59 and asked at 00:01, it is a new day
    // after two minutes.
    return stored->EpochDay() < now.EpochDay();
}

void Helper::SetNewDay(std::string_view key) {
    Services::Preferences().SetString(key, Services::Dates().LocalNow().Format());
}

} // namespace WQ
