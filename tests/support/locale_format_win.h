// What the system's formatters make of a day and a time in this prefix's locale, so that expected
// lines hold under any locale.
#pragma once

#include <windows.h>

#include <string>

#include "schedule/calendar_names_win.h"

// The date as the page's formatter writes it: these tests check the lines around it, and the
// formatter's pictures are tested on their own.
inline std::string LocaleDate(int year, int month, int day, bool withYear) {
    CalendarTime t;
    t.year = year;
    t.month = month - 1;
    t.day = day;
    return SystemCalendarNames().Date(t, withYear);
}

inline std::string LocaleTime(WORD hour, WORD minute) {
    SYSTEMTIME st{};
    st.wYear = 2026;
    st.wMonth = 1;
    st.wDay = 1;
    st.wHour = hour;
    st.wMinute = minute;
    char text[64] = {};
    ::GetTimeFormatA(LOCALE_USER_DEFAULT, TIME_NOSECONDS, &st, nullptr, text, sizeof text);
    return text;
}
