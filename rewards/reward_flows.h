#pragma once
// Reward flows that callers outside this layer start, and the script's stand-ins for callers not
// built yet.
#include <vector>

namespace rewards {

// The rating reward's popup: per dress id its thumbnail and text 10046, a do-nothing text action.
// An id the catalogue lacks gets no card (logged).
void OpenRatingReward(const std::vector<int>& ids);

// A dress item bought with gold, as its item cell grants it: owned, counted as gold spent on
// items, and shown in the reward popup.
void GrantGoldDressItem(int id);

// Registers the script openers of the rewards' panels (open-panel NAME [WORD...]); undone by the
// returned registrations' owner through UnregisterScriptOpeners.
void RegisterScriptOpeners();
void UnregisterScriptOpeners();

} // namespace rewards
