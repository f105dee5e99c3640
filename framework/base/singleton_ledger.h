#pragma once
// Keeps count of the single instances alive (every SingleTon, WQ::SingleTon and SingletonBase
// instance), so that the game's end can drop whatever its layers left behind and tests can check
// that nothing of one game outlives it. Main thread only.
#include <string>
#include <vector>

namespace WQ {

class SingletonLedger {
public:
    using Drop = void (*)();

    // Records the instance held in `slot` (the template's static); `drop` frees it.
    static void Track(const void* slot, const char* mangledType, Drop drop);
    static void Forget(const void* slot);
    // The classes with an instance alive, oldest first.
    static std::vector<std::string> Live();
    // Frees every tracked instance, newest first. Returns how many there were.
    static int DropAll();
};

} // namespace WQ
