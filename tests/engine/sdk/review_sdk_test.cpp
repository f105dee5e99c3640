/*
 * Takes ReviewSdk through a request and a launch, checking the returned operations and the lines
 * left in review.jsonl. A launch needs the ReviewInfo that a successful request filled in, so the
 * request comes first.
 */
#include "engine/sdk/review_sdk.h"

#include <gtest/gtest.h>

#include "sdk_test_util.h"

using namespace engine::sdk;
using sdk_test::DataDir;
using sdk_test::ReadRecords;

TEST(ReviewSdk, RequestThenLaunchIsRecordedAndErrorsComeFromTheConfig) {
    DataDir dir;
    {
        ReviewSdk review(dir.Path());
        ReviewInfo info;
        const auto request = review.RequestReviewFlow(&info);
        ASSERT_TRUE(request->IsDone());
        EXPECT_FALSE(request->HasError());
        const auto launch = review.LaunchReviewFlow(info);
        EXPECT_TRUE(launch->IsDone());
        EXPECT_FALSE(launch->HasError());
        EXPECT_TRUE(review.LaunchReviewFlow(ReviewInfo{})->HasError()) << "an info no request gave";
    }
    {
        ReviewConfig config;
        config.requestErrorCode = -3;
        ReviewSdk review(dir.Path(), config);
        ReviewInfo info;
        EXPECT_EQ(review.RequestReviewFlow(&info)->ErrorCode(), -3);
        // A failed request leaves the caller's info at its default id.
        EXPECT_EQ(info.id, 0);
    }
    const auto records = ReadRecords(dir.Path() / "review.jsonl");
    // The refused launch is recorded too, and the second SDK appends to the first one's file, so
    // the failed request comes last, at index 3.
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0]["kind"], "request_review_flow");
    EXPECT_EQ(records[1]["kind"], "launch_review_flow");
    EXPECT_EQ(records[1]["properties"]["error_code"], 0);
    EXPECT_EQ(records[3]["properties"]["error_code"], -3);
}
