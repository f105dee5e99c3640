#pragma once
// The framework's event keys and the small key enumerations of the bus (see event_type.h for the
// game's keys). Each comment gives the key's arguments, who raises it and who listens.
#include <string_view>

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
