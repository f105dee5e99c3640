#pragma once
// Lazily created single instances. `WQ::SingleTon<T>` serves framework services, `SingleTon<T>` game
// managers and state holders, `SingletonBase<T>` the tutorial's data. Instance() creates the
// instance with T's parameterless constructor on first use (T may keep that constructor private and
// befriend its base). Main thread only; nothing is locked.
//
// Dropping an instance (SetInstance(nullptr)) destroys it at once: do it only where nothing still
// runs inside it, e.g. when the panel that owns the state is destroyed. Every live instance is
// known to the SingletonLedger: a layer's install creates the instances it keeps and its undo drops
// them, and the game's end drops any left over, so none outlives the game that made it.
#include <memory>
#include <typeinfo>

#include "framework/base/singleton_ledger.h"

namespace WQ {

namespace singleton_detail {

// Puts `instance` in *Slot and keeps the ledger in step. The old instance goes first: its
// destructor may still reach Instance().
template <class T, std::unique_ptr<T>* Slot>
void Replace(std::unique_ptr<T> instance) {
    std::unique_ptr<T> old = std::move(*Slot);
    SingletonLedger::Forget(Slot);
    old.reset();
    *Slot = std::move(instance);
    if (*Slot) SingletonLedger::Track(Slot, typeid(T).name(), [] { Slot->reset(); });
}

} // namespace singleton_detail

template <class T>
class SingleTon {
public:
    static T& Instance() {
        if (!_instance) SetInstance(std::unique_ptr<T>(new T()));
        return *_instance;
    }
    // Replaces the instance; nullptr drops it and the next Instance() creates a fresh one.
    static void SetInstance(std::unique_ptr<T> instance) {
        WQ::singleton_detail::Replace<T, &_instance>(std::move(instance));
    }
    static bool HasInstance() { return _instance != nullptr; }

protected:
    SingleTon() = default;
    ~SingleTon() = default;

private:
    static inline std::unique_ptr<T> _instance;
};

} // namespace WQ

template <class T>
class SingleTon {
public:
    static T& Instance() {
        if (!_instance) SetInstance(std::unique_ptr<T>(new T()));
        return *_instance;
    }
    // Replaces the instance; nullptr drops it and the next Instance() creates a fresh one.
    static void SetInstance(std::unique_ptr<T> instance) {
        WQ::singleton_detail::Replace<T, &_instance>(std::move(instance));
    }
    static bool HasInstance() { return _instance != nullptr; }

protected:
    SingleTon() = default;
    ~SingleTon() = default;

private:
    static inline std::unique_ptr<T> _instance;
};

// The tutorial's singletons: created on first use and never replaced within a game.
template <class T>
class SingletonBase {
public:
    static T& Instance() {
        if (!_insance) WQ::singleton_detail::Replace<T, &_insance>(std::unique_ptr<T>(new T()));
        return *_insance;
    }

protected:
    SingletonBase() = default;
    ~SingletonBase() = default;

private:
    static inline std::unique_ptr<T> _insance;
};
