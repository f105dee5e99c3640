#pragma once
// The entries of the compile-time table of event arguments (framework/events/event_args.h) for the
// game's keys whose arguments are catalogue or save record types; include it where such a key is
// raised or heard through the typed entry points of WQ::EventCenter.
#include <vector>

#include "framework/events/event_type.h"
#include "state/equip_types.h"
#include "state/feature_records.h"
#include "state/save_records.h"

template <> struct WQ::EventArgs<EventType::OnDressTypeSelect> : WQ::Carries<BigEquipType> {};
template <> struct WQ::EventArgs<EventType::OnRoomTypeSelect> : WQ::Carries<RoomMoveType> {};
template <> struct WQ::EventArgs<EventType::OnClickGachaItem> : WQ::Carries<GachaTable> {};
template <> struct WQ::EventArgs<EventType::OnClickDressColorItem> : WQ::Carries<GachaTable> {};
template <> struct WQ::EventArgs<EventType::OnDressTouchNewItem> : WQ::Carries<BigEquipType, int> {};
template <> struct WQ::EventArgs<EventType::PlayDressFx> : WQ::Carries<BigEquipType> {};
template <> struct WQ::EventArgs<EventType::StudioAddRoomItemsByList> : WQ::Carries<std::vector<LocalRoomDataItem>> {};
template <> struct WQ::EventArgs<EventType::StuidoAddRolesByList> : WQ::Carries<std::vector<LocalRoleData>> {};
template <> struct WQ::EventArgs<EventType::SlideSimulateClickRoleItem> : WQ::Carries<std::vector<LocalRoleData>> {};
