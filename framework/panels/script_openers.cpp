/*
 * Keeps script openers in one map by panel name; Check looks a name up and tests its words, and
 * Open later looks it up again and runs it. Registering a name twice replaces the earlier opener.
 */
#include "framework/panels/script_openers.h"

#include <map>

namespace WQ {

namespace {

std::map<std::string, ScriptOpener, std::less<>>& Openers() {
    static std::map<std::string, ScriptOpener, std::less<>> openers;
    return openers;
}

} // namespace

void ScriptOpeners::Register(std::string name, ScriptOpener opener) { Openers()[std::move(name)] = std::move(opener); }

void ScriptOpeners::Unregister(std::string_view name) {
    if (auto it = Openers().find(name); it != Openers().end()) Openers().erase(it);
}

std::optional<std::string> ScriptOpeners::Check(std::string_view name, const ScriptOpener::Words& words) {
    auto it = Openers().find(name);
    if (it == Openers().end()) return "no panel \"" + std::string(name) + "\" can be opened from a script";
    // An opener without a check function accepts any words.
    return it->second.check ? it->second.check(words) : std::nullopt;
}

void ScriptOpeners::Open(std::string_view name, const ScriptOpener::Words& words) {
    if (auto it = Openers().find(name); it != Openers().end() && it->second.open) it->second.open(words);
}

} // namespace WQ
