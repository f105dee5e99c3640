#pragma once
// The compile-time table of event keys: EventArgs<Key>::type is the std::tuple of the arguments the
// key carries. Entries are written next to the key's enumeration where the argument types are known
// there (event_type.h, frame_event_type.h), else next to the types (state/event_keys.h for the
// catalogue and save record types):
//
//     template <> struct WQ::EventArgs<EventType::OnGoldChange> : WQ::Carries<int> {};
//
// EventCenter's typed entry points (AddListener<Key>, RemoveListener<Key>, Broadcast<Key>) read the
// table, so a callback or arguments of other types do not compile. A key without an entry cannot be
// used through them (its EventArgs is an incomplete type); the untyped entry points still take it.
#include <tuple>

namespace WQ {

template <auto Key>
struct EventArgs;

// The body of an entry: the key carries these arguments, in order.
template <class... Args>
struct Carries {
    using type = std::tuple<Args...>;
};

template <auto Key>
using EventArgsOf = typename EventArgs<Key>::type;

} // namespace WQ
