// What the system's formatters make of a day and a time in this prefix's locale, so that expected
// lines hold under any locale.
#pragma once

#include <windows.h>

#include <string>

inline std::string LocaleDate(WORD year, WORD month, WORD day, bool withYear) {
    SYSTEMTIME st{};
    st.wYear = year;
    st.wMonth = month;
    st.wDay = day;
    char text[128] = {};
    ::GetDateFormatA(LOCALE_USER_DEFAULT, 0, &st, withYear ? "ddd d MMM yyyy" : "ddd d MMM", text, sizeof text);
    return text;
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
