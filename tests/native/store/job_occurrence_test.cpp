/*
 * Tests the step from a stored job to a span of time and the comparison of two such spans.
 * NextOccurrence turns a job and the current time into a start and an end, both in seconds from
 * now, or into nothing when the start is unusable. CalendarAfter turns such an offset back into a
 * date, which lets the first test state its expectations as calendar fields. Overlap needs no
 * clock: it compares offsets, so both jobs must have been computed from the same now.
 */
#include "store/job_occurrence.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>

#include "support/local_time_at.h"

namespace {

ScheduleJob Job(std::int32_t dateCode, std::int32_t startHour, std::int32_t startMinute, std::int32_t endHour,
                std::int32_t endMinute) {
    ScheduleJob job;
    job.DateCode = dateCode;
    job.StartHour = startHour;
    job.StartMinute = startMinute;
    job.EndHour = endHour;
    job.EndMinute = endMinute;
    return job;
}

// The calendar of the next start and of the end, as the page shows them.
TEST(JobOccurrence, NextStartAndEndOnTheCalendar) {
    // Expected months count from 1 as in At, while CalendarTime counts them from 0, hence the + 1
    // in the comparisons below.
    struct Case {
        const char* what;
        LocalTime now;
        ScheduleJob job;
        int startMonth1, startDay, startWeekday, startHour, startMinute;
        int endMonth1, endDay, endHour, endMinute;
    };
    // Codes from 10 on are a day of the month plus 9: 25 is the 16th, 38 the 29th and 40 the 31st.
    // A day the month lacks runs on into the next one: the 31st seen from 30 November is 1
    // December, and 31 January plus 31 days is 3 March 2026. An end that is not later than the
    // start belongs to the following day, so 20:00 to 20:00 lasts 24 hours.
    const Case cases[] = {
        {"later today", At(2026, 12, 16, Wed, 18, 0), Job(25, 20, 30, 21, 15), 12, 16, Wed, 20, 30, 12, 16, 21, 15},
        {"passed today: next month", At(2026, 12, 16, Wed, 22, 0), Job(25, 20, 30, 21, 15), 1, 16, Sat, 20, 30, 1,
         16, 21, 15},
        {"ends after midnight", At(2026, 12, 16, Wed, 18, 0), Job(25, 23, 30, 0, 15), 12, 16, Wed, 23, 30, 12, 17, 0,
         15},
        {"an end equal to the start is a whole day", At(2026, 12, 16, Wed, 18, 0), Job(25, 20, 0, 20, 0), 12, 16,
         Wed, 20, 0, 12, 17, 20, 0},
        {"day 31 from a 30-day month runs on", At(2026, 11, 30, Mon, 22, 0), Job(40, 20, 0, 21, 0), 12, 1, Tue, 20,
         0, 12, 1, 21, 0},
        {"day 31 of January, passed: March", At(2026, 1, 31, Sat, 22, 0), Job(40, 20, 0, 21, 0), 3, 3, Tue, 20, 0, 3,
         3, 21, 0},
        {"leap day", At(2028, 2, 20, Sun, 12, 0), Job(38, 6, 0, 7, 0), 2, 29, Tue, 6, 0, 2, 29, 7, 0},
        {"new year's eve to the next year", At(2026, 12, 31, Thu, 23, 0), Job(0, 23, 50, 0, 10), 12, 31, Thu, 23, 50,
         1, 1, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<JobOccurrence> o = NextOccurrence(c.job, c.now);
        // Stops the test here, because the lines below dereference the result.
        ASSERT_TRUE(o);
        EXPECT_TRUE(o->hasEnd);
        const CalendarTime s = CalendarAfter(c.now, o->start);
        const CalendarTime e = CalendarAfter(c.now, o->end);
        EXPECT_EQ(s.month + 1, c.startMonth1);
        EXPECT_EQ(s.day, c.startDay);
        EXPECT_EQ(s.weekday, c.startWeekday);
        EXPECT_EQ(s.hour, c.startHour);
        EXPECT_EQ(s.minute, c.startMinute);
        EXPECT_EQ(e.month + 1, c.endMonth1);
        EXPECT_EQ(e.day, c.endDay);
        EXPECT_EQ(e.hour, c.endHour);
        EXPECT_EQ(e.minute, c.endMinute);
    }
    // 23:00 plus 3600 seconds is midnight, which already belongs to the new year.
    EXPECT_EQ(CalendarAfter(At(2026, 12, 31, Thu, 23, 0), 3600).year, 2027);
}

// A bad start or a negative wait removes the whole occurrence, while a bad end only clears hasEnd.
// The limits are those of a clock: hour 24 and minute 60 are already out of range.
TEST(JobOccurrence, ValuesOutOfRangeGiveNoOccurrenceOrNoEnd) {
    const LocalTime now = At(2026, 12, 16, Wed, 18, 0);
    struct Case {
        const char* what;
        ScheduleJob job;
        bool occurs;
        bool hasEnd;
    };
    const Case cases[] = {
        {"no start hour", Job(25, -1, 30, 21, 0), false, false},
        {"no start minute", Job(25, 20, -1, 21, 0), false, false},
        {"start hour 24", Job(25, 24, 0, 21, 0), false, false},
        {"huge start", Job(25, INT32_MAX, INT32_MAX, 21, 0), false, false},
        {"negative code dropped by the re-order", Job(-10, 20, 0, 21, 0), false, false},
        {"negative code kept by the re-order", Job(-1, 20, 0, 21, 0), true, true},
        {"no end", Job(25, 20, 0, -1, -1), true, false},
        {"end minute 60", Job(25, 20, 0, 21, 60), true, false},
        {"huge end", Job(25, 20, 0, INT32_MIN, INT32_MAX), true, false},
        {"code far beyond a month", Job(INT32_MAX, 20, 0, 21, 0), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<JobOccurrence> o = NextOccurrence(c.job, now);
        ASSERT_EQ(o.has_value(), c.occurs);
        // Nothing more to check where no occurrence was expected.
        if (!o)
            continue;
        EXPECT_GE(o->start, 0);
        EXPECT_EQ(o->hasEnd, c.hasEnd);
        // Without a usable end the occurrence shrinks to its start, so end can still be read and
        // is never left unset.
        if (!c.hasEnd) {
            EXPECT_EQ(o->end, o->start);
        }
        CalendarAfter(now, o->end);  // any start and end stay on the calendar (UBSan watches)
    }
}

// An interval includes its start but not its end: 10 to 20 and 20 to 30 do not overlap, 10 to 21
// and 20 to 30 do. A job without an end counts as the single moment of its start, and two of these
// overlap only when they are equal.
TEST(JobOccurrence, OverlapOfIntervalsAndStarts) {
    struct Case {
        const char* what;
        JobOccurrence a, b;
        bool overlap;
    };
    const Case cases[] = {
        {"inside", {10, 100, true}, {20, 30, true}, true},
        {"ends where the other starts", {10, 20, true}, {20, 30, true}, false},
        {"one second shared", {10, 21, true}, {20, 30, true}, true},
        {"apart", {10, 20, true}, {40, 50, true}, false},
        {"a start inside an interval", {25, 25, false}, {20, 30, true}, true},
        {"a start at an interval's start", {20, 20, false}, {20, 30, true}, true},
        {"a start at an interval's end", {30, 30, false}, {20, 30, true}, false},
        {"two equal starts", {20, 20, false}, {20, 20, false}, true},
        {"two starts apart", {20, 20, false}, {21, 21, false}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Overlap(c.a, c.b), c.overlap);
        // The result must not depend on which job is named first.
        EXPECT_EQ(Overlap(c.b, c.a), c.overlap);
    }
}

}  // namespace
