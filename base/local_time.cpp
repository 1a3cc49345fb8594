#include "base/local_time.h"

LocalTime FromTm(const std::tm& tm) {
    LocalTime t;
    t.Hour = tm.tm_hour;
    t.Minute = tm.tm_min;
    t.Second = tm.tm_sec;
    t.Day = tm.tm_mday;
    t.Month = tm.tm_mon;
    t.Year = tm.tm_year + 1900;
    t.Weekday = tm.tm_wday;
    return t;
}

LocalTime CurrentLocalTime() {
    const std::time_t now = std::time(nullptr);
    // One thread only: localtime's shared buffer is copied out at once.
    const std::tm* tm = std::localtime(&now);
    return tm ? FromTm(*tm) : LocalTime{};
}
