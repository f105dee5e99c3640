#pragma once
// The framework's utilities: text lookup by id, toasts with a literal text, the run-unique
// time-based id, reading a packaged text file, list joins, and the silent log hook.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tween/tween.h"

namespace engine {
class Text;
}
#include "framework/base/single_ton.h"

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
    template <class T, class Color>
    static void Log(const T&, const Color&) {}
    // Writes the text to the runtime log.
    static void Print(std::string_view text);

    // Underlines a text: a child "Underline" that copies the text's look, shows "_" repeated to the
    // text's width (rounded half to even, at least one) 15 units below its top edge and takes no
    // pointer input. With a handler, the text's own node gets a button that runs it on a tap.
    // Nothing for a null text.
    static void CreateLink(engine::Text* text, std::function<void()> onClickBtn = {});

    // Whole seconds since 1970-01-01 00:00 UTC, but never the same number twice in a run: at least
    // the last id + 1, so two characters created within one second get different ids.
    static int GetOnlyID();

    // The whole text of a file in the packaged data folder (full path), or "" after logging
    // "error : " and the path when it cannot be read.
    static std::string GetTextForStreamingAssets(const std::string& path);

    static std::string ListToString(const std::vector<int>& values);
    static std::string ListToString(const std::vector<std::string>& values);

    // Puts the text on the system clipboard.
    static void CopyString(const std::string& text);
    // Asks the media scanner to index the files (errors are swallowed).
    static void ScanFile(const std::vector<std::string>& paths);

    // A repeating timer on the game clock: runs action after every interval, `repeat` times
    // (-1: until the returned tween is killed), then endAction once after the last action.
    // An inactive tween when no tween manager is registered.
    engine::Tween RepeatInterval(int repeat, float intervalTime, std::function<void()> action,
                                 std::function<void()> endAction = {});
    // Opens an address in the browser or the app that handles it (http, https and mailto only).
    void OpenURL(const std::string& url);
    // Opens the game's own store page (the address from the settings); the app id is ignored.
    void OpenAppStore(const std::string& appId = {});
    // Hands a picture file, a title and a link to the system's share sheet.
    void ShareSprite(const std::string& filePath, const std::string& title, const std::string& shareURL);

    // The analytics senders ask this before sending; always true.
    bool MarkFilter() const { return true; }

    // Forgets the last id (tests).
    static void ResetOnlyIdForTests();

private:
    friend class WQ::SingleTon<Tools>;
    Tools() = default;
};

} // namespace WQ
