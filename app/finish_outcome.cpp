#include "app/finish_outcome.h"

#include "schedule/next_recording_text.h"
#include "schedule/several_programs.h"

std::optional<std::string> NotStoredReason(AddJobResult added, const ScheduleJob& job, const LocalTime& now) {
    switch (added) {
        case AddJobResult::ListFull:
            return std::string("The schedule already holds 30 jobs; this recording was not added.");
        case AddJobResult::WriteFailed:
            return std::string("The recording could not be written to the schedule; it was not added.");
        case AddJobResult::ListBusy:
            return std::string(
                "Another wizard is still changing the schedule; this recording was not added.");
        case AddJobResult::Stored:
            break;
    }
    if (ScheduleJobStore::SecondsToNextRun(job, now) < 0) {
        return std::string("The recording has no valid start time; the schedule did not keep it.");
    }
    return std::nullopt;
}

std::optional<std::string> SeveralNotStoredMessage(std::size_t stored, AddJobResult refused,
                                                   const std::vector<std::string>& names,
                                                   const Translator& t) {
    if (stored >= names.size())
        return std::nullopt;
    const std::vector<std::string> notStored(names.begin() + static_cast<std::ptrdiff_t>(stored),
                                             names.end());
    std::string message =
        FillInserts(t.Translate("%1 of the %2 programs were stored. Not stored: %3."),
                    {std::to_string(stored), std::to_string(names.size()), QuotedNames(notStored, t)});
    switch (refused) {
        case AddJobResult::ListFull:
            return message + "\n" + t.Translate("The schedule is full.");
        case AddJobResult::ListBusy:
            return message + "\n" + t.Translate("Another wizard kept the schedule busy.");
        case AddJobResult::WriteFailed:
        case AddJobResult::Stored:
            break;
    }
    return message + "\n" + t.Translate("The schedule could not be written.");
}
