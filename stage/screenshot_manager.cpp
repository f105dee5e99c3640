/*
 * Takes a still picture of a scene and keeps it in memory until the next successful capture or a
 * reset. Capture calls Draw, which either renders the capture camera's subject by itself or reads
 * the last frame back, depending on whether the camera node is active. The kept picture then goes
 * to the photo folder if the configuration asks, and Export can encode it to a chosen path later.
 * Renderer, UI root, clock and folder come from PhotoServices at each call.
 */
#include "stage/screenshot_manager.h"

#include <cmath>
#include <fstream>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/render/jpeg_writer.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/subtree_render.h"
#include "engine/ui/ui_root.h"
#include "stage/photo_screenshot_tool.h"

namespace {

float TopCanvasScale() {
    engine::UiRoot* ui = PhotoServices::Current().ui;
    return ui ? ui->GetCanvasComponent(engine::CanvasLayer::CanvasTips).ScaleFactor() : 1.f;
}

} // namespace

// Rounds each side to whole pixels, so the later casts to int drop nothing: 300.4 units at scale
// 1.5 give 450.6, hence 451.
engine::Vec2 ScreenshotManager::PictureSize(engine::Vec2 selectionSize, float canvasScale) {
    return {std::round(selectionSize.x * canvasScale), std::round(selectionSize.y * canvasScale)};
}

engine::PixelImage ScreenshotManager::Draw() const {
    PhotoServices& services = PhotoServices::Current();
    engine::Node* layer = GetNode().Parent();
    engine::Node* area = layer ? layer->TryFind("ScreenshotCutterCanvas/SelectionArea") : nullptr;
    if (!services.renderer || !services.ui || !area) {
        engine::Log::Once(engine::LogLevel::Error, "screenshot.parts", "screenshot: no renderer or selection area");
        return {};
    }
    const float scale = TopCanvasScale();
    const engine::Vec2 size = PictureSize(area->Size(), scale);
    // A side that rounds to 0 ends here with an empty picture, which Capture reports as false.
    if (size.x < 1 || size.y < 1) return {};
    engine::Node* camera = layer->TryFind("Camera");
    const auto* lens = camera ? camera->GetComponent<CaptureCamera>() : nullptr;
    // An inactive camera, a missing CaptureCamera or a destroyed subject all give null here and
    // lead to the frame read below.
    if (engine::Node* subject = lens && camera->ActiveSelf() ? lens->subject.Get() : nullptr) {
        // The subject alone, the selection area's size centred on it.
        const engine::Rect rect = subject->LocalRect();
        const engine::Vec2 selection = area->Size();
        engine::SubtreeView view;
        view.width = static_cast<int>(size.x);
        view.height = static_cast<int>(size.y);
        view.scale = scale;
        // Y grows upwards, so the top edge is rect.y + rect.h. A subject at (-50, -100) sized 100
        // x 200 with a 60 x 80 selection gives the corner (-30, 40), leaving equal margins on
        // opposite sides.
        view.topLeft = engine::Vec2{rect.x + (rect.w - selection.x) / 2, rect.y + rect.h - (rect.h - selection.y) / 2};
        return m_subtreeRenderer.Render(*subject, view);
    }
    // The selection area's pixels of the last frame, clipped to the screen.
    const engine::Rect rect = services.ui->ScreenRect(*area);
    const int height = services.renderer->Height();
    // The screen rectangle counts y from the bottom and the frame read from the top: at height
    // 1080, y 200 and h 300 the first row is 580.
    return engine::ReadFrameRect(*services.renderer,
                                 {static_cast<int>(std::lround(rect.x)), static_cast<int>(std::lround(height - rect.y - rect.h)),
                                  static_cast<int>(size.x), static_cast<int>(size.y)});
}

bool ScreenshotManager::Capture() {
    engine::PixelImage picture = Draw();
    // Returning before the assignment keeps the previous picture when a new capture fails.
    if (picture.Empty()) return false;
    m_last = std::move(picture);
    if (!m_config.writeToGallery) return true;
    const PhotoServices& services = PhotoServices::Current();
    const engine::DateTime now = services.clock ? services.clock->LocalNow() : engine::DateTime{};
    m_config.fileName = WritePhoto(m_last, services.folder, now).string();
    return true;
}

bool ScreenshotManager::Export(const std::filesystem::path& path) const {
    if (m_last.Empty()) return false;
    const std::vector<uint8_t> bytes =
        m_config.format == ScreenshotFormat::JPG ? engine::EncodeJpeg(m_last, m_config.jpgQuality) : engine::EncodePng(m_last);
    if (bytes.empty()) return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so the single test below catches a failed open, write or
    // flush.
    out.close();
    if (!out) {
        engine::Log::Error("screenshot: cannot write " + path.string());
        return false;
    }
    return true;
}

void ScreenshotManager::Reset() {
    m_last = {};
    m_config.fileName.clear();
}
