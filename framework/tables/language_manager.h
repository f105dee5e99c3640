#pragma once
// Chooses the app's language and loads its text table into CommonData.LanguageData. Language
// numbers follow the device's numbering (English 10, French 14, Japanese 22, Chinese Simplified 40);
// row ID = number + 1 of the language list names the text table.
#include <map>
#include <string>

#include "framework/tables/json_base.h"
#include "framework/base/single_ton.h"

namespace WQ {

class LanguageManager : public SingleTon<LanguageManager> {
public:
    static constexpr const char* kPreferenceKey = "Language";
    static constexpr int kEnglish = 10;

    // The current language number; at creation the device's system language.
    int TargetLanguage;

    // The second start-up listener, also run after a change of language. Takes the stored
    // "Language" when there is one; a language without a row in the list falls back to the system
    // language, then English (logged). Throws TableError when no candidate has a row or the text
    // table cannot be read.
    void Init();

    // Switches to a language: checks it has a row and that its texts load, stores it under
    // "Language", reloads the texts and closes the main panel so that screens are rebuilt in it.
    // An unknown language or an unreadable text table changes nothing (logged); returns whether the
    // language changed.
    bool changeLanguage(int language);

    // Whether the language list has a row for the language number.
    bool HasLanguage(int language) const;

private:
    friend class WQ::SingleTon<LanguageManager>;
    LanguageManager();

    // Reads the language's text table into a new map; throws TableError.
    std::map<int, LanguageJsonObject> LoadTexts(int language) const;
};

} // namespace WQ
