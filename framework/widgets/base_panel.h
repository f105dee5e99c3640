#pragma once
// An empty screen component kept for templates that carry it: Init, Show and Hide do nothing.
#include "engine/ui/component.h"

namespace WQ {

class BasePanel : public engine::Component {
public:
    virtual void Init() {}
    virtual void Show() {}
    virtual void Hide() {}
};

} // namespace WQ
