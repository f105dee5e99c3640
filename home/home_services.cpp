/*
 * Keeps one borrowed pointer to the game's random streams and hands out the cosmetic stream from
 * it, throwing while no pointer is set.
 */
#include "home/home_services.h"

#include "engine/core/random.h"
#include "framework/platform/game_context.h"

namespace {

engine::Random*& Current() {
    static engine::Random* s_random = nullptr;
    return s_random;
}

} // namespace

void HomeServices::SetRandom(engine::Random* random) { Current() = random; }

engine::RandomStream& HomeServices::Cosmetic() {
    if (!Current()) throw WQ::MissingServiceError("random streams (for the dress-up editor)");
    return Current()->Cosmetic();
}

void HomeServices::Reset() { Current() = nullptr; }
