// Dates in the schedule page's lines for a Japanese user: the locale's own way of writing them, not
// the compact English picture ("金 15 1月 2027").
#include <windows.h>

#include <gtest/gtest.h>

#include "schedule/calendar_names_win.h"

namespace {

TEST(SystemCalendarNames, JapaneseDatesAreWrittenTheLocalesWay) {
    ASSERT_EQ(GetACP(), 932u) << "run with LC_ALL=ja_JP.UTF-8";
    CalendarTime friday;
    friday.year = 2027;
    friday.month = 0;
    friday.day = 15;
    friday.weekday = 5;
    // Wine's Japanese long date already names the day (yyyy年M月d日dddd); the month and day do not,
    // so the short day name follows them.
    EXPECT_EQ(SystemCalendarNames().Date(friday, true), "2027\x94N1\x8C\x8E" "15\x93\xFA\x8B\xE0\x97j\x93\xFA");
    EXPECT_EQ(SystemCalendarNames().Date(friday, false), "1\x8C\x8E" "15\x93\xFA (\x8B\xE0)");
}

}  // namespace
