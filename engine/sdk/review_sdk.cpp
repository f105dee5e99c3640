/*
 * Simulates the two-step review flow: a request hands out a fresh id through ReviewInfo, and a
 * launch accepts only ids in the range handed out so far. Both steps record their error code and
 * return an operation that is already done.
 */
#include "engine/sdk/review_sdk.h"

namespace engine::sdk {

// The clock is read from m_config because the parameter has been moved from; this needs m_config
// declared before m_records.
ReviewSdk::ReviewSdk(const std::filesystem::path& dataDir, ReviewConfig config)
    : m_config(std::move(config)), m_records(dataDir / kRecordFileName, m_config.clock) {}

std::shared_ptr<ReviewOperation> ReviewSdk::RequestReviewFlow(ReviewInfo* info) {
    const int error = m_config.requestErrorCode;
    if (error == 0 && info != nullptr) info->id = ++m_lastInfoId;
    m_records.Append("request_review_flow", "", {{"error_code", static_cast<std::int64_t>(error)}});
    return std::make_shared<ReviewOperation>(true, error);
}

std::shared_ptr<ReviewOperation> ReviewSdk::LaunchReviewFlow(const ReviewInfo& info) {
    int error = m_config.launchErrorCode;
    // Ids start at 1, so a default ReviewInfo (id 0) is refused; -1 then replaces the configured
    // launch error.
    if (info.id <= 0 || info.id > m_lastInfoId) error = -1;
    m_records.Append("launch_review_flow", "",
                     {{"info", static_cast<std::int64_t>(info.id)}, {"error_code", static_cast<std::int64_t>(error)}});
    return std::make_shared<ReviewOperation>(true, error);
}

} // namespace engine::sdk
