/*
 * Checks the arithmetic that turns a job's start time and date code into seconds from a given
 * local time. SecondsToNextRun is tested first with ordinary codes, then with values no calendar
 * has, where the result must be clamped instead of wrapping. The month lengths it needs for
 * monthly codes are tested through DaysInMonth, and FromTm, which fills a LocalTime from the C
 * library's structure, comes last. All times are fixed, so no result depends on the clock.
 */
#include "store/next_run.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "base/local_time.h"
#include "support/local_time_at.h"

namespace {

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// The date code comes last here, after hour and minute.
ScheduleJob Job(std::int32_t hour, std::int32_t minute, std::int32_t dateCode) {
    ScheduleJob job;
    job.StartHour = hour;
    job.StartMinute = minute;
    job.DateCode = dateCode;
    return job;
}

// Code 0 is daily, 1 to 7 a weekday counted from Sunday, and from 10 on a day of the month plus 9.
// Code 8 waits for Monday when asked on a weekend, code 9 when asked on a Sunday. Once today's
// start has passed, both simply move on one day, so code 8 on Friday at 20:00 gives Saturday at
// 19:00, 82800 seconds later.
TEST(SecondsToNextRun, FollowsEveryDateCodeRule) {
    const LocalTime wed10 = At(2024, 5, 15, Wed, 10, 0);
    const LocalTime fri20 = At(2024, 5, 17, Fri, 20, 0);
    const LocalTime sat08 = At(2024, 5, 18, Sat, 8, 0);
    const LocalTime sat20 = At(2024, 5, 18, Sat, 20, 0);
    const LocalTime sun08 = At(2024, 5, 19, Sun, 8, 0);
    // A monthly day that has passed waits the length of the current month: from 20 February 2000
    // to day 10 is 29 + 10 - 20 = 19 days, in 1900 only 18. Code -1 is treated like a weekday,
    // namely -2: from Saturday, 6, that is -8 + 7 = -1 day, from Sunday -2 + 7 = 5 days. The
    // negative result is kept, not corrected.
    const struct Case {
        const char* what;
        LocalTime now;
        ScheduleJob job;
        std::int32_t seconds;
    } cases[] = {
        {"weekly on today's weekday, passed: a week less an hour", wed10, Job(9, 0, 4), 601200},
        {"daily, passed: tomorrow", wed10, Job(9, 0, 0), 82800},
        {"daily, ahead: today", wed10, Job(11, 0, 0), 3600},
        {"daily, exactly now counts as ahead", wed10, Job(10, 0, 0), 0},
        {"seconds count", At(2024, 5, 15, Wed, 10, 0, 30), Job(10, 0, 0), 86370},
        {"weekly, today ahead", wed10, Job(11, 0, 4), 3600},
        {"weekly, later weekday", wed10, Job(9, 0, 6), 2 * 86400 - 3600},
        {"weekly, earlier weekday waits into next week", wed10, Job(10, 0, 2), 5 * 86400},
        {"weekly Saturday from Sunday", sun08, Job(8, 0, 7), 6 * 86400},
        {"code 8 from Friday after the start: Saturday", fri20, Job(19, 0, 8), 82800},
        {"code 8 from Sunday: Monday", sun08, Job(19, 0, 8), 126000},
        {"code 8 from Saturday: Monday", sat08, Job(19, 0, 8), 2 * 86400 + 11 * 3600},
        {"code 8 on a weekday ahead: today", wed10, Job(11, 0, 8), 3600},
        {"code 9 from Saturday after the start: Sunday", sat20, Job(19, 0, 9), 82800},
        {"code 9 from Sunday: Monday", sun08, Job(19, 0, 9), 126000},
        {"code 9 on Saturday ahead: today", sat08, Job(9, 0, 9), 3600},
        {"31 January passed, day 31: 31 days", At(2023, 1, 31, Tue, 12, 0), Job(10, 0, 40),
         31 * 86400 - 7200},
        {"31 January of a leap year: still 31 days", At(2024, 1, 31, Wed, 12, 0), Job(10, 0, 40),
         31 * 86400 - 7200},
        {"20 February 2000, day 10: 19 days", At(2000, 2, 20, Sun, 12, 0), Job(12, 0, 19), 19 * 86400},
        {"20 February 1900, day 10: 18 days", At(1900, 2, 20, Tue, 12, 0), Job(12, 0, 19), 18 * 86400},
        {"20 February 2100, day 10: 18 days", At(2100, 2, 20, Sat, 12, 0), Job(12, 0, 19), 18 * 86400},
        {"20 February 2024, day 10: 19 days", At(2024, 2, 20, Tue, 12, 0), Job(12, 0, 19), 19 * 86400},
        {"the 14th, day 14 ahead: today", At(2024, 4, 14, Sun, 9, 0), Job(10, 0, 23), 3600},
        {"the 14th, day 14 passed: a month of 30 days", At(2024, 4, 14, Sun, 11, 0), Job(10, 0, 23),
         30 * 86400 - 3600},
        {"monthly, later day this month", At(2024, 4, 14, Sun, 9, 0), Job(9, 0, 29), 6 * 86400},
        {"code -1 on a Saturday: minus one day", At(2024, 5, 18, Sat, 0, 0), Job(0, 0, -1), -86400},
        {"code -1 on a Sunday: five days", sun08, Job(8, 0, -1), 5 * 86400},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SecondsToNextRun(c.job, c.now), c.seconds) << c.what;
}

// 700000 hours are 2,520,000,000 seconds, more than the 2,147,483,647 that fit, so the result is
// the maximum and not a wrapped negative number. Clamping must wait until the parts are added, or
// the last case would lose its 300 seconds.
TEST(SecondsToNextRun, ForeignValuesAreComputedWideAndClampedWithTheirSign) {
    // Midnight on the 1st adds nothing of its own: code 50010 means day 50001 and waits exactly
    // 50000 days.
    const LocalTime midnight = At(2024, 5, 1, Wed, 0, 0);
    const struct Case {
        const char* what;
        ScheduleJob job;
        std::int32_t seconds;
    } cases[] = {
        {"largest hour", Job(kMax, 0, 0), kMax},
        {"hour whose seconds pass 2^31", Job(700000, 0, 0), kMax},
        {"smallest hour", Job(kMin, 0, 0), kMin},
        {"smallest minute", Job(23, kMin, 0), kMin},
        {"largest minute", Job(0, kMax, 5), kMax},
        {"largest monthly code", Job(0, 0, kMax), kMax},
        {"smallest code", Job(0, 0, kMin), kMin},
        {"smallest code and hour", Job(kMin, kMin, kMin), kMin},
        {"largest code and hour", Job(kMax, kMax, kMax), kMax},
        // -50000 days of hours plus 50000 days of waiting: both beyond 32 bits, the sum is not.
        {"huge parts, small sum", Job(-24 * 50000, 5, 50000 + 1 + 9), 300},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SecondsToNextRun(c.job, midnight), c.seconds) << c.what;
}

TEST(SecondsToNextRun, MonthLengthsAndLeapYears) {
    const int common[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Months count from 0, so 1 is February, the only month that differs between 2023 and 2024.
    for (int m = 0; m < 12; ++m) {
        EXPECT_EQ(DaysInMonth(m, 2023), common[m]) << m;
        EXPECT_EQ(DaysInMonth(m, 2024), common[m] + (m == 1 ? 1 : 0)) << m;
    }
    // Century years are leap years only when 400 divides them.
    EXPECT_EQ(DaysInMonth(1, 2000), 29);
    EXPECT_EQ(DaysInMonth(1, 1900), 28);
    EXPECT_EQ(DaysInMonth(1, 2100), 28);
    EXPECT_EQ(DaysInMonth(1, 2400), 29);
}

TEST(LocalTime, TakesTheFullYearAndTheRestAsTheRunTimeGivesIt) {
    std::tm tm{};
    // The C library counts years from 1900, so 124 becomes 2024; the month keeps its count from 0,
    // so 1 stays February.
    tm.tm_year = 124;
    tm.tm_mon = 1;
    tm.tm_mday = 29;
    tm.tm_wday = 4;
    tm.tm_hour = 23;
    tm.tm_min = 59;
    tm.tm_sec = 58;
    const LocalTime t = FromTm(tm);
    EXPECT_EQ(t.Year, 2024);
    EXPECT_EQ(t.Month, 1);
    EXPECT_EQ(t.Day, 29);
    EXPECT_EQ(t.Weekday, 4);
    EXPECT_EQ(t.Hour, 23);
    EXPECT_EQ(t.Minute, 59);
    EXPECT_EQ(t.Second, 58);
}

}  // namespace
