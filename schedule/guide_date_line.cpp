/*
 * Compares the guide's date with the job's first recording and words the difference, if there is
 * one. The next start is turned into a calendar time first, because the job itself holds no month
 * or year.
 */
#include "schedule/guide_date_line.h"

#include <optional>
#include <tuple>

#include "guide/guide_date.h"
#include "store/job_occurrence.h"

namespace {

// A moment as comparable numbers: year, month (1 = January), day, hour, minute.
using Moment = std::tuple<int, int, int, int, int>;

}  // namespace

std::string GuideDateLine(const EntrySelections& program, const ScheduleJob& job, const LocalTime& now,
                          const Translator& t, const CalendarNames& names) {
    if (!program.guideDate)
        return {};
    const std::optional<JobOccurrence> next = NextOccurrence(job, now);
    if (!next)
        return {};
    const GuideDate& date = *program.guideDate;
    // One missing half makes the whole time count as not given.
    const bool hasTime = program.startHour >= 0 && program.startMinute >= 0;
    const CalendarTime first = CalendarAfter(now, next->start);
    const bool sameTime =
        !hasTime || (first.hour == program.startHour && first.minute == program.startMinute);
    // CalendarTime counts months from 0, GuideDate from 1.
    if (first.year == date.year && first.month + 1 == date.month && first.day == date.day && sameTime)
        return {};

    const CalendarTime guide =
        hasTime ? CalendarOf(date, program.startHour, program.startMinute) : CalendarOf(date);
    std::string when = names.Date(guide, true);
    if (hasTime)
        when += " " + names.Time(guide);

    // Without a time the date lasts until 23:59, so a program dated today has not passed yet.
    const Moment guideMoment{date.year, date.month, date.day, hasTime ? guide.hour : 23,
                             hasTime ? guide.minute : 59};
    const Moment nowMoment{now.Year, now.Month + 1, now.Day, now.Hour, now.Minute};
    if (guideMoment < nowMoment)
        return FillInserts(t.Translate("The guide's date, %1, has passed."), {when});
    // Day and time agree, so only the month or year differs: on 20 January a guide date of 15
    // March meets a first recording on 15 February.
    if (first.day == date.day && sameTime)
        return FillInserts(t.Translate("The guide's date, %1, is more than a month ahead."), {when});
    return FillInserts(t.Translate("The guide gives %1, not the next recording's time."), {when});
}
