/*
 * Keeps a stack of undo steps beside a Lifetime that others can bind to. Clear ends the Lifetime,
 * then pops and runs the steps; assignment clears the target before taking over the other's.
 */
#include "engine/core/registrations.h"

#include <exception>

#include "engine/core/log.h"

namespace engine {

Registrations& Registrations::operator=(Registrations&& other) noexcept {
    if (this == &other) return *this;
    Clear();
    m_name = std::move(other.m_name);
    m_undo = std::move(other.m_undo);
    other.m_undo.clear();
    m_lifetime = std::move(other.m_lifetime);
    return *this;
}

LifetimeRef Registrations::Owner() {
    // A moved-from object has no lifetime, so one is made on demand.
    if (!m_lifetime) m_lifetime = std::make_unique<Lifetime>();
    return m_lifetime->Ref();
}

void Registrations::Add(std::function<void()> undo) {
    if (undo) m_undo.push_back(std::move(undo));
}

void Registrations::Adopt(Registrations other) {
    // std::function needs a copyable callable, and Registrations can only be moved, hence the
    // shared pointer.
    auto block = std::make_shared<Registrations>(std::move(other));
    Add([block] { block->Clear(); });
}

void Registrations::Clear() {
    // Owned hooks and listeners stop first; then the steps, newest first.
    if (m_lifetime) m_lifetime->End();
    while (!m_undo.empty()) {
        std::function<void()> undo = std::move(m_undo.back());
        // Popped before it runs, so a step may itself call Add or Clear.
        m_undo.pop_back();
        try {
            undo();
        } catch (const std::exception& error) {
            Log::Error("undoing a registration of " + (m_name.empty() ? std::string("a part") : m_name) +
                       " failed: " + error.what());
        }
    }
    m_lifetime = std::make_unique<Lifetime>();
}

} // namespace engine
