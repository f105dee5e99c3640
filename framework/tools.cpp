/*
 * Utilities for language texts, toasts, logging, ids and file reading, all callable without an
 * instance. Text lookups depend on CommonData's LanguageData being loaded first. ShowToast goes
 * through the panel gateway and is skipped when there is none. GetOnlyID and ResetOnlyIdForTests
 * share one stored last id, which lives as long as the program.
 */
#include "framework/tools.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/log.h"
#include "framework/common_data.h"
#include "framework/i_panel_gateway.h"
#include "framework/services.h"

namespace WQ {

namespace {

long long& LastOnlyId() {
    // The smallest long long marks the state before the first id, which no clock reading is
    // expected to equal.
    static long long last = std::numeric_limits<long long>::min();
    return last;
}

template <class T>
std::string Join(const std::vector<T>& values) {
    std::ostringstream text;
    for (std::size_t i = 0; i < values.size(); ++i) text << (i ? "," : "") << values[i];
    return text.str();
}

} // namespace

LanguageTextError::LanguageTextError(int id)
    : std::out_of_range("text id " + std::to_string(id) + " is missing from the language table"), m_id(id) {}

std::string Tools::GetLanguage(int id) {
    if (id == 0) return {};
    const auto& texts = CommonData::Instance().LanguageData;
    auto found = texts.find(id);
    // While the language data are still empty, every id except 0 ends here.
    if (found == texts.end()) throw LanguageTextError(id);
    return found->second.text;
}

std::string Tools::FormatGetLanguage(int id, int v) {
    std::string text = GetLanguage(id);
    const std::string value = std::to_string(v);
    // Continuing after the inserted number leaves it unscanned: "{0} of {0}" with 12 becomes "12
    // of 12".
    for (auto at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + value.size())) {
        text.replace(at, 3, value);
    }
    return text;
}

void Tools::ShowToast(std::string_view content) {
    if (content.empty()) return;
    if (IPanelGateway* panels = PanelGateway::Get("toast")) panels->ShowTextToast(content);
}

void Tools::Print(std::string_view text) { engine::Log::Info(text); }

int Tools::GetOnlyID() {
    const long long seconds = static_cast<long long>(std::floor(Services::Dates().UtcSecondsNow()));
    long long& last = LastOnlyId();
    // A clock that stands still or runs back gives last + 1: after id 500, a reading of 498 yields
    // 501. Once the clock has passed the last id, its own seconds are used again.
    const long long id = (last != std::numeric_limits<long long>::min() && seconds <= last) ? last + 1 : seconds;
    last = id;
    return static_cast<int>(id);
}

void Tools::ResetOnlyIdForTests() { LastOnlyId() = std::numeric_limits<long long>::min(); }

std::string Tools::GetTextForStreamingAssets(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    if (file) text << file.rdbuf();
    // Checked after the copy, so both a failed open and a read error on the file are caught; an
    // empty file still counts as read.
    if (!file || file.bad()) {
        engine::Log::Error("error : " + path);
        return {};
    }
    return std::move(text).str();
}

std::string Tools::ListToString(const std::vector<int>& values) { return Join(values); }
std::string Tools::ListToString(const std::vector<std::string>& values) { return Join(values); }

} // namespace WQ
