/*
 * Holds one set of callbacks that link the scene editor to the screens beside it, and answers in
 * their place while they are unset. An unset callback yields false or null, so the editor can ask
 * without checking.
 */
#include "scenes/room_panel_hooks.h"

#include <cstdint>

#include "engine/core/log.h"
#include "framework/analytics/event_analytics.h"

namespace {

RoomPanelHooks& Current() {
    static RoomPanelHooks s_hooks;
    return s_hooks;
}

} // namespace

// Replaces the whole set: a hook left empty in the argument is cleared, even if registered before.
void RoomPanelServices::SetHooks(RoomPanelHooks hooks) { Current() = std::move(hooks); }

const RoomPanelHooks& RoomPanelServices::Hooks() { return Current(); }

bool RoomPanelServices::OpenWordCustom(engine::Node& picker) {
    if (!Current().openWordCustom) {
        engine::Log::Once(engine::LogLevel::Info, "scene editor word colour", "scene editor: word colour picker: none");
        return false;
    }
    Current().openWordCustom(picker);
    return true;
}

RoomSnowMan* RoomPanelServices::SnowMan() { return Current().snowMan ? Current().snowMan() : nullptr; }

bool RoomPanelServices::GuideFinished() { return Current().guideFinished && Current().guideFinished(); }

bool RoomPanelServices::GuideOpen() { return Current().guideOpen && Current().guideOpen(); }

void RoomPanelServices::ThinkHandle(int step) {
    // An unset guideFinished counts as unfinished, so steps are reported then.
    if (GuideFinished()) return;
    WQ::EventAnalytics::Instance().EventTrack("guide2", "step", std::int64_t{step});
}
