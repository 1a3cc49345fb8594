// What the user is told after Finish when the job did not end up in the schedule.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "base/local_time.h"
#include "base/translator.h"
#include "store/schedule_job.h"
#include "store/schedule_job_store.h"

// The English text (a key for Translate) of why the job of this run is not in the schedule, or
// nothing when it is: the list was full, the registry refused it, another wizard kept the list's
// lock past the wait, or its next start is invalid
// (no start time chosen, so that the start has passed for good), which makes the re-order drop it.
std::optional<std::string> NotStoredReason(AddJobResult added, const ScheduleJob& job, const LocalTime& now);

// After a Finish of several programs: nothing when all of them were stored; otherwise how many were,
// the names of those that were not (the programs from the first refused on) and why, translated.
std::optional<std::string> SeveralNotStoredMessage(std::size_t stored, AddJobResult refused,
                                                   const std::vector<std::string>& names,
                                                   const Translator& t);
