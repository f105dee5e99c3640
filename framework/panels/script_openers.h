#pragma once
// How a script's `open-panel NAME [WORD...]` opens a panel: the layer that owns the panel registers
// an opener under the panel's name, which checks the words (before the script starts) and turns
// them into the panel's real arguments (records, callbacks) when the line runs.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace WQ {

struct ScriptOpener {
    using Words = std::vector<std::string>;
    // Why the words do not fit (nothing when they do).
    std::function<std::optional<std::string>(const Words&)> check;
    std::function<void(const Words&)> open;
};

class ScriptOpeners {
public:
    static void Register(std::string name, ScriptOpener opener);
    static void Unregister(std::string_view name);
    // Nothing when the name has an opener and the words fit, else why not.
    static std::optional<std::string> Check(std::string_view name, const ScriptOpener::Words& words);
    // Opens with checked words; an unknown name does nothing.
    static void Open(std::string_view name, const ScriptOpener::Words& words);
};

} // namespace WQ
