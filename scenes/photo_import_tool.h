#pragma once
// Shows a picture from the device's gallery in a given image behind a scene, and mirrors, turns
// (quarter turns) or removes it. A plain object owned by the screen that uses it.
#include <filesystem>
#include <functional>

#include "engine/core/lifetime.h"
#include "engine/device/gallery_picker.h"
#include "engine/render/frame_capture.h"
#include "engine/render/types.h"
#include "engine/ui/node.h"

class PhotoImportTool {
public:
    using Callback = std::function<void()>;
    static constexpr int kUnlimited = -1;
    static constexpr int kUnlimitedSide = 4096; // what "no limit" allows a side
    static constexpr int kTooLarge = 32002;
    static constexpr int kCannotOpen = 32003;
    static constexpr int kNoChooser = 32004;
    static constexpr int kChooserTitle = 32007;

    // The target's size when the tool is made is the frame every picture is fitted in.
    PhotoImportTool(engine::NodeHandle targetImage, Callback onSuccess, Callback onShutdown);

    // Asks the gallery for one PNG or JPEG; its longest side is limited to maxSize pixels
    // (kUnlimited: kUnlimitedSide). The success callback runs once the picture is shown; a picture
    // that cannot be loaded changes nothing and says why in a toast.
    void Import(int maxSize);
    // The gallery's answer: loads and shows a picked file.
    void OnGalleryAnswer(const engine::GalleryAnswer& answer, int maxSize);
    void Mirror();
    void Rotate();
    void Delete();
    // Drops both callbacks.
    void Dispose();

    Callback onSuccessImportCallBack;
    Callback onShutdownCallBack;
    // Shows a text by id; the framework's toast unless replaced.
    std::function<void(int textId)> showToast;

    const engine::PixelImage& Picture() const { return mTexture2d; }
    int mRotateCounter = 0;
    bool mIsMirror = false;
    engine::SpritePtr mOldSprite;

private:
    void ShowPicture();
    void Fit();

    engine::NodeHandle mTargetImage;
    engine::Vec2 m_frame;
    engine::PixelImage mTexture2d; // upright, as loaded
    engine::Lifetime m_life;
};

// The size of a w x h picture shown in a frame of W x H after `quarterTurns` turns, measured
// before the turn: upright pictures taller than the frame are fitted to its height; on its side a
// picture is scaled by min(1, W / h, H / w), so that it lies within the frame.
engine::Vec2 ImportedPictureSize(engine::Vec2 picture, int quarterTurns, engine::Vec2 frame);
