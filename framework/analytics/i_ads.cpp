/*
 * Maps ad locations to their names and keeps the linked provider as a plain pointer that is not
 * owned here.
 */
#include "framework/analytics/i_ads.h"

namespace WQ {
namespace {

// Returns a reference so that Set and Get share one slot.
IAds*& Linked() {
    static IAds* provider = nullptr;
    return provider;
}

} // namespace

std::string_view EnumName(DontRequireLocation value) {
    static constexpr std::string_view kNames[] = {"None",       "Dressitem", "Roomitem", "Homepose",
                                                  "Studioitem", "CoinAds",   "Signin",   "ChristmasCelebration"};
    // Names follow the enum's order: 6 gives "Signin", 8 gives "?".
    const int index = static_cast<int>(value);
    return index >= 0 && index < static_cast<int>(std::size(kNames)) ? kNames[index] : std::string_view("?");
}

void AdsProviderLink::Set(IAds* provider) { Linked() = provider; }
IAds* AdsProviderLink::Get() { return Linked(); }

} // namespace WQ
