/*
 * Simulates particles on the CPU and submits them as one mesh of quads. Update moves and expires
 * the living ones, then advances the emission clock, which calls EmitBursts for timed bursts and
 * Emit for the steady rate; Draw only reads the result. The cycle time, the fraction of a particle
 * still owed and the flag for bursts at time 0 carry over between updates.
 */
#include "engine/ui/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ui/node.h"
#include "engine/ui/sprite_uv.h"

namespace engine {

namespace {

float Mix(float a, float b, float t) { return a + (b - a) * t; }

Color LerpColor(Color a, Color b, float t) {
    return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}

// Two triangles sharing the diagonal from corner 0 to corner 2, matching the order in which Draw
// adds the corners.
constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

} // namespace

void ParticleSystem::SetSettings(ParticleSettings settings) {
    m_settings = std::move(settings);
    m_random.Reseed(m_settings.seed);
}

void ParticleSystem::Play() {
    if (m_playing) return;
    m_playing = true;
    // Only a start from time 0 owes the bursts at time 0; resuming in mid-cycle must not fire them
    // again.
    if (m_time == 0) m_started = true;
}

void ParticleSystem::Stop() { m_playing = false; }

void ParticleSystem::Restart() {
    m_particles.clear();
    m_random.Reseed(m_settings.seed);
    m_time = 0;
    m_rateCarry = 0;
    // Play returns at once while this flag is set, so it is cleared first.
    m_playing = false;
    Play();
}

void ParticleSystem::Emit(int count) {
    const Vec2 origin = m_settings.space == ParticleSpace::World ? GetNode().WorldPosition() : Vec2{};
    // At the cap the rest of count is dropped, not kept for later.
    for (int i = 0; i < count && static_cast<int>(m_particles.size()) < m_settings.maxParticles; ++i) {
        Particle p;
        p.position = origin;
        // The order of the draws (angle, speed, lifetime, size) decides what a seed produces;
        // reordering them changes seeded runs.
        const float degrees = m_random.Range(m_settings.angle.min, m_settings.angle.max);
        const float radians = degrees * std::numbers::pi_v<float> / 180;
        const float speed = m_random.Range(m_settings.speed.min, m_settings.speed.max);
        p.velocity = {std::cos(radians) * speed, std::sin(radians) * speed};
        // The floor keeps the division by lifetime in Draw defined.
        p.lifetime = std::max(1e-3f, m_random.Range(m_settings.lifetime.min, m_settings.lifetime.max));
        p.size = m_random.Range(m_settings.size.min, m_settings.size.max);
        m_particles.push_back(p);
    }
}

void ParticleSystem::EmitBursts(float from, float to) {
    // Open at the start and closed at the end, so a burst at 0.5 fires in the step 0 to 0.5 and
    // not again in 0.5 to 1.
    for (const ParticleSettings::Burst& burst : m_settings.bursts)
        if (burst.time > from && burst.time <= to) Emit(burst.count);
}

void ParticleSystem::Update(float dt) {
    if (dt <= 0) return;
    // Age and move the living first, so new particles start at their origin.
    for (Particle& p : m_particles) {
        p.age += dt;
        p.velocity.y -= m_settings.gravity * dt;
        p.position = p.position + p.velocity * dt;
    }
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!m_playing) return;
    if (m_started) {
        EmitBursts(-1, 0);
        m_started = false;
    }
    // A looping cycle of zero length would keep the loop below from ever using up remaining.
    const float duration = std::max(1e-3f, m_settings.duration);
    float remaining = dt;
    while (remaining > 0 && m_playing) {
        // Steps are cut at the cycle's end: with duration 1, time 0.75 and dt 0.5, a looping
        // effect runs 0.25 to the end and 0.25 into the next cycle.
        const float step = std::min(remaining, duration - m_time);
        EmitBursts(m_time, m_time + step);
        // Fractions carry over: rate 5 and steps of 0.125 add 0.625 each, so the first emits none
        // and the second reaches 1.25, emits one and keeps 0.25.
        m_rateCarry += m_settings.rate * step;
        const int due = static_cast<int>(m_rateCarry);
        m_rateCarry -= static_cast<float>(due);
        Emit(due);
        m_time += step;
        remaining -= step;
        if (m_time >= duration) {
            if (m_settings.loop) {
                m_time = 0;
                EmitBursts(-1, 0);
            } else {
                m_playing = false;
            }
        }
    }
}

void ParticleSystem::Draw(DrawContext& context) {
    if (m_particles.empty()) return;
    const Affine2 toLocal = GetNode().WorldMatrix().Inverse();
    const SpriteUv uv = UvOf(m_settings.sprite);
    const Color tint = FinalColor(context);
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve(m_particles.size() * 4);
    indices.reserve(m_particles.size() * 6);
    for (const Particle& p : m_particles) {
        const float t = std::clamp(p.age / p.lifetime, 0.f, 1.f);
        // Size 20 with endSize 0.5 is 15 wide at half life, so half is 7.5.
        const float half = p.size * Mix(1.f, m_settings.endSize, t) / 2;
        Color c = LerpColor(m_settings.startColor, m_settings.endColor, t);
        c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
        // Both spaces end up in node units, so one mesh serves either.
        const Vec2 at = m_settings.space == ParticleSpace::World ? toLocal.Apply(p.position) : p.position;
        const int base = static_cast<int>(vertices.size());
        vertices.push_back({{at.x - half, at.y - half}, c, {uv.u0, uv.vBottom}});
        vertices.push_back({{at.x - half, at.y + half}, c, {uv.u0, uv.vTop}});
        vertices.push_back({{at.x + half, at.y + half}, c, {uv.u1, uv.vTop}});
        vertices.push_back({{at.x + half, at.y - half}, c, {uv.u1, uv.vBottom}});
        for (int i : kQuadIndices) indices.push_back(base + i);
    }
    Submit(context, m_settings.sprite ? m_settings.sprite->texture.get() : nullptr, vertices, indices);
}

} // namespace engine
