// The schedule page's two lines about the job being made: when it records next and which stored job
// it clashes with. The words go through Translate (the English text is the key); dates and times
// come from the system's formatters through CalendarNames.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "base/local_time.h"
#include "base/translator.h"
#include "store/job_occurrence.h"
#include "store/schedule_job.h"

class CalendarNames {
public:
    virtual ~CalendarNames() = default;
    // "Wed 23 Dec 2026", or "Wed 23 Dec" without the year.
    virtual std::string Date(const CalendarTime& t, bool withYear) const = 0;
    virtual std::string Time(const CalendarTime& t) const = 0;  // "20:30"
    virtual std::string Weekday(int weekday) const = 0;         // "Wednesday", 0 = Sunday
};

// How often a stored DateCode repeats: "every day", "weekly on Wednesday", "monthly on day 23".
std::string RepetitionText(std::int32_t dateCode, const Translator& t, const CalendarNames& names);

// The job as the list would store it: its next start and end, its repetition, or why it would not
// be kept (the same rule that then drops it on Finish). A job stored once says that it then leaves
// the schedule instead of how it repeats.
std::string NextRecordingLine(const ScheduleJob& job, const LocalTime& now, const Translator& t,
                              const CalendarNames& names, bool once = false);

// That Finish removes the jobs stored once that are over; empty when none is.
std::string OverOnceJobsLine(std::size_t over, const Translator& t);

// The first stored job that records at the same time (one of the same channel, day and start comes
// first), and how many more do; empty when none does. Disabled stored jobs and jobs without a next
// start or a valid end record nothing and clash with nothing. guideTimes, when given, is the job with
// the guide's own times instead of the margins: a stored job of its channel, day and start is the same
// job, and one that only the margins make overlap comes last and is named as such.
std::string ClashLine(const ScheduleJob& job, const std::vector<ScheduleJob>& stored, const LocalTime& now,
                      const Translator& t, const CalendarNames& names,
                      const ScheduleJob* guideTimes = nullptr);
