// A broken-down local time for the injected clock of the next-start tests.
#pragma once

#include "base/local_time.h"

enum Weekday { Sun, Mon, Tue, Wed, Thu, Fri, Sat };

// month1 counts from 1 = January.
inline LocalTime At(int year, int month1, int day, Weekday weekday, int hour, int minute, int second = 0) {
    LocalTime t;
    t.Year = year;
    t.Month = month1 - 1;
    t.Day = day;
    t.Weekday = weekday;
    t.Hour = hour;
    t.Minute = minute;
    t.Second = second;
    return t;
}
