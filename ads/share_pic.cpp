/*
 * Saves the screen as a PNG and hands it to the device's share sheet. Screenshot waits one frame,
 * reads the pixels and calls Save_Screenshot, which writes the file and passes it to
 * ShareWhenReady; ShareScreenshotWithText joins at that last step with an existing path. The
 * waiting runs as routines of GameLanuch, so nothing is captured or shared without its _instance.
 * Renderer, device and data folder come from the one SharePicEngine that SetEngine fills.
 */
#include "ads/share_pic.h"

#include <memory>
#include <regex>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/routine_steps.h"
#include "engine/device/device.h"
#include "engine/render/png_writer.h"
#include "engine/render/renderer.h"
#include "framework/launch/game_lanuch.h"
#include "framework/platform/services.h"

namespace WQ {
namespace {

// Made on first use, with null renderer and device until SetEngine replaces it.
SharePicEngine& Engine() {
    static SharePicEngine engine;
    return engine;
}

// Pads to a fixed width, 7 to "07", as the pattern in IsOwnScreenshotName requires.
std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

} // namespace

void SharePic::SetEngine(SharePicEngine engine) { Engine() = std::move(engine); }

int SharePic::width() const { return Engine().renderer ? Engine().renderer->Width() : 0; }
int SharePic::height() const { return Engine().renderer ? Engine().renderer->Height() : 0; }

bool SharePic::IsOwnScreenshotName(const std::string& name) {
    // regex_match tests the whole name, so a saved name with ".part" after it does not match.
    // Change this together with the name built in Save_Screenshot, or clearing will miss the
    // files.
    static const std::regex pattern(R"(\d{2}-\d{2}-\d{4}_\d{2}:\d{2}:\d{2}_screenshot\.png)");
    return std::regex_match(name, pattern);
}

void SharePic::Screenshot() {
    if (!GameLanuch::_instance || !Engine().renderer) return;
    // The frame is drawn by the time the next one starts.
    GameLanuch::_instance->Routines().Start(engine::RoutineSteps().WaitFrames(1).Call([this] {
        // Fetched again because SetEngine may have changed the renderer during the wait.
        engine::Renderer* renderer = Engine().renderer;
        if (!renderer) return;
        Save_Screenshot(renderer->ReadPixels(), width(), height());
    }),
                                            m_lifetime.Ref());
}

std::filesystem::path SharePic::Save_Screenshot(const std::vector<uint8_t>& rgba, int pictureWidth, int pictureHeight) {
    const engine::DateTime now = Services::Dates().LocalNow();
    const std::string name = TwoDigits(now.day) + "-" + TwoDigits(now.month) + "-" + std::to_string(now.year) + "_" +
                             TwoDigits(now.hour) + ":" + TwoDigits(now.minute) + ":" + TwoDigits(now.second) + "_" +
                             ScreenshotName;
    const std::filesystem::path path = Engine().dataFolder / name;
    // In the same folder as the final file, so the rename stays on one file system.
    const std::filesystem::path temporary = Engine().dataFolder / (name + ".part");
    std::string error;
    if (!engine::WritePng(temporary, rgba, pictureWidth, pictureHeight, error)) {
        engine::Log::Error("screenshot: " + error);
        return {};
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        // Logged before the clean-up, because remove overwrites ec.
        engine::Log::Error("screenshot: cannot move it into place: " + ec.message());
        std::filesystem::remove(temporary, ec);
        return {};
    }
    // The returned path says only that the picture was saved; sharing goes on in a routine and may
    // still fail.
    ShareWhenReady(path, "Test text", "Test subject.", "Select sharing app");
    return path;
}

void SharePic::ShareScreenshotWithText(const std::string& text, const std::filesystem::path& path) {
    ShareWhenReady(path, text, "", "");
}

void SharePic::ShareWhenReady(const std::filesystem::path& path, std::string body, std::string subject, std::string chooser) {
    if (!GameLanuch::_instance) return;
    // The count and the flag live on the heap because the check is copied into the routine, and
    // all copies must see the same values.
    auto checks = std::make_shared<int>(0);
    auto done = std::make_shared<bool>(false);
    // 10 / 0.05 gives 200 waits, and one more check makes 201, so the last one falls at about 10
    // s.
    constexpr int kChecks = static_cast<int>(kGiveUpSeconds / kPollSeconds) + 1;
    const auto check = [path, body = std::move(body), subject = std::move(subject), chooser = std::move(chooser), checks, done] {
        // The routine still runs its remaining repeats after a share or a give-up; they end here.
        if (*done) return;
        std::error_code ec;
        if (std::filesystem::exists(path, ec)) {
            *done = true;
            // Without a device the polling ends just the same, with nothing shared.
            if (engine::Device* device = Engine().device)
                device->Share().Share({path, body, std::nullopt, subject, "image/png", chooser});
            return;
        }
        if (++*checks >= kChecks) {
            *done = true;
            engine::Log::Warning("share: " + path.string() + " did not appear within 10 s; not shared");
        }
    };
    // At once, then every 0.05 s until the file is there or 10 s have passed.
    GameLanuch::_instance->Routines().Start(engine::RoutineSteps().Call(check).Wait(kPollSeconds).Repeat(kChecks),
                                            m_lifetime.Ref());
}

void SharePic::Clear_SavedScreenShots() {
    std::error_code ec;
    // With ec passed in, a folder that cannot be opened gives an empty loop instead of an
    // exception.
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(Engine().dataFolder, ec)) {
        const std::string name = entry.path().filename().string();
        if (!IsOwnScreenshotName(name)) continue;
        // symlink_status: a link is never followed, nor deleted as if it were our file.
        const std::filesystem::file_status status = std::filesystem::symlink_status(entry.path(), ec);
        // A file whose status cannot be read is left alone.
        if (ec || !std::filesystem::is_regular_file(status)) continue;
        std::filesystem::remove(entry.path(), ec);
        if (ec) engine::Log::Warning("screenshot: cannot delete " + name + ": " + ec.message());
    }
}

} // namespace WQ
