#include "guide/guide_date.h"

#include "store/next_run.h"

namespace {

constexpr int kLastYear = 9999;

}  // namespace

std::optional<GuideDate> RealGuideDate(int year, int month, int day) {
    // The month is tested before DaysInMonth is called, which therefore gets an index of 0 to 11.
    if (year < 1 || year > kLastYear || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(month - 1, year))
        return std::nullopt;
    return GuideDate{year, month, day};
}

GuideDate DayAfter(const GuideDate& date) {
    if (date.day < DaysInMonth(date.month - 1, date.year))
        return {date.year, date.month, date.day + 1};
    if (date.month < 12)
        return {date.year, date.month + 1, 1};
    return {date.year + 1, 1, 1};
}

GuideDate DayBefore(const GuideDate& date) {
    if (date.day > 1)
        return {date.year, date.month, date.day - 1};
    if (date.month > 1)
        return {date.year, date.month - 1, DaysInMonth(date.month - 2, date.year)};
    return {date.year - 1, 12, 31};
}

int WeekdayOf(const GuideDate& date) {
    // Sakamoto's method: the year counts from March, so that a leap day falls at its end.
    static const int kMonthOffsets[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    const int y = date.month < 3 ? date.year - 1 : date.year;
    // 1 March 2024 gives 2024 + 506 - 20 + 5 + 2 + 1 = 2518, and 2518 % 7 = 5, a Friday.
    return (y + y / 4 - y / 100 + y / 400 + kMonthOffsets[date.month - 1] + date.day) % 7;
}

CalendarTime CalendarOf(const GuideDate& date, int hour, int minute) {
    CalendarTime t;
    t.year = date.year;
    t.month = date.month - 1;
    t.day = date.day;
    t.weekday = WeekdayOf(date);
    t.hour = hour;
    t.minute = minute;
    return t;
}
