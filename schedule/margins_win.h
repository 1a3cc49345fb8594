// The recording margins on disk: "margins.txt" in the wizard's own folder.
#pragma once

#include <string>

#include "schedule/margins.h"
#include "schedule/program_choice.h"
#include "store/job_list_lock.h"

// The file's full path, or empty when the user's application data folder is not known.
std::wstring MarginsPath();

// The margins of the file; 0 and 0 when it is missing, cannot be read, is longer than a margins
// file can be or is not one.
Margins ReadMarginsFile(const std::wstring& path = MarginsPath());

// The choice's margins, read from the file first when they have not been.
const Margins& KnownMargins(ProgramChoice& choice);

// Writes the margins whole through a rename under the job list's lock, making the folder when
// needed. False, with the file left as it was, when the lock could not be had, the margins are out
// of range or the file could not be written.
bool WriteMarginsFile(const Margins& margins, JobListLock& lock, const std::wstring& path = MarginsPath());
