/*
 * Starts the reward popups and gold dialogs for callers that have only ids or script words. Each
 * script opener is a pair: a check that returns an error text or nothing, and an action that opens
 * the panel. The actions turn words into ids without testing them again, so they depend on the
 * check having accepted the same words. Table rows and thumbnails are looked up here and packed
 * into records, which PanelController hands to the panels.
 */
#include "rewards/reward_flows.h"

#include <charconv>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "framework/panels/panel_controller.h"
#include "framework/panels/script_openers.h"
#include "framework/tables/common_data.h"
#include "framework/tables/tools.h"
#include "rewards/ask_panel.h"
#include "rewards/get_gold_panel.h"
#include "rewards/gold_unlock_panel.h"
#include "rewards/queue_reward_panel.h"
#include "rewards/reward_ads.h"
#include "rewards/reward_panel.h"
#include "rewards/shop_panel.h"
#include "state/game_data.h"
#include "state/maker_common_data.h"

namespace rewards {

namespace {

using Words = WQ::ScriptOpener::Words;

// Accepts a word only if all of it is a positive decimal int. "12" gives 12; "12a" stops early at
// the "a", "-3" and "0" fail the sign test, and an empty or too large number sets the error code.
std::optional<int> ParseId(const std::string& word) {
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || value <= 0) return std::nullopt;
    return value;
}

// Returns the complaint to show, or nothing when the count lies within least and most and every
// word parses.
std::optional<std::string> NeedIds(const Words& words, size_t least, size_t most) {
    if (words.size() < least || words.size() > most)
        return least == most ? "wants " + std::to_string(least) + " id" : "wants at least " + std::to_string(least) + " id";
    for (const std::string& word : words)
        if (!ParseId(word)) return "\"" + word + "\" is not a positive id";
    return std::nullopt;
}

// Dereferences each parse result untested, so the words must have passed NeedIds.
std::vector<int> Ids(const Words& words) {
    std::vector<int> ids;
    for (const std::string& word : words) ids.push_back(*ParseId(word));
    return ids;
}

// The check proves only that the id is a positive number, so the dress table is searched here and
// an unknown id opens nothing.
void OpenUnlock(int id) {
    const auto& table = MakerCommonData::Instance().DressTableData;
    const auto row = table.find(id);
    if (row == table.end()) {
        engine::Log::Error("open-panel GoldUnlockPanel: no dress item " + std::to_string(id));
        return;
    }
    UnlockDressGoldPtr record;
    record.wearID = std::to_string(id);
    record.GoldNum = row->second.productPrice;
    record.isRole = true;
    // The action runs after this function has returned, so it captures the id by value;
    // GrantGoldDressItem looks the row up again.
    record.callBack = [id] { GrantGoldDressItem(id); };
    WQ::PanelController::Instance().Open<GoldUnlockPanel>({record});
}

void OpenAsk(const Words& words) {
    AskPanel::Args args;
    // The handler closes the dialog itself, for yes and no alike.
    args.callBack = AnswerAction([](bool yes) {
        engine::Log::Info(std::string("AskPanel answered ") + (yes ? "yes" : "no"));
        WQ::PanelController::Instance().Close(AskPanel::kTypeName);
    });
    // The opener's check lets any id through while the language table is empty, so the text can
    // still turn out to be missing here. That is logged and no dialog opens.
    try {
        args.message = WQ::Tools::GetLanguage(*ParseId(words[0]));
    } catch (const WQ::LanguageTextError& error) {
        engine::Log::Error(std::string("open-panel AskPanel: ") + error.what());
        return;
    }
    if (words.size() > 1) args.param = words[1];
    WQ::PanelController::Instance().Open<AskPanel>(args);
}

} // namespace

// Builds one card per id, in the given order, and hands them over as a single queue.
void OpenRatingReward(const std::vector<int>& ids) {
    auto queue = std::make_shared<QueueRewardPanelPtr>();
    for (int id : ids) {
        RewardPanelPtr card;
        // Only the thumbnail lookup is guarded. An id that fails is logged and skipped and the
        // others still get their cards, whereas a throw from the text lookup below would reach the
        // caller.
        try {
            card.show = MakerCommonData::Instance().GetThumbByID(id);
        } catch (const std::exception& error) {
            engine::Log::Error("rating reward: dress item " + std::to_string(id) + " has no card: " + error.what());
            continue;
        }
        card.Des = WQ::Tools::GetLanguage(10046);
        queue->ptrs.push_back(std::move(card));
    }
    WQ::PanelController::Instance().Open<QueueRewardPanel>({queue, RewardTextAction([](const std::string&) {}), {}});
}

// The popup only displays, so ownership and the spending tally are stored before it is opened.
void GrantGoldDressItem(int id) {
    GameData& data = GameData::Instance();
    MakerCommonData& common = MakerCommonData::Instance();
    // Looked up before anything is written, so an id without a row throws here and leaves the game
    // data unchanged.
    const DressJsonObject& row = common.DressTableData.at(id);
    data.SetDressItem(id);
    // The getter and setter share one name, so this reads the tally, adds the price and stores it:
    // 300 with a price of 120 becomes 420.
    data.SpendGold_Item(data.SpendGold_Item() + row.productPrice);
    RewardPanelPtr record;
    record.show = common.GetThumbByID(id);
    record.Des = WQ::Tools::GetLanguage(10046);
    record.isShowRoleAnim = row.hasAnim;
    record.roleAnimID = row.animId;
    WQ::PanelController::Instance().Open<RewardPanel>({record, RewardTextAction([](const std::string&) {})});
}

// A new opener also needs its name in UnregisterScriptOpeners, or it stays registered after the
// layer is undone.
void RegisterScriptOpeners() {
    using WQ::ScriptOpeners;
    ScriptOpeners::Register(ShopPanel::kTypeName,
                            {[](const Words& words) -> std::optional<std::string> {
                                 if (!words.empty()) return "takes no words";
                                 return std::nullopt;
                             },
                             [](const Words&) { WQ::PanelController::Instance().Open<ShopPanel>(); }});
    ScriptOpeners::Register(GetGoldPanel::kTypeName,
                            {[](const Words& words) -> std::optional<std::string> {
                                 if (words.size() > 1) return "takes at most one word (FROM)";
                                 // Rejected here because SetAdCoinTransForm would silently ignore
                                 // an unknown name and keep the earlier opener.
                                 if (words.size() == 1 && !IsAdCoinTransFormName(words[0]))
                                     return "\"" + words[0] + "\" names no opener (HomePanel, RoomPanel, GaChaPanel, TaskPanel)";
                                 return std::nullopt;
                             },
                             [](const Words& words) {
                                 // Without a word the opener set earlier stays in force.
                                 if (!words.empty()) SetAdCoinTransForm(words[0]);
                                 WQ::PanelController::Instance().Open<GetGoldPanel>();
                             }});
    ScriptOpeners::Register(GoldUnlockPanel::kTypeName, {[](const Words& words) { return NeedIds(words, 1, 1); },
                                                         [](const Words& words) { OpenUnlock(*ParseId(words[0])); }});
    ScriptOpeners::Register(QueueRewardPanel::kTypeName,
                            {[](const Words& words) { return NeedIds(words, 1, words.size() + 1); },
                             [](const Words& words) { OpenRatingReward(Ids(words)); }});
    ScriptOpeners::Register(AskPanel::kTypeName,
                            {[](const Words& words) -> std::optional<std::string> {
                                 if (words.empty() || words.size() > 2) return "wants TEXTID [hideBuyGoldPanel]";
                                 const std::optional<int> id = ParseId(words[0]);
                                 if (!id) return "\"" + words[0] + "\" is not a text id";
                                 const auto& texts = WQ::CommonData::Instance().LanguageData;
                                 // An empty table cannot disprove an id, so any positive one
                                 // passes then and OpenAsk handles a missing text.
                                 if (!texts.empty() && !texts.contains(*id))
                                     return "the language table has no text " + words[0];
                                 if (words.size() == 2 && words[1] != AskPanel::kShowBuyGoldTips)
                                     return "the second word can only be hideBuyGoldPanel";
                                 return std::nullopt;
                             },
                             [](const Words& words) { OpenAsk(words); }});
}

void UnregisterScriptOpeners() {
    // Must list the same panel names that RegisterScriptOpeners registers.
    for (const char* name : {ShopPanel::kTypeName, GetGoldPanel::kTypeName, GoldUnlockPanel::kTypeName,
                             QueueRewardPanel::kTypeName, AskPanel::kTypeName})
        WQ::ScriptOpeners::Unregister(name);
}

} // namespace rewards
