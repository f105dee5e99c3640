/*
 * Steps a particle system through fixed 1/60 s frames and checks how many particles live, where
 * they are and how they are drawn. The fixture hangs the system on a canvas node, and a test
 * passes it settings, plays it and advances the whole UI, so particles move through the same
 * update that drives other nodes. Expected counts and positions follow from the number of frames
 * run since Play or Restart, so changing a frame count means working out the numbers after it
 * again.
 */
#include "engine/ui/particle_system.h"

#include <gtest/gtest.h>

#include "engine/ui/template_library.h"
#include "engine/ui/ui_root.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine {
namespace {

constexpr float kDt = 1.f / 60;

class ParticleTest : public ::testing::Test {
protected:
    ParticleTest() {
        node = ui.GetCanvas(CanvasLayer::Canvas).CreateChild("Fx");
        node->SetAnchoredPosition({100, 50});
        fx = node->AddComponent<ParticleSystem>();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            ui.Update(kDt);
            ui.Layout();
        }
    }
    // Motionless particles that live exactly 1 s, as a base: a test then changes just the settings
    // it measures, and the defaults for speed and lifetime cannot disturb its numbers.
    ParticleSettings Still() const {
        ParticleSettings s;
        s.speed = {0, 0};
        s.lifetime = {1, 1};
        return s;
    }

    test::RecordingRenderer renderer{1920, 1080};
    test::FakeRasterizer fonts;
    test::MapSprites sprites;
    UiRoot ui{1920, 1080, &fonts};
    Node* node = nullptr;
    ParticleSystem* fx = nullptr;
};

TEST_F(ParticleTest, BurstsRateDurationAndLifetime) {
    ParticleSettings s = Still();
    s.bursts = {{0, 10}, {0.5f, 5}};
    // At 60 frames a second this is half a particle per frame, so the fraction has to carry over
    // between frames.
    s.rate = 30;
    s.duration = 1;
    s.lifetime = {0.75f, 0.75f};
    fx->SetSettings(s);
    fx->Play();
    Frames(1);
    EXPECT_EQ(fx->Particles().size(), 10u + 0u); // the burst at 0, and half a rate particle pending
    Frames(29);                                   // 0.5 s: the second burst and 15 from the rate
    EXPECT_EQ(fx->Particles().size(), 10u + 5u + 15u);
    Frames(32); // past 1 s: the first burst died at 0.75 s; emission ended with the cycle
    EXPECT_FALSE(fx->IsPlaying());
    EXPECT_TRUE(fx->IsAlive());
    // The last particles from the rate are born near 1 s and die near 1.75 s; 62 + 60 frames reach
    // about 2.03 s.
    Frames(60);
    EXPECT_FALSE(fx->IsAlive());
}

TEST_F(ParticleTest, LoopingStartsEachCycleWithItsBurstsAndStopLetsTheLivingFinish) {
    ParticleSettings s = Still();
    s.bursts = {{0, 4}};
    s.duration = 0.5f;
    s.loop = true;
    s.lifetime = {2, 2};
    fx->SetSettings(s);
    fx->Play();
    Frames(61); // cycles at 0, 0.5, 1.0
    EXPECT_EQ(fx->Particles().size(), 12u);
    fx->Stop();
    // 61 + 65 frames make 2.1 s. The second cycle, born at 0.5 s, lives until 2.5 s and the third
    // until 3 s, which leaves 2 * 4 particles.
    Frames(65);
    EXPECT_EQ(fx->Particles().size(), 8u); // the first cycle's died at 2 s; no new ones
}

TEST_F(ParticleTest, RestartReplaysTheSameParticlesFromTimeZero) {
    ParticleSettings s;
    s.bursts = {{0, 6}};
    s.speed = {50, 150};
    s.angle = {0, 360};
    fx->SetSettings(s);
    fx->Play();
    Frames(10);
    // A copy, because Restart empties the list that Particles() returns. Speed and angle are
    // ranges here, so equal positions later mean that the same random values were drawn again.
    const std::vector<ParticleSystem::Particle> first = fx->Particles();
    fx->Restart();
    EXPECT_EQ(fx->Time(), 0);
    EXPECT_TRUE(fx->Particles().empty());
    Frames(10);
    ASSERT_EQ(fx->Particles().size(), first.size());
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(fx->Particles()[i].position, first[i].position);
}

TEST_F(ParticleTest, GravityPullsDownAndWorldParticlesStayWhenTheNodeMoves) {
    ParticleSettings s = Still();
    s.bursts = {{0, 1}};
    s.gravity = 600;
    s.angle = {90, 90};
    s.speed = {300, 300};
    fx->SetSettings(s);
    fx->Play();
    Frames(1);
    const Vec2 born = fx->Particles()[0].position;
    EXPECT_EQ(born, node->WorldPosition()); // emitted where its node is
    Frames(30);
    // The particle was born in the first frame without moving, so 30 more frames are 0.5 s of
    // gravity: 300 - 300 = 0, the top of its flight.
    EXPECT_NEAR(fx->Particles()[0].velocity.y, 300 - 600 * 0.5f, 0.01f);
    node->SetAnchoredPosition({-400, 0});
    const Vec2 before = fx->Particles()[0].position;
    Frames(1);
    // Only x is compared, since gravity still changes y. The space setting is left at its default,
    // so this relies on that default being world space.
    EXPECT_NEAR(fx->Particles()[0].position.x, before.x, 1e-4f); // the node's move does not carry it

    fx->Restart(); // now emitted at the node's new place
    Frames(1);
    EXPECT_EQ(fx->Particles()[0].position, node->WorldPosition());
}

TEST_F(ParticleTest, SizeAndColourMoveOverLife) {
    ParticleSettings s = Still();
    s.bursts = {{0, 1}};
    s.size = {40, 40};
    s.endSize = 0;
    s.startColor = {1, 1, 1, 1};
    s.endColor = {1, 0, 0, 0};
    s.space = ParticleSpace::Local;
    fx->SetSettings(s);
    fx->Play();
    Frames(31); // half its life
    renderer.BeginFrame(Color::Black());
    ui.Draw(renderer);
    ASSERT_EQ(renderer.calls.size(), 1u);
    const test::DrawCall& call = renderer.calls[0];
    ASSERT_EQ(call.vertices.size(), 4u);
    // Born in frame 1, the particle is 30 frames or 0.5 s old: 40 shrinks to 20, and green and
    // alpha fall from 1 to 0.5. One frame too many would shift the width by 0.67 and the colour by
    // 0.017, beyond both tolerances.
    EXPECT_NEAR(call.Bounds().w, 20, 0.5f);
    EXPECT_NEAR(call.vertices[0].color.g, 0.5f, 0.01f);
    EXPECT_NEAR(call.vertices[0].color.a, 0.5f, 0.01f);
}

TEST_F(ParticleTest, TemplatesDescribeParticles) {
    TemplateLibrary library{DRESSUP_TEST_DIR "/engine/ui/fixtures", &sprites, &fonts};
    Node* sparkles = library.Instantiate("Test/Sparkles", ui.GetCanvas(CanvasLayer::Canvas));
    auto* system = sparkles->GetComponent<ParticleSystem>();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->Settings().bursts.size(), 2u);
    EXPECT_EQ(system->Settings().lifetime.max, 1.5f);
    // Nothing called Play, so a system built from this template has to start by itself.
    EXPECT_TRUE(system->IsPlaying());
    EXPECT_FALSE(system->RaycastTarget());
}

} // namespace
} // namespace engine
