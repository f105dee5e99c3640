/*
 * Keeps one program-wide pointer to the panel gateway, which Set replaces without taking
 * ownership; Get returns null until one is set, so callers must test the result.
 */
#include "framework/i_panel_gateway.h"

#include <string>

#include "engine/core/log.h"

namespace WQ {

namespace {

IPanelGateway*& Registered() {
    static IPanelGateway* gateway = nullptr;
    return gateway;
}

} // namespace

void PanelGateway::Set(IPanelGateway* gateway) { Registered() = gateway; }

IPanelGateway* PanelGateway::Get(std::string_view what) {
    if (IPanelGateway* gateway = Registered()) return gateway;
    // The log key contains `what`, so each skipped operation gets its own message.
    engine::Log::Once(engine::LogLevel::Info, "WQ.PanelGateway." + std::string(what),
                      "No panel controller registered yet; skipped: " + std::string(what));
    return nullptr;
}

} // namespace WQ
