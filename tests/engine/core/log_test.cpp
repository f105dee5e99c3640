/*
 * Checks that a capture sees messages logged while it lives, and that Once drops a second message
 * with the same key even if its text differs.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

using engine::Log;
using engine::LogCapture;

TEST(Log, CaptureSeesMessagesAndOnceLogsOnce) {
    LogCapture capture;
    Log::Error("template Foo: missing node UI/Close");
    Log::Once(engine::LogLevel::Warning, "log-test-key", "first");
    Log::Once(engine::LogLevel::Warning, "log-test-key", "second");
    EXPECT_EQ(capture.Count("missing node"), 1);
    EXPECT_TRUE(capture.Contains("first"));
    EXPECT_FALSE(capture.Contains("second"));
}
