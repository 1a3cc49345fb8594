/*
 * Turns a job's seconds to its next start into an interval, compares two such intervals, and
 * converts an offset from now into a calendar moment. Starts and ends count from the same now, so
 * only occurrences computed with one now can be compared.
 */
#include "store/job_occurrence.h"

#include <algorithm>

#include "store/next_run.h"

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

}  // namespace

bool IsTimeOfDay(std::int64_t hour, std::int64_t minute) {
    return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59;
}

std::optional<JobOccurrence> NextOccurrence(const ScheduleJob& job, const LocalTime& now) {
    if (!IsTimeOfDay(job.StartHour, job.StartMinute))
        return std::nullopt;
    const std::int32_t start = SecondsToNextRun(job, now);
    if (start < 0)
        return std::nullopt;
    JobOccurrence o;
    o.start = start;
    o.end = start;
    o.hasEnd = IsTimeOfDay(job.EndHour, job.EndMinute);
    if (o.hasEnd) {
        // 23:30 to 00:15 gives -1395 minutes, or -83700 seconds; a day added makes it 2700, which
        // is 45 minutes. Equal start and end times become a full day.
        std::int64_t length = ((job.EndHour - job.StartHour) * 60 + job.EndMinute - job.StartMinute) * 60;
        if (length <= 0)
            length += kSecondsPerDay;
        o.end = start + length;
    }
    return o;
}

bool Overlap(const JobOccurrence& a, const JobOccurrence& b) {
    const bool aPoint = a.start == a.end;
    const bool bPoint = b.start == b.end;
    if (aPoint && bPoint)
        return a.start == b.start;
    if (aPoint)
        return b.start <= a.start && a.start < b.end;
    if (bPoint)
        return a.start <= b.start && b.start < a.end;
    // Ends are exclusive: a recording that ends at 3600 does not overlap one that starts at 3600.
    return std::max(a.start, b.start) < std::min(a.end, b.end);
}

CalendarTime CalendarAfter(const LocalTime& now, std::int64_t seconds) {
    const std::int64_t total =
        std::int64_t{now.Hour} * 3600 + now.Minute * 60 + now.Second + std::max<std::int64_t>(seconds, 0);
    std::int64_t days = total / kSecondsPerDay;
    const std::int64_t rest = total % kSecondsPerDay;
    CalendarTime t;
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest % 3600 / 60);
    t.weekday = static_cast<int>((now.Weekday + days) % 7);
    t.year = now.Year;
    t.month = now.Month;
    t.day = now.Day;
    // Month by month: 2^31 seconds are some 800 months.
    while (days > 0) {
        // From 30 January, 3 days: 1 is left in the month, so 2 are used to reach 1 February and
        // the last one gives 2 February.
        const int left = DaysInMonth(t.month, t.year) - t.day;
        if (days <= left) {
            t.day += static_cast<int>(days);
            break;
        }
        days -= left + 1;
        t.day = 1;
        if (++t.month == 12) {
            t.month = 0;
            ++t.year;
        }
    }
    return t;
}
