/*
 * Drives the photo mode and the pose drawer through whole main-loop frames. SetUp registers hooks
 * for input, layout, rendering and deferred destroys, builds the node tree, then creates the host,
 * the drawer and the photo mode in that order, since each takes references to what came before.
 * Tap queues pointer events and runs the frame that delivers them; a test then looks at the nodes,
 * the host's records or the photo folder. PhotoServices::Current() and WQ::Services live outside
 * the fixture and hold raw pointers into it, so TearDown clears them.
 */
#pragma once
// The home screen's photo side on a fake home panel, headless at 2400x1080: the real photo
// interface and pose drawer templates under a panel root with the home nodes the photo classes
// reach ("BG/PickUpPhoto", "UI/Vertical/..."), an offscreen renderer that draws the UI every frame,
// a device whose gallery answers with a file of the test's choosing, and a fake host that records
// what the photo side asks of the home panel.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/main_loop.h"
#include "engine/device/device.h"
#include "engine/render/offscreen_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "home/maker_photo_mode.h"
#include "home/maker_pose_drawer.h"
#include "home/maker_screen_host.h"
#include "state/catalogue_records.h"
#include "tests/stage/stage_fixture.h"

namespace photo_test {

// Tests both steer and read this object: refused, permission and drawerClosed decide its answers,
// while the lists and counters record calls. It borrows the root and the routines, so both must
// exist before it is built.
class FakeScreenHost final : public MakerScreenHost {
public:
    FakeScreenHost(engine::Node& root, engine::Routines& routines) : m_root(&root), m_routines(routines) {}

    engine::Node& ScreenRoot() override { return *m_root; }
    engine::Routines& ScreenRoutines() override { return m_routines; }
    // The request is recorded before the refusal check, so a refused panel appears in opened but
    // not in open. Opening one panel twice gives two entries in opened and a single name in open.
    // Nothing here removes a name from open; a test that needs a panel closed erases it itself.
    bool OpenPanel(std::string_view name, const WQ::PanelPara& para) override {
        opened.push_back({std::string(name), para});
        if (refused.count(std::string(name))) return false;
        open.insert(std::string(name));
        return true;
    }
    bool IsPanelOpen(std::string_view name) const override { return open.count(std::string(name)) > 0; }
    void SetBannerShown(bool shown) override { banner = shown; }
    void ShowToastText(int textId) override { toasts.push_back(textId); }
    // Counts denied checks only: three calls with permission false leave permissionRequests at 3,
    // with permission true at 0. The answer changes only when a test sets permission.
    bool HasStoragePermission() override {
        if (!permission) ++permissionRequests;
        return permission;
    }
    void HideGuidePanel() override { ++guideHides; }
    bool DrawerClosed() const override { return drawerClosed; }
    // A toggle, not a close: starting from closed, two calls end closed again with flexes at 2, so
    // the count shows movement that the flag alone would hide.
    void FlexAnim() override {
        drawerClosed = !drawerClosed;
        ++flexes;
    }
    // Puts the action id in the node's name, so a test can find the cell by it: id 516001 gives
    // "Action516001".
    void BindActionCell(engine::Node& cell, RoleAnimationTable& action, int index) override {
        cell.SetName("Action" + std::to_string(action.ID));
        bound.push_back({action.ID, index});
    }

    struct Opened {
        std::string name;
        WQ::PanelPara para;
    };
    std::vector<Opened> opened;
    std::set<std::string> open;
    std::set<std::string> refused;
    bool banner = true;
    std::vector<int> toasts;
    bool permission = true;
    int permissionRequests = 0;
    int guideHides = 0;
    bool drawerClosed = true;
    int flexes = 0;
    std::vector<std::pair<int, int>> bound; // action id, list position

private:
    engine::Node* m_root;
    engine::Routines& m_routines;
};

// Binary mode and the stream-buffer iterators keep every byte, including line ends and whitespace.
// A file that cannot be opened gives an empty vector, just as an empty file does.
inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class PhotoModeTest : public stage_test::StageTest {
protected:
    static constexpr int kWidth = 2400;
    static constexpr int kHeight = 1080;

    void SetUp() override {
        StageTest::SetUp();
        renderer = engine::OffscreenRenderer::Create(kWidth, kHeight);
        // A fatal failure here ends SetUp and skips the test body, but TearDown still runs, with
        // photo and pickers null.
        ASSERT_NE(renderer, nullptr);
        ui->SetScreenSize(kWidth, kHeight);
        UseGalleryAnswer("");
        PhotoServices& services = PhotoServices::Current();
        services.renderer = renderer.get();
        services.clock = &loop.GetClock();
        services.folder = dir.Path() / "photos";
        services.androidSdkVersion = 33;
        for (auto [id, text] : {std::pair{10053, "Photo saved"}, {10902, "The photo could not be saved."}, {10171, "Slides"}})
            WQ::CommonData::Instance().LanguageData[id].text = text;
        // Taps arrive in the frame's input phase, as the game's do.
        loop.AddHook(engine::FramePhase::Input, [this] {
            for (const engine::PointerEvent& event : m_input) ui->HandleInput(event);
            m_input.clear();
        });
        // The UI advances 1/60 s per loop frame, whatever the real time: 60 frames are one second
        // of UI time. Layout follows Update so that it sees what the update changed.
        loop.AddHook(engine::FramePhase::Layout, [this] {
            ui->Update(1.f / 60);
            ui->Layout();
        });
        loop.AddHook(engine::FramePhase::Render, [this] {
            renderer->BeginFrame(engine::Color{0.2f, 0.4f, 0.9f, 1});
            ui->Draw(*renderer);
            renderer->EndFrame();
        });
        loop.AddHook(engine::FramePhase::DeferredDestroys, [this] { ui->FlushDestroyed(); });
        // Must precede the host, which dereferences root.
        BuildHome();
        host = std::make_unique<FakeScreenHost>(*root, loop.GetRoutines());
        pickers = std::make_unique<MakerPoseDrawer>(*host);
        photo = std::make_unique<MakerPhotoMode>(*host, *pickers);
        photo->InitScreen();
        // One frame lays the nodes out, so the first Tap can read real positions.
        loop.RunFrames(1);
    }
    // The photo mode goes before the drawer it refers to, and the service pointers are cleared
    // while the renderer, clock and device they point to still exist.
    void TearDown() override {
        photo.reset();
        pickers.reset();
        PhotoServices::Current() = {};
        WQ::Services::SetDevice(nullptr);
        StageTest::TearDown();
    }

    // A device whose gallery pick answers with that path ("" = cancelled) on the next frame.
    void UseGalleryAnswer(const std::filesystem::path& path) {
        // The pick path is given at construction, so another answer needs a new device. The
        // assignment destroys the previous one, which is why both service holders are pointed at
        // the new device straight away. May be called again in mid-test.
        engine::DeviceOptions options;
        options.dataFolder = dir.Path();
        options.gallery.pickPath = path.string();
        device = std::make_unique<engine::Device>(options, [this](std::function<void()> task) {
            loop.PostedResults().Post(std::move(task));
        });
        PhotoServices::Current().device = device.get();
        WQ::Services::SetDevice(device.get());
    }

    engine::Node* Add(engine::Node* parent, const char* name, engine::Vec2 pos = {}, bool button = false) {
        engine::Node* node = parent->CreateChild(name);
        node->SetAnchoredPosition(pos);
        node->AddComponent<engine::Image>();
        if (button) node->AddComponent<engine::Button>();
        return node;
    }
    void BuildHome() {
        root = ui->GetCanvas(engine::CanvasLayer::Canvas).CreateChild("MakerPanel");
        // Anchors at opposite corners with a zero size delta stretch the node over its whole
        // parent.
        root->SetAnchors({0, 0}, {1, 1});
        root->SetSizeDelta({0, 0});
        engine::Node* bg = Add(root, "BG");
        bg->SetAnchors({0, 0}, {1, 1});
        bg->SetSizeDelta({0, 0});
        Add(bg, "PickUpPhoto");
        engine::Node* home = root->CreateChild("UI");
        engine::Node* vertical = Add(home, "Vertical", {-900, 0});
        Add(vertical, "WatchBtnOn", {300, 300}, true);
        Add(vertical, "WatchBtnOff", {300, 150}, true);
        Add(vertical, "PhotoBtn", {300, 0}, true);
        for (const char* name : {"SetButton", "RoleVerticalGroup", "BgVerticalGroup", "LockBG", "Tabbar"}) Add(vertical, name);
        templates->Instantiate("Panel/MakerPoseVerticalGroup", *vertical)->SetName("PoseVerticalGroup");
        for (const char* name : {"FuncBtns", "MainBtn"}) Add(home, name);
        // Instances are renamed because lookups go by node name; Screen() finds this one as
        // "ScreenPanel".
        templates->Instantiate("Panel/MakerScreenPanel", *root)->SetName("ScreenPanel");
    }

    engine::Node* Screen(std::string_view path = {}) const {
        engine::Node* screen = root->FindChild("ScreenPanel");
        return path.empty() ? screen : screen->Find(path);
    }
    // A tap through the event system at the node's centre, then one frame.
    void Tap(engine::Node* node) {
        // On a null node the assertion leaves only this function; the calling test carries on.
        ASSERT_NE(node, nullptr);
        // The position is read before the frame runs, so a node moved since the last layout needs
        // a frame before it is tapped.
        const engine::Vec2 at = Centre(*node);
        m_input.push_back(engine::PointerEvent{engine::PointerAction::Down, at.x, at.y, 0});
        m_input.push_back(engine::PointerEvent{engine::PointerAction::Up, at.x, at.y, 0});
        loop.RunFrames(1);
    }
    std::vector<std::filesystem::path> Photos() const {
        std::vector<std::filesystem::path> files;
        // With the error code, a folder that does not exist gives an empty list instead of an
        // exception. Directory order is unspecified, hence the sort.
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(PhotoServices::Current().folder, error))
            files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        return files;
    }

    // Declared first, so destroyed last of these members: the device's callback posts to it and
    // the host holds its routines.
    engine::MainLoop loop;
    std::unique_ptr<engine::OffscreenRenderer> renderer;
    std::unique_ptr<engine::Device> device;
    engine::Node* root = nullptr;
    std::unique_ptr<FakeScreenHost> host;
    std::unique_ptr<MakerPoseDrawer> pickers;
    std::unique_ptr<MakerPhotoMode> photo;

private:
    std::vector<engine::PointerEvent> m_input;
};

} // namespace photo_test
