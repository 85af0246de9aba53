#include <gtest/gtest.h>

#include <engine/core/Log.h>

namespace qm {
namespace {

// Detail lines are for the log's readers; a normal run's console carries what a player reads.
TEST(LogTest, DetailLinesReachEverySinkButTheConsoleOnlyWhenAsked) {
    LogCapture log;
    testing::internal::CaptureStderr();
    Log::Debug("detail one");
    Log::Info("status");
    Log::Warning("trouble");
    const std::string quiet = testing::internal::GetCapturedStderr();
    EXPECT_EQ(quiet, "status\nwarning: trouble\n");
    EXPECT_TRUE(log.Contains("detail one"));

    Log::SetConsoleDetail(true);
    testing::internal::CaptureStderr();
    Log::Debug("detail two");
    const std::string loud = testing::internal::GetCapturedStderr();
    Log::SetConsoleDetail(false);
    EXPECT_EQ(loud, "detail two\n");
    EXPECT_EQ(log.Count("detail"), 2);
}

} // namespace
} // namespace qm
