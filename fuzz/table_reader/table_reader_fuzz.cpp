// Feeds arbitrary text to the config-table reader as every framework record type: it must load
// records or stop with a TableError, never crash.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "framework/platform/services.h"
#include "framework/tables/table_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A static initializer runs once per process, so the silent log sink is installed on the first
    // input and stays for the later ones.
    static const bool quiet = [] {
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Every path gets this input's text, so the table name below does not matter. The lambda
    // refers to the local string, and each run installs a new reader before it loads anything.
    WQ::Services::SetResourceReader([&text](std::string_view) { return std::optional<std::string>(text); });
    try {
        std::map<int, WQ::LanguageJsonObject> texts;
        WQ::TableManager::LoadTable("Table/fuzz", texts);
    } catch (const WQ::TableError&) {
    }
    try {
        std::map<std::string, WQ::GlobalJsonObject, std::less<>> globals;
        WQ::TableManager::LoadTable("Table/fuzz", globals);
    } catch (const WQ::TableError&) {
    }
    // Both loads share one try block, so the groups are read only when the ads load did not throw.
    try {
        std::vector<WQ::AdvertisementJsonObject> ads;
        WQ::TableManager::LoadTable("Table/fuzz", ads);
        std::vector<WQ::GroupItem> groups;
        WQ::TableManager::LoadTable("Table/fuzz", groups);
    } catch (const WQ::TableError&) {
    }
    return 0;
}
