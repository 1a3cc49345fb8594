/*
 * Words the failure of a Finish: the result of adding the job decides first, and the job's own
 * start time counts only after a successful add.
 */
#include "app/finish_outcome.h"

std::optional<std::string> NotStoredReason(AddJobResult added, const ScheduleJob& job, const LocalTime& now) {
    switch (added) {
        case AddJobResult::ListFull:
            // These texts are also lookup keys: a change here must be made in kOwnTexts too, or
            // the Japanese text is no longer found.
            return std::string("The schedule already holds 30 jobs; this recording was not added.");
        case AddJobResult::WriteFailed:
            return std::string("The recording could not be written to the schedule; it was not added.");
        case AddJobResult::ListBusy:
            return std::string("Another wizard is still changing the schedule; this recording was not added.");
        case AddJobResult::Stored:
            break;
    }
    if (ScheduleJobStore::SecondsToNextRun(job, now) < 0) {
        return std::string("The recording has no valid start time; the schedule did not keep it.");
    }
    return std::nullopt;
}
