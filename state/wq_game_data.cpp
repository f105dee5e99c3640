/*
 * Caches two counters, loading each from the preferences on first read and writing each new value
 * through.
 */
#include "state/wq_game_data.h"

#include "state/prefs_data.h"

namespace WQ {

int GameData::StimulateAdsNum() {
    if (m_stimulateAdsNum == -1) m_stimulateAdsNum = PrefsData::GetInt("StimulateAdsNum", 0);
    return m_stimulateAdsNum;
}

void GameData::StimulateAdsNum(int value) {
    // The cache is filled too, so the next read skips the preferences unless value is -1.
    m_stimulateAdsNum = value;
    PrefsData::SetInt("StimulateAdsNum", value);
}

int GameData::IntsertAdsNum() {
    if (m_intsertAdsNum == -1) m_intsertAdsNum = PrefsData::GetInt("IntsertAdsNum", 0);
    return m_intsertAdsNum;
}

void GameData::IntsertAdsNum(int value) {
    m_intsertAdsNum = value;
    PrefsData::SetInt("IntsertAdsNum", value);
}

} // namespace WQ
