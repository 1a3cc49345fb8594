#include "schedule/repeat_choice.h"

#include "store/job_occurrence.h"

namespace {

// The list's texts, in the order of Repeat.
const char* const kRepeatKeys[kRepeatCount] = {
    "Once", "Every month", "Every week", "Every day", "Monday to Friday", "Monday to Saturday",
};

constexpr std::int32_t kEveryDayCode = 0;
constexpr std::int32_t kMondayToFridayCode = 8;
constexpr std::int32_t kMondayToSaturdayCode = 9;

}  // namespace

Repeat RepeatOfIndex(int index) {
    if (index < 0 || index >= kRepeatCount)
        return Repeat::EveryMonth;
    return static_cast<Repeat>(index);
}

std::vector<std::string> RepeatItems(const Translator& t) {
    std::vector<std::string> items;
    items.reserve(kRepeatCount);
    for (const char* key : kRepeatKeys)
        items.push_back(t.Translate(key));
    return items;
}

const char* RepeatLabelKey() {
    return "Repeat:";
}

Repeat DefaultRepeat(const EntrySelections& program) {
    return program.opened && program.guideDate ? Repeat::Once : Repeat::EveryMonth;
}

bool RepeatUsesDay(Repeat repeat) {
    return repeat != Repeat::EveryDay && repeat != Repeat::MondayToFriday &&
           repeat != Repeat::MondayToSaturday;
}

std::optional<int> BroadcastWeekday(const ScheduleJob& monthly, const std::optional<GuideDate>& guideDate,
                                    const LocalTime& now) {
    if (guideDate)
        return WeekdayOf(*guideDate);
    const std::optional<JobOccurrence> next = NextOccurrence(monthly, now);
    if (!next)
        return std::nullopt;
    return CalendarAfter(now, next->start).weekday;
}

std::int32_t RepeatDateCode(Repeat repeat, const ScheduleJob& monthly,
                            const std::optional<GuideDate>& guideDate, const LocalTime& now) {
    switch (repeat) {
        case Repeat::Once:
        case Repeat::EveryMonth:
            break;
        case Repeat::EveryWeek:
            // Weekly codes are 1 (Sunday) to 7 (Saturday).
            return static_cast<std::int32_t>(BroadcastWeekday(monthly, guideDate, now).value_or(now.Weekday) +
                                             1);
        case Repeat::EveryDay:
            return kEveryDayCode;
        case Repeat::MondayToFriday:
            return kMondayToFridayCode;
        case Repeat::MondayToSaturday:
            return kMondayToSaturdayCode;
    }
    return monthly.DateCode;
}

std::optional<OnceMoment> OnceOverMoment(Repeat repeat, const ScheduleJob& stored,
                                         const std::optional<GuideDate>& guideDate, const LocalTime& now) {
    if (repeat != Repeat::Once)
        return std::nullopt;
    std::optional<BroadcastDay> guideDay;
    if (guideDate)
        guideDay = BroadcastDay{guideDate->year, guideDate->month, guideDate->day};
    return OverMomentOf(stored, now, guideDay);
}
