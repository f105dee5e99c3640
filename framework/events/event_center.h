#pragma once
// The event bus: subsystems that do not call each other exchange notices through it.
//
// A key is an enumeration value together with its enumeration type, so EventType::OnDressChange (2)
// and FrameEventType::FrameWorkLanuch (2) are different keys. Each key is bound to one callback
// signature, fixed by its first listener for as long as the key has listeners. A broadcast runs the
// listeners registered when it began, in the order they were added; a listener may add or remove
// listeners (itself included) and that takes effect from the next broadcast. A listener that throws
// ends the broadcast and the exception reaches the broadcaster.
//
// The game calls the typed entry points, whose key is a template argument and whose signature comes
// from the key's entry in the EventArgs table (event_args.h): `AddListener<EventType::OnGoldChange>(
// Bind(this, &MakerPanel::OnGoldChange, life))`, `Broadcast<EventType::OnGoldChange>(gold)`; a
// mismatch does not compile. The untyped entry points (key as first argument) check the signature at
// run time and throw EventCenterError on a mismatch.
//
// Main thread only. Code on other threads posts to the main thread first.
#include <concepts>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/lifetime.h"
#include "framework/base/type_name.h"
#include "framework/events/event_args.h"

namespace WQ {

// Raised for wiring mistakes: adding, removing or broadcasting with a signature other than the key's.
class EventCenterError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

namespace event_detail {

template <class T>
std::string TypeName() {
    return TypeNameOf(typeid(T));
}

template <class... Args>
std::string SignatureName() {
    std::string name = "Callback<";
    bool first = true;
    ((name += (first ? "" : ", "), name += TypeName<Args>(), first = false), ...);
    return name + ">";
}

// Enumerations may provide `std::string_view EnumName(E)` next to their declaration (found by ADL)
// so that messages name the key; otherwise the type and number are shown.
template <class E>
concept NamedEnum = requires(E e) {
    { EnumName(e) } -> std::convertible_to<std::string_view>;
};

template <class E>
std::string KeyName(E value) {
    if constexpr (NamedEnum<E>) {
        return std::string(EnumName(value));
    } else {
        return DemangledName(typeid(E)) + "(" +
               std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<E>>(value))) + ")";
    }
}

// Identity of a callback: the object it is bound to and the operation, as raw bytes.
struct Identity {
    const void* object = nullptr;
    std::type_index operationType = typeid(void);
    unsigned char operation[32] = {};

    bool operator==(const Identity& other) const {
        return object == other.object && operationType == other.operationType &&
               std::memcmp(operation, other.operation, sizeof operation) == 0;
    }
};

template <class P>
Identity MakeIdentity(const void* object, P pointer) {
    static_assert(sizeof(P) <= sizeof(Identity::operation), "operation pointer too large for an identity");
    Identity identity;
    identity.object = object;
    identity.operationType = typeid(P);
    std::memcpy(identity.operation, &pointer, sizeof(P));
    return identity;
}

struct ListenerBase {
    virtual ~ListenerBase() = default;
    Identity identity;
    engine::LifetimeRef owner;
};

template <class... Args>
struct Listener final : ListenerBase {
    std::function<void(Args...)> function;
};

} // namespace event_detail

// A callback for the bus: a function, or an operation bound to an object, optionally tied to an
// owner's lifetime (the listener ends when the owner does). Args are plain value types; a bound
// operation may take them by const reference.
template <class... Args>
class Callback {
public:
    using Function = std::function<void(Args...)>;

    // A free function; its identity is its address. It may take its arguments by const reference.
    template <class... MArgs>
        requires(sizeof...(MArgs) == sizeof...(Args) && (std::is_same_v<std::decay_t<MArgs>, Args> && ...))
    Callback(void (*function)(MArgs...))
        : m_function([function](const Args&... args) { function(args...); }),
          m_identity(event_detail::MakeIdentity(nullptr, function)) {}

    Callback(Function function, event_detail::Identity identity, engine::LifetimeRef owner)
        : m_function(std::move(function)), m_identity(identity), m_owner(owner) {}

    // Any callable with an explicit identity (commonly the owner's address and a tag of its own),
    // for lambdas. Two callbacks with the same identity are the same callback to RemoveListener.
    static Callback Make(const void* identity, std::uintptr_t tag, Function function, engine::LifetimeRef owner = {}) {
        return Callback(std::move(function), event_detail::MakeIdentity(identity, tag), owner);
    }

    const Function& GetFunction() const { return m_function; }
    const event_detail::Identity& GetIdentity() const { return m_identity; }
    const engine::LifetimeRef& GetOwner() const { return m_owner; }

private:
    Function m_function;
    event_detail::Identity m_identity;
    engine::LifetimeRef m_owner;
};

// An operation bound to an object: `Bind(this, &MakerPanel::OnGoldChange, m_lifetime.Ref())`.
// With an owner reference, the listener is dropped once the owner's lifetime ends.
template <class T, class... MArgs>
Callback<std::decay_t<MArgs>...> Bind(T* object, void (T::*method)(MArgs...), engine::LifetimeRef owner = {}) {
    return Callback<std::decay_t<MArgs>...>(
        [object, method](const std::decay_t<MArgs>&... args) { (object->*method)(args...); },
        event_detail::MakeIdentity(object, method), owner);
}

namespace event_detail {

template <class Tuple>
struct CallbackFor;
template <class... Args>
struct CallbackFor<std::tuple<Args...>> {
    using type = Callback<Args...>;
};

} // namespace event_detail

// The callback type of a key in the EventArgs table: EventCallback<EventType::OnGoldChange> is
// Callback<int>.
template <auto Key>
using EventCallback = typename event_detail::CallbackFor<EventArgsOf<Key>>::type;

class EventCenter {
public:
    // Typed: adds a listener of the key's signature from the EventArgs table.
    template <auto Key>
        requires std::is_enum_v<decltype(Key)>
    static void AddListener(EventCallback<Key> callback) {
        AddListener(Key, std::move(callback));
    }

    // Typed: removes the last occurrence of the callback (see the untyped RemoveListener).
    template <auto Key>
        requires std::is_enum_v<decltype(Key)>
    static void RemoveListener(const EventCallback<Key>& callback) {
        RemoveListener(Key, callback);
    }

    // Typed: runs the key's listeners; the decayed argument types must be the key's, exactly (pass
    // `std::string`, not a literal, to a key of texts).
    template <auto Key, class... Args>
        requires std::is_enum_v<decltype(Key)> && std::same_as<std::tuple<std::decay_t<Args>...>, EventArgsOf<Key>>
    static void Broadcast(const Args&... args) {
        Broadcast(Key, args...);
    }

    // Untyped: the key's signature is fixed by its first listener and checked at run time.
    template <class E, class... Args>
        requires std::is_enum_v<E>
    static void AddListener(E key, Callback<Args...> callback) {
        AddListenerImpl(MakeKey(key), typeid(void(Args...)), &event_detail::SignatureName<Args...>,
                        MakeListener(std::move(callback)), &KeyNameOf<E>);
    }

    // A free function needs no wrapping: AddListener(EventType::X, &OnX).
    template <class E, class... MArgs>
        requires std::is_enum_v<E>
    static void AddListener(E key, void (*function)(MArgs...)) {
        AddListener(key, Callback<std::decay_t<MArgs>...>(function));
    }

    // Removes the last occurrence of the callback. A key without listeners is logged and ignored.
    template <class E, class... Args>
        requires std::is_enum_v<E>
    static void RemoveListener(E key, const Callback<Args...>& callback) {
        RemoveListenerImpl(MakeKey(key), typeid(void(Args...)), &event_detail::SignatureName<Args...>,
                           callback.GetIdentity(), &KeyNameOf<E>);
    }

    template <class E, class... MArgs>
        requires std::is_enum_v<E>
    static void RemoveListener(E key, void (*function)(MArgs...)) {
        RemoveListener(key, Callback<std::decay_t<MArgs>...>(function));
    }

    // Untyped: runs the key's listeners with the arguments; the decayed argument types are the broadcast's
    // signature (pass `std::string`, not a literal, to a key of texts). No listener: nothing happens.
    template <class E, class... Args>
        requires std::is_enum_v<E>
    static void Broadcast(E key, const Args&... args) {
        using Signature = void(std::decay_t<Args>...);
        std::shared_ptr<const Snapshot> snapshot =
            BeginBroadcast(MakeKey(key), typeid(Signature), &KeyNameOf<E>);
        if (!snapshot) return;
        bool sawExpired = false;
        for (const auto& base : *snapshot) {
            if (base->owner.Expired()) {
                sawExpired = true;
                continue;
            }
            static_cast<const event_detail::Listener<std::decay_t<Args>...>&>(*base).function(args...);
        }
        if (sawExpired) PurgeExpired(MakeKey(key));
    }

    // Number of live listeners of a key (for tests and diagnostics).
    template <class E>
        requires std::is_enum_v<E>
    static int ListenerCount(E key) {
        return ListenerCountImpl(MakeKey(key));
    }

    // Live listeners of every key together (a game's end leaves none).
    static int TotalListenerCount();

    // Drops every listener of every key: at the end of a game, and between tests.
    static void Clear();

private:
    struct Key {
        std::type_index type;
        long long value;
        bool operator==(const Key& other) const { return type == other.type && value == other.value; }
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const {
            return key.type.hash_code() * 1000003u ^ std::hash<long long>()(key.value);
        }
    };
    using Snapshot = std::vector<std::shared_ptr<const event_detail::ListenerBase>>;
    using NameOf = std::string (*)(long long);
    using SignatureNameOf = std::string (*)();

    template <class E>
    static std::string KeyNameOf(long long value) {
        return event_detail::KeyName(static_cast<E>(value));
    }

    template <class E>
    static Key MakeKey(E key) {
        return Key{typeid(E), static_cast<long long>(static_cast<std::underlying_type_t<E>>(key))};
    }

    template <class... Args>
    static std::shared_ptr<const event_detail::ListenerBase> MakeListener(Callback<Args...> callback) {
        auto listener = std::make_shared<event_detail::Listener<Args...>>();
        listener->function = callback.GetFunction();
        listener->identity = callback.GetIdentity();
        listener->owner = callback.GetOwner();
        return listener;
    }

    static void AddListenerImpl(const Key& key, std::type_index signature, SignatureNameOf signatureName,
                                std::shared_ptr<const event_detail::ListenerBase> listener, NameOf keyName);
    static void RemoveListenerImpl(const Key& key, std::type_index signature, SignatureNameOf signatureName,
                                   const event_detail::Identity& identity, NameOf keyName);
    static std::shared_ptr<const Snapshot> BeginBroadcast(const Key& key, std::type_index signature,
                                                          NameOf keyName);
    static void PurgeExpired(const Key& key);
    static int ListenerCountImpl(const Key& key);

    friend struct EventTableAccess;
};

} // namespace WQ
