#pragma once
// The engine pieces the home screen and the dress-up editor reach outside panel code: the random
// streams (the editor's random preset and dress actions). Registered by the home layer's install
// and by tests; asking before registration throws WQ::MissingServiceError naming the service.
namespace engine {
class Random;
class RandomStream;
} // namespace engine

class HomeServices {
public:
    // Not owned; must outlive its registration (nullptr unregisters).
    static void SetRandom(engine::Random* random);
    // The cosmetic stream: what the editor draws changes the look, never what the player owns.
    static engine::RandomStream& Cosmetic();
    // Back to nothing registered.
    static void Reset();
};
