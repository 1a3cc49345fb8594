#include "store/next_run.h"

#include "store/schedule_fields.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

bool IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// DateCode values: 0 every day, 1..7 weekly (Sunday..Saturday), 8 daily with the weekend moved
// to Monday, 9 daily with Sunday moved to Monday, 10 and above monthly on day (code - 9).
std::int64_t DaysToWait(std::int64_t code, bool ahead, const LocalTime& now) {
    const std::int64_t today = ahead ? 0 : 1;
    constexpr int kSunday = 0, kSaturday = 6;
    if (code == 0)
        return today;
    if (code < 8) {
        // A negative code lands here too; it always takes the +7 branch, which can stay negative.
        const std::int64_t target = code - 1;
        if (target > now.Weekday || (target == now.Weekday && ahead))
            return target - now.Weekday;
        return target - now.Weekday + 7;
    }
    if (code == 8) {
        if (now.Weekday == kSunday)
            return 1;
        if (now.Weekday == kSaturday)
            return 2;
        return today;
    }
    if (code == 9)
        return now.Weekday == kSunday ? 1 : today;
    const std::int64_t day = schedule_fields::DayOfStoredCode(code);
    if (day > now.Day || (day == now.Day && ahead))
        return day - now.Day;
    // The current month's length, so a day the next month lacks runs on into the month after.
    return DaysInMonth(now.Month, now.Year) - now.Day + day;
}

}  // namespace

int DaysInMonth(int month, int year) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int m = ((month % 12) + 12) % 12;
    return kDays[m] + (m == 1 && IsLeapYear(year) ? 1 : 0);
}

std::int32_t SecondsToNextRun(const ScheduleJob& job, const LocalTime& now) {
    // The inputs are 32-bit, so no intermediate comes near 2^63.
    const std::int64_t delta =
        ((std::int64_t{job.StartHour} - now.Hour) * 60 + job.StartMinute - now.Minute) * 60 - now.Second;
    const std::int64_t days = DaysToWait(job.DateCode, delta >= 0, now);
    const std::int64_t seconds = delta + days * kSecondsPerDay;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        seconds, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}
