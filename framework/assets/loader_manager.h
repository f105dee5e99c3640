#pragma once
// Holds the active asset loader (installed by the game's start-up).
#include <memory>

#include "engine/core/lifetime.h"
#include "framework/assets/i_loader.h"
#include "framework/base/single_ton.h"

namespace WQ {

class LoaderManager : public SingleTon<LoaderManager> {
public:
    std::unique_ptr<ILoader> loader; // null until Init

    // Installs the loader and runs its Init as a routine on the main loop (ended with the manager).
    void Init(std::unique_ptr<ILoader> newLoader);

private:
    friend class WQ::SingleTon<LoaderManager>;
    LoaderManager() = default;
    engine::Lifetime m_lifetime;
};

} // namespace WQ
