/*
 * Settles which language is current and fills CommonData's LanguageData with that language's
 * texts. A language number leads to a row of LanguageTable, and the row's jsonName leads to the
 * text table that LoadTexts reads. Init lets a TableError pass to its caller, while changeLanguage
 * logs it and returns false. LanguageTable has to be filled before either of them runs.
 */
#include "framework/tables/language_manager.h"

#include "engine/core/log.h"
#include "framework/tables/common_data.h"
#include "framework/platform/panel_gateway.h"
#include "framework/platform/services.h"
#include "framework/tables/table_manager.h"

namespace WQ {

LanguageManager::LanguageManager() : TargetLanguage(Services::SystemLanguage()) {}

bool LanguageManager::HasLanguage(int language) const {
    return CommonData::Instance().LanguageTable.count(language + 1) > 0;
}

std::map<int, LanguageJsonObject> LanguageManager::LoadTexts(int language) const {
    const auto& list = CommonData::Instance().LanguageTable;
    // The row ID is the language number + 1, so English (10) is looked up under 11.
    auto row = list.find(language + 1);
    if (row == list.end()) {
        throw TableError("Table/default_language", 0, "no row for language " + std::to_string(language));
    }
    std::map<int, LanguageJsonObject> texts;
    TableManager::LoadTable("Table/" + row->second.jsonName, texts);
    return texts;
}

void LanguageManager::Init() {
    PreferenceStore& preferences = Services::Preferences();
    if (preferences.HasKey(kPreferenceKey)) TargetLanguage = preferences.GetInt(kPreferenceKey, TargetLanguage);
    if (!HasLanguage(TargetLanguage)) {
        const int wanted = TargetLanguage;
        const int system = Services::SystemLanguage();
        // With 14 stored but no row 15, a system language of 22 is taken if row 23 exists,
        // otherwise 10. English is not checked here; LoadTexts throws if its row is absent too.
        TargetLanguage = HasLanguage(system) ? system : kEnglish;
        engine::Log::Warning("Language " + std::to_string(wanted) + " has no row in the language list; using " +
                             std::to_string(TargetLanguage));
    }
    // Emptied first, so that a throw from LoadTexts leaves no texts of a previous language behind.
    CommonData::Instance().LanguageData = {};
    CommonData::Instance().LanguageData = LoadTexts(TargetLanguage);
}

bool LanguageManager::changeLanguage(int language) {
    if (!HasLanguage(language)) {
        engine::Log::Error("changeLanguage: language " + std::to_string(language) + " has no row in the language list");
        return false;
    }
    // Loading into a local map keeps the current language, the stored preference and the shown
    // texts unchanged if the table fails.
    std::map<int, LanguageJsonObject> texts;
    try {
        texts = LoadTexts(language);
    } catch (const TableError& error) {
        engine::Log::Error(std::string("changeLanguage: ") + error.what());
        return false;
    }
    TargetLanguage = language;
    Services::Preferences().SetInt(kPreferenceKey, language);
    CommonData::Instance().LanguageData = std::move(texts);
    if (PanelGateway* panels = PanelGateway::Get("close the main panel after a change of language")) {
        panels->CloseMainPanel();
    }
    return true;
}

} // namespace WQ
