#include "schedule/guide_date_line.h"

#include <optional>
#include <tuple>

#include "guide/guide_date.h"
#include "store/job_occurrence.h"

namespace {

// A moment as comparable numbers: year, month (1 = January), day, hour, minute, second.
using Moment = std::tuple<int, int, int, int, int, int>;

bool HasStart(const EntrySelections& program) {
    return program.startHour >= 0 && program.startMinute >= 0;
}

}  // namespace

bool GuideBroadcastPassed(const EntrySelections& program, const LocalTime& now) {
    if (!program.guideDate)
        return false;
    const GuideDate& date = *program.guideDate;
    // Without a start the whole day counts: it has passed once the day is over.
    const Moment broadcast =
        HasStart(program) ? Moment{date.year, date.month, date.day, program.startHour, program.startMinute, 0}
                          : Moment{date.year, date.month, date.day, 23, 59, 60};
    return broadcast < Moment{now.Year, now.Month + 1, now.Day, now.Hour, now.Minute, now.Second};
}

GuideDateFit FitOfGuideDate(const EntrySelections& program, const ScheduleJob& job, const LocalTime& now) {
    if (!program.guideDate)
        return GuideDateFit::Unknown;
    const std::optional<JobOccurrence> next = NextOccurrence(job, now);
    if (!next)
        return GuideDateFit::Unknown;
    const GuideDate& date = *program.guideDate;
    const CalendarTime first = CalendarAfter(now, next->start);
    const bool sameTime =
        !HasStart(program) || (first.hour == program.startHour && first.minute == program.startMinute);
    if (first.year == date.year && first.month + 1 == date.month && first.day == date.day && sameTime)
        return GuideDateFit::FirstRecording;
    if (GuideBroadcastPassed(program, now))
        return GuideDateFit::Passed;
    if (first.day == date.day && sameTime)
        return GuideDateFit::MonthAhead;
    return GuideDateFit::OtherTime;
}

std::string GuideDateLine(const EntrySelections& program, const ScheduleJob& job, const LocalTime& now,
                          const Translator& t, const CalendarNames& names) {
    const GuideDateFit fit = FitOfGuideDate(program, job, now);
    if (fit == GuideDateFit::Unknown || fit == GuideDateFit::FirstRecording)
        return {};
    const GuideDate& date = *program.guideDate;
    const bool hasTime = HasStart(program);
    const CalendarTime guide =
        hasTime ? CalendarOf(date, program.startHour, program.startMinute) : CalendarOf(date);
    std::string when = names.Date(guide, true);
    if (hasTime)
        when += " " + names.Time(guide);
    switch (fit) {
        case GuideDateFit::Passed:
            return FillInserts(t.Translate("The guide's date, %1, has passed."), {when});
        case GuideDateFit::MonthAhead:
            return FillInserts(t.Translate("The guide's date, %1, is more than a month ahead."), {when});
        default:
            return FillInserts(t.Translate("The guide gives %1, not the next recording's time."), {when});
    }
}
