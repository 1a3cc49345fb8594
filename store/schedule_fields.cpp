#include "store/schedule_fields.h"

#include <limits>

namespace schedule_fields {
namespace {

// value - offset when that is an index of a list of count items, else -1. The range is checked
// before subtracting, so no value can overflow.
int IndexIn(int value, int offset, int count) {
    if (value < offset || value - offset >= count)
        return -1;
    return value - offset;
}

}  // namespace

int DayIndexOfDayOfMonth(int day) {
    return IndexIn(day, 1, kDayCount);
}

int ChannelIndexOfMapNumber(int number) {
    return IndexIn(number, 1, kChannelCount);
}

int ChannelIndexOfRecord(std::int32_t channel) {
    return IndexIn(channel, kFirstChannel, kChannelCount);
}

int HourIndexOfValue(int hour) {
    return IndexIn(hour, 0, kHourCount);
}

int MinuteIndexOfValue(int minute) {
    return IndexIn(minute, 0, kMinuteCount);
}

std::int32_t StoredDateCode(std::int32_t workingDay) {
    const std::int64_t code = workingDay + kMonthlyCodeOffset;
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(code > kMax ? kMax : code);
}

}  // namespace schedule_fields
