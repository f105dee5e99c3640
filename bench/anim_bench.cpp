// One frame of the skeletal runtime for a screen of characters: update the animation state, apply
// it and compute world transforms, for 20 characters of 40 bones and 40 slots each, playing a
// looping idle (every bone rotating and moving on bezier keys, a few slots changing colour), and
// the same while every character cross-fades into another animation.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_state.h"
#include "engine/anim/skeleton.h"

namespace {

// Times the skeletal runtime on characters built from generated JSON instead of an asset, so the
// load depends only on the constants here. MakeSkeleton writes the rig and two animations as text,
// MakeCharacters parses it once and builds each character from the result, and Frame advances them
// all by one step. Both benchmarks build a fresh set on entry, so repeated runs start from the
// same poses. They differ only in whether a cross-fade is kept running.
constexpr int kBones = 40;
constexpr int kCharacters = 20;

// Both timelines start and end at zero and last 2 seconds, so a looping track wraps without a
// jump. The angle swings to +amplitude at 0.5 s and -amplitude at 1.2 s.
std::string BoneTimelines(int bone, float amplitude) {
    const std::string name = "\"b" + std::to_string(bone) + "\"";
    const std::string a = std::to_string(amplitude);
    return name + ": { \"rotate\": [ {\"time\": 0, \"angle\": 0, \"curve\": [0.25, 0.1, 0.25, 1]}, " +
           "{\"time\": 0.5, \"angle\": " + a + ", \"curve\": [0.42, 0, 0.58, 1]}, {\"time\": 1.2, \"angle\": -" + a +
           "}, {\"time\": 2, \"angle\": 0} ], \"translate\": [ {\"time\": 0, \"x\": 0, \"y\": 0}, " +
           "{\"time\": 1, \"x\": 2, \"y\": 3}, {\"time\": 2, \"x\": 0, \"y\": 0} ] }";
}

std::string MakeSkeleton() {
    std::string bones = "{\"name\": \"b0\"}";
    std::string slots, attachments, idle, wave;
    // Parent (i - 1) / 2 makes a binary tree, and a parent is listed before its children. Bone 39
    // hangs from 19, then 9, 4, 1 and 0, so world transforms pass through five levels.
    for (int i = 1; i < kBones; ++i)
        bones += ", {\"name\": \"b" + std::to_string(i) + "\", \"parent\": \"b" + std::to_string((i - 1) / 2) +
                 "\", \"x\": 10, \"y\": 20, \"rotation\": 5}";
    for (int i = 0; i < kBones; ++i) {
        const std::string n = std::to_string(i);
        slots += std::string(i ? ", " : "") + "{\"name\": \"s" + n + "\", \"bone\": \"b" + n + "\", \"attachment\": \"a\"}";
        attachments += std::string(i ? ", " : "") + "\"s" + n + "\": {\"a\": {\"width\": 20, \"height\": 30}}";
        idle += std::string(i ? ", " : "") + BoneTimelines(i, 10);
        wave += std::string(i ? ", " : "") + BoneTimelines(i, 30);
    }
    std::string colours;
    // Steps of 7 pick slots 0, 7, 14, 21 and 28, all below kBones. A larger step or count must
    // still name existing slots.
    for (int i = 0; i < 5; ++i)
        colours += std::string(i ? ", " : "") + "\"s" + std::to_string(i * 7) +
                   "\": {\"color\": [{\"time\": 0, \"color\": \"FFFFFFFF\"}, {\"time\": 2, \"color\": \"FF8080FF\"}]}";
    return "{\"bones\": [" + bones + "], \"slots\": [" + slots + "], \"skins\": [{\"name\": \"default\", " +
           "\"attachments\": {" + attachments + "}}], \"animations\": {\"Idle\": {\"bones\": {" + idle +
           "}, \"slots\": {" + colours + "}}, \"Wave\": {\"bones\": {" + wave + "}}}}";
}

struct Character {
    explicit Character(const std::shared_ptr<const engine::SkeletonData>& data) : skeleton(data), state(data) {}
    engine::Skeleton skeleton;
    engine::AnimationState state;
};

// Returns an empty list when the skeleton does not parse; the benchmarks then report an error and
// skip.
std::vector<std::unique_ptr<Character>> MakeCharacters() {
    engine::SkeletonDataResult result = engine::SkeletonData::Parse(MakeSkeleton(), {}, "bench");
    if (!result.Ok()) return {};
    std::vector<std::unique_ptr<Character>> characters;
    for (int i = 0; i < kCharacters; ++i) {
        characters.push_back(std::make_unique<Character>(result.data));
        // Staggered starts spread the characters over the 2-second loop: the last begins at 1.9 s,
        // so they do not all sample the same keys.
        characters.back()->state.SetAnimation(0, "Idle", engine::Repeat::Loop).SetTrackTime(0.1f * i);
    }
    return characters;
}

void Frame(std::vector<std::unique_ptr<Character>>& characters) {
    for (auto& c : characters) {
        c->state.Update(1.f / 60);
        // Apply poses the bones from the updated track time, and the world transforms are computed
        // from that pose, so the order matters.
        c->state.Apply(c->skeleton);
        c->skeleton.UpdateWorldTransform();
    }
}

void AnimFrame20Characters(benchmark::State& state) {
    auto characters = MakeCharacters();
    if (characters.empty()) {
        state.SkipWithError("bench skeleton did not load");
        return;
    }
    for (auto _ : state) {
        Frame(characters);
        benchmark::DoNotOptimize(characters.front()->skeleton.Bones().back().World());
    }
    state.SetItemsProcessed(state.iterations() * kCharacters);
}
BENCHMARK(AnimFrame20Characters)->Unit(benchmark::kMicrosecond);

// Every character mid cross-fade from Idle to Wave (restarted before it finishes).
void AnimFrame20CharactersMixing(benchmark::State& state) {
    auto characters = MakeCharacters();
    if (characters.empty()) {
        state.SkipWithError("bench skeleton did not load");
        return;
    }
    // A 10-second mix outlasts the 300 frames between restarts (5 seconds at 1/60), so the fade is
    // at most half done when it starts again.
    for (auto& c : characters) c->state.SetDefaultMix(10);
    int frame = 0;
    for (auto _ : state) {
        // True on the first pass as well, since 0 % 300 is 0, so the fade is running before the
        // first timed frame. The switch itself is not timed.
        if (frame++ % 300 == 0) {
            state.PauseTiming();
            for (auto& c : characters) {
                c->state.SetAnimation(0, "Idle", engine::Repeat::Loop);
                c->state.SetAnimation(0, "Wave", engine::Repeat::Loop);
            }
            state.ResumeTiming();
        }
        Frame(characters);
        benchmark::DoNotOptimize(characters.front()->skeleton.Bones().back().World());
    }
    state.SetItemsProcessed(state.iterations() * kCharacters);
}
BENCHMARK(AnimFrame20CharactersMixing)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
