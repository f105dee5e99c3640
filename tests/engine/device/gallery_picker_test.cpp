/*
 * Runs GalleryPicker against small shell scripts that stand in for a file chooser, so no real
 * dialog opens. A pick starts a child process, Update notices when it has ended, and the answer is
 * posted to a MainThreadQueue that delivers it on Drain; picks that need no child post their
 * answer directly. The tests therefore either run frames until a flag is set or drain once. They
 * cover a picked path, a cancel, a second pick during the first, a missing chooser, scripted
 * answers and a picker destroyed before delivery.
 */
#include "engine/device/gallery_picker.h"

#include "engine/core/log.h"
#include "engine/core/main_thread_queue.h"
#include "tests/engine/device/fake_program.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using engine::GalleryOptions;
using engine::GalleryPicker;
using Result = std::optional<std::filesystem::path>;

namespace {

// The returned function holds the queue by reference, so the queue must outlive each picker that
// got it. The tests declare the queue before the pickers, which makes it the last to be destroyed.
engine::MainThreadPost PostTo(engine::MainThreadQueue& queue) {
    return [&queue](std::function<void()> task) { queue.Post(std::move(task)); };
}

// Runs frames (Update, then drain) until the answer came; at most 300 frames of 10 ms.
bool RunFramesUntilAnswered(GalleryPicker& picker, engine::MainThreadQueue& queue, const bool& answered) {
    // The flag is a reference to the variable the test's callback sets, so it can change inside
    // Drain. The limit of 300 frames of 10 ms ends a hung pick after about 3 seconds with false.
    for (int frame = 0; frame < 300 && !answered; ++frame) {
        picker.Update();
        queue.Drain();
        if (!answered) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return answered;
}

} // namespace

TEST(GalleryPicker, ChooserRunsAsAChildWithoutBlockingAndItsAnswerIsPosted) {
    test_support::TempDir dir;
    const auto argsFile = dir / "args.txt";
    // The script writes each argument on its own line, then waits 0.2 seconds so the test can look
    // at a pick still in progress. The printed path holds a space, which must come back unsplit.
    auto chooser = WriteFakeProgram(dir / "zenity", "printf '%s\\n' \"$@\" > '" + argsFile.string() +
                                                        "'; sleep 0.2; echo '/home/player/My Pictures/a.png'");
    engine::MainThreadQueue queue;
    GalleryPicker picker(GalleryOptions{true, {chooser.string()}, ""}, PostTo(queue));
    bool answered = false;
    Result result;
    picker.Pick("Select a PNG image", "image/png", [&](const Result& r) {
        answered = true;
        result = r;
    });
    EXPECT_TRUE(picker.IsPicking());
    auto before = std::chrono::steady_clock::now();
    picker.Update(); // the chooser is still open: returns at once
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(100));
    EXPECT_FALSE(answered);

    // A second pick while the first runs is answered as cancelled.
    bool secondAnswered = false;
    // Starts non-empty, so the later check for an empty result shows that the callback really
    // overwrote it.
    Result second = std::filesystem::path("x");
    engine::LogCapture capture;
    picker.Pick("again", "image/png", [&](const Result& r) {
        secondAnswered = true;
        second = r;
    });
    // One drain without Update is enough here, because the refused pick posts its answer itself
    // and waits for no child.
    queue.Drain();
    EXPECT_TRUE(secondAnswered);
    EXPECT_FALSE(second);

    ASSERT_TRUE(RunFramesUntilAnswered(picker, queue, answered));
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, "/home/player/My Pictures/a.png");
    EXPECT_FALSE(picker.IsPicking());
    // The script fills this file before it prints the path, so the content is complete once the
    // answer has come.
    std::ifstream args(argsFile);
    std::string a, b, c;
    std::getline(args, a);
    std::getline(args, b);
    std::getline(args, c);
    EXPECT_EQ(a, "--file-selection");
    EXPECT_EQ(b, "--title=Select a PNG image");
    EXPECT_EQ(c, "--file-filter=*.png");
}

TEST(GalleryPicker, CancelledChooserAnswersNothing) {
    test_support::TempDir dir;
    auto chooser = WriteFakeProgram(dir / "zenity", "exit 1");
    engine::MainThreadQueue queue;
    // A settings path is given as well, to show that a cancelled chooser does not fall back to it.
    GalleryPicker picker(GalleryOptions{true, {chooser.string()}, "/ignored.png"}, PostTo(queue));
    bool answered = false;
    Result result = std::filesystem::path("x");
    picker.Pick("Select a PNG image", "image/png", [&](const Result& r) {
        answered = true;
        result = r;
    });
    ASSERT_TRUE(RunFramesUntilAnswered(picker, queue, answered));
    EXPECT_FALSE(result);
}

TEST(GalleryPicker, WithoutAChooserTheSettingsPathComesBackThroughTheQueue) {
    engine::MainThreadQueue queue;
    // Two ways to have no chooser: its use is switched off, or the only candidate program does not
    // exist. The first picker answers with its settings path, the second has none and answers
    // empty.
    GalleryPicker headless(GalleryOptions{false, {"zenity"}, "/data/backdrop.png"}, PostTo(queue));
    GalleryPicker noChooser(GalleryOptions{true, {"/nonexistent/zenity"}, ""}, PostTo(queue));
    EXPECT_EQ(noChooser.FindChooser(), "");
    Result first, second = std::filesystem::path("x");
    int answers = 0;
    headless.Pick("t", "image/png", [&](const Result& r) { first = r, ++answers; });
    noChooser.Pick("t", "image/png", [&](const Result& r) { second = r, ++answers; });
    EXPECT_EQ(answers, 0); // answers wait for the next drain
    queue.Drain();
    EXPECT_EQ(answers, 2);
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, "/data/backdrop.png");
    EXPECT_FALSE(second);
}

TEST(GalleryPicker, NoAnswerRunsAfterThePickerIsGone) {
    engine::MainThreadQueue queue;
    bool answered = false;
    {
        // The inner scope destroys the picker while its answer is still queued. The queue lives
        // on, so the drain below must find that the answer's owner is gone and skip the callback.
        GalleryPicker picker(GalleryOptions{false, {}, "/a.png"}, PostTo(queue));
        picker.Pick("t", "image/png", [&](const Result&) { answered = true; });
    }
    queue.Drain();
    EXPECT_FALSE(answered);
}

TEST(GalleryPicker, SeveralTypesShareOneFilterAndTheOutcomeTellsNoChooserFromCancel) {
    test_support::TempDir dir;
    const auto argsFile = dir / "args.txt";
    auto chooser = WriteFakeProgram(dir / "zenity", "printf '%s\\n' \"$@\" > '" + argsFile.string() + "'; exit 1");
    engine::MainThreadQueue queue;
    GalleryPicker picker(GalleryOptions{true, {chooser.string()}, ""}, PostTo(queue));
    GalleryPicker none(GalleryOptions{true, {"/nonexistent/zenity"}, ""}, PostTo(queue));
    GalleryPicker scripted(GalleryOptions{true, {chooser.string()}, "/settings.png"}, PostTo(queue));
    std::vector<engine::GalleryAnswer> answers;
    bool answered = false;
    auto record = [&](const engine::GalleryAnswer& a) { answers.push_back(a), answered = true; };
    picker.PickOne("Select a picture", {"image/png", "image/jpeg"}, record);
    // The chooser's answer must arrive before the other picks are made, so that it lands at index
    // 0. The three later picks post straight to the queue and one drain delivers them in call
    // order.
    ASSERT_TRUE(RunFramesUntilAnswered(picker, queue, answered));
    none.PickOne("t", {"image/png"}, record);
    scripted.SetScriptedAnswer(std::filesystem::path("/scripted.jpg"));
    scripted.PickOne("t", {"image/png"}, record); // no chooser runs
    EXPECT_FALSE(scripted.IsPicking());
    // A scripted empty answer counts as a cancel: the outcome is neither NoChooser nor the
    // settings path that this picker also has.
    scripted.SetScriptedAnswer(std::nullopt);
    scripted.PickOne("t", {"image/png"}, record);
    queue.Drain();
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_EQ(answers[0].outcome, engine::GalleryOutcome::Cancelled);
    EXPECT_EQ(answers[1].outcome, engine::GalleryOutcome::NoChooser);
    EXPECT_EQ(answers[2].outcome, engine::GalleryOutcome::Picked);
    EXPECT_EQ(answers[2].path, "/scripted.jpg");
    EXPECT_EQ(answers[3].outcome, engine::GalleryOutcome::Cancelled);
    std::ifstream args(argsFile);
    // Both types end up in one argument: image/png gives *.png and image/jpeg gives *.jpg and
    // *.jpeg, joined by spaces.
    std::string line, filter;
    while (std::getline(args, line))
        if (line.starts_with("--file-filter=")) filter = line;
    EXPECT_EQ(filter, "--file-filter=*.png *.jpg *.jpeg");
}
