// The jobs that the wizard stored to record once: the job list holds only repeating jobs, so the
// wizard remembers each such job by its whole record and the moment after which it is over, and
// removes it from the list then. The list is the wizard's own small text file (once_jobs_win.h).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/local_time.h"
#include "store/schedule_job.h"

// A read of the list takes at most this many bytes; a longer file is not read at all.
constexpr std::size_t kOnceJobsReadLimit = 1024 * 1024;

// An over entry whose job is gone stays this many days past its moment, so that a job that another
// program writes back after its removal is removed again.
constexpr int kOverEntryKeptDays = 31;

// A local time to the minute, daylight saving ignored as the ordering ignores it.
struct OnceMoment {
    int year = 0;
    int month = 0;  // 1 = January
    int day = 0;
    int hour = 0;
    int minute = 0;

    friend bool operator==(const OnceMoment& a, const OnceMoment& b) {
        return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
               a.minute == b.minute;
    }
    friend bool operator!=(const OnceMoment& a, const OnceMoment& b) { return !(a == b); }
};

// One job stored once: its record exactly as written to the list, and the moment after which it is over.
struct OnceJob {
    JobBytes record{};
    OnceMoment over;

    friend bool operator==(const OnceJob& a, const OnceJob& b) {
        return a.record == b.record && a.over == b.over;
    }
};

struct OnceJobList {
    std::vector<OnceJob> jobs;
    // Lines that are not entries of this version (a line torn or edited by hand, one of a later
    // version): they remove nothing and are written back as they are.
    std::vector<std::string> foreign;

    friend bool operator==(const OnceJobList& a, const OnceJobList& b) {
        return a.jobs == b.jobs && a.foreign == b.foreign;
    }
    friend bool operator!=(const OnceJobList& a, const OnceJobList& b) { return !(a == b); }
};

// The file's text: a first line that names it, then one line per entry, then the foreign lines, CR LF
// after each. An entry gives its moment ("2027-01-15 21:15") and every byte of its record: the
// numbers in decimal, each text field in hex up to its last byte that is not zero ("-" for none).
std::string OnceJobsText(const OnceJobList& list);
// The text to write: without the foreign lines when with them it would outgrow the read limit, so that
// the file stays readable; nothing when even the entries would.
std::optional<std::string> OnceJobsFileText(const OnceJobList& list);
// Nothing when the text is not such a list (its first line is another, or it is longer than the
// read limit); an empty text is an empty list. CR LF, LF and a missing last line end are all read.
// A line that is not an entry exactly as OnceJobsText writes one is foreign; empty lines are dropped.
std::optional<OnceJobList> ReadOnceJobs(std::string_view text);

// Whether now lies after the moment (a job is over once its end minute has passed, not while it ends).
bool IsOver(const OnceMoment& moment, const LocalTime& now);

// The calendar day that the guide names for a broadcast (its late-night start moved on already).
struct BroadcastDay {
    int year = 0;
    int month = 0;  // 1 = January
    int day = 0;
};

// When a job stored once is over, from the record as stored: the end of its first recording after
// now, or, when the guide gives the broadcast's day and that end lies later, the end of the
// recording on the guide's day (a guide date more than a month ahead is recorded on its own day).
// An end at or before the start is the next day's. Nothing when the job has no next start.
std::optional<OnceMoment> OverMomentOf(const ScheduleJob& stored, const LocalTime& now,
                                       const std::optional<BroadcastDay>& guideDay);

// What a look at the list finds. listed: the job list's records in list order, nothing for a key whose
// default value is not a 4124-byte binary record (such a job is never removed).
struct OnceRemoval {
    std::vector<std::size_t> remove;  // indices into listed of the jobs that are over, ascending
    OnceJobList kept;                 // the list as it is to be written once they are removed
    bool changed = false;             // jobs are removed, or kept differs from the list looked at
};

// Each entry names one job: a listed record byte for byte equal to its own that no earlier entry
// named. Entries that are not over name theirs first, in list order, so that an over entry never
// takes the job of an equal one that is not over. Then:
// - not over, its job listed: kept;
// - not over, no job: dropped (the job was deleted or changed);
// - over, its job listed: the job is removed and the entry kept;
// - over, no job: kept until kOverEntryKeptDays past its moment, then dropped.
OnceRemoval PlanOnceRemoval(const std::vector<std::optional<JobBytes>>& listed, const OnceJobList& list,
                            const LocalTime& now);

// The list after the wizard stored records (in any repeat): the entries over at now whose record
// equals one of them go, since the user stores that job anew and it must not be removed as over, then
// the entries of the jobs stored once are added.
void AddStoredJobs(OnceJobList& list, const std::vector<JobBytes>& stored, const std::vector<OnceJob>& once,
                   const LocalTime& now);
