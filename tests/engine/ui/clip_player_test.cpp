/*
 * Covers clips from their JSON to the nodes they move. ParseClip turns JSON into a Clip, AddClip
 * hands it to a ClipPlayer and Play picks it by name; each Update then advances the time, writes
 * the tracks to the nodes and raises the events it crossed. The tests call Update themselves with
 * chosen steps instead of running a loop, so the clip time is known at each check. The last test
 * goes through TemplateLibrary, where clips sit in the template text or in files of their own.
 */
#include "engine/ui/clip_player.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/template_library.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine {
namespace {

constexpr float kDt = 1.f / 60;

Clip OpenClip() {
    // A key is a time followed by the values of its property, so a position key has three numbers.
    // A track without a path acts on the player's own node, which is why the rotation ends up on
    // root. Numbers and colours blend between keys, while "active" switches at its key.
    const auto json = nlohmann::ordered_json::parse(R"({
      "name": "Open", "length": 0.5,
      "tracks": [
        {"path": "UI", "property": "scale", "keys": [[0, 0.5], [0.25, 1]]},
        {"path": "UI", "property": "position", "keys": [[0, 0, -100], [0.5, 0, 0]]},
        {"path": "UI", "property": "alpha", "keys": [[0, 0], [0.5, 1]]},
        {"path": "UI/Icon", "property": "color", "keys": [[0, "FF0000"], [0.5, "0000FF"]]},
        {"path": "UI/Icon", "property": "active", "keys": [[0, false], [0.3, true]]},
        {"property": "rotation", "keys": [[0, 0], [0.5, 90]]}
      ],
      "events": [{"time": 0.4, "name": "Opened"}]})");
    Clip clip;
    std::string error;
    EXPECT_TRUE(ParseClip(json, clip, error)) << error;
    return clip;
}

struct Fixture {
    // Builds the nodes and components that OpenClip's tracks write to: a CanvasGroup for the alpha
    // of UI and an Image for the colour of its Icon.
    Fixture() {
        Node* ui = root.CreateChild("UI");
        ui->AddComponent<CanvasGroup>();
        ui->CreateChild("Icon")->AddComponent<Image>();
        player = root.AddComponent<ClipPlayer>();
        player->AddClip(OpenClip());
        // The listener keeps this, so a Fixture has to stay where it was built and must not be
        // copied or moved.
        player->OnEvent().AddListener([this](const std::string& name) {
            events.push_back(name);
            eventTimes.push_back(player->Time());
        });
    }
    Node root{"Panel"};
    // Belongs to root, so it is valid as long as root is.
    ClipPlayer* player;
    std::vector<std::string> events;
    std::vector<float> eventTimes;
};

TEST(ClipPlayer, EventIsRaisedOnceOnTheFrameThatCrossesItsTime) {
    for (float speed : {1.f, 2.f}) {
        SCOPED_TRACE(speed);
        Fixture f;
        f.player->SetSpeed(speed);
        ASSERT_TRUE(f.player->Play("Open"));
        int frame = 0;
        int eventFrame = -1;
        // The frame cap keeps a clip that does not end from hanging the test.
        while (f.player->IsPlaying() && frame < 600) {
            ++frame;
            const size_t before = f.events.size();
            f.root.GetComponent<ClipPlayer>()->Update(kDt);
            if (f.events.size() > before) eventFrame = frame;
        }
        ASSERT_EQ(f.events, (std::vector<std::string>{"Opened"}));
        // The event's frame is the first whose game time reaches 0.4 s of clip time (0.2 s at double speed).
        const float wallTime = 0.4f / speed;
        EXPECT_GE(eventFrame * kDt, wallTime - 1e-4f);
        EXPECT_LT((eventFrame - 1) * kDt, wallTime - 1e-4f);
        // This is ceil(24 - 0.001) = 24 at speed 1 and ceil(12 - 0.001) = 12 at speed 2. The small
        // subtraction keeps a quotient that rounds to just above 24 from becoming 25.
        EXPECT_EQ(eventFrame, static_cast<int>(std::ceil(wallTime / kDt - 1e-3f)));
    }
}

TEST(ClipPlayer, SamplesEveryPropertyAndStopsAtTheEnd) {
    Fixture f;
    std::vector<std::string> completed;
    f.player->OnComplete().AddListener([&](const std::string& name) { completed.push_back(name); });
    f.player->Play("Open");
    Node* ui = f.root.Find("UI");
    Node* icon = f.root.Find("UI/Icon");
    // Play applies the values at time 0 at once, before the first Update.
    EXPECT_FLOAT_EQ(ui->LocalScale().x, 0.5f);
    EXPECT_FALSE(icon->ActiveSelf());
    for (int i = 0; i < 15; ++i) f.player->Update(kDt); // 0.25 s
    EXPECT_NEAR(ui->LocalScale().x, 1, 1e-4f);
    // Halfway through the 0.5 s, y has come from -100 to -50, alpha from 0 to 0.5 and red from 1
    // to 0.5. The icon is still off, since its key is at 0.3 s.
    EXPECT_NEAR(ui->AnchoredPosition().y, -50, 1e-3f);
    EXPECT_NEAR(ui->GetComponent<CanvasGroup>()->Alpha(), 0.5f, 1e-4f);
    EXPECT_NEAR(icon->GetComponent<Image>()->GetColor().r, 0.5f, 1e-4f);
    EXPECT_FALSE(icon->ActiveSelf());
    for (int i = 0; i < 15; ++i) f.player->Update(kDt);
    EXPECT_TRUE(icon->ActiveSelf());
    EXPECT_FALSE(f.player->IsPlaying());
    EXPECT_FLOAT_EQ(f.root.Rotation(), 90);
    EXPECT_EQ(completed, (std::vector<std::string>{"Open"}));
    // An Update after the end must not report the completion a second time.
    f.player->Update(kDt);
    EXPECT_EQ(completed.size(), 1u);
}

TEST(ClipPlayer, LoopRaisesTheEventEveryCycleAndStopHalts) {
    Fixture f;
    f.player->SetLoop(true);
    f.player->Play("Open");
    for (int i = 0; i < 90; ++i) f.player->Update(kDt); // 1.5 s = three cycles
    // With a length of 0.5 s the event falls at 0.4, 0.9 and 1.4 s.
    EXPECT_EQ(f.events.size(), 3u);
    EXPECT_TRUE(f.player->IsPlaying());
    f.player->Stop();
    // A stopped player ignores time, even a step two clips long.
    f.player->Update(1);
    EXPECT_EQ(f.events.size(), 3u);
    // A frame longer than the clip still raises each crossing.
    f.player->Play("Open");
    f.player->Update(1.2f); // crosses 0.4 and 0.9
    // Looping is still on after Stop and Play, so two events join the earlier three; the next
    // would come at 1.4 s.
    EXPECT_EQ(f.events.size(), 5u);
}

TEST(ClipPlayer, UnknownClipsAndMalformedClipsAreReported) {
    Fixture f;
    LogCapture log;
    EXPECT_FALSE(f.player->Play("Close"));
    EXPECT_FALSE(f.player->Play("Close"));
    // Asking twice for the same missing clip logs it once.
    EXPECT_EQ(log.Count("no clip \"Close\""), 1);
    struct Case {
        const char* json;
        const char* expected;
    };
    // Each case breaks one rule. In the position case the key has a time and one value where two
    // are needed.
    const Case cases[] = {
        {R"({"length": 1})", "needs a \"name\""},
        {R"({"name": "A", "length": 0})", "positive number"},
        {R"({"name": "A", "length": 1, "tracks": [{"property": "wobble", "keys": [[0, 1]]}]})", "unknown property"},
        {R"({"name": "A", "length": 1, "tracks": [{"property": "position", "keys": [[0, 1]]}]})", "do not fit"},
        {R"({"name": "A", "length": 1, "events": [{"time": "soon", "name": "E"}]})", "needs a \"time\""},
    };
    for (const Case& c : cases) {
        Clip clip;
        std::string error;
        EXPECT_FALSE(ParseClip(nlohmann::ordered_json::parse(c.json), clip, error)) << c.json;
        // Just a fragment of the message is compared, so the wording around it is free to change.
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST(ClipPlayer, TemplatesCarryClipsAndPlayOnCreation) {
    test::MapSprites sprites;
    TemplateLibrary library(DRESSUP_TEST_DIR "/engine/ui/fixtures", &sprites, nullptr);
    // The "play" entry starts its clip during Instantiate, with no call to Play.
    const TemplateLoad load = library.LoadFromText("Inline/Clip", R"({
      "name": "Toast", "canvasGroup": {},
      "clips": {"play": "Show", "clips": [
        {"name": "Show", "length": 1, "tracks": [{"property": "alpha", "keys": [[0, 0], [1, 1]]}]}]}})");
    ASSERT_TRUE(load) << load.error;
    auto toast = load.value->Instantiate();
    auto* player = toast->GetComponent<ClipPlayer>();
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->IsPlaying());
    player->Update(0.5f);
    EXPECT_NEAR(toast->GetComponent<CanvasGroup>()->Alpha(), 0.5f, 1e-4f);

    // Clips may live in their own files, named by path under the template root.
    const TemplateLoad fromFile = library.LoadFromText("Inline/ClipFile", R"({
      "name": "Badge", "clips": {"play": "Pop", "clips": ["Test/PopClip"]}})");
    ASSERT_TRUE(fromFile) << fromFile.error;
    auto badge = fromFile.value->Instantiate();
    std::vector<std::string> events;
    badge->GetComponent<ClipPlayer>()->OnEvent().AddListener([&](const std::string& e) { events.push_back(e); });
    // Instantiate has already applied the start of the clip, hence scale 0 before the first
    // Update.
    EXPECT_FLOAT_EQ(badge->LocalScale().x, 0);
    badge->GetComponent<ClipPlayer>()->Update(0.25f);
    EXPECT_FLOAT_EQ(badge->LocalScale().x, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"Popped"}));
    // A clip file that cannot be found fails the whole load, and the error names it.
    const TemplateLoad missingFile = library.LoadFromText("Inline/ClipMissing", R"({
      "name": "Badge", "clips": {"clips": ["Test/NoSuchClip"]}})");
    EXPECT_FALSE(missingFile);
    EXPECT_NE(missingFile.error.find("clip file \"Test/NoSuchClip\""), std::string::npos) << missingFile.error;

    // Track paths are checked against the template's children at load time, so a mistyped path
    // shows up before anything is instantiated.
    const TemplateLoad bad = library.LoadFromText("Inline/BadClip", R"({
      "name": "Toast", "clips": {"clips": [
        {"name": "Show", "length": 1, "tracks": [{"path": "Missing", "property": "alpha", "keys": [[0, 0]]}]}]}})");
    EXPECT_FALSE(bad);
    EXPECT_NE(bad.error.find("no child \"Missing\""), std::string::npos) << bad.error;
}

} // namespace
} // namespace engine
