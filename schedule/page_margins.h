// The margins on the schedule page: which of its times are still the ones it took from the guide
// (the user may have changed any of them by hand), the margins that those times hold, and what the
// page shows when the user sets other margins.
#pragma once

#include <string>

#include "base/translator.h"
#include "guide/entry_file.h"
#include "schedule/margins.h"
#include "schedule/next_recording_text.h"
#include "schedule/schedule_selections.h"

// What the page took from the guide: the guide's own program and the program as applied with the
// margins of the time (WithMargins).
struct TakenProgram {
    EntrySelections guide;
    EntrySelections applied;
    Margins margins;
};

TakenProgram TakeProgram(const EntrySelections& guide, const Margins& margins);

// Whether the page's start (hour and minute), end and day are still those it applied.
bool StartIsTaken(const TakenProgram& taken, const ScheduleSelections& shown);
bool EndIsTaken(const TakenProgram& taken, const ScheduleSelections& shown);
bool DayIsTaken(const TakenProgram& taken, const ScheduleSelections& shown);

// The margins that the page's times hold: before while the start is the applied one, after while the
// end is.
Margins MarginsInTimes(const TakenProgram& taken, const ScheduleSelections& shown);

// Other margins set: the times still taken from the guide move to the guide's with the new margins
// (the day with the start, while the day is the applied one too); a time changed by hand stays.
// taken then holds the new margins and what the page applies.
ScheduleSelections Remargin(TakenProgram& taken, const ScheduleSelections& shown, const Margins& margins);

// The selections with the guide's own times in place of those that hold margins: what the page would
// show without margins, for telling which clash the margins alone make.
ScheduleSelections GuideTimesOf(const TakenProgram& taken, const ScheduleSelections& shown);

// The page's line about the margins: empty when the times hold none; else the margins and, when the
// guide gives both, its own start and end ("20:30 to 21:15").
std::string MarginsLine(const TakenProgram& taken, const ScheduleSelections& shown, const Translator& t,
                        const CalendarNames& names);
