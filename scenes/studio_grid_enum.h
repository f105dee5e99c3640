#pragma once
// The kind of a studio picker grid, and the entries of the event-argument table for the two keys
// that carry it (a picked cell raises them; the studio answers).
#include "framework/events/event_type.h"

enum class StuioGridEnum {
    ACTION = 0,
    POSE = 1,
    FACE = 2,
};

template <> struct WQ::EventArgs<EventType::StudioPlayCurSelectSpineAnimation> : WQ::Carries<StuioGridEnum> {};
template <> struct WQ::EventArgs<EventType::StudioSetCurMoveRoleAPF> : WQ::Carries<StuioGridEnum> {};
