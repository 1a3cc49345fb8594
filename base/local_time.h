// The broken-down local time that the next-start arithmetic works from; only the outermost caller
// reads the clock.
#pragma once

#include <ctime>

struct LocalTime {
    int Hour = 0;     // 0 to 23
    int Minute = 0;   // 0 to 59
    int Second = 0;   // 0 to 60
    int Day = 1;      // day of the month, 1 to 31
    int Month = 0;    // 0 = January to 11 = December
    int Year = 1970;  // the full year, such as 2000
    int Weekday = 0;  // 0 = Sunday to 6 = Saturday
};

LocalTime FromTm(const std::tm& tm);

// The clock read now, broken down by the C run-time's localtime.
LocalTime CurrentLocalTime();
