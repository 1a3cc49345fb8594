// The one mapping between the schedule page's list selections, the numbers of the entry file and
// the channel map, and the job record's fields. A list index is -1 when nothing is selected, and
// that -1 flows on into the record and the default file name.
#pragma once

#include <cstdint>

namespace schedule_fields {

// The lists: the channel list shows channels 2 to 124 ("CH: %03d") at indices 0 to 122, the day
// list "01" to "31" at 0 to 30; the hour and minute lists show their own index.
constexpr int kFirstChannel = 2;
constexpr int kChannelCount = 123;
constexpr int kDayCount = 31;
constexpr int kHourCount = 24;
constexpr int kMinuteCount = 60;

// The record's channel and the working copy's plain day of the month from a list index; 64-bit so
// that no index can overflow on the way.
constexpr std::int64_t ChannelOfIndex(std::int64_t index) {
    return index + kFirstChannel;
}
constexpr std::int64_t DayOfIndex(std::int64_t index) {
    return index + 1;
}

// What the files select: a day of the month, 1 to 31, its own item (15 selects "15"), the channel
// map's number 9 index 8 (channel 10), hours and minutes their own value. -1 when the index falls
// outside the list.
int DayIndexOfDayOfMonth(int day);
int ChannelIndexOfMapNumber(int number);
// The list index of a record's channel, -1 when it is none of the list's (channel 1 is "none").
int ChannelIndexOfRecord(std::int32_t channel);
int HourIndexOfValue(int hour);
int MinuteIndexOfValue(int minute);

// The stored DateCode of a monthly job is the working copy's day plus 9 (codes 0 to 9 are
// recurrences); a foreign working value saturates at the top instead of overflowing.
constexpr std::int64_t kMonthlyCodeOffset = 9;
std::int32_t StoredDateCode(std::int32_t workingDay);
constexpr std::int64_t DayOfStoredCode(std::int64_t code) {
    return code - kMonthlyCodeOffset;
}

}  // namespace schedule_fields
