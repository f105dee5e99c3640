/*
 * Gives every test its own UI root, templates, tweens and audio on one main loop, and plugs them
 * into the static slots of PanelController, AudioCtr and the base fixture. A test loads templates
 * from text, advances the loop by frames or by game seconds, and reads back the effects the
 * recording backend kept. The static slots hold plain pointers into the fixture, so TearDown
 * empties them before the members are destroyed.
 */
#pragma once
// A headless UI with the panel controller over it: the main loop runs routines and tweens, the UI
// updates and frees destroyed nodes and panels at the end of each frame. Templates come from text.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/core/main_loop.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/template_library.h"
#include "engine/ui/ui_root.h"
#include "framework/platform/audio_ctr.h"
#include "framework/panels/panel_controller.h"
#include "framework_fixture.h"
#include "tests/support/any_sprites.h"

namespace framework_test {

using test_support::AnySprites;

class PanelTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        // Drops a controller left from an earlier test, so that Init below runs on a new one.
        WQ::PanelController::SetInstance(nullptr);
        ui = std::make_unique<engine::UiRoot>(1920, 1080, nullptr);
        templates = std::make_unique<engine::TemplateLibrary>(std::filesystem::path(DRESSUP_RESOURCE_DIR) / "ui", &sprites, nullptr);
        tweens.AttachTo(loop);
        // DeltaTime is read inside the hook because each frame has its own step.
        loop.AddHook(engine::FramePhase::PerFrame, [this] { ui->Update(static_cast<float>(loop.GetClock().DeltaTime())); });
        loop.AddHook(engine::FramePhase::DeferredDestroys, [this] {
            ui->FlushDestroyed();
            WQ::PanelController::Instance().FlushDestroyed();
        });
        WQ::PanelController::SetEngine({ui.get(), templates.get(), &loop.GetRoutines(), &tweens});
        WQ::PanelController::Instance().Init();
        audio = std::make_unique<engine::Audio>(std::filesystem::path(DRESSUP_PACKAGED_DIR) / "Sound",
                                                std::make_unique<engine::RecordingAudioBackend>());
        audioCtr = std::make_unique<AudioCtr>(audio.get());
        // The source reads soundOn on each call, so a test can switch the sound while it runs.
        AudioCtr::SetSoundStateSource([this] { return soundOn; });
    }
    void TearDown() override {
        WQ::PanelController::SetInstance(nullptr);
        WQ::PanelController::SetEngine({});
        AudioCtr::SetSoundStateSource({});
        audioCtr.reset();
        FrameworkTest::TearDown();
    }

    // A failed ASSERT leaves only this helper; the calling test goes on.
    void Template(const std::string& path, const std::string& json) {
        ASSERT_TRUE(templates->LoadFromText(path, json)) << path;
    }
    // Runs frames until the game time has advanced by seconds (at most 10 000 frames).
    void RunSeconds(double seconds) {
        // The 1e-9 absorbs rounding in the summed frame times, which could otherwise cost one
        // extra frame.
        const double end = loop.GetClock().Time() + seconds - 1e-9;
        for (int i = 0; i < 10000 && loop.GetClock().Time() < end; ++i) loop.RunFrame();
    }
    // Counts exact name matches among the recorded plays.
    int EffectsPlayed(const std::string& clip) const {
        int count = 0;
        for (const auto& record : audio->Recording()->Records(engine::AudioRecordKind::EffectPlayed))
            if (record.name == clip) ++count;
        return count;
    }
    WQ::PanelController& Controller() { return WQ::PanelController::Instance(); }

    AnySprites sprites;
    engine::MainLoop loop;
    engine::TweenManager tweens;
    std::unique_ptr<engine::UiRoot> ui;
    std::unique_ptr<engine::TemplateLibrary> templates;
    std::unique_ptr<engine::Audio> audio;
    std::unique_ptr<AudioCtr> audioCtr;
    bool soundOn = true;
};

} // namespace framework_test
