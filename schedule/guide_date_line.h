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

// Empty when the guide gives no real date, when the job has no next start, or when its first
// recording starts on the guide's date at the guide's time (the date alone when the guide gives no
// time). Otherwise names the guide's date and says that it has passed, that it is more than a month
// ahead (the job keeps its day and time but records a nearer month first), or that the next
// recording is at another time.
std::string GuideDateLine(const EntrySelections& program, const ScheduleJob& job, const LocalTime& now,
                          const Translator& t, const CalendarNames& names);
