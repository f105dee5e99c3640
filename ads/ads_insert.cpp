/*
 * Paces interstitials with two counters that advance once per second on the launcher's routine
 * host. Starting a count clears the counter and its permission flag; the ticks raise the flag once
 * the interval is reached, and the recover methods lower it again. DressOrDiyPlayIntervlInsert
 * checks the editors' flag before it hands over to PlayDirectInsert. The location fields kept
 * beside the counters are shared with the panels and the controller.
 */
#include "ads/ads_insert.h"

#include "ads/ads_controller.h"
#include "engine/core/routine_steps.h"
#include "framework/launch/game_lanuch.h"
#include "framework/tables/common_data.h"
#include "state/game_data.h"
#include "state/prefs_data.h"

AdsInsert::~AdsInsert() {
    End(m_dressOrDiyRoutine);
    End(m_homeRoutine);
}

int AdsInsert::Rare() const { return WQ::PrefsData::GetInt("GaChaRare", 0); }
void AdsInsert::Rare(int value) { WQ::PrefsData::SetInt("GaChaRare", value); }

void AdsInsert::PlayDirectInsert(std::function<void()> callBack, const std::string& insertID) {
    // Set before the request, because the mediation provider returns at once while canPlayInsert
    // is false.
    WQ::CommonData::Instance().canPlayInsert = true;
    if (WQ::IAds* provider = WQ::AdsController::Instance().AdsInstance.get())
        provider->PlayInsertAds(std::move(callBack), insertID);
}

void AdsInsert::DressOrDiyPlayIntervlInsert(std::function<void()> callBack, const std::string& insertID) {
    // Leaves dressOrDiyCanInsert raised; the recover listener lowers it once the close of an
    // interstitial is broadcast, so an attempt that found no ad can be repeated without a new
    // wait.
    if (GameData::Instance().GetIsCompliance() && dressOrDiyCanInsert) PlayDirectInsert(std::move(callBack), insertID);
}

void AdsInsert::HomePlayInsert(std::function<void()>, const std::string&) {}

engine::Routines* AdsInsert::Host() { return WQ::GameLanuch::_instance ? &WQ::GameLanuch::_instance->Routines() : nullptr; }

void AdsInsert::End(engine::RoutineId& routine) {
    // Without a launcher there is no host to cancel on, but the id is still forgotten, so End can
    // be called repeatedly.
    if (routine != engine::kNoRoutine)
        if (engine::Routines* host = Host()) host->Cancel(routine);
    routine = engine::kNoRoutine;
}

void AdsInsert::DressorDiySwtichAdInsert() {
    End(m_dressOrDiyRoutine);
    DressorDiyTrue = true;
    dressOrDiyCurrentInsertTimer = 0;
    dressOrDiyCanInsert = false;
    GameData& data = GameData::Instance();
    dressOrDiyInsertTimer = data.GetInsertCD();
    // When a reward was already earned, the interval read above is kept; otherwise the ticks
    // re-read it after it has run out.
    adsOver = data.isRewardAdsCom;
    if (engine::Routines* host = Host())
        m_dressOrDiyRoutine = host->Start(
            engine::RoutineSteps().Wait(1).Call([this] { DressOrDiyTick(); }).Repeat(engine::RoutineSteps::kInfinite),
            m_lifetime.Ref());
}

void AdsInsert::DressOrDiyTick() {
    if (!DressorDiyTrue) {
        End(m_dressOrDiyRoutine);
        return;
    }
    dressOrDiyCurrentInsertTimer += 1;
    // With an interval of 60 the 60th tick, about a minute after the start, raises the flag.
    if (dressOrDiyCurrentInsertTimer < dressOrDiyInsertTimer) return;
    dressOrDiyCanInsert = true;
    if (!adsOver) dressOrDiyInsertTimer = GameData::Instance().GetInsertCD();
}

void AdsInsert::StopDressorDiySwtichAdInsert() { DressorDiyTrue = false; }

void AdsInsert::DressOrDiyInsertRecover() {
    dressOrDiyCurrentInsertTimer = 0;
    dressOrDiyCanInsert = false;
}

void AdsInsert::DressOrDiyInsert_PlayRewardRecover() {
    dressOrDiyCurrentInsertTimer = 0;
    dressOrDiyCanInsert = false;
    dressOrDiyInsertTimer = GameData::Instance().GetInsertCD();
    adsOver = true;
}

void AdsInsert::HomeSwitchAdInsert() {
    End(m_homeRoutine);
    homeTrue = true;
    homeCurrentInsertTimer = 0;
    homeCanInsert = false;
    if (engine::Routines* host = Host())
        m_homeRoutine = host->Start(
            engine::RoutineSteps().Wait(1).Call([this] { HomeTick(); }).Repeat(engine::RoutineSteps::kInfinite),
            m_lifetime.Ref());
}

void AdsInsert::HomeTick() {
    if (!homeTrue) {
        End(m_homeRoutine);
        return;
    }
    homeCurrentInsertTimer += 1;
    if (homeCurrentInsertTimer >= homeInsertTimer) homeCanInsert = true;
}

void AdsInsert::StopHomeSwitchAdInsertCoroutine() { homeTrue = false; }

void AdsInsert::HomeInsertRecover() {
    homeCurrentInsertTimer = 0;
    homeCanInsert = false;
}
