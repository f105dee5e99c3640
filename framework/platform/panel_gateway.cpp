/*
 * Holds one process-wide gateway pointer that Set replaces and Get hands out, with null as an
 * answer callers must check for.
 */
#include "framework/platform/panel_gateway.h"

#include <string>

#include "engine/core/log.h"

namespace WQ {

namespace {

PanelGateway*& Registered() {
    static PanelGateway* gateway = nullptr;
    return gateway;
}

} // namespace

void PanelGateway::Set(PanelGateway* gateway) { Registered() = gateway; }

PanelGateway* PanelGateway::Get(std::string_view what) {
    if (PanelGateway* gateway = Registered()) return gateway;
    // The log key includes what, so each skipped action gets its own single line.
    engine::Log::Once(engine::LogLevel::Info, "WQ.PanelGateway." + std::string(what),
                      "No panel controller registered yet; skipped: " + std::string(what));
    return nullptr;
}

} // namespace WQ
