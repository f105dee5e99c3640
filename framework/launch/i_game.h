#pragma once
// The game side of start-up: the launcher creates the program's one implementation (registered
// with GameLanuch::RegisterGame) and calls InitGame when the framework has started.
namespace WQ {

class IGame {
public:
    virtual ~IGame() = default;
    virtual void InitGame() = 0;
};

} // namespace WQ
