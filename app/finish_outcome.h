// What the user is told after Finish when the job did not end up in the schedule.
#pragma once

#include <optional>
#include <string>

#include "base/local_time.h"
#include "store/schedule_job.h"
#include "store/schedule_job_store.h"

// The English text (a key for Translate) of why the job of this run is not in the schedule, or
// nothing when it is: the list was full, the registry refused it, another wizard kept the list's
// lock past the wait, or its next start is invalid
// (no start time chosen, so that the start has passed for good), which makes the re-order drop it.
std::optional<std::string> NotStoredReason(AddJobResult added, const ScheduleJob& job, const LocalTime& now);
