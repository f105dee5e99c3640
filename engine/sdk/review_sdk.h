#pragma once
// Stand-in for the store's in-app review flow: a review request, then a launch with the review
// info it gave. Each operation completes at once (the store's answer comes from the config) and is
// appended to "review.jsonl" in the data folder. The game learns nothing of whether a card showed.
#include <filesystem>
#include <memory>

#include "engine/sdk/record_file.h"

namespace engine::sdk {

struct ReviewConfig {
    // Non-zero: the review request fails with this error code.
    int requestErrorCode = 0;
    // Non-zero: the launch fails with this error code.
    int launchErrorCode = 0;
    SdkClock clock;
};

// The state of one asynchronous store operation; the game polls IsDone.
class ReviewOperation {
public:
    ReviewOperation(bool done, int errorCode) : m_done(done), m_errorCode(errorCode) {}
    bool IsDone() const { return m_done; }
    bool HasError() const { return m_errorCode != 0; }
    int ErrorCode() const { return m_errorCode; }

private:
    bool m_done;
    int m_errorCode;
};

// What a successful request hands to the launch.
struct ReviewInfo {
    int id = 0;
};

class ReviewSdk {
public:
    static constexpr const char* kRecordFileName = "review.jsonl";

    ReviewSdk(const std::filesystem::path& dataDir, ReviewConfig config = {});

    // Asks for the review flow; on success, info receives what LaunchReviewFlow needs.
    std::shared_ptr<ReviewOperation> RequestReviewFlow(ReviewInfo* info);
    // Launches the flow; an info that no request gave fails with error code -1.
    std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info);

private:
    ReviewConfig m_config;
    RecordFile m_records;
    int m_lastInfoId = 0;
};

} // namespace engine::sdk
