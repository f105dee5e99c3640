/*
 * Keeps the one registered reward source in a function-local static; Set replaces and destroys the
 * previous one.
 */
#include "stage/stage_rewards.h"

namespace {
std::unique_ptr<StageRewards>& Source() {
    static std::unique_ptr<StageRewards> source;
    return source;
}
} // namespace

StageRewards* StageRewards::Get() { return Source().get(); }
void StageRewards::Set(std::unique_ptr<StageRewards> source) { Source() = std::move(source); }
