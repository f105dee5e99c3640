/*
 * Lets a script open the dress editor for a new character or a stored one. Check returns a
 * complaint, or nothing when the words are fine, and Open does not repeat its tests.
 */
#include "home/editor_script_opener.h"

#include <charconv>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "framework/panels/panel_controller.h"
#include "framework/panels/script_openers.h"
#include "home/dress_panel_new.h"
#include "state/wq_local_data_manager.h"

namespace {

using Words = WQ::ScriptOpener::Words;

// The whole word must be a number that fits an int and is not negative: "12" gives 12, while
// "12a", "-3" and an empty word give nothing.
std::optional<int> SaveId(const std::string& word) {
    int id = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), id);
    if (error != std::errc{} || end != word.data() + word.size() || id < 0) return std::nullopt;
    return id;
}

std::optional<std::string> Check(const Words& words) {
    if (words.empty() || (words.size() == 1 && words[0] == "Create")) return std::nullopt;
    if (words.size() == 2 && words[0] == "Edit") {
        if (!SaveId(words[1])) return "\"" + words[1] + "\" is not a save id";
        return std::nullopt;
    }
    return "wants nothing, Create, or Edit SAVEID";
}

void Open(const Words& words) {
    // Covers both no words at all and the single word Create.
    if (words.size() < 2) {
        WQ::PanelController::Instance().Open<DressPanelNew>({PanelOpenType::Create, {}});
        return;
    }
    const std::string path = "/BodySave/BodySave" + words[1] + ".data";
    std::optional<LocalRoleData> role = WQ::LocalDataManager::ReadData<LocalRoleData>(path);
    // A character that cannot be read opens no panel, rather than an editor that would start a new
    // one.
    if (!role) {
        engine::Log::Error("open-panel DressPanelNew: no readable character at " + path);
        return;
    }
    WQ::PanelController::Instance().Open<DressPanelNew>({PanelOpenType::Edit, *role});
}

} // namespace

void RegisterEditorScriptOpener(engine::Registrations& registrations) {
    WQ::ScriptOpeners::Register(DressPanelNew::kTypeName, {&Check, &Open});
    // Pairs the registration with its undo, so the opener stays known only until registrations
    // runs it.
    registrations.Add([] { WQ::ScriptOpeners::Unregister(DressPanelNew::kTypeName); });
}
