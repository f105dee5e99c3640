#pragma once
// Sizes the underline of a link text. Type 1 stretches the line image to the link text's width;
// type 0 fills the underline text with as many "_" as fit under the link text (at least one).
// Runs with Type when it starts (its first update).
#include "engine/ui/component.h"
#include "engine/ui/node.h"

namespace WQ {

class UnderLine : public engine::Component {
public:
    static constexpr const char* kUnderscore = "_";

    void Update(float dt) override;
    void SetURLUnderLine(int type);

    engine::NodeHandle URL;          // carries the link text
    engine::NodeHandle URL_UderLine; // carries the underline text
    engine::NodeHandle Line_Image;   // carries the line image
    int Type = 0;

private:
    bool m_started = false;
};

} // namespace WQ
