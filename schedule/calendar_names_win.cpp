#include "schedule/calendar_names_win.h"

#include <windows.h>

namespace {

SYSTEMTIME ToSystemTime(const CalendarTime& t) {
    SYSTEMTIME st{};
    st.wYear = static_cast<WORD>(t.year);
    st.wMonth = static_cast<WORD>(t.month + 1);
    st.wDay = static_cast<WORD>(t.day);
    st.wDayOfWeek = static_cast<WORD>(t.weekday);
    st.wHour = static_cast<WORD>(t.hour);
    st.wMinute = static_cast<WORD>(t.minute);
    return st;
}

}  // namespace

std::string SystemCalendarNames::Date(const CalendarTime& t, bool withYear) const {
    const SYSTEMTIME st = ToSystemTime(t);
    // The picture fixes the order; the locale gives the day and month names.
    char text[128] = {};
    if (::GetDateFormatA(LOCALE_USER_DEFAULT, 0, &st, withYear ? "ddd d MMM yyyy" : "ddd d MMM", text,
                         sizeof text) == 0)
        return std::string();
    return text;
}

std::string SystemCalendarNames::Time(const CalendarTime& t) const {
    const SYSTEMTIME st = ToSystemTime(t);
    char text[64] = {};
    if (::GetTimeFormatA(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &st, nullptr, text, sizeof text) == 0)
        return std::string();
    return text;
}

std::string SystemCalendarNames::Weekday(int weekday) const {
    // LOCALE_SDAYNAME1 is Monday, LOCALE_SDAYNAME7 Sunday.
    const LCTYPE name = weekday == 0 ? LOCALE_SDAYNAME7 : LOCALE_SDAYNAME1 + static_cast<LCTYPE>(weekday - 1);
    char text[64] = {};
    if (weekday < 0 || weekday > 6 || ::GetLocaleInfoA(LOCALE_USER_DEFAULT, name, text, sizeof text) == 0)
        return std::string();
    return text;
}
