/*
 * Maps a colour's index to its text; the constants' numbers and the table's order have to change
 * together, so 3 gives "#00BFFF".
 */
#include "framework/base/log_color.h"

#include <array>

namespace WQ {

const LogColor LogColor::HotPink{0};
const LogColor LogColor::Crimson{1};
const LogColor LogColor::Magenta{2};
const LogColor LogColor::DeepSkyBlue{3};
const LogColor LogColor::Cyan{4};
const LogColor LogColor::Green{5};
const LogColor LogColor::Yellow{6};

std::string_view LogColor::ToString() const {
    static constexpr std::array<std::string_view, 7> kTexts = {"#FF69B4", "#DC143C", "#FF00FF", "#00BFFF",
                                                               "#00FFFF", "#00FF00", "#FFFF00"};
    // The public constructor takes any int, so -1 or 7 reaches this check and gets an empty view.
    return m_index >= 0 && m_index < static_cast<int>(kTexts.size()) ? kTexts[static_cast<std::size_t>(m_index)]
                                                                      : std::string_view();
}

} // namespace WQ
