#pragma once
// The slides' capture tool on the "Screenshot" layer of the top canvas:
//   Screenshot/ScreenshotManager                          this component and its configuration
//   Screenshot/ScreenshotCutterCanvas/SelectionArea       the size of the picture, in canvas units
//   Screenshot/Camera                                     the capture camera (CaptureCamera); on while active
//   Screenshot/MaskCanvas/Mask                            the cover shown while a capture is set up
// A capture with the camera on draws the camera's subject alone (not the screen: no mask, no
// panel above it), the selection area's size centred on it, into a picture of that size times the
// canvas scale, so parts past the screen's edge are in it; with the camera off it reads the
// selection area's pixels of the last frame. It keeps the
// picture and, when the configuration asks, writes it into the photo folder as the home's photos
// are written (stage/PhotoScreenshotTool's WritePhoto).
#include <filesystem>
#include <string>

#include "engine/render/frame_capture.h"
#include "engine/render/types.h"
#include "engine/ui/component.h"
#include "engine/ui/node.h"
#include "engine/ui/subtree_render.h"

enum class ScreenshotFormat { PNG, JPG };

struct ScreenshotConfig {
    // A capture also writes the picture into the photo folder.
    bool writeToGallery = false;
    // The file of the last gallery write (the output file name); empty when none was written.
    std::string fileName;
    ScreenshotFormat format = ScreenshotFormat::PNG;
    int jpgQuality = 90;
};

// What the capture camera looks at: a node drawn alone.
class CaptureCamera final : public engine::Component {
public:
    engine::NodeHandle subject;
};

class ScreenshotManager final : public engine::Component {
public:
    ScreenshotConfig& Config() { return m_config; }
    const ScreenshotConfig& Config() const { return m_config; }

    // Takes one picture (see above). False when nothing could be drawn or read; a gallery write
    // that fails leaves Config().fileName empty and the picture kept.
    bool Capture();
    const engine::PixelImage& LastCapture() const { return m_last; }
    bool HasCapture() const { return !m_last.Empty(); }
    // Writes the last capture to path in the configured format (PNG or JPG at jpgQuality); false
    // (logged) when there is none or the write fails.
    bool Export(const std::filesystem::path& path) const;
    // Forgets the last capture and the written file's name.
    void Reset();

    // The picture's size in pixels for the selection area now: its size times the canvas scale.
    static engine::Vec2 PictureSize(engine::Vec2 selectionSize, float canvasScale);

private:
    engine::PixelImage Draw() const;
    ScreenshotConfig m_config;
    engine::PixelImage m_last;
    // Kept between captures: it keeps its surface and scaled sprites.
    mutable engine::SubtreeRenderer m_subtreeRenderer;
};
