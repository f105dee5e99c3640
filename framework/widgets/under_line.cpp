#include "framework/widgets/under_line.h"

#include <cmath>
#include <string>

#include "engine/ui/text.h"

namespace WQ {
namespace {

// A link many screens wide is not a link; stops a runaway fill on odd measures.
constexpr int kMaxUnderscores = 1000;

engine::Text* TextOf(const engine::NodeHandle& handle) {
    engine::Node* node = handle.Get();
    return node ? node->GetComponent<engine::Text>() : nullptr;
}

} // namespace

void UnderLine::Update(float) {
    if (m_started) return;
    m_started = true;
    SetURLUnderLine(Type);
}

void UnderLine::SetURLUnderLine(int type) {
    engine::Text* link = TextOf(URL);
    if (!link) return;
    if (type == 1) {
        if (engine::Node* line = Line_Image.Get()) line->SetSize({link->PreferredWidth(), line->Size().y});
    } else if (type == 0) {
        engine::Text* under = TextOf(URL_UderLine);
        if (!under) return;
        under->SetText(kUnderscore);
        const float unit = under->PreferredWidth();
        // Without a measurable "_" (no font) one "_" stays.
        if (!(unit > 0)) return;
        // Halves go to the even number (the default rounding mode).
        const float ratio = std::nearbyint(link->PreferredWidth() / unit);
        const int n = ratio > kMaxUnderscores ? kMaxUnderscores : static_cast<int>(ratio);
        if (n >= 2) under->SetText(std::string(static_cast<size_t>(n), '_'));
    }
}

} // namespace WQ
