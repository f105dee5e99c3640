#pragma once
// Asks the store's in-app review flow for its rating card: a routine on the launcher requests the
// flow, then launches it with the info the request gave. Errors are logged and end the routine;
// the caller learns nothing of whether a card showed.
#include "engine/core/lifetime.h"
#include "framework/base/single_ton.h"

namespace engine::sdk {
class ReviewSdk;
}

class AppReview : public SingleTon<AppReview> {
public:
    // The store's review service; not owned. Registered by the ad layer.
    static void SetSdk(engine::sdk::ReviewSdk* sdk);
    // Starts the review routine and returns at once.
    void OpenReview();

private:
    friend class SingleTon<AppReview>;
    AppReview() = default;
    engine::Lifetime m_lifetime;
};
