#pragma once
// Synthesised sounds: the button "click" (a short soft pop) and a short, seamless music loop.
#include <vector>

namespace assetgen {

inline constexpr int kSoundRate = 22050;

std::vector<float> SynthesiseClick();
// Eight seconds at 120 beats a minute; notes that ring past the end continue at the start, so the
// loop has no seam.
std::vector<float> SynthesiseMusicLoop();

} // namespace assetgen
