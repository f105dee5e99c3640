/*
 * Adds the reward panels, the gameplay random stream and the script openers to a game and records
 * how to undo each. Install collects everything in one Registrations object and returns it, so its
 * holder decides how long the rewards stay installed. RewardsLayer describes this step by name,
 * needed services and install function.
 */
#include "rewards/rewards_install.h"

#include "engine/core/random.h"
#include "framework/launch/framework_install.h"
#include "rewards/ask_panel.h"
#include "rewards/get_gold_panel.h"
#include "rewards/gold_unlock_panel.h"
#include "rewards/queue_reward_panel.h"
#include "rewards/reward_flows.h"
#include "rewards/reward_panel.h"
#include "rewards/reward_support.h"
#include "rewards/shop_panel.h"

namespace {

engine::Registrations Install(const WQ::GameContext& context) {
    engine::Registrations registrations("rewards");
    WQ::RegisterPanel<RewardPanel>(registrations);
    WQ::RegisterPanel<QueueRewardPanel>(registrations);
    WQ::RegisterPanel<AskPanel>(registrations);
    WQ::RegisterPanel<ShopPanel>(registrations);
    WQ::RegisterPanel<GoldUnlockPanel>(registrations);
    WQ::RegisterPanel<GetGoldPanel>(registrations);
    // Dereferences context.random untested, relying on Service::Random being listed among the
    // services in RewardsLayer. Only the stream's address is kept, hence the reset to null
    // registered next.
    rewards::SetGameplayRandom(&context.random->Gameplay());
    registrations.Add([] { rewards::SetGameplayRandom(nullptr); });
    rewards::RegisterScriptOpeners();
    registrations.Add([] { rewards::UnregisterScriptOpeners(); });
    return registrations;
}

} // namespace

const WQ::GameLayer& RewardsLayer() {
    using WQ::Service;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const WQ::GameLayer layer{"rewards", {Service::Random, Service::ValueStore}, &Install};
    return layer;
}
