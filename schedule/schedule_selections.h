// The schedule page's list selections and the job fields that they set.
#pragma once

#include "store/schedule_job.h"

// List indices, -1 for no selection.
struct ScheduleSelections {
    int channel = -1;
    int day = -1;
    int startHour = -1;
    int startMinute = -1;
    int endHour = -1;
    int endMinute = -1;
    int mode = -1;
};

// What Next writes into the working copy: channel, times, enable mode and the plain day of the
// month. The texts are left alone.
void ApplySelections(const ScheduleSelections& s, ScheduleJob& working);

// The job as the list would store it after Finish: the working copy's fields with the stored
// DateCode.
ScheduleJob StoredJobOf(const ScheduleSelections& s);
