#pragma once
// A list of callbacks (a button's click, a toggle's value change). Listeners run in the order
// they were added, over a snapshot taken when Invoke began, so a listener may add or remove
// listeners (itself included). A listener added with an owner is skipped and dropped once the
// owner's lifetime has expired.
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/lifetime.h"

namespace engine {

template <class... Args>
class UiEvent {
public:
    using Callback = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Callback callback, LifetimeRef owner = {}) {
        const int id = ++m_nextId;
        m_listeners.push_back({id, std::move(callback), std::move(owner)});
        return id;
    }
    void RemoveListener(int id) {
        std::erase_if(m_listeners, [id](const Listener& l) { return l.id == id; });
    }
    void RemoveAllListeners() { m_listeners.clear(); }
    int ListenerCount() const { return static_cast<int>(m_listeners.size()); }

    void Invoke(Args... args) {
        std::erase_if(m_listeners, [](const Listener& l) { return l.owner.Expired(); });
        const std::vector<Listener> snapshot = m_listeners;
        for (const Listener& l : snapshot) {
            if (l.owner.Expired() || !IsStillListening(l.id)) continue;
            l.callback(args...);
        }
    }

private:
    struct Listener {
        int id;
        Callback callback;
        LifetimeRef owner;
    };
    bool IsStillListening(int id) const {
        for (const Listener& l : m_listeners)
            if (l.id == id) return true;
        return false;
    }
    std::vector<Listener> m_listeners;
    int m_nextId = 0;
};

} // namespace engine
