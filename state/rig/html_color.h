#pragma once
// Hex colour texts as the colour tables and save records hold them.
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/types.h"

// Parses "#" followed by 3, 4, 6 or 8 hex digits (RGB, RGBA, RRGGBB, RRGGBBAA; without alpha
// digits the colour is opaque). nullopt for anything else, including an empty text.
std::optional<engine::Color> ParseHtmlColor(std::string_view text);

// The colour as eight upper-case hex digits RRGGBBAA (channels rounded to 0..255), as the colour
// pickers write it; ToHtmlStringRGB gives the six digits RRGGBB.
std::string ToHtmlStringRGBA(engine::Color color);
std::string ToHtmlStringRGB(engine::Color color);
