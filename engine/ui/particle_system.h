#pragma once
// A particle effect drawn in canvas order: particles leave the node (so a node that follows a bone
// emits at the bone), by bursts at set times and at a steady rate, each with a lifetime, a speed and
// a direction drawn from ranges, pulled down by gravity, its size and colour moving from start to
// end over its life. Particles live in world space (they stay where they were emitted when the node
// moves) or in the node's space (they move with it).
//
// Play starts (or resumes) emitting; Stop stops emitting and lets living particles finish; Restart
// clears them and plays from time 0. Draws come from a seeded stream, so a run is reproducible.
#include <vector>

#include "engine/core/random.h"
#include "engine/ui/graphic.h"

namespace engine {

struct ParticleRange {
    float min = 0, max = 0;
};

enum class ParticleSpace { World, Local };

struct ParticleSettings {
    SpritePtr sprite;            // null: plain squares
    float duration = 1;          // seconds of emission per cycle
    bool loop = false;           // a new cycle (and its bursts) after each duration
    float rate = 0;              // particles per second while emitting
    struct Burst {
        float time = 0;
        int count = 0;
    };
    std::vector<Burst> bursts;   // at these times of each cycle
    ParticleRange lifetime{1, 1};  // seconds
    ParticleRange speed{100, 100}; // units per second
    ParticleRange angle{0, 360};   // degrees, counter-clockwise from +x (90 = up)
    float gravity = 0;             // units per second squared, downward
    ParticleRange size{20, 20};    // start size in units
    float endSize = 1;             // size multiplier at the end of life (linear from 1)
    Color startColor = Color::White();
    Color endColor = Color::White();
    int maxParticles = 200;
    ParticleSpace space = ParticleSpace::World;
    uint64_t seed = 1;
};

class ParticleSystem : public Graphic {
public:
    struct Particle {
        Vec2 position; // world units (World) or node units (Local)
        Vec2 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 1;
    };

    const ParticleSettings& Settings() const { return m_settings; }
    // Replaces the settings; living particles stay, the stream is reseeded.
    void SetSettings(ParticleSettings settings);

    void Play();
    void Stop();
    // Clears the particles and plays from time 0 with the stream reseeded.
    void Restart();
    // Drops the particles; emission goes on if playing.
    void Clear() { m_particles.clear(); }
    bool IsPlaying() const { return m_playing; }
    // Playing, or particles still alive.
    bool IsAlive() const { return m_playing || !m_particles.empty(); }
    // Seconds into the current cycle.
    float Time() const { return m_time; }
    const std::vector<Particle>& Particles() const { return m_particles; }

    void Update(float dt) override;
    void Draw(DrawContext& context) override;

private:
    void Emit(int count);
    // Bursts whose time lies in (from, to] of a cycle (from < 0 includes time 0).
    void EmitBursts(float from, float to);

    ParticleSettings m_settings;
    RandomStream m_random{1};
    std::vector<Particle> m_particles;
    bool m_playing = false;
    float m_time = 0;
    float m_rateCarry = 0;
    bool m_started = false; // bursts at time 0 of the first cycle are due
};

} // namespace engine
