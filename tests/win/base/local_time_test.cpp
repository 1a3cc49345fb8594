#include "base/local_time.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

// The C run-time's broken-down time, as the store's clock gives it, against the system's own.
TEST(LocalTime, AgreesWithTheSystemsLocalTime) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        SYSTEMTIME before, after;
        GetLocalTime(&before);
        const LocalTime now = CurrentLocalTime();
        GetLocalTime(&after);
        if (before.wMinute != after.wMinute || before.wSecond != after.wSecond)
            continue;  // the clock ticked in between
        EXPECT_EQ(now.Year, after.wYear);
        EXPECT_EQ(now.Month, after.wMonth - 1);
        EXPECT_EQ(now.Day, after.wDay);
        EXPECT_EQ(now.Weekday, after.wDayOfWeek);
        EXPECT_EQ(now.Hour, after.wHour);
        EXPECT_EQ(now.Minute, after.wMinute);
        EXPECT_EQ(now.Second, after.wSecond);
        return;
    }
    FAIL() << "the clock kept ticking";
}

}  // namespace
