/*
 * Gives text copy and paste through SDL when a window is running, and through plain memory
 * otherwise.
 */
#include "engine/device/clipboard.h"

#include "engine/core/log.h"

#include <SDL.h>

namespace engine {
namespace {

class SdlClipboard : public Clipboard {
public:
    void SetText(const std::string& text) override {
        if (SDL_SetClipboardText(text.c_str()) != 0)
            Log::Once(LogLevel::Warning, "clipboard-set", std::string("clipboard: ") + SDL_GetError());
    }
    std::string GetText() const override {
        // SDL hands over an allocated string that the caller must release, so the text is copied
        // before SDL_free. Null gives "".
        char* text = SDL_GetClipboardText();
        std::string out = text ? text : "";
        SDL_free(text);
        return out;
    }
};

} // namespace

std::unique_ptr<Clipboard> Clipboard::Create(ClipboardKind kind) {
    if (kind == ClipboardKind::System && SDL_WasInit(SDL_INIT_VIDEO) != 0) return std::make_unique<SdlClipboard>();
    return std::make_unique<MemoryClipboard>();
}

} // namespace engine
