#pragma once
// Keyframed screen animations. A clip animates properties of nodes under the player's node
// (anchored position, scale, rotation, alpha, colour, active flag), linearly between keys (the
// active flag steps), and raises named events at set times: each event once, on the frame whose
// time step crosses it. Playing runs at `speed` (2 = twice as fast); a looping clip wraps.
//
// Clip JSON (inline in a template's "clips" component, or a file <root>/<path>.json):
//   {"name": "Open", "length": 0.5, "loop": false,
//    "tracks": [{"path": "UI", "property": "scale", "keys": [[0, 0.8], [0.3, 1.05], [0.5, 1]]}],
//    "events": [{"time": 0.4, "name": "OnOpened"}]}
// Properties and key values after the time: "position" x, y; "scale" s or sx, sy; "rotation"
// degrees; "alpha" a (the node's canvas group, else its graphic); "color" r, g, b[, a] or
// "RRGGBB[AA]"; "active" true|false. "path" is relative to the player's node ("" = itself).
#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/component.h"
#include "engine/ui/node.h"
#include "engine/ui/ui_event.h"

namespace engine {

enum class ClipProperty { Position, Scale, Rotation, Alpha, Color, Active };

struct ClipKey {
    float time = 0;
    std::array<float, 4> value{};
};

struct ClipTrack {
    std::string path;
    ClipProperty property = ClipProperty::Position;
    std::vector<ClipKey> keys; // by time
};

struct ClipEvent {
    float time = 0;
    std::string name;
};

struct Clip {
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<ClipTrack> tracks;
    std::vector<ClipEvent> events;
};

// Reads a clip; false with a reason on malformed data.
bool ParseClip(const nlohmann::ordered_json& json, Clip& out, std::string& error);

class ClipPlayer : public Component {
public:
    // Adds or replaces a clip by name.
    void AddClip(Clip clip);
    const Clip* FindClip(std::string_view name) const;

    // Starts a clip from its beginning; returns false (and logs once) for an unknown name.
    bool Play(std::string_view name);
    // Stops where it is (no events, no completion).
    void Stop();
    bool IsPlaying() const { return m_playing; }
    const std::string& CurrentClip() const { return m_current; }
    // Seconds into the current clip.
    float Time() const { return m_time; }
    float Speed() const { return m_speed; }
    // Negative speeds are treated as 0.
    void SetSpeed(float speed) { m_speed = speed < 0 ? 0 : speed; }
    // Overrides the clip's own loop flag for the next and the current play.
    void SetLoop(bool loop) { m_loopOverride = loop ? 1 : 0; }
    // Applies the current clip at a time without raising events.
    void Sample(float time);

    // Raised with the event's name.
    UiEvent<const std::string&>& OnEvent() { return m_onEvent; }
    // Raised with the clip's name when a non-looping clip reaches its end.
    UiEvent<const std::string&>& OnComplete() { return m_onComplete; }

    void Update(float dt) override;

private:
    bool Looping(const Clip& clip) const { return m_loopOverride < 0 ? clip.loop : m_loopOverride == 1; }
    void RaiseEvents(const Clip& clip, float from, float to, bool includeFrom);

    std::vector<Clip> m_clips;
    std::string m_current;
    bool m_playing = false;
    bool m_fresh = false; // no update since Play: events at time 0 are still due
    float m_time = 0;
    float m_speed = 1;
    int m_loopOverride = -1;
    UiEvent<const std::string&> m_onEvent;
    UiEvent<const std::string&> m_onComplete;
};

} // namespace engine
