// Dates, times and weekday names in the user's locale, from the system's formatters.
#pragma once

#include <string>

#include "schedule/next_recording_text.h"

class SystemCalendarNames : public CalendarNames {
public:
    std::string Date(const CalendarTime& t, bool withYear) const override;
    std::string Time(const CalendarTime& t) const override;
    std::string Weekday(int weekday) const override;
};
