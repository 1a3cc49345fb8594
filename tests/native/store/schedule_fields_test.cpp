#include "store/schedule_fields.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace f = schedule_fields;

namespace {

// One day of the month on its whole way: the guide file's day, the day list's index, the working
// copy's day, the stored DateCode, and back to the day that the next-start arithmetic uses.
TEST(ScheduleFields, DayFromEntryToStoredCodeAndBack) {
    struct Row {
        int entryValue;
        int index;
        std::int64_t workingDay;
        std::int32_t storedCode;
    };
    const Row rows[] = {
        {1, 0, 1, 10},     // the first item, "01"
        {15, 14, 15, 24},  // the 15th selects the item "15"
        {31, 30, 31, 40},  // the last item
        {0, -1, 0, 9},     // below the list: no selection, and -1 flows on into day 0
        {32, -1, 0, 9},    // above the list
        {INT_MIN, -1, 0, 9}, {INT_MAX, -1, 0, 9},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.entryValue);
        EXPECT_EQ(f::DayIndexOfDayOfMonth(r.entryValue), r.index);
        EXPECT_EQ(f::DayOfIndex(r.index), r.workingDay);
        EXPECT_EQ(f::StoredDateCode(static_cast<std::int32_t>(r.workingDay)), r.storedCode);
        EXPECT_EQ(f::DayOfStoredCode(r.storedCode), r.workingDay);
    }
    // A foreign working value saturates instead of wrapping into a recurrence code.
    EXPECT_EQ(f::StoredDateCode(INT32_MAX - 9), INT32_MAX);
    EXPECT_EQ(f::StoredDateCode(INT32_MAX - 8), INT32_MAX);
    EXPECT_EQ(f::StoredDateCode(INT32_MAX), INT32_MAX);
    EXPECT_EQ(f::StoredDateCode(INT32_MIN), INT32_MIN + 9);
}

TEST(ScheduleFields, ChannelFromMapNumberToRecord) {
    struct Row {
        int mapNumber;
        int index;
        std::int64_t channel;
    };
    const Row rows[] = {
        {1, 0, 2},        // the first item, "CH: 002"
        {9, 8, 10},       // number 9 selects channel 10
        {123, 122, 124},  // the last item
        {0, -1, 1},       // outside the list: no selection, stored as channel 1
        {124, -1, 1},    {INT_MIN, -1, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.mapNumber);
        EXPECT_EQ(f::ChannelIndexOfMapNumber(r.mapNumber), r.index);
        EXPECT_EQ(f::ChannelOfIndex(r.index), r.channel);
        EXPECT_EQ(f::ChannelIndexOfRecord(static_cast<std::int32_t>(r.channel)), r.index);
    }
    EXPECT_EQ(f::ChannelIndexOfRecord(125), -1);
    EXPECT_EQ(f::ChannelIndexOfRecord(INT32_MIN), -1);
    EXPECT_EQ(f::ChannelIndexOfRecord(INT32_MAX), -1);
    EXPECT_EQ(f::ChannelOfIndex(INT_MAX), INT_MAX + 2LL);
}

TEST(ScheduleFields, HoursAndMinutesSelectTheirOwnValue) {
    EXPECT_EQ(f::HourIndexOfValue(0), 0);
    EXPECT_EQ(f::HourIndexOfValue(23), 23);
    EXPECT_EQ(f::HourIndexOfValue(24), -1);
    EXPECT_EQ(f::HourIndexOfValue(-1), -1);
    EXPECT_EQ(f::MinuteIndexOfValue(59), 59);
    EXPECT_EQ(f::MinuteIndexOfValue(60), -1);
    EXPECT_EQ(f::MinuteIndexOfValue(INT_MIN), -1);
}

}  // namespace
