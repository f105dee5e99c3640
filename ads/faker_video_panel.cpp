/*
 * Plays one of the game's own clips as an ad. Inited binds the nodes, fits them to the canvas,
 * draws a table id by weight and starts its clip. OnShow then switches the sound off and starts
 * the timer that reveals the close button, and OnClosed stops both timer and clip and broadcasts
 * the stored sound state. An empty pick list sets m_empty, which makes OnShow close the panel at
 * once and holds back both sound broadcasts.
 */
#include "ads/faker_video_panel.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/ui/button.h"
#include "engine/ui/video_player.h"
#include "framework/events/event_center.h"
#include "framework/events/event_type.h"
#include "framework/panels/panel_controller.h"
#include "framework/tables/common_data.h"
#include "framework/tables/tools.h"
#include "state/game_data.h"

namespace {

engine::RandomStream* g_random = nullptr;

} // namespace

void FakerVideoPanel::SetRandom(engine::RandomStream* random) { g_random = random; }

std::vector<int> FakerVideoPanel::BuildPickList() {
    std::vector<int> list;
    // Repeating ids turns an even draw into a weighted one: ids 1 and 2 with Probability 3 and 1
    // give 1, 1, 1, 2, so id 1 has three chances in four. A row with Probability 0 or less is left
    // out.
    for (const auto& [id, row] : WQ::CommonData::Instance().AdvertisementTable)
        for (int i = 0; i < row.Probability; ++i) list.push_back(id);
    return list;
}

void FakerVideoPanel::OnInit() {
    PanelPath = "Prefabs/FakerVideo";
    panelOrder = WQ::PanelOrder::CanvasTips;
    cacheType = WQ::CacheType::RealTime;
}

void FakerVideoPanel::Inited() {
    m_video = &BindNode("Video");
    m_top = &BindNode("Top");
    m_timeBg = &BindNode("Top/TimeBg");
    m_close = &BindNode("Top/CloseBtn");
    // Taken before FitLayout overwrites the positions, so that each fit scales the original values
    // and a repeated call does not compound the scale.
    m_timeBgPos = m_timeBg->AnchoredPosition();
    m_closePos = m_close->AnchoredPosition();
    SetLanguageText("Top/TimeBg/Text", 30502);
    engine::TemplateLibrary* templates = WQ::PanelController::Instance().Templates();
    if (!templates) throw WQ::PanelBindError("FakerVideoPanel: no template library for the clips");
    m_player = m_video->AddComponent<engine::VideoPlayer>(*templates);
    // Bound once: a second open binds nothing twice.
    const engine::LifetimeRef life = Lifetime();
    Bind<engine::Button>("Top/CloseBtn").OnClicked().AddListener([this] { OnCloseCallBack(); }, life);
    Bind<engine::Button>("Video").OnClicked().AddListener([this] { OpenUrl(); }, life);

    FitLayout(Root()->Size().y);
    m_close->SetActive(false);
    RadomList = BuildPickList();
    if (RadomList.empty()) {
        m_empty = true;
        return;
    }
    // Without a registered stream the first entry is taken.
    PickedId = RadomList[g_random ? g_random->Range(0, static_cast<int>(RadomList.size())) : 0];
    const WQ::AdvertisementJsonObject& row = WQ::CommonData::Instance().AdvertisementTable.at(PickedId);
    LinkUrl = row.Link;
    if (m_player->SetClip("Res/Video/" + row.Video_number)) m_player->Play();
}

void FakerVideoPanel::FitLayout(float h) {
    // For h = 990 the scale is 0.5 and the video becomes 540 x 990; Top gets the same width but
    // keeps its own height.
    const float a = h / kClipHeight;
    m_video->SetSizeDelta({kClipWidth * a, h});
    m_top->SetSizeDelta({kClipWidth * a, m_top->SizeDelta().y});
    m_timeBg->SetLocalScale(a);
    m_close->SetLocalScale(a);
    m_timeBg->SetAnchoredPosition(m_timeBgPos * a);
    m_close->SetAnchoredPosition(m_closePos * a);
}

void FakerVideoPanel::OnShow() {
    PanelBase::OnShow();
    if (m_empty) {
        engine::Log::Once(engine::LogLevel::Warning, "FakerVideoPanel.Empty",
                          "the house video table has nothing to pick; the house video stays closed");
        Close();
        return;
    }
    WQ::EventCenter::Broadcast<EventType::OnSoundStateChange>(false);
    // A timer left from an earlier show could reveal the button too early.
    m_closeTimer.Kill();
    // The callback holds the node's handle instead of the panel, and does nothing once the node is
    // gone.
    m_closeTimer = WQ::Tools::Instance().RepeatInterval(1, time, [node = m_close->Handle()] {
        if (engine::Node* close = node.Get()) close->SetActive(true);
    });
}

void FakerVideoPanel::OpenUrl() { WQ::Tools::Instance().OpenURL(LinkUrl); }

void FakerVideoPanel::OnCloseCallBack() {
    // Only the close button resets these two shared values; the Close for an empty table in OnShow
    // leaves them as they were.
    WQ::CommonData& common = WQ::CommonData::Instance();
    common.canPlayInsert = false;
    common.insertTimer = 60;
    Close();
}

void FakerVideoPanel::OnClosed() {
    PanelBase::OnClosed();
    m_closeTimer.Kill();
    if (m_player) {
        m_player->Stop();
        m_player->Clear();
    }
    // The music comes back only when the player has the sound on.
    if (!m_empty) WQ::EventCenter::Broadcast<EventType::OnSoundStateChange>(GameData::Instance().SoundState());
}
