#pragma once
// Plays animations on a skeleton in numbered tracks (higher tracks apply over lower ones). Each
// track has a current entry, possibly fading out the entry before it (a cross-fade over the new
// entry's mix duration), and a queue of entries that start after a delay.
//
// Each frame: Update(dt) advances the tracks, starts queued entries whose delay has passed and
// notes starts, completions and ends; Apply(skeleton) poses the skeleton, notes animation events,
// and then delivers everything noted, in order. Callbacks may set, queue or clear animations on
// this state; they are never called after the state, or the owner passed with them, is gone.
//
// While an entry fades out, the properties the new entry also drives cross-fade into it, and the
// others fade to the setup pose; a fading entry fires no animation events. Attachment and
// draw-order keys of a fading entry hold for the first half of the fade.
//
// Entries are reached through TrackEntry handles: a handle of an entry that has ended (replaced,
// cleared or finished) is no longer valid, and every method on it is a harmless no-op.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/anim/skeleton_data.h"
#include "engine/core/lifetime.h"

namespace engine {

class AnimationState;
class Skeleton;

enum class Repeat { Once, Loop };

class TrackEntry {
public:
    using Callback = std::function<void(TrackEntry)>;
    using EventCallback = std::function<void(TrackEntry, const AnimationEvent&)>;

    TrackEntry() = default;
    // The entry is playing or queued (not yet ended), and its state still exists.
    bool IsValid() const;
    explicit operator bool() const { return IsValid(); }

    // Null for an invalid handle. An empty animation is named "<empty>".
    const Animation* GetAnimation() const;
    std::string AnimationName() const;
    int TrackIndex() const;
    bool Loop() const;
    // Seconds since the entry started; negative while a delayed start is pending.
    float TrackTime() const;
    void SetTrackTime(float time);
    float MixDuration() const;
    void SetMixDuration(float seconds);
    float TimeScale() const;
    void SetTimeScale(float scale);
    // Seconds after the previous entry's start at which a queued entry starts.
    float Delay() const;
    // The animation has reached its end at least once.
    bool IsComplete() const;

    // Called when the entry starts playing (after its delay).
    void OnStart(Callback callback, LifetimeRef owner = {});
    // Called each time the animation reaches its end: once for a one-shot entry, every loop for a
    // looping one.
    void OnComplete(Callback callback, LifetimeRef owner = {});
    // Called once when the entry is replaced, cleared, or has faded out; the handle is no longer
    // valid by then (its animation can still be read).
    void OnEnd(Callback callback, LifetimeRef owner = {});
    // Called for each animation event the entry fires.
    void OnEvent(EventCallback callback, LifetimeRef owner = {});

    friend bool operator==(const TrackEntry& a, const TrackEntry& b) {
        return a.m_state == b.m_state && a.m_id == b.m_id;
    }

private:
    friend class AnimationState;
    struct Data;
    TrackEntry(AnimationState* state, LifetimeRef life, uint64_t id)
        : m_state(state), m_life(std::move(life)), m_id(id) {}
    Data* Resolve() const;

    AnimationState* m_state = nullptr;
    LifetimeRef m_life;
    uint64_t m_id = 0;
};

class AnimationState {
public:
    // data must not be null; animations are looked up by name in it.
    explicit AnimationState(std::shared_ptr<const SkeletonData> data);
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    // Replaces what the track plays (its queue is dropped) and cross-fades from the old entry over
    // the mix duration. An unknown name logs once and returns an invalid handle, changing nothing.
    TrackEntry SetAnimation(int track, std::string_view name, Repeat repeat);
    TrackEntry SetAnimation(int track, const Animation* animation, Repeat repeat);
    // Queues an animation after the track's last entry. delay > 0: seconds after that entry starts;
    // delay <= 0: when that entry ends (one loop for a looping entry) plus delay, less the mix
    // duration. On an empty track the entry starts after delay seconds from now.
    TrackEntry AddAnimation(int track, std::string_view name, Repeat repeat, float delay);
    TrackEntry AddAnimation(int track, const Animation* animation, Repeat repeat, float delay);
    // An empty animation fades what the track plays back to the setup pose over mixDuration; the
    // track then becomes empty.
    TrackEntry SetEmptyAnimation(int track, float mixDuration);
    TrackEntry AddEmptyAnimation(int track, float mixDuration, float delay);
    // Ends every entry of the track (or of all tracks); the skeleton keeps its current pose.
    void ClearTrack(int track);
    void ClearTracks();
    // The track's current entry; an invalid handle when the track is empty.
    TrackEntry GetCurrent(int track);

    // Mix durations for entries that replace or follow another: per pair, else the default.
    void SetDefaultMix(float seconds) { m_defaultMix = seconds; }
    float DefaultMix() const { return m_defaultMix; }
    void SetMix(std::string_view from, std::string_view to, float seconds);
    float GetMix(const Animation* from, const Animation* to) const;
    float TimeScale() const { return m_timeScale; }
    void SetTimeScale(float scale) { m_timeScale = scale; }

    void Update(float dt);
    // Poses the skeleton, then delivers the callbacks noted since the last delivery. Returns false
    // when no track applied anything.
    bool Apply(Skeleton& skeleton);

    const SkeletonData& Data() const { return *m_data; }
    // Entries playing, fading out or queued (for tests and leak checks).
    size_t LiveEntryCount() const;
    // The placeholder of empty animations.
    static const Animation& EmptyAnimation();

private:
    friend class TrackEntry;
    enum class Notice { Start, Complete, End, Event };
    struct Pending {
        Notice notice;
        uint64_t entry;
        AnimationEvent event;
    };
    using Entry = TrackEntry::Data;

    TrackEntry Handle(const Entry* entry);
    Entry* NewEntry(int track, const Animation* animation, Repeat repeat);
    Entry* Find(uint64_t id) const;
    Entry*& Track(int track);
    void SetCurrent(int track, Entry* entry);
    // Ends an entry and everything queued after it or fading out under it.
    void Dispose(Entry* entry);
    void DisposeQueue(Entry* entry);
    void CheckProgress(Entry& entry);
    void ApplyFadingOut(Skeleton& skeleton, Entry& from, const Animation& to, float mix);
    void Deliver();

    std::shared_ptr<const SkeletonData> m_data;
    std::vector<Entry*> m_tracks;
    std::unordered_map<uint64_t, std::unique_ptr<Entry>> m_entries;
    std::vector<Pending> m_pending;
    std::vector<AnimationEvent> m_events;
    std::vector<std::pair<std::pair<const Animation*, const Animation*>, float>> m_mixes;
    uint64_t m_nextId = 1;
    float m_defaultMix = 0;
    float m_timeScale = 1;
    bool m_delivering = false;
    Lifetime m_life;
};

} // namespace engine
