#pragma once
// The framework's event keys and the small key enumerations of the bus (see event_type.h for the
// game's keys). Each comment gives the key's arguments, who raises it and who listens; below each
// group, the keys' entries in the compile-time table of event arguments (event_args.h).
#include <string_view>

#include "framework/events/event_args.h"

namespace WQ {

// Raised by the launcher.
enum class FrameEventType {
    OnMouseClickDown = 0, // no argument; each frame in which the primary pointer goes down; heard by ClickEffect
    FrameWorkInit = 1,    // no argument; once at start; heard by the six start-up listeners, in order
    FrameWorkLanuch = 2,  // no argument; once, one frame after FrameWorkInit; heard by GameInit
    CustomInit = 3,       // never raised
    Update = 4,           // never raised
    OnAppHome = 5,        // no argument; the app lost focus; heard by GameInit, MakerPanel
    OnAppBack = 6,        // float (seconds away); the app regained focus; heard by GameInit, MakerPanel, RatePanel
};

// Raised by CommonConfig when the remote list has been parsed or its wait has run out; no argument.
enum class CommonConfigEvent {
    ConfigComplete = 0,
};

// The framework's own key enumeration; no argument; raised by nobody, heard by TestAdPanel.
enum class EventType {
    HideBanner = 0,
};

std::string_view EnumName(FrameEventType key);
std::string_view EnumName(CommonConfigEvent key);
std::string_view EnumName(EventType key);

// CustomInit and Update are never raised and have no entry.
template <> struct EventArgs<FrameEventType::OnMouseClickDown> : Carries<> {};
template <> struct EventArgs<FrameEventType::FrameWorkInit> : Carries<> {};
template <> struct EventArgs<FrameEventType::FrameWorkLanuch> : Carries<> {};
template <> struct EventArgs<FrameEventType::OnAppHome> : Carries<> {};
template <> struct EventArgs<FrameEventType::OnAppBack> : Carries<float> {};
template <> struct EventArgs<CommonConfigEvent::ConfigComplete> : Carries<> {};
template <> struct EventArgs<EventType::HideBanner> : Carries<> {};

} // namespace WQ

// Raised by the ad layer after ads; the callbacks are AdsInsert operations that panels register.
enum class AdInsertEventType {
    HomeInsert = 0,            // no argument; heard by MakerPanel
    DressOrDiyPanelInsert = 1, // no argument; heard by DressPanelNew, DressPanel, RoomPanel
    DressOrDiyPanelRewrad = 2, // no argument; heard by DressPanelNew, DressPanel, RoomPanel
    CheckNetState = 3,         // never raised, no listener
};

// Raised by GameData when an age-gated ad counter passes its threshold; no argument; heard by GameInit.
enum class EventTpyeAge {
    openAgePanel = 0,
};

std::string_view EnumName(AdInsertEventType key);
std::string_view EnumName(EventTpyeAge key);

// CheckNetState is never raised and has no entry.
template <> struct WQ::EventArgs<AdInsertEventType::HomeInsert> : WQ::Carries<> {};
template <> struct WQ::EventArgs<AdInsertEventType::DressOrDiyPanelInsert> : WQ::Carries<> {};
template <> struct WQ::EventArgs<AdInsertEventType::DressOrDiyPanelRewrad> : WQ::Carries<> {};
template <> struct WQ::EventArgs<EventTpyeAge::openAgePanel> : WQ::Carries<> {};
