#include "schedule/calendar_names_win.h"

#include <windows.h>

#include "base/ansi_text.h"
#include "schedule/date_picture.h"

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

#ifndef LOCALE_SMONTHDAY
#define LOCALE_SMONTHDAY 0x78
#endif

// English locales keep the compact picture, whose names the locale gives; every other locale writes
// the date its own way ("2027年1月15日" in Japanese), from its long date or its month and day.
std::string DatePicture(bool withYear) {
    if (PRIMARYLANGID(LANGIDFROMLCID(::GetUserDefaultLCID())) == LANG_ENGLISH)
        return CompactDatePicture(withYear);
    char picture[128] = {};
    if (::GetLocaleInfoA(LOCALE_USER_DEFAULT, withYear ? LOCALE_SLONGDATE : LOCALE_SMONTHDAY, picture,
                         sizeof picture) == 0 ||
        picture[0] == '\0')
        return CompactDatePicture(withYear);  // no month-day picture before Windows 7
    return LocaleDatePicture(picture, SystemCodePage());
}

}  // namespace

std::string SystemCalendarNames::Date(const CalendarTime& t, bool withYear) const {
    const SYSTEMTIME st = ToSystemTime(t);
    char text[256] = {};
    if (::GetDateFormatA(LOCALE_USER_DEFAULT, 0, &st, DatePicture(withYear).c_str(), text, sizeof text) == 0)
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
