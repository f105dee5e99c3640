#pragma once
// The framework's utilities: text lookup by id, toasts with a literal text, the run-unique
// time-based id, reading a packaged text file, list joins, and the silent log hook.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "framework/single_ton.h"

namespace WQ {

// A text id that the current language table lacks: the language data are incomplete.
class LanguageTextError : public std::out_of_range {
public:
    explicit LanguageTextError(int id);
    int Id() const { return m_id; }

private:
    int m_id;
};

class Tools : public SingleTon<Tools> {
public:
    // 0 gives the empty text; any other id the text of its row in CommonData.LanguageData.
    // Throws LanguageTextError for an id the table lacks (no fallback language, no placeholder).
    static std::string GetLanguage(int id);
    // GetLanguage(id) with {0} replaced by v in decimal.
    static std::string FormatGetLanguage(int id, int v);

    // Opens the toast with the literal text; the empty text shows nothing.
    static void ShowToast(std::string_view content);

    // The framework's log hook: prints nothing.
    template <class T>
    static void Log(const T&) {}
    // Writes the text to the runtime log.
    static void Print(std::string_view text);

    // Whole seconds since 1970-01-01 00:00 UTC, but never the same number twice in a run: at least
    // the last id + 1, so two characters created within one second get different ids.
    static int GetOnlyID();

    // The whole text of a file in the packaged data folder (full path), or "" after logging
    // "error : " and the path when it cannot be read.
    static std::string GetTextForStreamingAssets(const std::string& path);

    static std::string ListToString(const std::vector<int>& values);
    static std::string ListToString(const std::vector<std::string>& values);

    // The analytics senders ask this before sending; always true.
    bool MarkFilter() const { return true; }

    // Forgets the last id (tests).
    static void ResetOnlyIdForTests();

private:
    friend class WQ::SingleTon<Tools>;
    Tools() = default;
};

} // namespace WQ
