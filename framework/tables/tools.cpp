/*
 * Static and instance helpers that sit between game code and the shared services. Text lookups
 * read CommonData's LanguageData, so a language must be loaded before a non-zero id is asked for.
 * The device, panel and tween helpers fetch their service by a purpose text and do nothing when it
 * is absent. The one state kept here is the last id handed out, which GetOnlyID advances and
 * ResetOnlyIdForTests clears.
 */
#include "framework/tables/tools.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/node.h"
#include "engine/ui/text.h"
#include "framework/tables/common_data.h"
#include "framework/platform/panel_gateway.h"
#include "framework/platform/services.h"

namespace WQ {

namespace {

// Holds the last id for the whole run; the smallest long long means that none has been given yet.
long long& LastOnlyId() {
    static long long last = std::numeric_limits<long long>::min();
    return last;
}

template <class T>
std::string Join(const std::vector<T>& values) {
    // The comma goes before every value except the first, so 3, 5, 8 become "3,5,8" and an empty
    // list becomes "".
    std::ostringstream text;
    for (std::size_t i = 0; i < values.size(); ++i) text << (i ? "," : "") << values[i];
    return text.str();
}

} // namespace

LanguageTextError::LanguageTextError(int id)
    : std::out_of_range("text id " + std::to_string(id) + " is missing from the language table"), m_id(id) {}

std::string Tools::GetLanguage(int id) {
    if (id == 0) return {};
    const auto& texts = CommonData::Instance().LanguageData;
    auto found = texts.find(id);
    if (found == texts.end()) throw LanguageTextError(id);
    return found->second.text;
}

std::string Tools::FormatGetLanguage(int id, int v) {
    std::string text = GetLanguage(id);
    const std::string value = std::to_string(v);
    // The search resumes behind the inserted digits, so replaced text is not scanned again.
    // "{0}/{0}" with 7 becomes "7/7", and a text without the mark is returned unchanged.
    for (auto at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + value.size())) {
        text.replace(at, 3, value);
    }
    return text;
}

void Tools::ShowToast(std::string_view content) {
    if (content.empty()) return;
    if (PanelGateway* panels = PanelGateway::Get("toast")) panels->ShowTextToast(content);
}

void Tools::Print(std::string_view text) { engine::Log::Info(text); }

void Tools::CreateLink(engine::Text* text, std::function<void()> onClickBtn) {
    if (!text) return;
    engine::Node& owner = text->GetNode();
    engine::Node* line = owner.CreateChild("Underline");
    // Starts with a single "_" so that its preferred width can serve as the unit below. Font, size
    // and the other looks must be copied before that measurement, because they affect the width.
    auto* underline = line->AddComponent<engine::Text>("_");
    underline->SetFont(text->Font());
    underline->SetFontSize(text->FontSize());
    underline->SetAlignment(text->Alignment());
    underline->SetOverflow(text->Overflow());
    underline->SetLineSpacing(text->LineSpacing());
    underline->SetColor(text->GetColor());
    underline->SetMaterial(text->GetMaterial());
    // The underline lies over the text's node, so it must not catch the taps meant for the button
    // there.
    underline->SetRaycastTarget(false);
    line->SetPivot(owner.Pivot());
    line->SetLocalScale(1.f);
    line->SetAnchors(engine::Vec2{0, 0}, engine::Vec2{1, 1});
    line->SetSizeDelta(engine::Vec2{0, -15});
    line->SetAnchoredPosition(engine::Vec2{0, 0});

    const float unit = underline->PreferredWidth();
    // A text 105 wide with a unit of 10 gives 10.5, which rounds to 10 underscores in the default
    // rounding mode. A unit of 0 would divide by zero, so it falls back to one, and a count of 1
    // or less keeps the "_" already set.
    const int count = unit > 0 ? static_cast<int>(std::nearbyint(text->PreferredWidth() / unit)) : 1;
    if (count > 1) underline->SetText(std::string(static_cast<std::size_t>(count), '_'));

    if (onClickBtn) {
        auto* button = owner.GetComponent<engine::Button>();
        // An existing button is reused and keeps its other listeners; the handler is registered
        // with the node's lifetime.
        if (!button) button = owner.AddComponent<engine::Button>();
        button->OnClicked().AddListener(std::move(onClickBtn), owner.Lifetime());
    }
}

int Tools::GetOnlyID() {
    const long long seconds = static_cast<long long>(std::floor(Services::Dates().UtcSecondsNow()));
    long long& last = LastOnlyId();
    // If the clock reads 1000 on three calls in a row, the ids are 1000, 1001 and 1002. A call at
    // second 1001 then gives 1003, as the clock is still not past the last id. The same branch
    // covers a clock that was set back.
    const long long id = (last != std::numeric_limits<long long>::min() && seconds <= last) ? last + 1 : seconds;
    last = id;
    return static_cast<int>(id);
}

void Tools::ResetOnlyIdForTests() { LastOnlyId() = std::numeric_limits<long long>::min(); }

std::string Tools::GetTextForStreamingAssets(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    if (file) text << file.rdbuf();
    // An empty file sets the fail state on the text stream, not on the file, so it yields ""
    // without an error being logged.
    if (!file || file.bad()) {
        engine::Log::Error("error : " + path);
        return {};
    }
    return std::move(text).str();
}

void Tools::CopyString(const std::string& text) {
    if (engine::Device* device = Services::Device("clipboard")) device->GetClipboard().SetText(text);
}

void Tools::ScanFile(const std::vector<std::string>& paths) {
    engine::Device* device = Services::Device("media scan");
    if (!device) return;
    try {
        device->Media().ScanFile(paths);
    } catch (const std::exception&) {
        // A failed scan only means the gallery indexes the files later.
    }
}

engine::Tween Tools::RepeatInterval(int repeat, float intervalTime, std::function<void()> action,
                                    std::function<void()> endAction) {
    engine::TweenManager* tweens = Services::Tweens("repeating timer");
    if (!tweens) return {};
    // Shared ownership keeps one counter even if the callback object is copied, and lets the
    // non-mutable lambda change it.
    auto remaining = std::make_shared<int>(repeat);
    // A tween of a number from 0 to 0 changes nothing and serves as the clock.
    engine::Tween tween = tweens->Value(0, 0, intervalTime, nullptr);
    tween.SetLoops(repeat < 0 ? -1 : std::max(repeat, 1))
        .OnStepComplete([remaining, action = std::move(action), endAction = std::move(endAction)] {
            if (action) action();
            // The count drops after the action, so with 3 repeats it goes 2, 1, 0 and endAction
            // follows the third action. A repeat of -1 starts below zero and moves away from it,
            // so endAction does not run.
            if (--*remaining == 0 && endAction) endAction();
        });
    return tween;
}

void Tools::OpenURL(const std::string& url) {
    engine::Device* device = Services::Device("open a link");
    if (!device) return;
    // Only a refusal is logged; other results of opening the link pass without a message.
    if (device->Links().Open(url) == engine::LinkResult::Refused) engine::Log::Warning("link refused: " + url);
}

void Tools::OpenAppStore(const std::string&) {
    if (engine::Device* device = Services::Device("store page")) device->OpenStorePage();
}

void Tools::ShareSprite(const std::string& filePath, const std::string& title, const std::string& shareURL) {
    engine::Device* device = Services::Device("share");
    if (!device) return;
    const engine::ShareResult result = device->Share().SharePicture(filePath, title, shareURL);
    if (!result) engine::Log::Error("share failed: " + result.error);
}

std::string Tools::ListToString(const std::vector<int>& values) { return Join(values); }
std::string Tools::ListToString(const std::vector<std::string>& values) { return Join(values); }

} // namespace WQ
