#include "schedule/schedule_selections.h"

#include "store/schedule_fields.h"

void ApplySelections(const ScheduleSelections& s, ScheduleJob& working) {
    // Indices are at most a list's length, so the fields of them fit the record.
    working.Channel = static_cast<std::int32_t>(schedule_fields::ChannelOfIndex(s.channel));
    working.StartHour = s.startHour;
    working.EndHour = s.endHour;
    working.StartMinute = s.startMinute;
    working.EndMinute = s.endMinute;
    working.EnableMode = s.mode;
    working.DateCode = static_cast<std::int32_t>(schedule_fields::DayOfIndex(s.day));
}

ScheduleJob StoredJobOf(const ScheduleSelections& s) {
    ScheduleJob job;
    ApplySelections(s, job);
    job.DateCode = schedule_fields::StoredDateCode(job.DateCode);
    return job;
}
