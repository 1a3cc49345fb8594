// When a job records next, by the same arithmetic that orders the job list: the interval from its
// next start to its end, and the calendar day and time of a moment from now.
#pragma once

#include <cstdint>
#include <optional>

#include "base/local_time.h"
#include "store/schedule_job.h"

struct JobOccurrence {
    std::int64_t start = 0;  // seconds from now to the next start, never negative
    std::int64_t end = 0;    // seconds from now to its end: an end at or before the start is the next day
    bool hasEnd = false;     // false when the end is no time of day; end is then the start
};

// A calendar moment in local time, daylight saving ignored as the ordering ignores it.
struct CalendarTime {
    int year = 1970;
    int month = 0;  // 0 = January
    int day = 1;
    int weekday = 0;  // 0 = Sunday
    int hour = 0;
    int minute = 0;
};

bool IsTimeOfDay(std::int64_t hour, std::int64_t minute);

// Nothing when the job has no next start: the re-order drops it (a negative count of seconds) or its
// start is no time of day, whatever the count.
std::optional<JobOccurrence> NextOccurrence(const ScheduleJob& job, const LocalTime& now);

// Whether two recordings are on at one moment; a recording without an end is its start only.
bool Overlap(const JobOccurrence& a, const JobOccurrence& b);

// The moment `seconds` (0 or more) after now.
CalendarTime CalendarAfter(const LocalTime& now, std::int64_t seconds);
