// Which program of a guide file the schedule page shows: the file as read, the user's choice on the
// program page, and which of its programs the job list already holds.
#pragma once

#include <cstddef>
#include <vector>

#include "base/local_time.h"
#include "guide/guide_entry.h"
#include "schedule/margins.h"
#include "schedule/schedule_selections.h"
#include "store/schedule_job.h"

struct ProgramChoice {
    GuideFile file;
    bool loaded = false;  // the file has been read (once per run)
    int chosen = 0;       // index into file.programs
    // Several programs chosen at once: they are stored as the guide gives them, with no schedule page.
    bool several = false;
    std::vector<std::size_t> toStore;  // then the programs to store, in file order
    // The user's margins: every program is recorded with them, whichever way it is stored. Read from
    // their file with a guide file of times, else when the user first asks for them.
    Margins margins;
    bool marginsRead = false;

    // A list of two or more programs gets a page to choose from; one program goes straight on.
    bool HasProgramPage() const { return file.programs.size() >= 2; }
    bool ChoseSeveral() const { return several && !toStore.empty(); }
    // What the schedule page applies: the chosen program; for a file without programs, selections
    // that say whether it could be opened.
    EntrySelections Chosen() const;
};

// The list selections of a program when the user changes nothing: the mode on its enabled item.
ScheduleSelections SelectionsOf(const EntrySelections& program);

// Whether the job list holds the program already: a stored job with the program's start hour and
// minute, its channel or, when the maps give none, its name, and a repeat that records the
// broadcast's day: monthly on its day of the month, weekly on its weekday, every day, Monday to Friday
// or Monday to Saturday when the weekday is one of theirs. The weekday is the guide date's, else that
// of the monthly job's first recording after now (BroadcastWeekday); without either only the monthly
// and the every-day job match. A program without a day or a start time never is.
bool IsInJobList(const EntrySelections& program, const std::vector<ScheduleJob>& stored,
                 const LocalTime& now);

// Whether the job list holds the program as stored with the margins or as the guide gives it: a
// job stored before the margins were set, or changed, is the program's all the same.
bool IsStored(const EntrySelections& guide, const Margins& margins, const std::vector<ScheduleJob>& stored,
              const LocalTime& now);

// What the program page's mark column says of a program: stored comes before passed.
enum class ProgramMark { None, Stored, Passed };

// The mark of each program, in file order: IsStored, else GuideBroadcastPassed of the program as
// recorded with the margins (a start moved earlier has passed earlier).
std::vector<ProgramMark> ProgramMarks(const std::vector<EntrySelections>& programs,
                                      const std::vector<ScheduleJob>& stored, const LocalTime& now,
                                      const Margins& margins = {});

// The first program in file order that is neither stored nor passed; the first when there is none.
int FirstUnmarked(const std::vector<ProgramMark>& marks);
