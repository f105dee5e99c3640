/*
 * Takes ownership of the given loader and, if a launcher exists, starts its Init routine there.
 */
#include "framework/loader_manager.h"

#include "framework/game_lanuch.h"

namespace WQ {

void LoaderManager::Init(std::unique_ptr<ILoader> newLoader) {
    loader = std::move(newLoader);
    if (loader && GameLanuch::_instance) GameLanuch::_instance->Routines().Start(loader->Init(), GameLanuch::_instance->Lifetime());
}

} // namespace WQ
