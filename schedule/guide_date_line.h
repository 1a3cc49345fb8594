// The schedule page's line about the guide's own date. The job holds a day of the month only, so a
// program more than a month ahead, or one whose broadcast has passed, would first record another
// broadcast on that day.
#pragma once

#include <string>

#include "base/local_time.h"
#include "base/translator.h"
#include "guide/entry_file.h"
#include "schedule/next_recording_text.h"
#include "store/schedule_job.h"

// Whether the guide's broadcast is over: its date and start time lie before now, or, when the guide
// gives no start, its date is over. Never for a program without a real guide date.
bool GuideBroadcastPassed(const EntrySelections& program, const LocalTime& now);

// How the job's first recording stands to the guide's broadcast.
enum class GuideDateFit {
    Unknown,         // no real guide date, or the job has no next start
    FirstRecording,  // it starts on the guide's date at the guide's time (the date alone without a time)
    Passed,          // the broadcast is over
    MonthAhead,      // the job keeps the guide's day and time but records a nearer month first
    OtherTime,       // the job records at another day or time
};
GuideDateFit FitOfGuideDate(const EntrySelections& program, const ScheduleJob& job, const LocalTime& now);

// Empty unless the fit is Passed, MonthAhead or OtherTime; then names the guide's date and says so.
std::string GuideDateLine(const EntrySelections& program, const ScheduleJob& job, const LocalTime& now,
                          const Translator& t, const CalendarNames& names);
