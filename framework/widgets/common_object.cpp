/*
 * Turns the sound-state event into starting or stopping the music clip, with the listener held
 * from constructor to destructor. Without an audio service the switch does nothing.
 */
#include "framework/widgets/common_object.h"

#include "engine/audio/audio.h"
#include "framework/events/event_center.h"
#include "framework/events/event_type.h"

CommonObject::CommonObject(engine::Audio* audio) : m_audio(audio) {
    _instance = this;
    WQ::EventCenter::AddListener<EventType::OnSoundStateChange>(
        WQ::Bind(this, &CommonObject::SetBGSwitch, m_lifetime.Ref()));
}

CommonObject::~CommonObject() {
    WQ::EventCenter::RemoveListener<EventType::OnSoundStateChange>(WQ::Bind(this, &CommonObject::SetBGSwitch));
    // A newer object may have taken over _instance, and its pointer must stay.
    if (_instance == this) _instance = nullptr;
}

void CommonObject::SetBGSwitch(bool active) {
    if (!m_audio) return;
    if (active)
        m_audio->PlayMusic(kMusicClip);
    else
        m_audio->StopMusic();
}

bool CommonObject::IsMusicPlaying() const { return m_audio && m_audio->IsMusicPlaying(); }
