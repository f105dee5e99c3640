#pragma once
// The system clipboard (text). In a window it is SDL's; headless it is kept in memory.
#include <memory>
#include <string>

namespace engine {

enum class ClipboardKind { System, Memory };

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void SetText(const std::string& text) = 0;
    // "" when the clipboard holds no text.
    virtual std::string GetText() const = 0;

    // System falls back to memory when SDL's video subsystem is not running.
    static std::unique_ptr<Clipboard> Create(ClipboardKind kind);
};

class MemoryClipboard : public Clipboard {
public:
    void SetText(const std::string& text) override { m_text = text; }
    std::string GetText() const override { return m_text; }

private:
    std::string m_text;
};

} // namespace engine
