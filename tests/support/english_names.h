// Calendar names in plain English, so that the schedule page's lines read as the page shows them
// under an English locale.
#pragma once

#include <cstdio>
#include <string>

#include "schedule/next_recording_text.h"

// Builds the names from fixed tables and number formatting, so the result doesn't depend on the
// machine's locale. Weekdays index from 0 = Sunday and months from 0 = January, and callers must
// pass values within those ranges.
class EnglishNames : public CalendarNames {
public:
    std::string Date(const CalendarTime& t, bool withYear) const override {
        static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
        static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        // Weekday 3, day 15, month 4 gives "Wed 15 May"; the day has no leading zero.
        std::string s = std::string(kDays[t.weekday]) + " " + std::to_string(t.day) + " " + kMonths[t.month];
        return withYear ? s + " " + std::to_string(t.year) : s;
    }
    std::string Time(const CalendarTime& t) const override {
        char buffer[8];
        // Both parts are padded to two digits, so 9:05 reads "09:05".
        std::snprintf(buffer, sizeof buffer, "%02d:%02d", t.hour, t.minute);
        return buffer;
    }
    std::string Weekday(int weekday) const override {
        static const char* const kDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                            "Thursday", "Friday", "Saturday"};
        return kDays[weekday];
    }
};
