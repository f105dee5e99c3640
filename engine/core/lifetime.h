#pragma once
// Liveness tokens for weak references. An owner (a node, a panel, a character) holds a Lifetime;
// tweens, routines, listeners and delayed checks hold a LifetimeRef and skip their work once it
// has expired, never touching a destroyed owner.
#include <memory>

namespace engine {

class LifetimeRef {
public:
    LifetimeRef() = default;
    // A default-constructed ref is unbound: it never expires (work with no owner).
    bool IsBound() const { return m_bound; }
    bool Expired() const { return m_bound && m_token.expired(); }

private:
    friend class Lifetime;
    explicit LifetimeRef(std::weak_ptr<const int> token) : m_token(std::move(token)), m_bound(true) {}
    std::weak_ptr<const int> m_token;
    bool m_bound = false;
};

class Lifetime {
public:
    Lifetime() : m_token(std::make_shared<const int>(0)) {}
    // Copies get their own token: a copied object is a different owner.
    Lifetime(const Lifetime&) : Lifetime() {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    LifetimeRef Ref() const { return LifetimeRef(m_token); }
    // Ends the lifetime early (before destruction), e.g. when an object is marked destroyed.
    void End() { m_token.reset(); }

private:
    std::shared_ptr<const int> m_token;
};

} // namespace engine
