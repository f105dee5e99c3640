#pragma once
// Event-bus listeners added as a group and removed together: a screen's tear-down removes exactly
// what it added, so no listener of a closed screen stays on the bus.
#include <functional>
#include <utility>
#include <vector>

#include "framework/events/event_center.h"

class StudioListeners {
public:
    StudioListeners() = default;
    ~StudioListeners() { RemoveAll(); }
    StudioListeners(const StudioListeners&) = delete;
    StudioListeners& operator=(const StudioListeners&) = delete;

    template <auto Key>
    void Add(WQ::EventCallback<Key> callback) {
        WQ::EventCenter::AddListener<Key>(callback);
        m_removers.push_back([callback] { WQ::EventCenter::RemoveListener<Key>(callback); });
    }
    // Removes every listener added here, in the order they were added.
    void RemoveAll() {
        std::vector<std::function<void()>> removers = std::exchange(m_removers, {});
        for (const auto& remove : removers) remove();
    }
    size_t Count() const { return m_removers.size(); }

private:
    std::vector<std::function<void()>> m_removers;
};
