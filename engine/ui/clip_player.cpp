/*
 * Turns clip JSON into sorted tracks and events, then plays one clip at a time on the nodes under
 * the player. Play selects a clip by name and applies its first pose; Update then advances the
 * time, samples the pose and raises the events the step crossed. The current clip is held by name
 * and looked up again, because listeners may replace clips in the middle of an update. Sampling
 * relies on the key order that ParseClip sets up, so clips built in code need sorted keys too.
 */
#include "engine/ui/clip_player.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/template_library.h"

namespace engine {

namespace {

// Outside the keys the nearest end value holds, and a track without keys yields four zeros. With
// keys 0.8 at time 0 and 1.05 at 0.3, time 0.15 gives f = 0.5 and a value of 0.925.
std::array<float, 4> SampleTrack(const ClipTrack& track, float time) {
    const auto& keys = track.keys;
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The returns above leave only times strictly between the first and last key, so next is a
    // real key and so is the one before it. Where inner keys share a time, the last of them wins
    // at that exact time, which allows a jump in value.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const ClipKey& k) { return t < k.time; });
    const ClipKey& b = *next;
    const ClipKey& a = *(next - 1);
    if (track.property == ClipProperty::Active || b.time == a.time) return a.value;
    const float f = (time - a.time) / (b.time - a.time);
    std::array<float, 4> out{};
    for (size_t i = 0; i < 4; ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * f;
    return out;
}

void ApplyTrack(Node& node, ClipProperty property, const std::array<float, 4>& v) {
    switch (property) {
    case ClipProperty::Position: node.SetAnchoredPosition({v[0], v[1]}); break;
    case ClipProperty::Scale: node.SetLocalScale({v[0], v[1]}); break;
    case ClipProperty::Rotation: node.SetRotation(v[0]); break;
    case ClipProperty::Active: node.SetActive(v[0] >= 0.5f); break;
    case ClipProperty::Alpha:
        if (auto* group = node.GetComponent<CanvasGroup>()) group->SetAlpha(v[0]);
        else if (auto* graphic = node.GetComponent<Graphic>()) graphic->SetAlpha(v[0]);
        break;
    // Writes alpha as well, so on a node without a canvas group an alpha track takes effect only
    // if it comes after the colour track.
    case ClipProperty::Color:
        if (auto* graphic = node.GetComponent<Graphic>()) graphic->SetColor({v[0], v[1], v[2], v[3]});
        break;
    }
}

// Fills the slots the property uses and zeroes the rest. A case that rejects its values breaks out
// to the shared error at the end; ParseClip puts the clip and track names in front of it.
bool ParseKey(const nlohmann::ordered_json& key, ClipProperty property, ClipKey& out, std::string& error) {
    if (!key.is_array() || key.empty() || !key[0].is_number()) {
        error = "a key must be [time, value...]";
        return false;
    }
    out.time = key[0].get<float>();
    const size_t values = key.size() - 1;
    auto number = [&](size_t i) { return key[i].is_number() ? key[i].get<float>() : 0.f; };
    auto allNumbers = [&] {
        for (size_t i = 1; i < key.size(); ++i)
            if (!key[i].is_number()) return false;
        return true;
    };
    switch (property) {
    case ClipProperty::Position:
        if (values != 2 || !allNumbers()) break;
        out.value = {number(1), number(2), 0, 0};
        return true;
    case ClipProperty::Scale:
        if ((values != 1 && values != 2) || !allNumbers()) break;
        out.value = {number(1), values == 2 ? number(2) : number(1), 0, 0};
        return true;
    case ClipProperty::Rotation:
    case ClipProperty::Alpha:
        if (values != 1 || !allNumbers()) break;
        out.value = {number(1), 0, 0, 0};
        return true;
    case ClipProperty::Active:
        if (values != 1 || !key[1].is_boolean()) break;
        // ApplyTrack turns this back into a flag by comparing it with 0.5.
        out.value = {key[1].get<bool>() ? 1.f : 0.f, 0, 0, 0};
        return true;
    case ClipProperty::Color: {
        Color c;
        if (values == 1 && template_json::ReadColor(key[1], c)) {
            out.value = {c.r, c.g, c.b, c.a};
            return true;
        }
        if ((values == 3 || values == 4) && allNumbers()) {
            out.value = {number(1), number(2), number(3), values == 4 ? number(4) : 1.f};
            return true;
        }
        break;
    }
    }
    error = "key values do not fit the property";
    return false;
}

} // namespace

// Writes into out as it goes: after a failure out may hold a half-read clip, and tracks and events
// are appended to what is already there. Pass a fresh Clip and use it only when this returns true.
bool ParseClip(const nlohmann::ordered_json& json, Clip& out, std::string& error) {
    if (!json.is_object()) {
        error = "a clip must be a JSON object";
        return false;
    }
    if (!json.contains("name") || !json["name"].is_string() || json["name"].get<std::string>().empty()) {
        error = "a clip needs a \"name\"";
        return false;
    }
    out.name = json["name"].get<std::string>();
    const std::string where = "clip \"" + out.name + "\": ";
    // Zero is refused because Update subtracts the length on each wrap and would make no headway.
    if (!json.contains("length") || !json["length"].is_number() || json["length"].get<float>() <= 0) {
        error = where + "\"length\" must be a positive number of seconds";
        return false;
    }
    out.length = json["length"].get<float>();
    if (json.contains("loop")) {
        if (!json["loop"].is_boolean()) {
            error = where + "\"loop\" must be true or false";
            return false;
        }
        out.loop = json["loop"].get<bool>();
    }
    static const std::pair<const char*, ClipProperty> kProperties[] = {
        {"position", ClipProperty::Position}, {"scale", ClipProperty::Scale},  {"rotation", ClipProperty::Rotation},
        {"alpha", ClipProperty::Alpha},       {"color", ClipProperty::Color},  {"active", ClipProperty::Active}};
    if (json.contains("tracks")) {
        if (!json["tracks"].is_array()) {
            error = where + "\"tracks\" must be an array";
            return false;
        }
        for (const auto& t : json["tracks"]) {
            ClipTrack track;
            if (!t.is_object() || !t.contains("property") || !t["property"].is_string()) {
                error = where + "a track needs a \"property\"";
                return false;
            }
            if (t.contains("path")) {
                if (!t["path"].is_string()) {
                    error = where + "a track's \"path\" must be a string";
                    return false;
                }
                track.path = t["path"].get<std::string>();
            }
            const std::string property = t["property"].get<std::string>();
            auto it = std::find_if(std::begin(kProperties), std::end(kProperties),
                                   [&](const auto& p) { return property == p.first; });
            if (it == std::end(kProperties)) {
                error = where + "unknown property \"" + property + "\"";
                return false;
            }
            track.property = it->second;
            if (!t.contains("keys") || !t["keys"].is_array() || t["keys"].empty()) {
                error = where + "a track needs \"keys\"";
                return false;
            }
            for (const auto& k : t["keys"]) {
                ClipKey key;
                std::string keyError;
                if (!ParseKey(k, track.property, key, keyError)) {
                    error = where + "track \"" + track.path + "\" " + property + ": " + keyError;
                    return false;
                }
                track.keys.push_back(key);
            }
            // SampleTrack's binary search needs this order. The sort is stable so that keys with
            // equal times stay in file order, which fixes the direction of a jump.
            std::stable_sort(track.keys.begin(), track.keys.end(), [](const ClipKey& a, const ClipKey& b) { return a.time < b.time; });
            out.tracks.push_back(std::move(track));
        }
    }
    if (json.contains("events")) {
        if (!json["events"].is_array()) {
            error = where + "\"events\" must be an array";
            return false;
        }
        for (const auto& e : json["events"]) {
            if (!e.is_object() || !e.contains("time") || !e["time"].is_number() || !e.contains("name") || !e["name"].is_string()) {
                error = where + "an event needs a \"time\" and a \"name\"";
                return false;
            }
            out.events.push_back({e["time"].get<float>(), e["name"].get<std::string>()});
        }
        std::stable_sort(out.events.begin(), out.events.end(), [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    }
    return true;
}

// Replacing in place keeps names unique, and a clip that is playing carries on with the new data
// at the same time. Adding may move the storage, so do not keep pointers from FindClip across this
// call.
void ClipPlayer::AddClip(Clip clip) {
    for (Clip& existing : m_clips)
        if (existing.name == clip.name) {
            existing = std::move(clip);
            return;
        }
    m_clips.push_back(std::move(clip));
}

const Clip* ClipPlayer::FindClip(std::string_view name) const {
    for (const Clip& clip : m_clips)
        if (clip.name == name) return &clip;
    return nullptr;
}

bool ClipPlayer::Play(std::string_view name) {
    const Clip* clip = FindClip(name);
    if (!clip) {
        Log::Once(LogLevel::Warning, "ui.clip:" + GetNode().Path() + "|" + std::string(name),
                  "ClipPlayer on " + GetNode().Path() + ": no clip \"" + std::string(name) + "\"");
        return false;
    }
    m_current = clip->name;
    m_playing = true;
    m_fresh = true;
    m_time = 0;
    // Shows the first pose at once instead of at the next Update. Events at time 0 wait for that
    // Update, which m_fresh tells to include them.
    Sample(0);
    return true;
}

void ClipPlayer::Stop() { m_playing = false; }

// Leaves m_time alone. Paths are looked up on each call, and a track whose node is not found is
// skipped without stopping the others.
void ClipPlayer::Sample(float time) {
    const Clip* clip = FindClip(m_current);
    if (!clip) return;
    for (const ClipTrack& track : clip->tracks) {
        Node* target = track.path.empty() ? &GetNode() : GetNode().TryFind(track.path);
        if (target) ApplyTrack(*target, track.property, SampleTrack(track, time));
    }
}

void ClipPlayer::RaiseEvents(const Clip& clip, float from, float to, bool includeFrom) {
    const NodeHandle self(NodePtr());
    const std::string clipName = clip.name;
    // Copy: a listener may replace the clip or stop the player.
    const std::vector<ClipEvent> events = clip.events;
    for (const ClipEvent& e : events) {
        if ((includeFrom ? e.time >= from : e.time > from) && e.time <= to) {
            m_onEvent.Invoke(e.name);
            // The handle is tested first, since members may be read only while the node exists.
            // Stopping or switching to another clip drops the remaining events.
            if (!self || m_current != clipName || !m_playing) return;
        }
    }
}

void ClipPlayer::Update(float dt) {
    if (!m_playing) return;
    const Clip* clip = FindClip(m_current);
    if (!clip) {
        m_playing = false;
        return;
    }
    const NodeHandle self(NodePtr());
    const std::string name = clip->name;
    const float length = clip->length;
    const bool fresh = m_fresh;
    m_fresh = false;
    float from = m_time;
    float to = m_time + dt * m_speed;
    if (!Looping(*clip)) {
        to = std::min(to, length);
        m_time = to;
        Sample(to);
        RaiseEvents(*clip, from, to, fresh);
        if (!self || !m_playing || m_current != name) return;
        if (to >= length) {
            // Cleared before the callback, so a listener that calls Play here is not stopped
            // afterwards.
            m_playing = false;
            m_onComplete.Invoke(name);
        }
        return;
    }
    bool includeFrom = fresh;
    // Wrap as often as the step crosses the end (a long frame may cross it more than once).
    for (int guard = 0; to >= length && guard < 1000; ++guard) {
        // With length 0.5, a step from 0.4 to 1.1 raises the events in (0.4, 0.5], then those of a
        // whole lap [0, 0.5], and leaves 0.1 for the code after the loop. The guard limits one
        // call to 1000 laps.
        RaiseEvents(*clip, from, length, includeFrom);
        if (!self || !m_playing || m_current != name) return;
        // A listener may have added or replaced clips, which can invalidate the old pointer.
        clip = FindClip(name);
        if (!clip) return;
        from = 0;
        to -= length;
        includeFrom = true;
    }
    m_time = to;
    Sample(to);
    RaiseEvents(*clip, from, to, includeFrom);
}

} // namespace engine
