#pragma once
// Screenshot sharing: a picture of the whole screen saved as a PNG in the data folder (written to
// a temporary name, then renamed, so a reader never sees half a file) and handed to the share
// sheet (the outbox) once the file exists; sharing an existing picture with a text; deleting the
// game's own saved screenshots. A share whose file never appears gives up after 10 s (logged).
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/lifetime.h"
#include "framework/base/single_ton.h"

namespace engine {
class Device;
class Renderer;
} // namespace engine

namespace WQ {

struct SharePicEngine {
    engine::Renderer* renderer = nullptr;
    engine::Device* device = nullptr;
    std::filesystem::path dataFolder;
};

class SharePic : public SingleTon<SharePic> {
public:
    static constexpr const char* ScreenshotName = "screenshot.png";
    static constexpr double kPollSeconds = 0.05;
    static constexpr double kGiveUpSeconds = 10;

    static void SetEngine(SharePicEngine engine);

    int width() const;
    int height() const;

    // At the end of the current frame: reads the screen and saves it (Save_Screenshot).
    void Screenshot();
    // Saves the RGBA picture as dd-MM-yyyy_HH:mm:ss_screenshot.png, then shares it. Returns the path
    // ("" when it could not be written, logged).
    std::filesystem::path Save_Screenshot(const std::vector<uint8_t>& rgba, int pictureWidth, int pictureHeight);
    void ShareScreenshotWithText(const std::string& text, const std::filesystem::path& path);
    // Deletes the game's own screenshots in the data folder: regular files named as Save_Screenshot
    // names them; never another picture, a link or what a link points to.
    void Clear_SavedScreenShots();
    // Whether a file name is one Save_Screenshot makes.
    static bool IsOwnScreenshotName(const std::string& name);

private:
    friend class WQ::SingleTon<SharePic>;
    SharePic() = default;
    // Polls every 0.05 s until the file exists, then shares; gives up after 10 s.
    void ShareWhenReady(const std::filesystem::path& path, std::string body, std::string subject, std::string chooser);

    engine::Lifetime m_lifetime;
};

} // namespace WQ
