/*
 * Plays animations on numbered tracks with queues, crossfades and callbacks. A track points to its
 * current entry, whose next chain is the queue and whose mixingFrom is the entry fading out.
 * Update advances the times and promotes queued entries; Apply then poses the skeleton and
 * delivers the notices collected by both. Disposing an entry only marks it and queues its end
 * notice, and delivery erases it afterwards, so Update needs to be followed by Apply. TrackEntry
 * handles hold an id and look the entry up on each call.
 */
#include "engine/anim/animation_state.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/anim/skeleton.h"
#include "engine/core/log.h"

namespace engine {

// The state behind a TrackEntry handle. The state's entry map owns it; mixingFrom and next are
// plain pointers that have to be cut before the entry they point to is erased.
struct TrackEntry::Data {
    using Notice = AnimationState::Notice;
    struct Listener {
        Notice notice;
        TrackEntry::Callback callback;
        TrackEntry::EventCallback eventCallback;
        // Once this has expired, the listener is skipped instead of called.
        LifetimeRef owner;
    };

    uint64_t id = 0;
    int track = 0;
    const Animation* animation = nullptr;
    bool loop = false;
    // For a queued entry, the track time of the entry before it at which this one takes over. For
    // the first entry on a track, the wait before it starts.
    float delay = 0;
    // Runs on without wrapping at the loop end, and is negative while the first entry waits out
    // its delay.
    float trackTime = 0;
    float appliedTime = -1; // local time of the last apply; -1 before the first
    float mixTime = 0;
    float mixDuration = 0;
    float timeScale = 1;
    // Passes finished so far when looping, otherwise 0 or 1.
    int completions = 0;
    bool started = false;
    bool disposed = false;
    bool mixDone = false; // faded out completely in the last apply
    Data* mixingFrom = nullptr;
    Data* next = nullptr;
    std::vector<Listener> listeners;
};

// ---- TrackEntry

TrackEntry::Data* TrackEntry::Resolve() const {
    // The lifetime check has to come before the state is touched, because the pointer dangles once
    // the state is destroyed.
    if (!m_state || m_life.Expired()) return nullptr;
    return m_state->Find(m_id);
}

bool TrackEntry::IsValid() const {
    const Data* d = Resolve();
    // A disposed entry can still be found until delivery erases it. An end callback can therefore
    // read the animation and times from its handle, though IsValid is already false.
    return d && !d->disposed;
}

const Animation* TrackEntry::GetAnimation() const {
    const Data* d = Resolve();
    return d ? d->animation : nullptr;
}

std::string TrackEntry::AnimationName() const {
    const Animation* a = GetAnimation();
    return a ? a->Name() : std::string();
}

int TrackEntry::TrackIndex() const {
    const Data* d = Resolve();
    return d ? d->track : -1;
}

bool TrackEntry::Loop() const {
    const Data* d = Resolve();
    return d && d->loop;
}

float TrackEntry::TrackTime() const {
    const Data* d = Resolve();
    return d ? d->trackTime : 0;
}

void TrackEntry::SetTrackTime(float time) {
    // Completions are not reset, so rewinding a finished animation that doesn't loop brings no
    // second complete notice.
    if (Data* d = Resolve()) d->trackTime = time;
}

float TrackEntry::MixDuration() const {
    const Data* d = Resolve();
    return d ? d->mixDuration : 0;
}

void TrackEntry::SetMixDuration(float seconds) {
    // SetCurrent has already read the duration when it chose between a fade and a cut. For a
    // current entry this can only change the speed of a fade under way; for a queued one it still
    // decides.
    if (Data* d = Resolve()) d->mixDuration = std::max(0.f, seconds);
}

float TrackEntry::TimeScale() const {
    const Data* d = Resolve();
    return d ? d->timeScale : 1;
}

void TrackEntry::SetTimeScale(float scale) {
    if (Data* d = Resolve()) d->timeScale = scale;
}

float TrackEntry::Delay() const {
    const Data* d = Resolve();
    return d ? d->delay : 0;
}

bool TrackEntry::IsComplete() const {
    const Data* d = Resolve();
    // For a looping entry this becomes true after the first pass and stays so.
    return d && d->completions > 0;
}

void TrackEntry::OnStart(Callback callback, LifetimeRef owner) {
    if (Data* d = Resolve(); d && !d->disposed)
        d->listeners.push_back({AnimationState::Notice::Start, std::move(callback), {}, std::move(owner)});
}

void TrackEntry::OnComplete(Callback callback, LifetimeRef owner) {
    if (Data* d = Resolve(); d && !d->disposed)
        d->listeners.push_back({AnimationState::Notice::Complete, std::move(callback), {}, std::move(owner)});
}

void TrackEntry::OnEnd(Callback callback, LifetimeRef owner) {
    if (Data* d = Resolve(); d && !d->disposed)
        d->listeners.push_back({AnimationState::Notice::End, std::move(callback), {}, std::move(owner)});
}

void TrackEntry::OnEvent(EventCallback callback, LifetimeRef owner) {
    if (Data* d = Resolve(); d && !d->disposed)
        d->listeners.push_back({AnimationState::Notice::Event, {}, std::move(callback), std::move(owner)});
}

// ---- AnimationState

const Animation& AnimationState::EmptyAnimation() {
    // One object shared by all states, so that an empty entry is recognized by comparing
    // addresses. Its duration of 0 makes it complete as soon as it starts.
    static const Animation empty("<empty>", {}, 0);
    return empty;
}

// Sharing ownership of the data keeps the animations found in it alive as long as the entries that
// point to them.
AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : m_data(std::move(data)) {
    assert(m_data && "AnimationState needs skeleton data");
}

AnimationState::~AnimationState() = default;

TrackEntry AnimationState::Handle(const Entry* entry) {
    return entry ? TrackEntry(this, m_life.Ref(), entry->id) : TrackEntry();
}

AnimationState::Entry* AnimationState::Find(uint64_t id) const {
    const auto it = m_entries.find(id);
    return it == m_entries.end() ? nullptr : it->second.get();
}

// Grows the track list on demand. The returned reference is good only until the next growth, so
// don't hold it across a call that may add a track.
AnimationState::Entry*& AnimationState::Track(int track) {
    assert(track >= 0 && track < 1000 && "AnimationState: track index out of range");
    if (static_cast<size_t>(track) >= m_tracks.size()) m_tracks.resize(static_cast<size_t>(track) + 1, nullptr);
    return m_tracks[track];
}

AnimationState::Entry* AnimationState::NewEntry(int track, const Animation* animation, Repeat repeat) {
    auto entry = std::make_unique<Entry>();
    // Ids are never reused, so an old handle can't end up at a newer entry.
    entry->id = m_nextId++;
    entry->track = track;
    entry->animation = animation;
    entry->loop = repeat == Repeat::Loop;
    // The map holds the entry by unique_ptr, so this address stays valid while other entries come
    // and go.
    Entry* raw = entry.get();
    m_entries.emplace(raw->id, std::move(entry));
    return raw;
}

void AnimationState::SetMix(std::string_view from, std::string_view to, float seconds) {
    const Animation* a = m_data->FindAnimation(from);
    const Animation* b = m_data->FindAnimation(to);
    if (!a || !b) {
        Log::Once(LogLevel::Warning, "anim.mix." + std::string(from) + ">" + std::string(to),
                  "AnimationState::SetMix: unknown animation \"" + std::string(a ? to : from) + "\"");
        return;
    }
    // Mixes are directional: a pair set from A to B says nothing about B to A. Setting a pair
    // again replaces its duration.
    for (auto& [pair, duration] : m_mixes)
        if (pair.first == a && pair.second == b) {
            duration = seconds;
            return;
        }
    m_mixes.push_back({{a, b}, seconds});
}

float AnimationState::GetMix(const Animation* from, const Animation* to) const {
    for (const auto& [pair, duration] : m_mixes)
        if (pair.first == from && pair.second == to) return duration;
    return m_defaultMix;
}

void AnimationState::DisposeQueue(Entry* entry) {
    Entry* next = entry->next;
    entry->next = nullptr;
    while (next) {
        Entry* after = next->next;
        // Each entry is unlinked before it is disposed; otherwise Dispose would walk the rest of
        // the queue itself and recurse once per entry.
        next->next = nullptr;
        Dispose(next);
        next = after;
    }
}

void AnimationState::Dispose(Entry* entry) {
    // Makes a repeated dispose harmless, so an entry gets a single end notice.
    if (!entry || entry->disposed) return;
    entry->disposed = true;
    m_pending.push_back({Notice::End, entry->id, {}});
    // The queued entries and the one fading out go with their owner, and their end notices follow
    // its own.
    DisposeQueue(entry);
    if (entry->mixingFrom) {
        Entry* from = entry->mixingFrom;
        entry->mixingFrom = nullptr;
        Dispose(from);
    }
}

// Makes an entry current at once and drops the old one's queue. The entry's mixDuration has to be
// set before the call, because it decides whether the old entry fades out or ends here.
void AnimationState::SetCurrent(int track, Entry* entry) {
    Entry*& slot = Track(track);
    Entry* old = slot;
    slot = entry;
    if (!old) return;
    DisposeQueue(old);
    // An entry still waiting for its delay has shown nothing yet, so there is nothing to fade
    // from.
    if (old->trackTime < 0 || entry->mixDuration <= 0) {
        Dispose(old);
        return;
    }
    // Only one entry fades out at a time: one interrupted mid-fade ends now.
    if (old->mixingFrom) {
        Entry* older = old->mixingFrom;
        old->mixingFrom = nullptr;
        Dispose(older);
    }
    entry->mixingFrom = old;
    entry->mixTime = 0;
}

TrackEntry AnimationState::SetAnimation(int track, std::string_view name, Repeat repeat) {
    const Animation* animation = m_data->FindAnimation(name);
    if (!animation) {
        Log::Once(LogLevel::Warning, "anim.set." + m_data->Name() + "." + std::string(name),
                  "AnimationState: no animation \"" + std::string(name) + "\" in skeleton \"" + m_data->Name() + "\"");
        return {};
    }
    return SetAnimation(track, animation, repeat);
}

TrackEntry AnimationState::SetAnimation(int track, const Animation* animation, Repeat repeat) {
    assert(animation && "AnimationState::SetAnimation needs an animation");
    Entry* current = Track(track);
    Entry* entry = NewEntry(track, animation, repeat);
    // On an empty track there is nothing to mix from, so the default mix is not used.
    entry->mixDuration = current ? GetMix(current->animation, animation) : 0;
    SetCurrent(track, entry);
    return Handle(entry);
}

TrackEntry AnimationState::AddAnimation(int track, std::string_view name, Repeat repeat, float delay) {
    const Animation* animation = m_data->FindAnimation(name);
    if (!animation) {
        Log::Once(LogLevel::Warning, "anim.add." + m_data->Name() + "." + std::string(name),
                  "AnimationState: no animation \"" + std::string(name) + "\" in skeleton \"" + m_data->Name() + "\"");
        return {};
    }
    return AddAnimation(track, animation, repeat, delay);
}

TrackEntry AnimationState::AddAnimation(int track, const Animation* animation, Repeat repeat, float delay) {
    assert(animation && "AnimationState::AddAnimation needs an animation");
    Entry* last = Track(track);
    Entry* entry = NewEntry(track, animation, repeat);
    if (!last) {
        entry->delay = std::max(0.f, delay);
        // The first entry on a track becomes current right away and waits in negative time: a
        // delay of 0.5 starts it at -0.5.
        entry->trackTime = -entry->delay;
        SetCurrent(track, entry);
        return Handle(entry);
    }
    while (last->next) last = last->next;
    last->next = entry;
    entry->mixDuration = GetMix(last->animation, animation);
    // A delay of zero or less counts from the end of the previous animation, minus the mix, so the
    // fade ends as that animation does. With a duration of 2 and a mix of 0.2, a delay of 0
    // becomes 1.8 and -0.5 becomes 1.3.
    if (delay <= 0) delay = std::max(0.f, last->animation->Duration() + delay - entry->mixDuration);
    entry->delay = delay;
    return Handle(entry);
}

TrackEntry AnimationState::SetEmptyAnimation(int track, float mixDuration) {
    Entry* entry = NewEntry(track, &EmptyAnimation(), Repeat::Once);
    // The fade time comes from the caller here, not from the mix table.
    entry->mixDuration = std::max(0.f, mixDuration);
    SetCurrent(track, entry);
    return Handle(entry);
}

TrackEntry AnimationState::AddEmptyAnimation(int track, float mixDuration, float delay) {
    // Queued with a delay of 0 at first. The delay is worked out again below, because AddAnimation
    // used the mix from the table and not the one given here.
    TrackEntry handle = AddAnimation(track, &EmptyAnimation(), Repeat::Once, 0);
    Entry* entry = Find(handle.m_id);
    entry->mixDuration = std::max(0.f, mixDuration);
    if (entry->trackTime < 0 || entry == Track(track)) {
        entry->delay = std::max(0.f, delay);
        entry->trackTime = -entry->delay;
    } else {
        // The track was not empty, so the entry has a predecessor in the queue, whose duration is
        // needed for the delay.
        Entry* last = Track(track);
        while (last->next != entry) last = last->next;
        entry->delay = delay > 0 ? delay : std::max(0.f, last->animation->Duration() + delay - entry->mixDuration);
    }
    return handle;
}

void AnimationState::ClearTrack(int track) {
    // Checked here instead of through Track, which would create the missing track.
    if (track < 0 || static_cast<size_t>(track) >= m_tracks.size()) return;
    Entry* current = m_tracks[track];
    m_tracks[track] = nullptr;
    // A cut without a fade; the end notices wait for the next delivery.
    Dispose(current);
}

void AnimationState::ClearTracks() {
    for (size_t i = 0; i < m_tracks.size(); ++i) ClearTrack(static_cast<int>(i));
}

TrackEntry AnimationState::GetCurrent(int track) {
    if (track < 0 || static_cast<size_t>(track) >= m_tracks.size()) return {};
    return Handle(m_tracks[track]);
}

size_t AnimationState::LiveEntryCount() const {
    size_t count = 0;
    // Disposed entries may still be in the map, waiting for delivery.
    for (const auto& [id, entry] : m_entries) count += entry->disposed ? 0 : 1;
    return count;
}

void AnimationState::CheckProgress(Entry& entry) {
    // The entry is still waiting for its delay, so it has not started.
    if (entry.trackTime < 0) return;
    if (!entry.started) {
        entry.started = true;
        m_pending.push_back({Notice::Start, entry.id, {}});
    }
    const float duration = entry.animation->Duration();
    // Passes finished by now: a 2 s loop at track time 6.1 gives 3, a single play at most 1.
    int reached = 0;
    if (duration <= 0) reached = 1;
    else if (entry.loop) reached = static_cast<int>(std::floor(entry.trackTime / duration));
    else reached = entry.trackTime >= duration ? 1 : 0;
    // A long step past several loops reports one completion, not a burst.
    if (reached > entry.completions) {
        entry.completions = reached;
        m_pending.push_back({Notice::Complete, entry.id, {}});
    }
}

void AnimationState::Update(float dt) {
    dt *= m_timeScale;
    for (size_t track = 0; track < m_tracks.size(); ++track) {
        Entry* current = m_tracks[track];
        if (!current) continue;
        current->trackTime += dt * current->timeScale;
        if (Entry* from = current->mixingFrom) {
            // Apply sets mixDone after posing with the full mix. Dropping the entry only now
            // guarantees one last pass in which the properties it alone drove reach the setup
            // pose.
            if (from->mixDone) {
                current->mixingFrom = nullptr;
                Dispose(from);
            } else {
                from->trackTime += dt * from->timeScale;
                // The fade runs on the state's time and ignores the time scales of both entries.
                current->mixTime += dt;
            }
        }
        CheckProgress(*current);
        if (Entry* next = current->next; next && current->trackTime >= next->delay) {
            // Detached first so that replacing the current entry keeps the rest of the queue.
            current->next = nullptr;
            // The time by which the switch came late is carried over: at 1.85 with a delay of 1.8
            // the next entry starts at 0.05.
            next->trackTime = current->trackTime - next->delay;
            SetCurrent(static_cast<int>(track), next);
            // Reports the start in this same update, not one step later.
            CheckProgress(*next);
            current = next;
        }
        // An empty animation that has finished fading leaves the track empty.
        if (current == m_tracks[track] && current->animation == &EmptyAnimation() && !current->mixingFrom &&
            !current->next && current->trackTime >= 0) {
            // At most one queued entry is promoted per track and update, so an empty entry with
            // others behind it is not cleared here; the queue goes on first.
            m_tracks[track] = nullptr;
            Dispose(current);
        }
    }
}

void AnimationState::ApplyFadingOut(Skeleton& skeleton, Entry& from, const Animation& to, float mix) {
    const float time = from.animation->LocalTime(from.trackTime, from.loop);
    for (const auto& timeline : from.animation->Timelines()) {
        // An entry that is fading out fires no more events.
        if (timeline->Kind() == TimelineKind::Event) continue;
        // At a mix of 0.25, a property the new animation also drives is applied at weight 1, any
        // other at 0.75.
        const bool shared = to.Touches(timeline->PropertyId());
        if (timeline->Discrete()) {
            if (shared) continue;
            // Discrete values can't be blended, so the old one holds for the first half of the
            // fade and is no longer applied after that.
            if (mix < 0.5f) {
                timeline->Apply(skeleton, -1, time, 1, MixBlend::Setup, nullptr);
            } else if (timeline->Kind() == TimelineKind::DrawOrder) {
                // The setup draw order is the identity: position i draws slot i.
                std::vector<int> setup(skeleton.Slots().size());
                for (size_t i = 0; i < setup.size(); ++i) setup[i] = static_cast<int>(i);
                skeleton.SetDrawOrder(std::move(setup));
            }
            continue;
        }
        // A property the new animation also drives is held at full weight so the new one blends
        // from it; one it leaves alone fades to the setup pose.
        timeline->Apply(skeleton, -1, time, shared ? 1 : 1 - mix, MixBlend::Setup, nullptr);
    }
}

bool AnimationState::Apply(Skeleton& skeleton) {
    assert(&skeleton.Data() == m_data.get() && "AnimationState::Apply: the skeleton is of other skeleton data");
    bool applied = false;
    // Tracks are applied in ascending order, so a higher track works on the pose the lower ones
    // left.
    for (Entry* current : m_tracks) {
        if (!current || current->trackTime < 0) continue;
        float alpha = 1;
        if (Entry* from = current->mixingFrom) {
            // A duration of 0 counts as fully mixed, which also avoids dividing by it.
            const float mix = current->mixDuration > 0 ? std::min(1.f, current->mixTime / current->mixDuration) : 1;
            // The old animation has to be applied first, because the new one blends with weight
            // mix over the pose it finds.
            ApplyFadingOut(skeleton, *from, *current->animation, mix);
            from->mixDone = mix >= 1;
            alpha = mix;
        }
        const float time = current->animation->LocalTime(current->trackTime, current->loop);
        m_events.clear();
        current->animation->Apply(skeleton, current->appliedTime, time, current->loop, alpha, MixBlend::Current,
                                  &m_events);
        // The next apply passes this on as the start of its time span.
        current->appliedTime = time;
        for (AnimationEvent& event : m_events) m_pending.push_back({Notice::Event, current->id, std::move(event)});
        applied = true;
    }
    // Delivered after the loop, because callbacks may change or add tracks while it walks them. It
    // runs even when no track was applied, so that ends after a clear still get through.
    Deliver();
    // A callback may have destroyed this state by now, so only the local is read.
    return applied;
}

void AnimationState::Deliver() {
    if (m_delivering) return; // a callback applied again: the outer delivery goes on with the new notices
    m_delivering = true;
    // Taken before any callback runs, so that the check after each one doesn't touch a destroyed
    // state.
    const LifetimeRef alive = m_life.Ref();
    // Callbacks may queue more notices (an end from a replaced entry); a cap stops a callback that
    // keeps replacing its own entry from looping forever.
    constexpr size_t kMaxNotices = 10000;
    for (size_t i = 0; i < m_pending.size() && i < kMaxNotices; ++i) {
        // Copied, since a callback that queues a notice can move the vector's storage.
        const Pending pending = m_pending[i];
        Entry* entry = Find(pending.entry);
        if (!entry) continue;
        // Walks by index, because a callback may add listeners to this same entry.
        for (size_t l = 0; l < entry->listeners.size(); ++l) {
            const Entry::Listener& listener = entry->listeners[l];
            if (listener.notice != pending.notice || listener.owner.Expired()) continue;
            const TrackEntry handle = Handle(entry);
            if (pending.notice == Notice::Event) {
                // The callback is copied before the call; adding a listener from inside it could
                // otherwise move the function being run.
                const TrackEntry::EventCallback callback = listener.eventCallback;
                if (callback) callback(handle, pending.event);
            } else {
                const TrackEntry::Callback callback = listener.callback;
                if (callback) callback(handle);
            }
            if (alive.Expired()) return; // a callback destroyed this state
            entry = Find(pending.entry);
            if (!entry) break;
        }
    }
    // Notices beyond the cap are dropped here along with the delivered ones.
    m_pending.clear();
    // Entries are erased only after the delivery, as an end notice needs its entry to find the
    // listeners. By then no track, queue or fade points to a disposed entry.
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->second->disposed) it = m_entries.erase(it);
        else ++it;
    }
    m_delivering = false;
}

} // namespace engine
