// The guide's own date of a broadcast: the year, month and day that its file names.
#pragma once

#include <optional>

#include "store/job_occurrence.h"

struct GuideDate {
    int year = 0;
    int month = 0;  // 1 = January
    int day = 0;

    friend bool operator==(const GuideDate& a, const GuideDate& b) {
        return a.year == b.year && a.month == b.month && a.day == b.day;
    }
};

// The date when the three make a real one in the Gregorian calendar (years 1 to 9999), else nothing.
std::optional<GuideDate> RealGuideDate(int year, int month, int day);

// The day after, across the month's and the year's end.
GuideDate DayAfter(const GuideDate& date);
// The day before, across the month's and the year's start (1 March 2028 to 29 February).
GuideDate DayBefore(const GuideDate& date);

// The day of the week, 0 = Sunday.
int WeekdayOf(const GuideDate& date);

// The date at that time of day, as the calendar names take it.
CalendarTime CalendarOf(const GuideDate& date, int hour = 0, int minute = 0);
