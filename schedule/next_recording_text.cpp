#include "schedule/next_recording_text.h"

#include <optional>

#include "store/next_run.h"
#include "store/schedule_fields.h"

namespace {

constexpr std::int32_t kDisabledMode = 1;  // the mode list's second item

// An unselected list gives -1; hour 0 and minute 0 are real choices.
bool StartChosen(const ScheduleJob& job) {
    return job.StartHour >= 0 && job.StartMinute >= 0;
}

// The same channel, day and start: the same job, whatever its end.
bool SameStart(const ScheduleJob& a, const ScheduleJob& b) {
    return a.Channel == b.Channel && a.DateCode == b.DateCode && a.StartHour == b.StartHour &&
           a.StartMinute == b.StartMinute;
}

bool SameDay(const CalendarTime& a, const CalendarTime& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day;
}

}  // namespace

std::string RepetitionText(std::int32_t dateCode, const Translator& t, const CalendarNames& names) {
    if (dateCode == 0)
        return t.Translate("every day");
    // Codes 1 to 7 are Sunday to Saturday, one above the weekday number: 4 gives Weekday(3),
    // Wednesday.
    if (dateCode >= 1 && dateCode <= 7)
        return FillInserts(t.Translate("weekly on %1"), {names.Weekday(dateCode - 1)});
    if (dateCode == 8)
        return t.Translate("daily, with Saturday and Sunday moved to Monday");
    if (dateCode == 9)
        return t.Translate("daily, with Sunday moved to Monday");
    // A negative code means no day is selected, so there is no repetition to name.
    if (dateCode < 0)
        return std::string();
    return FillInserts(t.Translate("monthly on day %1"),
                       {std::to_string(schedule_fields::DayOfStoredCode(dateCode))});
}

std::string NextRecordingLine(const ScheduleJob& job, const LocalTime& now, const Translator& t,
                              const CalendarNames& names, bool once) {
    const bool kept = SecondsToNextRun(job, now) >= 0;
    if (!StartChosen(job)) {
        return t.Translate(kept ? "No start time chosen: choose the hour and minute it starts."
                                : "No start time chosen: this recording would not be kept.");
    }
    const std::optional<JobOccurrence> next = NextOccurrence(job, now);
    if (!next)
        return t.Translate("This recording has no valid start time: it would not be kept.");
    if (job.EnableMode == kDisabledMode)
        return t.Translate("Disabled: this recording is kept but does not record.");
    const CalendarTime start = CalendarAfter(now, next->start);
    const std::string date = names.Date(start, true);
    const std::string repetition =
        once ? t.Translate("it leaves the schedule") : RepetitionText(job.DateCode, t, names);
    if (!next->hasEnd) {
        return FillInserts(t.Translate("Next recording: %1, from %2 (no end time chosen), then %3"),
                           {date, names.Time(start), repetition});
    }
    const CalendarTime end = CalendarAfter(now, next->end);
    const char* key = SameDay(start, end) ? "Next recording: %1, %2 to %3, then %4"
                                          : "Next recording: %1, %2 to %3 the next day, then %4";
    return FillInserts(t.Translate(key), {date, names.Time(start), names.Time(end), repetition});
}

std::string OverOnceJobsLine(std::size_t over, const Translator& t) {
    if (over == 0)
        return std::string();
    if (over == 1)
        return t.Translate("One recording stored once is over: it is removed from the schedule at Finish.");
    return FillInserts(
        t.Translate("%1 recordings stored once are over: they are removed from the schedule at Finish."),
        {std::to_string(over)});
}

std::string ClashLine(const ScheduleJob& job, const std::vector<ScheduleJob>& stored, const LocalTime& now,
                      const Translator& t, const CalendarNames& names, const ScheduleJob* guideTimes) {
    const std::optional<JobOccurrence> mine = NextOccurrence(job, now);
    if (!mine || job.EnableMode == kDisabledMode)
        return std::string();
    const std::optional<JobOccurrence> guide = guideTimes ? NextOccurrence(*guideTimes, now) : std::nullopt;
    // The kinds of clash, the one to name first last.
    enum Kind { ByMargins, Overlaps, Same };
    const ScheduleJob* first = nullptr;
    JobOccurrence firstTime;
    Kind firstKind = ByMargins;
    int clashes = 0;
    for (const ScheduleJob& other : stored) {
        if (other.EnableMode == kDisabledMode)
            continue;
        const std::optional<JobOccurrence> theirs = NextOccurrence(other, now);
        if (!theirs || !theirs->hasEnd)
            continue;
        const bool same = SameStart(other, job) || (guideTimes && SameStart(other, *guideTimes));
        if (!same && !Overlap(*mine, *theirs))
            continue;
        const Kind kind = same ? Same : (guide && !Overlap(*guide, *theirs)) ? ByMargins : Overlaps;
        ++clashes;
        if (!first || kind > firstKind) {
            first = &other;
            firstTime = *theirs;
            firstKind = kind;
        }
    }
    if (!first)
        return std::string();
    const CalendarTime start = CalendarAfter(now, firstTime.start);
    const CalendarTime end = CalendarAfter(now, firstTime.end);
    const char* key = firstKind == Same       ? "Already scheduled: \"%1\" on channel %2, %3 %4 to %5"
                      : firstKind == Overlaps ? "Overlaps \"%1\" on channel %2, %3 %4 to %5"
                                              : "Margins overlap \"%1\" on channel %2, %3 %4 to %5";
    std::string line =
        FillInserts(t.Translate(key), {JobText(first->ProgramName), std::to_string(first->Channel),
                                       names.Date(start, false), names.Time(start), names.Time(end)});
    if (clashes > 1)
        line += " " + FillInserts(t.Translate("and %1 more"), {std::to_string(clashes - 1)});
    return line;
}
