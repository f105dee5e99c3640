/*
 * Gives the event keys a printable name. Enumerations with several consecutive values index a
 * table of names, those with a single value compare against it directly, and a key outside the
 * enumeration comes out as "?" instead of causing a read past the table.
 */
#include "framework/events/frame_event_type.h"

#include <array>

namespace {

template <std::size_t N>
std::string_view Lookup(const std::array<std::string_view, N>& names, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < N ? names[static_cast<std::size_t>(index)]
                                                             : std::string_view("?");
}

// The position is the enumerator's number: OnAppHome = 5 reads the sixth entry. A key added to the
// enum needs its name at the same place here.
constexpr std::array<std::string_view, 7> kFrameNames = {
    "OnMouseClickDown", "FrameWorkInit", "FrameWorkLanuch", "CustomInit", "Update", "OnAppHome", "OnAppBack"};
constexpr std::array<std::string_view, 4> kAdInsertNames = {
    "HomeInsert", "DressOrDiyPanelInsert", "DressOrDiyPanelRewrad", "CheckNetState"};

} // namespace

namespace WQ {

std::string_view EnumName(FrameEventType key) { return Lookup(kFrameNames, static_cast<int>(key)); }
std::string_view EnumName(CommonConfigEvent key) {
    return key == CommonConfigEvent::ConfigComplete ? "ConfigComplete" : "?";
}
std::string_view EnumName(EventType key) { return key == EventType::HideBanner ? "HideBanner" : "?"; }

} // namespace WQ

std::string_view EnumName(AdInsertEventType key) { return Lookup(kAdInsertNames, static_cast<int>(key)); }
std::string_view EnumName(EventTpyeAge key) { return key == EventTpyeAge::openAgePanel ? "openAgePanel" : "?"; }
