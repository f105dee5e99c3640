#pragma once
// What one part of the program registered with others (hooks, listeners, panel types, lookups,
// single instances, objects it made for them), undone when the Registrations object is destroyed:
// in reverse order of registration, so a later registration that relies on an earlier one is
// undone first. Hooks and listeners that take an owner bind to Owner() and end with it.
//
//   engine::Registrations registrations;
//   registrations.Add([] { Services::SetClock(nullptr); });          // an undo step
//   Thing& thing = registrations.Own(std::make_unique<Thing>());      // freed in its place
//   loop.AddHook(phase, hook, registrations.Owner());                 // ends with the object
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/lifetime.h"

namespace engine {

class Registrations {
public:
    explicit Registrations(std::string name = {}) : m_name(std::move(name)) {}
    ~Registrations() { Clear(); }
    Registrations(Registrations&& other) noexcept = default;
    Registrations& operator=(Registrations&& other) noexcept;
    Registrations(const Registrations&) = delete;
    Registrations& operator=(const Registrations&) = delete;

    // Runs `undo` when this object is cleared or destroyed.
    void Add(std::function<void()> undo);
    // Keeps the object alive until its place in the undo order comes.
    template <class T>
    T& Own(std::unique_ptr<T> object) {
        T& ref = *object;
        std::shared_ptr<T> shared(std::move(object));
        Add([shared]() mutable { shared.reset(); });
        return ref;
    }
    // Takes over every step of another Registrations, undone as a block in this one's order.
    void Adopt(Registrations other);

    // Bind hooks and listeners to this: they expire before any undo step runs.
    LifetimeRef Owner();
    // Undoes everything now (reverse order); the object can be used again afterwards. An undo that
    // throws is logged and the rest still run.
    void Clear();

    const std::string& Name() const { return m_name; }
    size_t Size() const { return m_undo.size(); }

private:
    std::string m_name;
    std::vector<std::function<void()>> m_undo;
    // Held by pointer so that a move keeps the owner that hooks are bound to.
    std::unique_ptr<Lifetime> m_lifetime = std::make_unique<Lifetime>();
};

} // namespace engine
