/*
 * Runs the store's two-stage review flow as one routine, in which the second stage can start only
 * with the info that the first one filled in.
 */
#include "ads/app_review.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/core/routine_steps.h"
#include "engine/sdk/review_sdk.h"
#include "framework/launch/game_lanuch.h"

namespace {

engine::sdk::ReviewSdk* g_sdk = nullptr;

} // namespace

void AppReview::SetSdk(engine::sdk::ReviewSdk* sdk) { g_sdk = sdk; }

void AppReview::OpenReview() {
    if (!g_sdk || !WQ::GameLanuch::_instance) {
        engine::Log::Once(engine::LogLevel::Info, "AppReview.NoStore", "no store review service; the review is skipped");
        return;
    }
    engine::sdk::ReviewSdk* sdk = g_sdk;
    auto info = std::make_shared<engine::sdk::ReviewInfo>();
    auto request = sdk->RequestReviewFlow(info.get());
    // A pointer to a pointer, because the launch operation does not exist yet when the steps are
    // built; the middle step fills it and the later ones read it.
    auto launch = std::make_shared<std::shared_ptr<engine::sdk::ReviewOperation>>();
    WQ::GameLanuch::_instance->Routines().Start(
        engine::RoutineSteps()
            .WaitUntil([request] { return request->IsDone(); })
            .Call([sdk, request, info, launch] {
                // On this path *launch stays null, so the next wait ends on the request's error
                // instead of waiting for a launch, and the last step logs nothing.
                if (request->HasError()) {
                    engine::Log::Info("requestFlowOperation:" + std::to_string(request->ErrorCode()));
                    return;
                }
                *launch = sdk->LaunchReviewFlow(*info);
            })
            .WaitUntil([launch, request] { return request->HasError() || (*launch && (*launch)->IsDone()); })
            .Call([launch] {
                if (*launch && !(*launch)->HasError()) engine::Log::Info("open review over !");
            }),
        m_lifetime.Ref());
}
