/*
 * Fills and animates the card inside a reward popup. Bind must run first: it resolves the nodes
 * the other methods use without null tests, and decides whether the opening clip can be relied on
 * to reveal OK. After that each Show fills in a record, hides OK and replays the clip, and the
 * owning panel calls ShowOk when the clip's event arrives. The pulse started there runs until
 * KillPulse or the end of the owner's lifetime.
 */
#include "rewards/reward_card.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/clip_player.h"
#include "engine/ui/image.h"
#include "engine/ui/node.h"
#include "engine/ui/text.h"
#include "framework/panels/panel_base.h"
#include "framework/panels/panel_controller.h"
#include "framework/tables/language_manager.h"
#include "framework/tables/tools.h"
#include "framework/widgets/ani_event.h"
#include "rewards/reward_support.h"

namespace {

// Language numbers that show the Chinese title decoration: Chinese, Simplified, Traditional.
bool IsChinese(int language) { return language == 6 || language == 40 || language == 41; }

engine::Node& Child(engine::Node& root, const std::string& templatePath, std::string_view path) {
    return rewards::RequireChild(root, templatePath, path);
}

template <class T>
T& Component(engine::Node& root, const std::string& templatePath, std::string_view path) {
    return rewards::RequireComponent<T>(root, templatePath, path);
}

// Looks through the clip's own event list, so it tells before anything plays whether OK would ever
// be announced. A missing clip counts as no.
bool RaisesOkEvent(const engine::ClipPlayer& player) {
    const engine::Clip* clip = player.FindClip(RewardCard::kOpenClip);
    if (!clip) return false;
    return std::any_of(clip->events.begin(), clip->events.end(),
                       [](const engine::ClipEvent& event) { return event.name == RewardCard::kOkEvent; });
}

} // namespace

void RewardCard::Bind(engine::Node& root, const std::string& templatePath, engine::LifetimeRef owner) {
    m_owner = owner;
    m_body = &Child(root, templatePath, "Ani/BG");
    m_show = &Component<engine::Image>(root, templatePath, "Ani/BG/itemBg/show");
    m_bgRect = &Child(root, templatePath, "Ani/BG/itemBg");
    m_desBg = &Component<engine::Image>(root, templatePath, "Ani/BG/DesBg");
    m_des = &Component<engine::Text>(root, templatePath, "Ani/BG/DesBg/Des");
    m_num = &Component<engine::Text>(root, templatePath, "Ani/BG/NumText");
    // The results of these two lookups are dropped on purpose: RequireChild throws if the template
    // lacks the node, so a broken template fails here.
    Child(root, templatePath, "Ani/BG/ef");
    Child(root, templatePath, "Ani/BG/animEffect");
    m_okButton = &Component<engine::Button>(root, templatePath, "Ani/BG/OK");
    m_ok = &m_okButton->GetNode();
    Component<engine::Text>(root, templatePath, "Ani/BG/title/Text").SetText(WQ::Tools::GetLanguage(10014));
    const bool chinese = IsChinese(WQ::LanguageManager::Instance().TargetLanguage);
    Child(root, templatePath, "Ani/BG/title/cn").SetActive(chinese);
    Child(root, templatePath, "Ani/BG/title/en").SetActive(!chinese);
    m_ok->SetActive(false);
    m_num->GetNode().SetActive(false);

    engine::Node& ani = Child(root, templatePath, "Ani");
    m_ani = ani.GetComponent<engine::ClipPlayer>();
    // The null test must stay first, because RaisesOkEvent gets the dereferenced player. The flag
    // also covers Show, which reaches m_ani->Play only when it is false and m_ani is therefore
    // set.
    m_okAtOnce = !m_ani || !RaisesOkEvent(*m_ani) || !ani.GetComponent<WQ::AniEvent>();
    if (m_okAtOnce)
        engine::Log::Error(templatePath + ": the clip \"" + kOpenClip + "\" on \"Ani\" does not raise \"" + kOkEvent +
                           "\"; OK shows at once");
}

void RewardCard::Show(const RewardPanelPtr& record, bool growBacking) {
    m_show->SetSprite(record.show);
    m_show->GetNode().SetActive(record.show != nullptr);
    if (record.show) m_show->SetNativeSize();
    // Must follow SetNativeSize, since it reads the size that call sets. A picture of 200 by 120
    // gives a backing of 250 by 170.
    if (growBacking && record.show) m_bgRect->SetSizeDelta(m_show->GetNode().SizeDelta() + engine::Vec2{50, 50});
    m_desBg->SetEnabled(record.showDesBg);
    m_des->SetText(record.Des.value_or(""));
    m_num->GetNode().SetActive(record.num > 1);
    if (record.num > 1) m_num->SetText("X" + std::to_string(record.num));
    m_ok->SetActive(false);
    if (m_okAtOnce) {
        ShowOk();
        return;
    }
    m_ani->Play(kOpenClip);
}

void RewardCard::ShowOk() {
    m_ok->SetActive(true);
    // The pulse loops forever, so a repeated OK event must not start a second one on the same
    // node's scale.
    if (m_pulse.IsActive()) return;
    m_pulse = rewards::StartOkPulse(*m_ok, m_owner);
}

void RewardCard::KillPulse() { m_pulse.Kill(); }
