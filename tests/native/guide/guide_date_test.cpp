// The guide's dates: the day before and the day after, across the ends of months and years.
#include "guide/guide_date.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// Found by argument-dependent lookup, so in GuideDate's namespace.
static void PrintTo(const GuideDate& d, std::ostream* out) {
    *out << d.year << '-' << d.month << '-' << d.day;
}

namespace {

std::string Text(const GuideDate& d) {
    return testing::PrintToString(d);
}

TEST(GuideDate, DayBeforeCrossesMonthsAndYears) {
    const struct {
        GuideDate date;
        GuideDate before;
    } cases[] = {
        {{2027, 1, 16}, {2027, 1, 15}}, {{2027, 3, 1}, {2027, 2, 28}}, {{2028, 3, 1}, {2028, 2, 29}},
        {{1900, 3, 1}, {1900, 2, 28}},  {{2000, 3, 1}, {2000, 2, 29}}, {{2027, 1, 1}, {2026, 12, 31}},
        {{2027, 5, 1}, {2027, 4, 30}},  {{2027, 8, 1}, {2027, 7, 31}}, {{2027, 12, 31}, {2027, 12, 30}},
        {{2028, 2, 29}, {2028, 2, 28}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DayBefore(c.date), c.before) << Text(c.date);
        EXPECT_EQ(DayAfter(c.before), c.date) << Text(c.before);
    }
}

TEST(GuideDate, DayBeforeUndoesDayAfterOnEveryDayOfFiveYears) {
    // 2027 to 2031 holds a leap year and every month's end.
    GuideDate date{2027, 1, 1};
    int days = 0;
    while (date.year < 2032) {
        const GuideDate next = DayAfter(date);
        ASSERT_TRUE(RealGuideDate(next.year, next.month, next.day)) << Text(next);
        ASSERT_EQ(DayBefore(next), date) << Text(next);
        date = next;
        ++days;
    }
    EXPECT_EQ(days, 5 * 365 + 1);
}

}  // namespace
