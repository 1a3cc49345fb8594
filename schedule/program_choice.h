// Which program of a guide file the schedule page shows: the file as read, the user's choice on the
// program page, and which of its programs the job list already holds.
#pragma once

#include <vector>

#include "guide/guide_entry.h"
#include "schedule/schedule_selections.h"
#include "store/schedule_job.h"

struct ProgramChoice {
    GuideFile file;
    bool loaded = false;  // the file has been read (once per run)
    int chosen = 0;       // index into file.programs

    // A list of two or more programs gets a page to choose from; one program goes straight on.
    bool HasProgramPage() const { return file.programs.size() >= 2; }
    // What the schedule page applies: the chosen program; for a file without programs, selections
    // that say whether it could be opened.
    EntrySelections Chosen() const;
};

// The list selections of a program when the user changes nothing: the mode on its enabled item.
ScheduleSelections SelectionsOf(const EntrySelections& program);

// Whether the job list holds the program already: a stored job with the day, start hour and minute
// that the program would be stored with, and its channel or, when the maps give none, its name. A
// program without a day or a start time never is.
bool IsInJobList(const EntrySelections& program, const std::vector<ScheduleJob>& stored);

// IsInJobList for each program, in file order.
std::vector<bool> ProgramsInJobList(const std::vector<EntrySelections>& programs,
                                    const std::vector<ScheduleJob>& stored);

// The first program in file order that the list does not hold; the first when it holds all.
int FirstNotInJobList(const std::vector<bool>& inJobList);
