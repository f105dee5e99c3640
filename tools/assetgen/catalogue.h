#pragma once
// Writes the character art into the packaged data folder: the base skeleton group "10001", one
// group per item and face set (skeleton, its own texture), the attachment lists under
// "SpineDressJson/", and the thumbnail groups (see CHARACTER_ART.md).
#include <cairo.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tools/assetgen/sprite_def.h"

namespace assetgen {

// Returns false (with a message on stderr) when a bundle cannot be written. With a preview folder,
// also writes sheets of the body, of every category's items on the body and of a full outfit.
bool WriteCharacterArt(const std::filesystem::path& out, const std::filesystem::path& preview);

// Draws the base character standing, full body, wearing the catalogue items itemIds (their own
// hair replaces the default one), in the default skin and hair tints, fitted into x, y, w, h.
void DrawDressedCharacter(cairo_t* cr, const std::vector<int>& itemIds, double x, double y, double w, double h);

// Packs the sprites into one atlas and writes the group bundle "thumb/<group in lower case>.bytes"
// (and, with a preview folder, its sheet). False (with a message on stderr) when it cannot.
bool WriteThumbGroup(const std::filesystem::path& out, const std::filesystem::path& preview, const std::string& group,
                     const std::vector<SpriteDef>& sprites);

} // namespace assetgen
