// assetgen: draws the game's art and synthesises its sounds into the packaged data folder.
//   assetgen --out DIR [--preview DIR]
// --preview also writes each atlas as a PNG for looking at. The output is the same, byte for byte,
// on every run.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/bundle_writer.h"
#include "tools/assetgen/app_icon.h"
#include "tools/assetgen/atlas.h"
#include "tools/assetgen/catalogue.h"
#include "tools/assetgen/dress_sprites.h"
#include "tools/assetgen/celebration_sprites.h"
#include "tools/assetgen/painter.h"
#include "tools/assetgen/parallel.h"
#include "tools/assetgen/ad_sprites.h"
#include "tools/assetgen/reward_art.h"
#include "tools/assetgen/room_editor_art.h"
#include "tools/assetgen/scene_art.h"
#include "tools/assetgen/sounds.h"
#include "tools/assetgen/stage_sprites.h"
#include "tools/assetgen/home_sprites.h"
#include "tools/assetgen/card_sprites.h"
#include "tools/assetgen/motion_sprites.h"
#include "tools/assetgen/studio_grid_sprites.h"
#include "tools/assetgen/studio_sprites.h"
#include "tools/assetgen/photo_sprites.h"
#include "tools/assetgen/slide_sprites.h"
#include "tools/assetgen/ui_sprites.h"
#include "tools/assetgen/colour_sprites.h"
#include "tools/assetgen/wav_writer.h"

namespace fs = std::filesystem;

namespace {

// If the folder cannot be made, the open fails too and the later calls do nothing, so the one
// check at the end covers folder, open and write. An existing file is replaced.
bool WritePng(const fs::path& folder, const std::string& name, const std::vector<uint8_t>& png) {
    std::error_code error;
    fs::create_directories(folder, error);
    std::ofstream file(folder / name, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Flushing here brings out a late write error such as a full disk; left to the destructor it
    // would be lost and the result would still be true.
    return static_cast<bool>(file.flush());
}

// Packs a sprite set into one atlas texture named "atlas" and writes the bundle.
bool WriteSpriteBundle(const fs::path& out, const fs::path& preview, const std::string& relative,
                       const std::vector<assetgen::SpriteDef>& sprites, int atlasWidth) {
    const assetgen::Atlas atlas = assetgen::BuildAtlas(sprites, atlasWidth);
    // An empty PNG is how a failed atlas shows itself; returning here means no bundle is written
    // for it.
    if (atlas.png.empty()) {
        std::fprintf(stderr, "assetgen: cannot build the atlas of %s\n", relative.c_str());
        return false;
    }
    engine::BundleWriter writer;
    writer.AddTexture("atlas", atlas.png);
    // Rects and borders come from the packer, so the atlas must be built first. The texture name
    // has to match the one given to AddTexture.
    for (const assetgen::PackedSprite& sprite : atlas.sprites) {
        engine::BundleSpriteInfo info;
        info.texture = "atlas";
        info.rect = sprite.rect;
        info.pivot = {0.5f, 0.5f};
        info.border = sprite.border;
        writer.AddSprite(sprite.name, info);
    }
    std::string error;
    if (!writer.WriteFile(out / relative, error)) {
        std::fprintf(stderr, "assetgen: %s\n", error.c_str());
        return false;
    }
    // The result of the preview write is ignored, so it cannot fail the bundle. Slashes become
    // underscores to keep the previews in one flat folder: ui/common.bytes gives
    // ui_common.bytes.png.
    if (!preview.empty()) {
        std::string name = relative;
        std::replace(name.begin(), name.end(), '/', '_');
        WritePng(preview, name + ".png", atlas.png);
    }
    return true;
}

} // namespace

// Returns 0 when everything was written, 1 when a step failed and 2 for bad arguments, before
// anything is drawn.
int main(int argc, char** argv) {
    fs::path out;
    fs::path preview;
    for (int i = 1; i < argc; ++i) {
        // The value is taken only if another argument follows, and ++i steps over it; with --out
        // as the last word the test fails and the usage text appears. A repeated option keeps its
        // last value.
        if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
            out = argv[++i];
        } else if (std::strcmp(argv[i], "--preview") == 0 && i + 1 < argc) {
            preview = argv[++i];
        } else {
            std::fprintf(stderr, "usage: assetgen --out DIR [--preview DIR]\n");
            return 2;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: assetgen --out DIR [--preview DIR]\n");
        return 2;
    }
    std::vector<assetgen::SpriteDef> ui = assetgen::UiSprites();
    // The loop keeps the temporary vector alive, so its elements can be moved out instead of
    // copied.
    for (assetgen::SpriteDef& sprite : assetgen::AdUiSprites()) ui.push_back(std::move(sprite));
    bool ok = WriteSpriteBundle(out, preview, "ui/common.bytes", ui, 1024);
    // The call stands to the left of "&& ok", so it runs even after an earlier failure: one run
    // tries the later bundles too, while ok stays false once it is false.
    ok = WriteSpriteBundle(out, preview, "ui/promo.bytes", assetgen::PromoSprites(), 2048) && ok;
    ok = WriteSpriteBundle(out, preview, "thumb/icon.bytes", assetgen::RewardIcons(), 512) && ok;
    const std::vector<uint8_t> icon = assetgen::DrawAppIcon(128);
    ok = !icon.empty() && WritePng(out, "icon.png", icon) && ok;
    ok = assetgen::WriteWav(out / "Sound" / "click.wav", assetgen::SynthesiseClick(), assetgen::kSoundRate) && ok;
    ok = assetgen::WriteWav(out / "Sound" / "music_loop.wav", assetgen::SynthesiseMusicLoop(), assetgen::kSoundRate) && ok;
    ok = assetgen::WriteCharacterArt(out, preview) && ok;
    ok = WriteSpriteBundle(out, preview, "ui/stage.bytes", assetgen::StageSprites(), 512) && ok;
    ok = WriteSpriteBundle(out, preview, "ui/dress.bytes", assetgen::DressSprites(), 1024) && ok;
    ok = WriteSpriteBundle(out, preview, "ui/cards.bytes", assetgen::CardSprites(), 512) && ok;
    ok = WriteSpriteBundle(out, preview, "ui/colour.bytes", assetgen::ColourSprites(), 1024) && ok;
    ok = WriteSpriteBundle(out, preview, "ui/celebration.bytes", assetgen::CelebrationSprites(), 256) && ok;
    ok = WriteSpriteBundle(out, preview, "ui/home.bytes", assetgen::HomeSprites(), 1024) && ok;
    ok = WriteSpriteBundle(out, preview, "ui/photo.bytes", assetgen::PhotoSprites(), 512) && ok;
    ok = WriteSpriteBundle(out, preview, "ui/motion.bytes", assetgen::MotionSprites(), 512) && ok;
    ok = WriteSpriteBundle(out, preview, "ui/studiogrid.bytes", assetgen::StudioGridSprites(), 256) && ok;
    ok = WriteSpriteBundle(out, preview, "ui/studio.bytes", assetgen::StudioSprites(), 2048) && ok;
    ok = WriteSpriteBundle(out, preview, "ui/slides.bytes", assetgen::SlideSprites(), 512) && ok;
    for (const assetgen::SpriteDef& picture : assetgen::ScenePictures())
        ok = WriteSpriteBundle(out, preview, "item/" + picture.name + ".bytes", {picture}, picture.width + 4) && ok;
    // EveryInParallel joins its threads before returning, so the lambda may hold out and preview
    // by reference. A failed job makes the result false, but the remaining pictures are still
    // processed.
    ok = assetgen::EveryInParallel(assetgen::ScenePictures(), [&](const assetgen::SpriteDef& picture) {
        return WriteSpriteBundle(out, preview, "item/" + picture.name + ".bytes", {picture}, picture.width + 4);
    }) && ok;
    ok = assetgen::WriteSceneIcons(out, preview) && ok;
    ok = WriteSpriteBundle(out, preview, "ui/scenes.bytes", assetgen::RoomEditorSprites(), 512) && ok;
    // Must come after all drawing, because DrawCenteredText raises the flag while a picture is
    // being drawn. It fails the run even if each file was written.
    ok = ok && !assetgen::FontWasMissing();
    // No text may be drawn after this. It comes before the test of ok so that both exits free the
    // font.
    assetgen::ReleaseFonts();
    if (!ok) {
        std::fprintf(stderr, "assetgen: failed\n");
        return 1;
    }
    return 0;
}
