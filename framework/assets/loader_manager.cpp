/*
 * Stores the new loader before starting its Init routine, so a null loader clears the slot and
 * starts nothing.
 */
#include "framework/assets/loader_manager.h"

#include "engine/core/routines.h"
#include "framework/platform/services.h"

namespace WQ {

void LoaderManager::Init(std::unique_ptr<ILoader> newLoader) {
    loader = std::move(newLoader);
    if (!loader) return;
    if (engine::Routines* routines = Services::Routines("LoaderManager.Init")) routines->Start(loader->Init(), m_lifetime.Ref());
}

} // namespace WQ
